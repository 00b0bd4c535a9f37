// Module scope: everything a module starts (display objects, delays, intervals,
// tweens, listeners, sounds) is owned by a scope; tearing it down stops and frees it.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace mh {

struct LiveCounts {
    int displayObjects = 0;
    int delays = 0;
    int intervals = 0;
    int tweens = 0;
    int listeners = 0;  // handlers registered on objects outside the scope (e.g. the stage)
    int sounds = 0;
    bool allZero() const {
        return displayObjects == 0 && delays == 0 && intervals == 0 && tweens == 0 &&
               listeners == 0 && sounds == 0;
    }
};

class Scope {
public:
    explicit Scope(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool tornDown() const { return tornDown_; }

    // Display objects count themselves; the stage counts the rest on demand.
    int liveDisplayObjects() const { return displayObjects_; }

    // The scope that objects, timers, tweens and handlers created now belong to.
    // The stage sets it while it runs code that belongs to a scope.
    static const std::shared_ptr<Scope>& current();
    static const std::shared_ptr<Scope>& app();  // the default, never torn down

    // Runs fn as code of scope `s` (current while it runs). Code of a module's
    // scope (any but the app's) that throws stops there: the scope fails with what
    // was thrown, its owner is told (onFailure), and none of its code runs again.
    // The host's own code is not caught.
    template <class F> static void run(const std::shared_ptr<Scope>& s, F&& fn);

    // The first exception a module's code threw ("" while none has).
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    // Told once, with what was thrown, when the scope fails. Its owner decides what
    // follows; it must not tear the scope down from inside the call.
    void onFailure(std::function<void(const std::string&)> fn) { onFailure_ = std::move(fn); }
    void fail(const std::string& what);

    // Makes `s` current for the lifetime of the guard.
    class Enter {
    public:
        explicit Enter(std::shared_ptr<Scope> s);
        ~Enter();
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;
    private:
        std::shared_ptr<Scope> saved_;
    };

private:
    friend class DisplayObject;
    friend class Stage;
    std::string name_;
    bool tornDown_ = false;
    bool failed_ = false;
    int displayObjects_ = 0;
    std::string failure_;
    std::function<void(const std::string&)> onFailure_;
};

using ScopePtr = std::shared_ptr<Scope>;

template <class F> void Scope::run(const ScopePtr& s, F&& fn) {
    if (s && s->failed_) return;
    Enter in(s);
    if (!s || s == app()) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        s->fail(e.what());
    } catch (...) {
        s->fail("an exception that is not a std::exception");
    }
}

}  // namespace mh
