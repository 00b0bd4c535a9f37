// The stage: root of the display list, owner of virtual time, timers, tweens,
// pointer input, dragging, sound and the debug trace.
//
// Time contract: all time is a virtual millisecond clock. advance(ms) runs, in
// time order, every delay/interval due and every frame due (frames fall at
// k * 1000 / fps ms). Timers due at the same instant run in scheduling order and
// before a frame due at that instant. Nothing here reads the wall clock.
//
// Frame cycle: enter-frame handlers (stage, then display list in depth order),
// playing clips step (running frame code), tweens step, hover is refreshed (when
// anything that takes input changed), then the frame hook runs. Drawing is the
// caller's: it takes the damage (takeDamage) and draws nothing when it is empty.
//
// Pointer dispatch: the target is the topmost object under the pointer that takes
// input (visible, mouseEnabled, every ancestor's mouseChildren on); the event then
// bubbles to its ancestors and last to the stage. Enter/Leave go to each object
// newly entered/left (no bubbling), also when objects appear or vanish under a
// resting pointer.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/display.h"
#include "mh/scope.h"
#include "mh/sound.h"

namespace mh {

using TimerId = uint64_t;
using TweenId = uint64_t;

enum class Ease { Linear, QuadOut, CircIn, BounceOut };
// The default easing of tweens: quadratic ease-out.
constexpr Ease kDefaultEase = Ease::QuadOut;
double ease(Ease e, double t);

enum class Prop { X, Y, Alpha, Width, Height, ScaleX, ScaleY, Rotation };

// The parts of the stage to redraw, in stage coordinates.
struct Damage {
    bool full = false;
    std::vector<Rect> rects;  // disjoint enough to draw one by one; empty when full
    bool empty() const { return !full && rects.empty(); }
};

struct TweenSpec {
    std::vector<std::pair<Prop, double>> to;  // end values
    double ms = 0;
    Ease easing = kDefaultEase;
    // When set, x and y follow a quadratic bezier from where the object stands,
    // through this control point, to the end x and y.
    std::optional<Point> control;
    std::function<void()> onComplete;
};

class Stage : public DisplayObject {
public:
    explicit Stage(double width = 800, double height = 480, double fps = 30);
    ~Stage() override;

    static Stage* instance();  // the one stage of the process (nullptr before creation)

    double stageWidth() const { return w_; }
    double stageHeight() const { return h_; }
    double fps() const { return fps_; }

    // --- virtual time ---
    int64_t now() const { return now_; }
    void advance(int64_t ms);
    // Runs frames until `frames` frames have passed (timers in between as due).
    void advanceFrames(int frames);
    int64_t nextFrameTime() const;
    uint64_t frameCount() const { return frames_; }

    TimerId delay(int64_t ms, std::function<void()> fn);
    TimerId interval(int64_t ms, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool timerPending(TimerId id) const;
    // Shortest time until a pending one-shot delay is due (-1 if none).
    int64_t nextDelayIn() const;

    // --- tweens ---
    TweenId tween(const DisplayObject::Ptr& obj, TweenSpec how);
    void killTweensOf(const DisplayObject* obj);
    bool isTweening(const DisplayObject* obj) const;
    int runningTweens() const;
    // Blurs the object along its motion for `ms` (strength in px, quality 1..3). With
    // an easing other than Linear the blur follows the speed of a motion eased so:
    // none where it is still, the full strength where it moves at the even pace or faster.
    void motionBlur(const DisplayObject::Ptr& obj, int64_t ms, double strength, int quality,
                    Ease easing = Ease::Linear);

    // --- pointer ---
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    void pointerLeave();
    Point pointer() const { return pointer_; }
    bool pointerOnStage() const { return pointerIn_; }
    bool pointerIsDown() const { return down_; }
    // The object that would receive a press at p (nullptr = the stage itself).
    DisplayObject* hitTarget(Point p) const;
    // Whether the object under the pointer asks for the hand pointer.
    bool wantsHand() const;
    void showSystemPointer(bool on) { systemPointer_ = on; }
    bool systemPointerShown() const { return systemPointer_; }
    // Drag: the object follows the pointer; lockCenter puts its origin on the pointer.
    void startDrag(DisplayObject* obj, bool lockCenter = true);
    void stopDrag();
    DisplayObject* dragged() const { return drag_.lock().get(); }

    // --- what changed on screen ---
    // The stage keeps the damage since the picture was last taken: the places the
    // changed objects covered when they were drawn and the places they cover now
    // (glow and motion blur included). A frame in which nothing changed leaves it
    // empty and draws nothing.
    // Asks for a redraw of the whole stage.
    void invalidate() { fullDamage_ = true; }
    // True when something is waiting to be drawn.
    bool hasDamage() const { return fullDamage_ || !damage_.empty() || !changed_.empty(); }
    // Hands over the damage since the last call and starts a new round.
    Damage takeDamage();
    // Called by the display objects: `o` is about to change how it looks.
    void noteChange(DisplayObject* o);
    // Called by the display objects: `o` changed its place in its parent.
    void noteMove(DisplayObject* o);
    // Is an object whose latest move first showed in `moveFrame` in motion? It is
    // from its move until a frame passes without one, when it comes to rest and is
    // damaged once more to be drawn at its exact place.
    bool movingSince(uint64_t moveFrame) const { return moveFrame != 0 && moveFrame >= frames_; }
    // Called by the display objects: what takes input changed (hover is refreshed).
    void noteInputChange() { ++changeSerial_; }
    // The place `o` covers on the stage as drawn now (invalid when nothing of it shows).
    Rect drawnExtent(const DisplayObject& o) const;

    // --- sound and trace ---
    SoundSystem& sound() { return *sound_; }
    void trace(const std::string& line);
    const std::vector<std::string>& traceLines() const { return traceLines_; }
    // Observers of trace lines (the scenario runner, --trace to stderr).
    void onTrace(std::function<void(int64_t, const std::string&)> fn) { traceSinks_.push_back(std::move(fn)); }

    // Opens a link in the browser; the device layer installs the opener.
    void openLink(const std::string& url);
    void setLinkOpener(std::function<void(const std::string&)> fn) { linkOpener_ = std::move(fn); }

    // Hooks run after each frame (drawing) and after every processed event (input,
    // timer, frame) so the scenario runner can watch labels.
    void setFrameHook(std::function<void()> fn) { frameHook_ = std::move(fn); }
    void setAfterEventHook(std::function<void()> fn) { afterEvent_ = std::move(fn); }

    // --- scopes ---
    // Stops and frees everything the scope owns: timers, tweens, handlers it
    // registered on other objects, its sounds, and its display objects (removed
    // from the display list and disposed).
    void teardown(const ScopePtr& scope);
    LiveCounts live(const ScopePtr& scope) const;

    // Runs fn with `s` as the current scope, catching nothing.
    template <class F> void inScope(const ScopePtr& s, F&& fn) { Scope::Enter e(s); fn(); }

protected:
    Stage* asStage() override { return this; }

private:
    void addDamage(Rect r);

    struct Timer {
        TimerId id;
        int64_t due;
        int64_t period;  // 0 for a one-shot delay
        uint64_t seq;
        std::function<void()> fn;
        ScopePtr scope;
    };
    struct TweenProp {
        Prop prop;
        double from, to;
    };
    struct TweenRec {
        TweenId id;
        DisplayObject::Ptr obj;
        std::vector<TweenProp> props;
        int64_t start;
        double ms;
        Ease easing;
        std::optional<Point> control;
        Point from;  // start position for bezier paths
        std::function<void()> onComplete;
        ScopePtr scope;
        bool blurOnly = false;
        double blurStrength = 0;  // blurOnly: the full blur
    };
    // The blur of a blur record at progress t (0..1).
    static double blurAt(const TweenRec& r, double t);

    void runFrame();
    void runTimer(TimerId id);
    void stepTweens();
    void dispatch(Ev type, DisplayObject* target);
    void refreshHover();
    void afterEvent();
    void settleMotion();
    DisplayObject* findTarget(DisplayObject* obj, Point p, bool allowed, const Matrix& global) const;

    double w_, h_, fps_;
    int64_t now_ = 0;
    uint64_t frames_ = 0;
    bool inFrame_ = false;
    TimerId nextTimer_ = 1;
    uint64_t seq_ = 0;
    std::map<TimerId, Timer> timers_;
    TweenId nextTween_ = 1;
    std::vector<TweenRec> tweens_;
    Point pointer_{-1, -1};
    bool pointerIn_ = false, down_ = false, systemPointer_ = true;
    bool fullDamage_ = true;
    std::vector<Rect> damage_;
    std::vector<std::weak_ptr<DisplayObject>> changed_;  // to damage where they are when drawn
    std::vector<std::weak_ptr<DisplayObject>> moving_;   // objects in motion
    uint64_t damageRound_ = 1;
    uint64_t changeSerial_ = 0, hoverSerial_ = UINT64_MAX;
    std::weak_ptr<DisplayObject> pressTarget_;
    bool pressOnStage_ = false;
    std::vector<std::weak_ptr<DisplayObject>> hover_;
    std::weak_ptr<DisplayObject> drag_;
    bool dragLock_ = true;
    Point dragOffset_;
    std::unique_ptr<SoundSystem> sound_;
    std::vector<std::string> traceLines_;
    std::vector<std::function<void(int64_t, const std::string&)>> traceSinks_;
    std::function<void(const std::string&)> linkOpener_;
    std::function<void()> frameHook_, afterEvent_;
};

}  // namespace mh
