// The walkthrough: the walkthrough button, the drop-down panel and the scroller.
#include "room/walk.h"

#include <memory>

#include "mh/art.h"
#include "mh/stage.h"
#include "room/RoomRuntime.h"

namespace room {

namespace {

// A move of one coordinate in a straight line. Where the motion is described as a
// path through its end point alone, that path is this same straight move.
void move(mh::DisplayObject* o, mh::Prop p, double to, int64_t ms, mh::Ease ease) {
    // Callers pass the result of a lookup directly; a clip that is not placed is skipped.
    if (!o) return;
    mh::TweenSpec t;
    t.to = {{p, to}};
    t.ms = double(ms);
    t.easing = ease;
    mh::Stage::instance()->tween(o->self(), std::move(t));
}

// Registers a member of a runtime clip as a named handler; it does nothing once the
// clip is gone.
template <class C>
void armOn(mh::DisplayObject* obj, mh::Ev ev, const std::string& name, C* self, void (C::*op)()) {
    if (!obj) return;
    std::weak_ptr<mh::DisplayObject> w = self->weak_from_this();
    obj->on(ev, name, [w, self, op](mh::Event&) {
        if (auto keep = w.lock(); keep && !keep->disposed()) (self->*op)();
    });
}

}  // namespace

// ---- the walkthrough button ----

void RoomRuntime::goto_walk_fun() {
    // SlideIn brings the text straight in. The other kinds first drop the panel, whose textBtn
    // then leads to the text.
    if (profile_.panelKind == PanelKind::SlideIn)
        move(placed("walk"), mh::Prop::X, walk::kTextIn, walk::kSlideInMs, mh::kDefaultEase);
    else
        move(placed("walkBg"), mh::Prop::Y, walk::kPanelDown, walk::kDropMs, mh::Ease::BounceOut);
}

// ---- the panel ----

void WalkthroughPanel::setup() {
    addFrameScript(1, [this] {
        stop();
        armOn(childByName("closeBtn"), mh::Ev::Tap, "closeFunc", this, &WalkthroughPanel::closeFunc);
        armOn(childByName("textBtn"), mh::Ev::Tap, "textFunc", this, &WalkthroughPanel::textFunc);
    });
}

void WalkthroughPanel::closeFunc() {
    // The clip that moves is the runtime's placed walkBg, looked up through the parent links. A
    // panel outside a runtime does nothing.
    if (RoomRuntime* rt = RoomRuntime::of(this))
        move(rt->placed("walkBg"), mh::Prop::Y, walk::kPanelUp, walk::kRaiseMs, mh::kDefaultEase);
}

void WalkthroughPanel::textFunc() {
    RoomRuntime* rt = RoomRuntime::of(this);
    if (!rt) return;
    // Only this kind raises the panel as the text comes in; the text itself moves in for all
    // kinds.
    if (rt->profile().panelKind == PanelKind::DropDownWithControls)
        move(rt->placed("walkBg"), mh::Prop::Y, walk::kPanelUp, walk::kRaiseMs, mh::kDefaultEase);
    move(rt->placed("walk"), mh::Prop::X, walk::kTextIn, walk::kTextInMs, mh::Ease::BounceOut);
}

// ---- the scroller ----

void WalkthroughScroller::setup() {
    addFrameScript(1, [this] { arm(); });
}

void WalkthroughScroller::arm() {
    mh::DisplayObject* track = childByName("track");
    mh::DisplayObject* content = childByName("content");
    mh::DisplayObject* window = childByName("window");
    if (track) {
        // The track's position and height give the limits for the thumb: a track at y 50 with
        // height 200 lets it run from 50 to 250.
        topLimit = track->y();
        thumbRange = track->height();
        bottomLimit = topLimit + thumbRange;
    }
    scrollPercent = 0;
    if (content && window) {
        // The part of the text that does not fit: 900 high in a window of 300 leaves 600 to
        // scroll.
        contentRange = content->height() - window->height();
        content->setMask(window);
    }
    if (mh::DisplayObject* thumb = childByName("thumb")) {
        thumb->setButtonMode(true);
        armOn(thumb, mh::Ev::Press, "thumb_onMouseDown", this, &WalkthroughScroller::thumb_onMouseDown);
    }
    armOn(childByName("closeBtn"), mh::Ev::Tap, "closeBtnFunc", this, &WalkthroughScroller::closeBtnFunc);
}

void WalkthroughScroller::thumb_onMouseDown() {
    mh::DisplayObject* thumb = childByName("thumb");
    mh::Stage* st = mh::Stage::instance();
    if (!thumb || !st) return;
    // Keeps the distance between the pointer and the thumb's own position, so the thumb does not
    // jump at the first move: pointer at 120 and thumb at 110 give 10, subtracted again on each
    // move.
    yOffset = globalToLocal(st->pointer()).y - thumb->y();
    // Registered on the stage rather than the thumb, so the drag goes on when the pointer slips
    // off the thumb.
    armOn(st, mh::Ev::Move, "stage_onMouseMove", this, &WalkthroughScroller::stage_onMouseMove);
    armOn(st, mh::Ev::Release, "stage_onMouseUp", this, &WalkthroughScroller::stage_onMouseUp);
}

void WalkthroughScroller::stage_onMouseMove() {
    mh::DisplayObject* thumb = childByName("thumb");
    mh::DisplayObject* track = childByName("track");
    mh::Stage* st = mh::Stage::instance();
    if (!thumb || !track || !st) return;
    double y = globalToLocal(st->pointer()).y - yOffset;
    // Clamped before use, which keeps scrollPercent between 0 and 1 for a track with height.
    if (y < topLimit) y = topLimit;
    if (y > bottomLimit) y = bottomLimit;
    thumb->setY(y);
    // A track without height leaves the text where it is.
    scrollPercent = thumbRange > 0 ? (y - track->y()) / thumbRange : 0;
    mh::DisplayObject* content = childByName("content");
    mh::DisplayObject* window = childByName("window");
    // The text moves up as the thumb moves down: with the window at y 40, a range of 600 and the
    // thumb halfway, the text goes to 40 - 300 = -260.
    if (content && window) content->setY(window->y() - scrollPercent * contentRange);
}

void WalkthroughScroller::stage_onMouseUp() {
    if (mh::Stage* st = mh::Stage::instance()) {
        // Both names must match those used in thumb_onMouseDown; otherwise the thumb would keep
        // following the pointer after the release.
        st->off(mh::Ev::Move, "stage_onMouseMove");
        st->off(mh::Ev::Release, "stage_onMouseUp");
    }
}

void WalkthroughScroller::closeBtnFunc() {
    RoomRuntime* rt = RoomRuntime::of(this);
    // Without a runtime above it the scroller still moves out, with the timing of the drop-down
    // kinds.
    const bool slideIn = rt && rt->profile().panelKind == PanelKind::SlideIn;
    move(this, mh::Prop::X, walk::kTextOut, slideIn ? walk::kSlideOutMs : walk::kTextOutMs, mh::kDefaultEase);
}

void registerWalkthroughClasses(mh::Library& lib) {
    lib.registerClass<WalkthroughPanel>("WalkthroughPanel");
    lib.registerClass<WalkthroughScroller>("WalkthroughScroller");
}

}  // namespace room
