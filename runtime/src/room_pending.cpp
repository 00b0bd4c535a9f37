// Operations of areas not built yet (walkthrough, press ripple, zoom pages). They do
// nothing for now so that every game links; each one goes from this file when its
// area's own file defines it.
#include "room/DragDrop.h"
#include "room/RoomRuntime.h"

namespace room {

void RoomRuntime::goto_walk_fun() {}
void RoomRuntime::walkFunc() {}
void RoomRuntime::stag_press_fun() {}
PressGoesOn inspectPress(RoomRuntime&, mh::DisplayObject*) { return PressGoesOn::Drag; }

}  // namespace room
