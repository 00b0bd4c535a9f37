// Module loader: a display object that loads one game module file by name and
// shows the module's root clip inside itself.
//
// Contract (tests/platform/test_loader*.cpp hold it):
// - Only names the host has registered with allowName() load; the loader knows
//   no module names of its own. A name is plain (a letter, then letters, digits
//   or '_') and resolves to <modulesDir>/<Name>.so, so no path can be given in
//   its place.
// - load() returns at once; the library is opened on a worker thread. The load is
//   joined on the next stage frame (before the frame's enter-frame handlers reach
//   the display list), where the module's entry point builds its root in a fresh
//   scope and the root is shown. Virtual time alone decides when a module shows.
// - unload() at any moment tears the module's scope down (Stage::teardown): none of
//   its timers, tweens, handlers, sounds or display objects remains. Mid-load the
//   load is abandoned: the module never shows and its entry point never runs.
// - Libraries stay mapped for the life of the process (never dlclose), and a
//   reload reuses the open handle. A module's static initialisers therefore run
//   once, on the worker thread: they must not touch the stage; the entry point
//   does all set-up.
// - Before a library is first opened its file is checked without blocking: a
//   regular file holding an ELF shared object of this machine (word size, byte
//   order and machine) whose load segments lie inside the file (a cut file would
//   fault inside dlopen, a FIFO would block). The library is then opened through
//   the descriptor that was checked, never by its path again, so a file swapped
//   in after the check is not the one mapped.
// - A module that cannot be opened, fails that check, has no entry point, throws
//   from it or returns no root shows nothing (the loader stays empty) and writes
//   one trace line.
// - A shown module whose code throws later (a delay, an interval, a tween's end,
//   frame code, a handler) stops: its scope runs none of its code again, one trace
//   line "module NAME stopped: WHAT" is written, the failure observer is told, and
//   on the next frame the module is torn down as by unload() (state Failed).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "mh/display.h"
#include "mh/module.h"

namespace mh {

class ModuleLoader : public DisplayObject {
public:
    enum class State { Empty, Loading, Shown, Failed };

    ModuleLoader();
    ~ModuleLoader() override;

    // Starts loading module `name`; what this loader held before is unloaded
    // first. Returns false, and loads nothing, for a name that is not allowed.
    bool load(const std::string& name);
    // Removes the module and stops everything it started; abandons a running load.
    void unload();

    State state() const { return state_; }
    const std::string& moduleName() const { return name_; }
    // Why the module failed to load or start, or what it threw once it ran ("" if
    // it has not failed).
    const std::string& failure() const { return failure_; }
    // The module's root while shown, else nullptr.
    DisplayObject* content() const { return root_.get(); }
    // The scope of the shown module (nullptr while loading or empty).
    const ScopePtr& moduleScope() const { return scope_; }

    void dispose() override;

    // --- host settings, process-wide ---
    static void setModulesDir(std::string dir);
    static std::string modulesDir();
    // Where modules find their art and sounds (ModuleContext::assetsDir).
    static void setAssetsDir(std::string dir);
    static std::string assetsDir();
    // Allows a module name; the host registers every name it loads before its
    // first load. Only plain names (a letter, then letters, digits or '_') are
    // accepted; returns false for anything else. A name stays allowed for the life
    // of the process.
    static bool allowName(const std::string& name);
    static bool isAllowed(const std::string& name);
    // <modulesDir>/<name>.so for an allowed name, "" otherwise.
    static std::string pathFor(const std::string& name);
    // For tests: runs on the worker thread between the check of a module file and
    // its opening, with the file's path (nullptr: none).
    // Told whenever a shown module stops because its code threw (the scenario
    // runner ends its run with it, the window says it on stderr); nullptr: none.
    static void onModuleFailure(std::function<void(const std::string& name, const std::string& what)> fn);
    static void setCheckedHookForTests(std::function<void(const std::string& path)> fn);

private:
    struct Job;
    void finishLoad();  // joins the worker and starts the module (on a frame)
    void stopWorker();
    void armFrameHook();
    void disarmFrameHook();
    void moduleFailed(const std::string& what);  // the module's code threw
    void stopFailed();                           // tears a failed module down

    State state_ = State::Empty;
    std::string name_;
    std::string failure_;
    std::string hookName_;
    std::shared_ptr<Job> job_;
    std::thread worker_;
    std::unique_ptr<ModuleContext> ctx_;
    ScopePtr scope_;
    DisplayObject::Ptr root_;
};

}  // namespace mh
