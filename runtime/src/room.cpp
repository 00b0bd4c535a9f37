// The RoomRuntime object: creation, frame code attachment, the parent-link lookup
// and the helpers every area uses.
#include <algorithm>
#include <stdexcept>

#include "room/Inventory.h"
#include "room/RoomRuntime.h"
#include "room/ripple.h"
#include "room/walk.h"

namespace room {

// The more-games page. Kept on the local machine so no build sends traffic out.
const char* const kMoreGamesUrl = "http://127.0.0.1/more-games";

// A setup without a variable record gets a fresh one, so var_ is not null after construction.
RoomRuntime::RoomRuntime(GameSetup setup)
    : profile_(std::move(setup.profile)),
      var_(setup.var ? std::move(setup.var) : std::make_shared<mh::VarRecord>()),
      frames_(std::move(setup.frames)),
      tables_(std::move(setup.tables)),
      library_(std::move(setup.library)) {}

RoomRuntime::~RoomRuntime() = default;

// The search starts at o itself, so a runtime passed in is returned as it is. Null, or a clip with
// no runtime above it, gives null.
RoomRuntime* RoomRuntime::of(mh::DisplayObject* o) {
    for (; o; o = o->parent())
        if (auto* rt = dynamic_cast<RoomRuntime*>(o)) return rt;
    return nullptr;
}

void RoomRuntime::setup() {
    // The main clip never plays on by itself: every screen change is a jump.
    stop();
    for (auto& [label, code] : frames_) {
        // Code for a label the art lacks is dropped, and the runtime's three own screens are left
        // for the steps below.
        if (frameOfLabel(label) == 0 || label == "start" || label == "init" || label == "gover") continue;
        FrameCode fn = code;
        addFrameScript(label, [this, fn] { fn(*this); });
    }
    // The runtime's own screens; the game's code never replaces them. A game's code
    // for the set-up frame runs after the runtime's.
    if (frameOfLabel("start")) addFrameScript("start", [this] { startFrame(); });
    if (frameOfLabel("init")) {
        auto it = frames_.find("init");
        FrameCode game = it == frames_.end() ? FrameCode{} : it->second;
        addFrameScript("init", [this, game] {
            initFrame();
            if (game) game(*this);
        });
    }
    if (frameOfLabel("gover")) addFrameScript("gover", [this] { goverFrame(); });
}

// Throws instead of returning null, so callers can use the result unchecked.
mh::Stage& RoomRuntime::stageRef() const {
    mh::Stage* s = mh::Stage::instance();
    if (!s) throw std::logic_error("RoomRuntime used without a stage");
    return *s;
}

void RoomRuntime::showPlaced(const std::string& name, bool on) {
    if (auto* o = placed(name)) o->setVisible(on);
}

// A null object is ignored, so callers can pass the result of placed directly. The handler holds
// the runtime weakly and does nothing once it is gone; keep holds it alive during op, even if op
// drops the last other reference.
void RoomRuntime::arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name,
                      void (RoomRuntime::*op)()) {
    if (!obj) return;
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    obj->on(ev, name, [self, this, op](mh::Event&) {
        if (auto keep = self.lock(); keep && !keep->disposed()) (this->*op)();
    });
}

void RoomRuntime::arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name,
                      void (RoomRuntime::*op)(mh::Event&)) {
    if (!obj) return;
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    obj->on(ev, name, [self, this, op](mh::Event& e) {
        if (auto keep = self.lock(); keep && !keep->disposed()) (this->*op)(e);
    });
}

void RoomRuntime::arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name,
                      std::function<void(mh::Event&)> fn) {
    if (!obj) return;
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    obj->on(ev, name, [self, fn = std::move(fn)](mh::Event& e) {
        if (auto keep = self.lock(); keep && !keep->disposed()) fn(e);
    });
}

// Works only with the same event and name that were given to arm.
void RoomRuntime::disarm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name) {
    if (obj) obj->off(ev, name);
}

// The callback is dropped if the runtime is gone when the delay ends.
mh::TimerId RoomRuntime::later(int64_t ms, std::function<void()> fn) {
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    return stageRef().delay(ms, [self, fn = std::move(fn)] {
        if (auto keep = self.lock(); keep && !keep->disposed()) fn();
    });
}

void RoomRuntime::goverLater(int64_t ms) {
    // The play number is taken now and compared when the timer fires, so a game over scheduled in
    // one play cannot end the next.
    const int play = playNumber_;
    later(ms, [this, play] {
        if (play == playNumber_) gover_fun();
    });
}

void RoomRuntime::showPuzzle(const std::string& solvedFlag, mh::DisplayObject& clip, std::function<void()> finish) {
    if (solvedFlag.empty()) return;
    auto& copies = puzzles_[solvedFlag];
    copies.erase(std::remove_if(copies.begin(), copies.end(), [](const PuzzleCopy& p) { return p.clip.expired(); }),
                 copies.end());
    // Added at the end, which is why solveLate walks the list backwards to reach the newest copy
    // first.
    copies.push_back({clip.weak_from_this(), std::move(finish)});
    // Delivers a solve that found no copy to take it. erase returns how many entries it removed,
    // so the solve is used up once. A copy in the bar is listed but leaves the solve waiting.
    if (!bar::inBar(*this, &clip) && pendingSolves_.erase(solvedFlag)) copies.back().finish();
}

void RoomRuntime::solveLate(const std::string& solvedFlag, const mh::DisplayObject* discarded) {
    if (solvedFlag.empty()) return;
    // Marked as pending first and cleared only when a copy takes it, so each early way out leaves
    // the solve for showPuzzle to deliver.
    pendingSolves_.insert(solvedFlag);
    auto it = puzzles_.find(solvedFlag);
    if (it == puzzles_.end()) return;
    // The newest copy shown takes it.
    for (auto c = it->second.rbegin(); c != it->second.rend(); ++c) {
        auto clip = c->clip.lock();
        if (!clip || clip.get() == discarded || clip->disposed() || bar::inBar(*this, clip.get())) continue;
        // Cleared before finish runs, so a showPuzzle call made from inside finish does not
        // deliver the same solve again.
        pendingSolves_.erase(solvedFlag);
        c->finish();
        return;
    }
}

// Grows on demand, and each new list starts with a filler 0 so that real entries begin at index 1.
// On an empty table bgArray(3) makes lists 0 to 3. A later call that grows the table invalidates
// the returned reference.
std::vector<int>& RoomRuntime::bgArray(int k) {
    if (k < 0) throw std::out_of_range("page list index");
    if (static_cast<size_t>(k) >= bgArrays.size()) bgArrays.resize(k + 1, std::vector<int>{0});
    return bgArrays[k];
}

void RoomRuntime::stopAllSounds() { stageRef().sound().stopAll(); }

// ---- the runtime's own clips ----

void FadeOverlay::setup() {
    // Transparent and blind to the pointer, so it never catches a press.
    addFrameScript(1, [this] {
        setAlpha(0);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

void registerRuntimeClasses(mh::Library& lib) {
    lib.registerClass<FadeOverlay>("FadeOverlay");
    registerWalkthroughClasses(lib);
    registerRippleClasses(lib);
}

std::shared_ptr<RoomRuntime> createRoom(const std::string& symbol, GameSetup setup) {
    // A copy of the pointer is kept because creating the clip moves setup, its library member
    // included, into the runtime.
    std::shared_ptr<mh::Library> lib = setup.library;
    if (!lib) throw std::invalid_argument("createRoom: no art library");
    // The factory borrows the setup for this one creation only, so the library keeps
    // no reference to the runtime's data afterwards.
    GameSetup* pending = &setup;
    // pending points to this call's own parameter and is moved from at the first use, so the
    // factory is good for one clip only.
    lib->registerClass(symbol, [pending]() -> std::shared_ptr<mh::Clip> {
        return std::make_shared<RoomRuntime>(std::move(*pending));
    });
    mh::DisplayObject::Ptr obj;
    try {
        obj = lib->create(symbol);
    } catch (...) {
        // Unregistered on failure as well as on success, since the factory's pointer is dead once
        // this function ends.
        lib->registerClass(symbol, nullptr);
        throw;
    }
    lib->registerClass(symbol, nullptr);
    auto rt = std::dynamic_pointer_cast<RoomRuntime>(obj);
    if (!rt) throw mh::ArtError(symbol + ": not built as the room runtime");
    return rt;
}

}  // namespace room
