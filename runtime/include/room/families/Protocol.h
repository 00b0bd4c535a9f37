// The content clip protocol shared by every family: frame references, the InputLock
// bracket, end actions, gates, and the ContentClip base class that runs them.
//
// A content clip is created anew each time its page is shown; frame 1 rebuilds its
// state from Var (jumping to its finished frame when its flag says the work is done),
// a start plays it from frame 2 (or "e1"), the bracket switches the game's input off
// and on again around the animation, and the finished frame does the end action,
// which may run again on every later showing without harm.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mh/display.h"
#include "mh/stage.h"
#include "mh/var.h"

namespace room {
class RoomRuntime;
}

namespace room::fam {

// A frame of a clip: a number or a label. A label the art lacks resolves to the
// clip's last frame when it is "end" or "end1" (the finished frame is normally the
// last one); any other missing label resolves to 0 (no such frame).
struct FrameRef {
    int frame = 0;
    std::string label{};
    FrameRef() = default;
    FrameRef(int f) : frame(f) {}                       // NOLINT: rows write plain numbers
    FrameRef(const char* l) : label(l) {}               // NOLINT: and plain labels
    FrameRef(std::string l) : label(std::move(l)) {}    // NOLINT
    static FrameRef last() { return FrameRef(-1); }     // the clip's last frame
    bool empty() const { return frame == 0 && label.empty(); }
};

// The InputLock bracket of one stage of an animation. `off` and `on` are frames:
// kStageStart is the first frame of the stage (2, or "e1"), kBeforeEnd the frame
// before the stage's finished frame, kNever means no call.
struct Bracket {
    static constexpr int kNever = 0;
    static constexpr int kStageStart = -1;
    static constexpr int kBeforeEnd = -1;
    int off = kStageStart;
    int on = kBeforeEnd;
    static Bracket standard() { return {}; }
    static Bracket none() { return {kNever, kNever}; }
    static Bracket frames(int off, int on) { return {off, on}; }
    bool isNone() const { return off == kNever && on == kNever; }
};

// What a finished frame does. Every part may run again on a later showing:
// add_list_fun hides a reward already taken, setting a set flag changes nothing, and
// a hand-out to the bar (inv_fun) happens only while the object's TakenFlag is false.
struct EndAction {
    std::vector<std::string> rewards{};   // children offered with add_list_fun
    std::vector<std::string> setFlags{};  // Var flags set true
    std::string toBar{};                  // child handed to the bar with inv_fun
    std::string toBarFlag{};              // its TakenFlag ("" = object + takenSuffix)
    std::string page{};                   // the main clip jumps to this label ("" = none)
};

// The condition under which a lock compares its faces: every flag true and, when a
// counter is named, the counter at least `atLeast`. An empty gate always holds.
struct Gate {
    std::vector<std::string> flags{};
    std::string counter{};
    double atLeast = 0;
    Gate() = default;
    Gate(const char* flag) : flags{flag} {}                     // NOLINT
    Gate(std::string flag) : flags{std::move(flag)} {}          // NOLINT
    Gate(std::initializer_list<std::string> fs) : flags(fs) {}  // NOLINT
    static Gate none() { return {}; }
    static Gate allOf(std::vector<std::string> fs) { Gate g; g.flags = std::move(fs); return g; }
    static Gate counterAtLeast(std::string c, double n) { Gate g; g.counter = std::move(c); g.atLeast = n; return g; }
    bool holds(const mh::VarRecord& v) const;
};

// One stage of an animated clip: played from `start` to its finished frame `end`,
// bracketed, with the end action on `end`.
struct AnimStage {
    FrameRef start = 2;
    FrameRef end = "end";
    Bracket bracket = Bracket::standard();
    EndAction action{};
};

// Shorthands for the rows of a game's member table.
// A stage played from `from`: input off there, on again on `on`, finished at `end`.
inline AnimStage stage(FrameRef from, int on, FrameRef end, EndAction action = {}) {
    int off = from.frame ? from.frame : Bracket::kStageStart;
    return AnimStage{.start = from, .end = std::move(end), .bracket = Bracket::frames(off, on), .action = std::move(action)};
}
// The usual stage: played from frame 2 to "end", input off on frame 2 and on again on `on`.
inline AnimStage stageTo(int on, EndAction action = {}) { return stage(2, on, "end", std::move(action)); }
inline EndAction offer(std::string object) { return EndAction{.rewards = {std::move(object)}}; }
inline EndAction offer(std::vector<std::string> objects) { return EndAction{.rewards = std::move(objects)}; }
inline EndAction setFlag(std::string flag) { return EndAction{.setFlags = {std::move(flag)}}; }

// Base of every family clip: the composition of frame code, the link to the runtime
// and the shared steps of the protocol.
class ContentClip : public mh::Clip {
public:
    // The runtime above this clip (parent, or parent's parent for nested clips). A clip
    // that was discarded still reaches the runtime it was shown in, so a delay that
    // outlives it can record what it finished.
    RoomRuntime* rt() const;
    // The game's Var; a clip outside any runtime reads an empty record.
    mh::VarRecord& var() const;
    bool flag(const std::string& name) const;  // declared and true
    void setFlag(const std::string& name, bool v = true) const;

    // Adds code for a frame; several parts on one frame run in the order added, and
    // stop as soon as a part moves the playhead elsewhere or the clip is discarded.
    void onFrame(const FrameRef& f, std::function<void()> fn);
    // Resolves a frame reference on this clip's timeline (0 when it has no such frame).
    int frameOf(const FrameRef& f) const;
    int lastFrame() const { return totalFrames(); }
    void goTo(const FrameRef& f);    // gotoAndStop
    void playFrom(const FrameRef& f);  // gotoAndPlay

    // Installs a stage: the bracket, and a finished frame that stops, runs `before`,
    // the action and `after` (each only while the playhead is still there).
    void installStage(const AnimStage& s, std::function<void()> before = {},
                      std::function<void()> after = {});
    void installBracket(const Bracket& b, int start, int end);
    void runEndAction(const EndAction& a);

    // The runtime's InputLock, as the content clips call it.
    void inputOff() const;
    void inputOn() const;

    // A child on the current frame by instance name (nullptr when absent).
    mh::DisplayObject* child(const std::string& name) const { return childByName(name); }
    mh::Clip* childClip(const std::string& name) const { return childAs<mh::Clip>(name); }

    // A one-shot delay owned by the module; the callback holds this clip alive, so it
    // may read its own values after the clip has been discarded.
    void later(int64_t ms, std::function<void()> fn);
    // Writes a line to the debug trace.
    void trace(const std::string& line) const;

    // The game's main clip (the runtime), to jump to a page.
    void jumpMain(const std::string& label) const;

private:
    std::map<int, std::vector<std::function<void()>>> parts_;
    mutable std::weak_ptr<mh::DisplayObject> runtime_;
};

// Name with a number: prefix + n ("b" 3 -> "b3").
inline std::string numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }
// The number at the end of an instance name ("mc12" -> 12, 0 when none).
int trailingNumber(const std::string& name);

}  // namespace room::fam
