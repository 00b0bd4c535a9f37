// The inventory bar: the strip of collected objects with its two scroll arrows, the
// flight of a picked-up object into slot 1, removal with the gap closing, the hover
// glow, and the click-open doors (which share the pickup's press rules).
//
// Placed clips: invMc (at the main clip's origin, unscaled) with the arrows Lbtn and
// Rbtn, the strip mc (child 0 is its art, items from child 1) and optionally window,
// the shape that masks the strip to its visible slots. Slot k's centre is at
// x = k * slotPitch, y 0 in the strip, slot 1 the newest; each item carries vx, vy
// (its slot's centre) and ox, oy (the shift from its origin to the centre of what it
// shows, fixed when it parks), so that every item sits centred in its slot whatever
// the origin of its art.
//
// Flights: a flight that starts while others are still under way moves them one slot
// on with the parked items, so every flight lands in a slot of its own and the items
// are listed in the order their flights started. From the start of a flight until
// the last flight under way has parked, input stays off: nothing turns it on
// meanwhile, a clip's own input bracket neither.
//
// Copies: an item entering the bar is only the way back to what it shows. Whatever
// it offered for pickup is disarmed, and it offers nothing while it is in the bar.
// A parked item stays 50 x 50 and centred on its slot whatever its clip plays.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mh/display.h"

namespace room {

class RoomRuntime;

namespace bar {
constexpr double kScrollStep = 10;   // px per frame while an arrow is hovered
constexpr double kScrollEase = 0.2;  // share of the remaining distance per frame
constexpr int64_t kMoveMs = 500;     // items moving one slot, the flight
constexpr int64_t kParkMs = 501;     // parking after a flight, step back after a removal
constexpr double kItemSize = 50;     // parked items are 50 x 50
constexpr double kArcHeight = 200;   // the flight's control point above its start
// An item's child of this name shows from the item's flight into the bar on: the art
// of a close-up keeps it hidden on its page and gives the close-up its name in the bar.
constexpr std::string_view kLabelName = "barLabel";

// Parked position and scroll target carried on clips.
double vx(const mh::DisplayObject* o);
double vy(const mh::DisplayObject* o);
void setVx(mh::DisplayObject* o, double v);
void setVy(mh::DisplayObject* o, double v);

// The bar clip invMc and its strip (nullptr when the frame lacks them).
mh::DisplayObject* barClip(const RoomRuntime& rt);
mh::DisplayObject* strip(const RoomRuntime& rt);

// Where an item stands when parked: its slot centre shifted by its own ox, oy.
mh::Point slotPoint(const mh::DisplayObject* item);

// Puts a held item back into the strip at its parked position at once.
void park(RoomRuntime& rt, mh::DisplayObject* item);

// Is the object a bar item (parked, flying or held) or part of one?
bool inBar(const RoomRuntime& rt, const mh::DisplayObject* o);
// Lifts a pressed item to the top layer of the main clip, centred on the pointer.
void hold(RoomRuntime& rt, mh::DisplayObject* item);
// Keeps the held item above anything added to the main clip while it is held.
void keepHeldOnTop(RoomRuntime& rt);
// Sizes a parked item to 50 x 50 and centres what it shows on its slot (ox, oy).
void fitToSlot(RoomRuntime& rt, mh::DisplayObject* item);
// A copy given back to the bar leaves it once `flag` holds: the flag by which its
// page's close would have removed it.
void leaveWhen(RoomRuntime& rt, mh::DisplayObject* item, const std::string& flag);
// The per-frame rules of parked items: a parked clip that plays on is fitted to its
// slot again, and a copy whose leaving flag now holds leaves the bar. The refit runs
// after the frame's clips and tweens have stepped, and only in a frame in which a
// parked item can show something new: its content changed since it was last looked
// at, or a clip in it plays or a tween runs on a part of it. A still bar costs a walk
// of its items and nothing else. (A change made to a parked item from outside it
// after the bar's frame rule ran is fitted in the next frame.)
void tendParked(RoomRuntime& rt);
// Fits again every parked item whose clip changed what it shows since its fitting.
void refitParked(RoomRuntime& rt);
}  // namespace bar

// State of the bar beyond the runtime's fields.
struct BarState {
    // Armed click-open doors: the pressable clip and the clip it plays.
    std::vector<std::pair<std::weak_ptr<mh::DisplayObject>, std::weak_ptr<mh::Clip>>> doors;
    // Pickup flights under way, in the order they started, with their start times.
    struct Flight {
        mh::DisplayObject::Ptr clip;
        int64_t start = 0;
    };
    std::vector<Flight> flights;
    // Copies given back to the bar, each with the flag that makes it leave.
    std::vector<std::pair<std::weak_ptr<mh::DisplayObject>, std::string>> leaving;
    // What each parked item showed, in its own space, when it was last fitted to its
    // slot or found to show the same box, with its content version then.
    struct Fit {
        std::weak_ptr<mh::DisplayObject> item;
        mh::Rect box;
        uint64_t version = 0;
    };
    std::vector<Fit> fitted;
    bool flying() const { return !flights.empty(); }
};

}  // namespace room
