// Dragging bar items onto targets: the press, the release judged by the drop rules,
// the pointer leaving the stage; and the pointer-state steps these handlers host.
#include "room/DragDrop.h"
#include "room/Inventory.h"
#include "room/RoomRuntime.h"
#include "room/Rules.h"

namespace room {

// ---- the pointer state ----

namespace pointer {

namespace {
mh::Clip* hand(const RoomRuntime& rt) {
    return rt.profile().pointerState ? rt.placedClip("hand") : nullptr;
}
}  // namespace

int state(const RoomRuntime& rt) {
    mh::Clip* h = hand(rt);
    return h ? h->currentFrame() : 0;
}

void setState(RoomRuntime& rt, int s) {
    if (mh::Clip* h = hand(rt)) h->gotoAndStop(s);
}

void tickStep(RoomRuntime& rt) {
    const int s = state(rt);
    if (!s) return;
    const double y = rt.globalToLocal(rt.stageRef().pointer()).y;
    if (y >= kBarLine) {
        if (s == kFree || s == kPressed) setState(rt, kOverBar);
    } else if (!rt.draged && (s == kOverBar || s == kDragging)) {
        setState(rt, kFree);
    }
}

void dragStartStep(RoomRuntime& rt) {
    if (state(rt) == kOverBar) setState(rt, kDragging);
}

void releaseStep(RoomRuntime& rt) {
    const int s = state(rt);
    if (s == kPressed) setState(rt, kFree);
    else if (s == kDragging) setState(rt, kOverBar);
}

}  // namespace pointer

// ---- press, release, leave ----

namespace bar {

// A held item rides on the top layer of the main clip, above everything the game
// draws, centred on the pointer by the same shift that centres it in its slot: a
// press and hold leaves it where it was parked.
void hold(RoomRuntime& rt, mh::DisplayObject* item) {
    if (item->parent() != &rt || rt.childIndex(item) != rt.numChildren() - 1) rt.addChild(item->self());
    const mh::Point at = rt.globalToLocal(rt.stageRef().pointer());
    item->setPos(at.x + mh::toNumber(item->propOr("ox")), at.y + mh::toNumber(item->propOr("oy")));
}

void keepHeldOnTop(RoomRuntime& rt) {
    mh::DisplayObject* item = rt.tempMc.get();
    if (rt.draged && item && item->parent() == &rt && rt.childIndex(item) != rt.numChildren() - 1)
        rt.setChildIndex(item, rt.numChildren() - 1);
}

}  // namespace bar

void RoomRuntime::press_fun(mh::Event& e) {
    mh::DisplayObject* item = e.current;
    if (!item || gameEnd || tempMc || draged) return;
    if (!bar::barClip(*this)) return;
    mh::Stage& st = stageRef();
    if (profile_.dragSounds) playSound("catch");
    mh::DisplayObject::Ptr keep = item->self();
    curMc = keep;
    // A move to its slot still under way would pull the item off the pointer; the
    // item goes to its slot (vx, vy) when it is parked again.
    st.killTweensOf(item);
    bar::hold(*this, item);
    PressGoesOn next = PressGoesOn::Drag;
    if (profile_.zoomForm != ZoomForm::None && tables_.zoom) next = inspectPress(*this, item);
    if (next == PressGoesOn::Ended) return;
    if (next == PressGoesOn::Drag) {
        bar::hold(*this, item);
        st.startDrag(item, false);
        pointer::dragStartStep(*this);
    }
    tempMc = keep;
    draged = true;
}

void RoomRuntime::reles_fun() {
    if (gameEnd) return;
    if (tempMc && draged) {
        mh::DisplayObject::Ptr item = tempMc;
        mh::Stage& st = stageRef();
        if (st.dragged() == item.get()) st.stopDrag();
        const bool hit = tables_.dropRules && judgeDrop(*this, *tables_.dropRules, *item);
        const bool wasVisible = item->visible();
        item->setVisible(true);
        bar::park(*this, item.get());
        if (!wasVisible) item->setVisible(false);
        if (profile_.dragSounds) playSound(hit ? "drop" : "dropfail");
        if (hit) re_arrange_fun(item.get());
        draged = false;
        tempMc.reset();
    }
    pointer::releaseStep(*this);
}

void RoomRuntime::leave_fun() {
    if (!profile_.leaveParksItem || gameEnd || !tempMc || !draged) return;
    mh::DisplayObject::Ptr item = tempMc;
    if (stageRef().dragged() == item.get()) stageRef().stopDrag();
    bar::park(*this, item.get());
    draged = false;
    tempMc.reset();
    curMc.reset();
}

}  // namespace room
