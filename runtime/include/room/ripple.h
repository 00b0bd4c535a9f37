// The press ripple `effect_mc`, shown where the stage is pressed during play, the
// "drag" sound of an empty press, and the pointer-state clip `hand` of the
// pointer-preset games, whose frame is the state (the steps are in DragDrop.h).
//
// Stage press (stag_press_fun), while the game has not ended:
//   without pointerState  "drag" unless the press took an object or opened a door
//                         (emptyPressSound only); objTouch cleared; the ripple
//   with pointerState     only in state 1 (free): "drag" unless objTouch, objTouch
//                         cleared, state 2, the ripple; in any other state nothing
// A game whose art lacks `hand` counts as free.
#pragma once
#include "mh/display.h"

namespace mh {
class Library;
}

namespace room {

// effect_mc: frame 1 stops it and makes it blind to the pointer; a press plays it
// from frame 2 to its last frame, where it stops.
class PressRipple : public mh::Clip {
public:
    void setup() override;
};

// hand: frame 1 stops it and makes it blind to the pointer; the runtime only jumps it
// to a frame and stops there.
class PointerState : public mh::Clip {
public:
    void setup() override;
};

// Registers PressRipple and PointerState with a module's library.
void registerRippleClasses(mh::Library& lib);

}  // namespace room
