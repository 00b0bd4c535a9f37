// The stage press: the ripple, the "drag" sound and the pointer state's press step.
#include "room/ripple.h"

#include "mh/art.h"
#include "mh/stage.h"
#include "room/DragDrop.h"
#include "room/RoomRuntime.h"

namespace room {

namespace {

// Answers a press on the stage with a sound and a ripple at the pointer, both clips being kept
// deaf to the mouse so they cannot take presses themselves.
void blind(mh::Clip& c) {
    c.stop();
    c.setMouseEnabled(false);
    c.setMouseChildren(false);
}

}  // namespace

void PressRipple::setup() {
    addFrameScript(1, [this] { blind(*this); });
    const int last = totalFrames();
    // A one-frame clip already stops in blind.
    if (last > 1) addFrameScript(last, [this] { stop(); });
}

void PointerState::setup() {
    addFrameScript(1, [this] { blind(*this); });
}

void RoomRuntime::stag_press_fun() {
    if (gameEnd) return;
    if (profile_.pointerState) {
        const int s = pointer::state(*this);
        if (s != 0 && s != pointer::kFree) return;  // another press held, or over the bar
        if (!objTouch) playSound("drag");
        // The flag covers a single press, so it is cleared once read.
        objTouch = false;
        pointer::setState(*this, pointer::kPressed);
    } else {
        if (profile_.emptyPressSound && !objTouch) playSound("drag");
        objTouch = false;
    }
    if (auto* ripple = placedClip("effect_mc")) {
        // The pointer is in stage coordinates, while the ripple is placed in the runtime's own.
        const mh::Point at = globalToLocal(stageRef().pointer());
        ripple->setPos(at.x, at.y);
        // Frame 1 would stop it again.
        ripple->gotoAndPlay(2);
    }
}

void registerRippleClasses(mh::Library& lib) {
    lib.registerClass<PressRipple>("PressRipple");
    lib.registerClass<PointerState>("PointerState");
}

}  // namespace room
