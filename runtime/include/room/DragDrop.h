// Dragging bar items: the press that lifts an item (press_fun), the release that
// judges it by the drop rules (reles_fun) and the pointer leaving the stage
// (leave_fun); and the pointer-state steps that these handlers and the per-frame
// tick host in the pointer-preset games.
#pragma once
#include "mh/display.h"

namespace room {

class RoomRuntime;

// What a press does after the inspect rows had their say.
enum class PressGoesOn {
    Drag,  // no row took the press, or a carry row: the item follows the pointer
    Held,  // a view row: the item is hidden and held, no drag
    Ended  // a consume row: the item was settled and taken; nothing is held
};

// The inspect step of a press on a bar item (zoom pages): tries the game's inspect
// rows for `item` and carries out the row that fires. Defined by the zoom area.
PressGoesOn inspectPress(RoomRuntime& rt, mh::DisplayObject* item);

// The pointer state: the frame of the hidden clip `hand` (pointer-preset games).
namespace pointer {
constexpr int kFree = 1;     // above the bar line, no stage press held
constexpr int kPressed = 2;  // a stage press made while free is held
constexpr int kOverBar = 3;  // at or below the bar line
constexpr int kDragging = 4; // an item taken over the bar is being dragged
constexpr double kBarLine = 380;  // main-clip y at or below which the pointer is over the bar

int state(const RoomRuntime& rt);  // 0 when the game has no `hand`
void setState(RoomRuntime& rt, int s);
// The steps hosted by the tick (eve_fun), the drag start (press_fun) and the end of
// every release (reles_fun). Each does nothing without the profile's pointerState.
void tickStep(RoomRuntime& rt);
void dragStartStep(RoomRuntime& rt);
void releaseStep(RoomRuntime& rt);
}  // namespace pointer

}  // namespace room
