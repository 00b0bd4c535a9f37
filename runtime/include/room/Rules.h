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

// The rows. Each is built from its required columns; the optional ones are set by
// the chained calls (SetPieceRule("p1", "gear", 3, "clock").area("hit1").jumpTo2()).
// A flag or suffix left empty means the game's used suffix: flag = object + suffix.

// One object on its target: flag set, then the target plays from frame 2.
struct SingleItemRule {
    std::string scene, object, target;
    std::string hitArea;  // a child of the target; "" = the target itself
    std::string flagName;
    SingleItemRule(std::string sc, std::string obj, std::string tgt)
        : scene(std::move(sc)), object(std::move(obj)), target(std::move(tgt)) {}
    SingleItemRule& area(std::string a) { hitArea = std::move(a); return *this; }
    SingleItemRule& flag(std::string f) { flagName = std::move(f); return *this; }
};

// The second step of a two-stage target, which must rest at `ready` (frame 2, or the
// label "end"); a hit sets the flag and plays the target from `start` (3, or "e1").
struct SecondStageRule {
    std::string scene, object, target;
    FrameAt ready, start;
    std::string hitArea;
    std::string flagName;
    SecondStageRule(std::string sc, std::string obj, std::string tgt, FrameAt rdy, FrameAt st)
        : scene(std::move(sc)), object(std::move(obj)), target(std::move(tgt)),
          ready(std::move(rdy)), start(std::move(st)) {}
    SecondStageRule& area(std::string a) { hitArea = std::move(a); return *this; }
    SecondStageRule& flag(std::string f) { flagName = std::move(f); return *this; }
};

// Pieces prefix1 ... prefixN on a target that rests on frame 1: each hit sets the
// piece's flag and shows the holder's child of the piece's name; once all N flags
// hold, the completion follows (play from frame 2, or jump to frame 2 and stop).
struct SetPieceRule {
    std::string scene, prefix;
    int count;
    std::string target;
    std::string hitArea;
    std::string holderName;  // the child holding the pieces; "" = the target itself
    std::string flagSuffix;
    Completion completion = Completion::PlayFrom2;
    SetPieceRule(std::string sc, std::string pre, int n, std::string tgt)
        : scene(std::move(sc)), prefix(std::move(pre)), count(n), target(std::move(tgt)) {}
    SetPieceRule& area(std::string a) { hitArea = std::move(a); return *this; }
    SetPieceRule& holder(std::string h) { holderName = std::move(h); return *this; }
    SetPieceRule& suffix(std::string s) { flagSuffix = std::move(s); return *this; }
    SetPieceRule& jumpTo2() { completion = Completion::JumpTo2; return *this; }
};

// Pieces prefix1 ... prefixN filling slots in order: each hit counts one in the
// row's counter, marks slot s (the count, or the piece's own number) with the flag
// prefix + s + suffix and shows the marker child <markerPrefix>s; with a completion,
// the target plays from frame 2 once the counter reaches N.
struct FillOrderRule {
    enum class Slot { ByCount, ByOwnNumber };
    std::string scene, prefix;
    int count;
    std::string target, counter;  // counter: a number member of Var
    std::string hitArea;
    std::string markerPrefix;  // "" = the first letter of the prefix
    Slot slot = Slot::ByCount;
    bool completes = true;
    std::string flagSuffix;
    FillOrderRule(std::string sc, std::string pre, int n, std::string tgt, std::string ctr)
        : scene(std::move(sc)), prefix(std::move(pre)), count(n), target(std::move(tgt)),
          counter(std::move(ctr)) {}
    FillOrderRule& area(std::string a) { hitArea = std::move(a); return *this; }
    FillOrderRule& markers(std::string m) { markerPrefix = std::move(m); return *this; }
    FillOrderRule& byOwnNumber() { slot = Slot::ByOwnNumber; return *this; }
    FillOrderRule& noCompletion() { completes = false; return *this; }
    FillOrderRule& suffix(std::string s) { flagSuffix = std::move(s); return *this; }
};

// Sockets of one target (children that rest on frame 1 while empty, frame 2 once
// filled). Fixed: each object has its own socket and the hit area is the target (or
// its hitArea child). First free: the object's sockets are tried in row order, each
// its own hit area, and the first it overlaps that is empty takes it. Once every
// socket's flag holds, the completion follows.
struct CompositeRule {
    struct Socket {
        std::string name;
        std::vector<std::string> takes;  // the objects this socket accepts
        std::string flag;                // "" = socket name + the game's used suffix
    };
    enum class Choice { Fixed, FirstFree };
    std::string scene, target;
    Choice choice;
    std::vector<Socket> sockets;
    std::string hitArea;
    Completion completion = Completion::PlayFrom2;
    CompositeRule(std::string sc, std::string tgt, Choice ch)
        : scene(std::move(sc)), target(std::move(tgt)), choice(ch) {}
    CompositeRule& socket(std::string name, std::vector<std::string> takes, std::string flag = "") {
        sockets.push_back({std::move(name), std::move(takes), std::move(flag)});
        return *this;
    }
    CompositeRule& area(std::string a) { hitArea = std::move(a); return *this; }
    CompositeRule& jumpTo2() { completion = Completion::JumpTo2; return *this; }
};

using ItemUseRule =
    std::variant<SingleItemRule, SecondStageRule, SetPieceRule, FillOrderRule, CompositeRule>;

struct DropRuleTable {
    std::vector<ItemUseRule> rows;  // in the order they are tried
};

// The number n when `name` is exactly prefix + n with 1 <= n <= count ("gem2" of
// "gem", never "fgem2" nor "gem02"), otherwise nothing.
std::optional<int> pieceNumber(const std::string& name, const std::string& prefix, int count);

// Does the row claim a drop of an item named `item` made on `label`?
bool claims(const ItemUseRule& row, const std::string& label, const std::string& item);

// Judges the drop of `item` (held, where the pointer left it) by the game's table:
// true on a hit, after the claiming row's effect is carried out. A drop no row
// claims is a miss.
bool judgeDrop(RoomRuntime& rt, const DropRuleTable& table, mh::DisplayObject& item);

}  // namespace room
