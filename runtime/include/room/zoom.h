// Zoom pages: bar objects that open a close-up when pressed (the game's inspect
// rows), the close that puts the bar back in order (restore rows) and returns to the
// frame of the press, and the frame code every zoom page runs.
//
// The inspect step runs inside press_fun (drag.cpp calls inspectPress, DragDrop.h)
// after "catch" and after the item has been lifted into invMc at the pointer. Rows
// are tried in table order; a row applies when the current label is none of the
// game's zoom labels and the item bears one of its names; the first that applies
// fires alone. Kinds:
//   View     the item is hidden in its slot and held (no drag); zomMc names it
//   Consume  the item is settled at once (reles_fun) and taken out of the bar
//   Carry    a side item leaves the bar, the page opens, and the drag goes on
//   a View or Consume row with a switch flag acts as View while the flag holds and
//   as Consume otherwise, hiding the item first either way.
// Every row stores the frame of the press in cframe of Var and jumps to its page; a
// game that declares windowopen in Var has it set until the page's close.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace room {

class RoomRuntime;

enum class InspectKind { View, Consume, Carry };

struct InspectRule {
    std::vector<std::string> names;  // the object's name and its ZoomCopy's name
    std::string digitPrefix;         // instead of names: the prefix + one digit ("gem3")
    std::string zoomLabel;
    InspectKind kind = InspectKind::View;
    std::string switchFlag;  // while true the row acts as View, while false as Consume
    std::string sideItem;    // Carry: the bar object taken out as the page opens

    // Does an item of this name take the row (the zoom-label guard aside)?
    bool takes(const std::string& item) const;

    static InspectRule view(std::vector<std::string> names, std::string label);
    static InspectRule consume(std::vector<std::string> names, std::string label);
    static InspectRule carry(std::string digitPrefix, std::string label, std::string sideItem);
    static InspectRule switched(std::vector<std::string> names, std::string label, std::string flag);
};

// What a close does to the bar.
enum class RestoreAction {
    None,
    Show,      // zomMc becomes visible again in its slot
    GiveBack,  // inv_fun on the named clip of the page (a '/' path from the main clip)
    Remove     // remove_inv_item with the name
};

struct RestoreStep {
    RestoreAction action = RestoreAction::None;
    std::string name;  // GiveBack: the clip's path; Remove: the bar object's name
};

struct RestoreRule {
    std::vector<std::string> labels;  // the zoom pages it serves
    std::string flag;                 // "" = no test: `otherwise` is the only action
    RestoreStep whenSet;
    RestoreStep otherwise;  // flag false or absent, or no flag

    static RestoreStep show() { return {RestoreAction::Show, ""}; }
    static RestoreStep giveBack(std::string path) { return {RestoreAction::GiveBack, std::move(path)}; }
    static RestoreStep remove(std::string name) { return {RestoreAction::Remove, std::move(name)}; }
};

// The close of a board page whose box is carried out of the bar while objects are put
// in it (close_box_fun): while `fullFlag` is false the box is given back; once it holds,
// the first close gives it back and sets `takenFlag`, later closes show the box that
// its inspect row hid.
struct BoxClose {
    std::string label;     // the board page
    std::string fullFlag;  // the board is complete
    std::string takenFlag; // the box was given back after completion
    std::string boxPath;   // the box clip on the page ("board/box")
};

struct ZoomTables {
    std::vector<InspectRule> inspect;  // in the order they are tried
    std::vector<RestoreRule> restore;
    std::optional<BoxClose> boxClose;
    // Zoom labels besides those the inspect rows open (none in the ten games).
    std::vector<std::string> extraZoomLabels;

    bool isZoomLabel(const std::string& label) const;
    const RestoreRule* restoreFor(const std::string& label) const;
};

// What carries the close of a zoom page.
enum class CloseButton {
    Tap,    // `closebtn`, shown by the page, close_fun on a tap
    Press,  // `closeBtn`, shown by its placement, close_fun on a press
    Board   // `closebtn`, shown by its placement, close_box_fun on a tap
};

namespace zoom {
// The frame code of a zoom page: stop, back and page arrows hidden (tabs untouched),
// and its close button armed (and for Tap shown).
void zoomPage(RoomRuntime& rt, CloseButton button = CloseButton::Tap);
}  // namespace zoom

}  // namespace room
