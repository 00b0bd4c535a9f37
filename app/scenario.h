// The headless scenario runner: a small line language that loads a module (or the
// whole app), drives it with pointer events aimed at instance paths, advances
// virtual time, checks what it shows and writes screenshots. The language is
// documented in docs/scenarios.md.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mh/device.h"  // printable: the escaping every message uses
#include "mh/display.h"
#include "mh/render.h"

namespace mh {

class Stage;
class ModuleLoader;

// ---- scripts ----

struct Command {
    int line = 0;
    std::string text;               // the line as written, trimmed
    std::string op;                 // "tap", "expect label", ...
    std::vector<std::string> args;  // words, and for text-taking commands the text last
    int64_t number = -1;            // the checked number of wait, frames, settle and expect frame
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// A malformed script: names the file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole script. Throws nothing but ScriptError, whatever the text holds.
Script parseScript(const std::string& text, const std::string& file);

// Limits checked when a script is read: `wait` and `settle` run at most one
// virtual day, `frames` at most a day's frames at 30 fps.
constexpr int64_t kMaxWaitMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kMaxFrames = 24LL * 60 * 60 * 30;
constexpr int64_t kMaxFrameNumber = 1000000;


// ---- running ----

// Starts the whole app on the stage, as `morvelhaven` starts it, and returns the
// shell's main object (paths of `load app` start there).
using AppStarter = std::function<DisplayObject::Ptr(Stage&)>;

struct RunOptions {
    std::string shotsDir;       // where `shot FILE` writes ("" = current directory)
    bool printTrace = false;    // print the trace as it happens
    std::ostream* out = nullptr;  // trace (default std::cout)
    std::ostream* err = nullptr;  // failures (default std::cerr)
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(RunOptions opt, AppStarter app = nullptr);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs every command; stops at the first failure. 0 = passed, 1 = failed.
    int run(const Script& script);

    Stage& stage() { return *stage_; }
    // Every trace line so far ("1234 label p6", "1300 sound drop", ...).
    const std::vector<std::string>& trace() const { return log_; }
    // The root clip of the module shown now (nullptr if none).
    DisplayObject* moduleRoot() const;
    // The screen stands still for a player to act: the module (or the app) takes
    // input, no tween runs and no delay shorter than a settled scene's is pending.
    bool settled() const;
    // The pointer can be aimed at the centre of what `o` shows: it and every
    // ancestor visible, the centre on the stage and inside every mask that clips it.
    bool aimable(const DisplayObject* o) const;

private:
    struct Failure {
        std::string what;
    };
    void exec(const Command& c);
    void expect(const Command& c);
    void load(const std::string& name);
    DisplayObject* base() const;
    DisplayObject* resolve(const std::string& path) const;  // throws Failure when absent
    DisplayObject* lookup(const std::string& path) const;   // nullptr when absent
    Point aim(const std::string& path) const;
    std::string aimFailure(const DisplayObject& o, Point& at) const;  // "" when aimable
    void settle(int64_t maxMs);
    void note(const std::string& line);
    void watchLabel();

    RunOptions opt_;
    AppStarter app_;
    std::unique_ptr<Stage> stage_;
    Renderer renderer_;  // draws the shots
    std::shared_ptr<ModuleLoader> loader_;
    DisplayObject::Ptr appRoot_;
    std::vector<std::string> log_;
    std::vector<std::string> soundsSince_, tracesSince_;
    std::weak_ptr<DisplayObject> watched_;
    std::string watchedLabel_;
    std::string moduleFailure_;  // set when a module's code threw
};

// Reads and runs a script file: 0 passed, 1 failed, 2 malformed or unreadable.
int runScenarioFile(const std::string& path, const RunOptions& opt, AppStarter app = nullptr);

// Host settings shared by the window and the runner: where modules and assets
// are, and the module names that may be loaded: the menu's game modules
// (shell::allowGameModules) and the test fixture modules.
void configureModules(const std::string& modulesDir, const std::string& assetsDir);

}  // namespace mh
