// Module scope: everything a module starts (display objects, delays, intervals,
// tweens, listeners, sounds) is owned by a scope; tearing it down stops and frees it.
#pragma once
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
    int displayObjects_ = 0;
};

using ScopePtr = std::shared_ptr<Scope>;

}  // namespace mh
