// Drop rules: a game's table of ItemUseRule rows, tried in table order on every
// release of a dragged bar item. Each row is data: a scene label, what it takes, the
// target clip on that scene (and its hit area), and the effect of a hit.
//
// The chain: a row claims a drop when its scene is the current label and, for a row
// that takes one named object (SingleItemRule, SecondStageRule), the held item bears
// that name; a row for a set of pieces claims every drop on its scene. The first row
// that claims decides alone: hit when its tests pass, miss otherwise.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "mh/display.h"

namespace room {

class RoomRuntime;

// A frame of a target: a number, or a label.
struct FrameAt {
    int frame = 0;
    std::string label;
    FrameAt() = default;
    FrameAt(int f) : frame(f) {}                     // NOLINT: rows write plain numbers
    FrameAt(const char* l) : label(l) {}             // NOLINT: and plain labels
    FrameAt(std::string l) : label(std::move(l)) {}  // NOLINT
    // A frame is met when the clip stands on it; a label when the clip's current
    // label (of its frame or the nearest labelled frame before it) is that label.
    bool metBy(const mh::Clip& c) const;
    // Plays the clip on from this frame (a label the clip lacks starts nothing).
    void playFrom(mh::Clip& c) const;
};

// What a completed set does to its target.
enum class Completion { PlayFrom2, JumpTo2 };

// One object on its target: flag set, then the target plays from frame 2.
struct SingleItemRule {
    std::string scene;
    std::string object;
    std::string target;
    std::string hitArea;  // a child of the target; "" = the target itself
    std::string flag;     // "" = object + the game's used suffix
};

// The second step of a two-stage target, which must rest at `ready` (frame 2, or the
// label "end"); a hit sets the flag and plays the target from `start` (3, or "e1").
struct SecondStageRule {
    std::string scene;
    std::string object;
    std::string target;
    std::string hitArea;
    FrameAt ready = 2;
    FrameAt start = 3;
    std::string flag;
};

// Pieces prefix1 ... prefixN on a target that rests on frame 1: each hit sets the
// piece's flag and shows the holder's child of the piece's name; once all N flags
// hold, the completion follows.
struct SetPieceRule {
    std::string scene;
    std::string prefix;
    int count = 0;
    std::string target;
    std::string hitArea;
    std::string holder;      // the child holding the pieces; "" = the target itself
    std::string flagSuffix;  // "" = the game's used suffix
    Completion completion = Completion::PlayFrom2;
};

// Pieces prefix1 ... prefixN filling slots in order: each hit counts one in the
// row's counter, marks slot s (the count, or the piece's own number) with its flag
// and shows marker <markerPrefix>s; with a completion, the target plays from frame 2
// once the counter reaches N.
struct FillOrderRule {
    enum class Slot { ByCount, ByOwnNumber };
    std::string scene;
    std::string prefix;
    int count = 0;
    std::string target;
    std::string hitArea;
    std::string counter;       // a number member of Var
    std::string markerPrefix;  // "" = the first letter of the prefix
    Slot slot = Slot::ByCount;
    bool completes = true;
    std::string flagSuffix;    // "" = the game's used suffix
};

// Sockets of one target (children that rest on frame 1 while empty, frame 2 once
// filled). Fixed: each object has its own socket and the hit area is the target (or
// hitArea). First free: the object's sockets are tried in row order, each its own
// hit area, and the first it overlaps that is empty takes it.
struct CompositeRule {
    struct Socket {
        std::string name;
        std::vector<std::string> takes;  // the objects this socket accepts
        std::string flag;                // "" = socket name + the game's used suffix
    };
    enum class Choice { Fixed, FirstFree };
    std::string scene;
    std::string target;
    std::string hitArea;  // fixed sockets only; "" = the whole target
    std::vector<Socket> sockets;
    Choice choice = Choice::Fixed;
    Completion completion = Completion::PlayFrom2;
};

using ItemUseRule =
    std::variant<SingleItemRule, SecondStageRule, SetPieceRule, FillOrderRule, CompositeRule>;

struct DropRuleTable {
    std::vector<ItemUseRule> rows;  // in the order they are tried
};

// The number n when `name` is exactly prefix + n with 1 <= n <= count ("round2" of
// "round", never "fround2" nor "round02"), otherwise nothing.
std::optional<int> pieceNumber(const std::string& name, const std::string& prefix, int count);

// Does the row claim a drop of an item named `item` made on `label`?
bool claims(const ItemUseRule& row, const std::string& label, const std::string& item);

// Judges the drop of `item` (held, where the pointer left it) by the game's table:
// true on a hit, after the claiming row's effect is carried out. A drop no row
// claims is a miss.
bool judgeDrop(RoomRuntime& rt, const DropRuleTable& table, mh::DisplayObject& item);

}  // namespace room
