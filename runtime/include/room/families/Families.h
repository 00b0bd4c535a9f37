// The content clip families as data: one parameter record per family (its forms
// chosen by a field), a member row (symbol name + parameters) and the registration of
// a game's member table with its art library. A game writes rows, never family code.
//
// Lists in these records are written without the placeholder entry 0: entry k-1 of a
// list is for element, place, piece or token k. Flags are full Var names unless a
// field says that it is composed (a piece set's flags are prefix + number + suffix).
//
// A game's table, registered with its library before the main clip is built:
//
//   using namespace room::fam;
//   AnimStage reward(std::string r) { AnimStage s; s.action.rewards = {r}; return s; }
//   const std::vector<Member> kMembers = {
//       {"ShelfHolder", ItemHolder{"key"}},
//       {"Chest", UseTarget{"keyUsed", reward("coin")}},
//       {"WallSafe", CodeWheelLock{.form = CodeWheelLock::Form::Plain, .answer = {2, 1, 3},
//                                  .gate = "safeClue", .solvedFlag = "safeOpen",
//                                  .stage = reward("gem")}},
//   };
//   registerMembers(*library, kMembers);
//
// The art gives each symbol its frames and labels; a stage's frames default to 2 ->
// "end" (the last frame when the art has no "end"), its bracket to input off on the
// stage's first frame and on again on the frame before its finished frame.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "mh/art.h"
#include "room/families/Protocol.h"

namespace room::fam {

// ---- the small families ---------------------------------------------------------

// A one-frame clip offering its object child with add_list_fun.
struct ItemHolder {
    std::string object{};
    bool stops = true;  // false: frame 1 does not stop, the holder plays on
};

// A picture that hides once its object is taken, or its flag is otherwise set: on
// being shown, or on the next frame when the flag comes true while it is shown.
struct TakenItemPicture {
    std::string object{};
    std::string flag{};  // "" = object + the profile's takenSuffix
};

// The second stage of a two-stage clip: the first stage stops on "end", which goes on
// to "end1" once the second stage's flag is set; the second stage is played from "e1"
// (by a second-stage drop rule) with its own bracket.
struct TwoStages {
    std::string secondFlag{};  // set by the second stage's drop rule
    AnimStage second{"e1", "end1"};
};

// A target taking one object by a single-object drop rule. Its stage may go without
// a bracket (Bracket::none()) and finish on its last frame (stage.end =
// FrameRef::last() or a number).
struct UseTarget {
    std::string flag{};  // its UsedFlag
    AnimStage stage{};
    std::optional<TwoStages> twoStages{};
};

// The press-count lock: the second stage of a board, resting on frame 2.
struct PressCountLock {
    std::vector<std::string> buttons{"mc1", "mc2"};
    std::vector<int> targets{};                                // exact counts that open it
    std::vector<std::string> traceNames{"first item", "sec item"};  // per button
    std::string solvedFlag{};
};

// Pieces swapped between neighbouring places until every piece carries its answer.
// Piece k starts on place k carrying that place's value; a swap exchanges places and
// values; solved when piece k carries answer k.
struct SwapPuzzle {
    std::string prefix = "b";
    std::vector<int> placeValues{};              // per place (places without a piece too)
    std::vector<std::vector<int>> neighbours{};  // per place
    std::vector<int> answer{};                   // per piece: its count is the piece count
    mh::Glow glow{0xFFFFFF, 1, 10, 10, 2, 2, true};
    int swapMs = 500;
    int bookMs = 501;
    std::string solvedFlag{};
    AnimStage stage{};  // as a board's stage only stage.end is read (the board's own plays)
};

// A board's second stage resting on frame 2: frame 2 stops and goes to the finished
// frame when `flag` is set; a drop rule plays the board on.
struct RestStage {
    std::string flag{};
};

// A board that takes a set of pieces. Forms:
//  Flag:        pieces prefix1..prefixN, flags prefix + i + suffix, "end" when all set.
//  Counter:     markers markerPrefix1..N, flags prefix + i + suffix, "end" when the
//               FillCounter reaches N.
//  Composite:   sockets sent to frame 2 when their flag holds; all set: the finished
//               frame (stage.end, which may be the last).
//  Nested:      the Flag form with the pieces inside the child `holder`.
//  NoAnimation: markers hidden while their flag is false; nothing plays it.
// With `stage2`, a complete set rests on frame 2 instead of finishing, and the stage
// there finishes it (stage.start is where the board's final animation starts).
struct SlotBoard {
    enum class Form { Flag, Counter, Composite, Nested, NoAnimation };
    struct Socket {
        std::string child{};
        std::string flag{};
    };
    Form form = Form::Flag;
    std::string prefix{};
    int n = 0;
    std::string flagSuffix{};  // "" = the profile's usedSuffix
    std::string markerPrefix{};
    std::string counter{};
    std::string holder{};
    std::vector<Socket> sockets{};
    AnimStage stage{};
    std::variant<std::monostate, RestStage, PressCountLock, SwapPuzzle> stage2{};
};

// The target or board whose finished frame ends the game after a delay.
struct ExitDoor {
    std::variant<UseTarget, SlotBoard> body{};
    int delayMs = 1500;
    bool hideBack = false;  // true: frame 2 hides the placed back_btn
};

struct DropZone {};   // invisible hit area of a target
struct ButtonClip {}; // hand pointer over itself

// Shows a state reached elsewhere: the finished frame while its flag holds.
struct StateMarker {
    std::string flag{};
    FrameRef finished = "end";
};

// Shows how far a board filled slot by slot has come: marker child markerPrefix + k
// shows its last frame while slot k's flag holds (prefix + k + suffix, the flags the
// board's own markers follow), its first frame otherwise. The markers are read as the
// clip is shown and again on the next frame whenever the Var record changes meanwhile.
struct SlotMarkers {
    std::string prefix{};
    int n = 0;
    std::string markerPrefix{};
    std::string flagSuffix{};  // "" = the profile's usedSuffix
};

// ---- reveals and animations -----------------------------------------------------

// A door opened by one press through the runtime (doors_open_fun / dopen_fun).
struct ClickDoor {
    std::string door{};  // "door1" ...; its OpenFlag is door + "_open"
    AnimStage stage{};
};

// A drawer, cover or spot opened by one press on its hotspot. Forms:
//  Mc:       tap on `mc` while the flag is false: flag, play on from frame 1.
//  Hotspot:  tap on the hotspot (armed on every showing, on the finished frame too):
//            its handler goes, flag (named like the hotspot), play from 2.
//  Self:     press on the clip while the flag is false: flag, play from 2; no bracket.
//  Switch:   press on `switch_btn` on every showing: flag, play from 2; no restore.
//  PageJump: tap on the hotspot (armed on every showing): flag, the main clip jumps.
struct PressReveal {
    enum class Form { Mc, Hotspot, Self, Switch, PageJump };
    Form form = Form::Mc;
    std::string flag{};
    std::string hotspot{};  // "" = the form's default (mc, the flag's name, switch_btn)
    std::string page{};     // PageJump
    AnimStage stage{};
};

// An animation without a control that plays once and leaves its flag. Forms:
//  SelfStarting: frame 1 does not stop.   StopAndPlay: frame 1 stops, then plays on.
//  PageStarted:  frame 1 stops; a page plays it from 2; no bracket.
//  PageRestored: no frame-1 code; the flag is set on frame 2; no bracket.
//  TwoStage:     StopAndPlay with a second stage from "e1" (twoStages).
// The flag is set on the finished frame (PageRestored: on frame 2).
struct OneShotAnimation {
    enum class Form { SelfStarting, StopAndPlay, PageStarted, PageRestored, TwoStage };
    Form form = Form::SelfStarting;
    std::string flag{};
    AnimStage stage{};
    std::optional<TwoStages> twoStages{};
};

// Independent one-press switches. Forms:
//  Lamps: a press sets the switch's flag and plays its lamp (a StateMarker) while the
//         lamp rests on frame 1; switches stay armed.
//  Turn:  a switch on frame 1 sets its flag, is disarmed and plays from 2; switches
//         whose flag is set show their last frame.
struct SwitchPanel {
    enum class Form { Lamps, Turn };
    Form form = Form::Lamps;
    std::vector<std::string> switches{};
    std::vector<std::string> flags{};  // one per switch
    std::vector<std::string> lamps{};  // Lamps: one per switch
};

// The pressed look of a button inside a puzzle: played from frame 2 (bracketed, its
// finished frame the last) or sent to frame 2 and back to 1 after `returnAfterMs`.
struct PressButton {
    int returnAfterMs = 0;  // 0: stays pressed until its owner resets it
    Bracket bracket = Bracket::standard();
};

// ---- locks and puzzles ------------------------------------------------------------

// Elements stepped one face per press and compared with an answer. Forms:
//  Plain:     a press steps even when solved; no hand pointer; gate, then faces.
//  Guarded:   a press on a solved lock does nothing; hand pointer.
//  Colour:    faces and gate tested together after every press; no bracket; finished
//             frame the last.
//  Rotation:  elements turn +90 degrees in turnMs with input off; answer and
//             startAngles are angles in -180..180.
// An element on its last face steps back to face 1.
struct CodeWheelLock {
    enum class Form { Plain, Guarded, Colour, Rotation };
    Form form = Form::Guarded;
    std::string prefix = "b";
    std::vector<int> answer{};       // per element
    std::vector<int> startAngles{};  // Rotation: per element
    Gate gate{};
    std::string solvedFlag{};
    std::string clue{};             // object removed from the bar on solving ("" = none)
    bool showAnswer = false;      // a solved lock first shows its answer faces
    bool armWhenSolved = false;   // Colour: elements armed on the finished frame too
    std::string solvedPage{};       // close-up lock: frame 2 sends the main clip here
    std::string handler{};          // name of the elements' press handler ("" = the form's)
    int turnMs = 300;
    AnimStage stage{};
};

// The box beside the close-up lock: opens itself once the lock is solved, hands out
// its objects and records it; a tap on `hotspot` jumps the game to the lock's page.
// A second view only shows the finished state.
struct CloseUpBox {
    std::string doneFlag{};
    std::string openFlag{};
    std::string hotspot = "mc";
    std::string page{};
    bool secondView = false;
    AnimStage stage{};  // action: the rewards and the done flag
};

// Tokens moved into free neighbouring places. Forms:
//  PickCell:  a pressed token offers its free neighbours (glow); a press on one slides
//             the token there facing its travel; solved when every token stands on
//             its goal place.
//  FirstFree: a pressed token moves to its place's first free neighbour; solved when
//             every token's value equals its place's value.
//  Overlap:   a pressed place moves the token found on it (box overlap) to the first
//             free neighbour; after a slide, while the gate holds, solved when place k
//             overlaps token k, solveDelayMs later.
struct SlidingTilePuzzle {
    enum class Form { PickCell, FirstFree, Overlap };
    Form form = Form::PickCell;
    std::string placePrefix{};
    std::string tokenPrefix{};
    std::vector<std::vector<int>> neighbours{};  // per place: its count is the place count
    std::vector<int> startOccupied{};            // PickCell, Overlap: per place, 1 or 0
    std::vector<int> tokenStart{};               // PickCell, FirstFree: per token
    std::vector<int> goal{};                     // PickCell: per token
    std::vector<int> placeValues{};              // FirstFree: per place
    std::vector<int> tokenValues{};              // FirstFree: per token
    int tokens = 0;                            // Overlap: token count
    Gate gate{};
    int slideMs = 200;
    int bookMs = 301;        // PickCell, FirstFree: the move is booked this long after the press
    int solveDelayMs = 0;    // Overlap: delay of the solved step
    mh::Glow glow{0xFFFFFF, 1, 10, 10, 2, 1, false};
    std::string successTrace{};  // written when solved ("" = none)
    std::string solvedFlag{};
    std::string clue{};
    AnimStage stage{};
};

// Buttons pressed in order. Forms:
//  AnswerList: presses append the button's number; solved when the entered list
//              equals the answer; the reset button sends the clip to resetFrame,
//              which returns to frame 1.
//  Steps:      the clip's own frames are the sequence: each stop frame arms the next
//              button, whose tap plays from its step.
struct ButtonOrderPuzzle {
    enum class Form { AnswerList, Steps };
    struct Step {
        std::string button{};
        int stopFrame = 1;
        int playFrom = 2;
        std::string gate{};  // the tap plays only while this flag is set ("" = always)
    };
    Form form = Form::AnswerList;
    std::string prefix = "b";
    std::vector<int> answer{};
    std::string resetButton = "resetBtn";
    FrameRef resetFrame = "reset";
    std::vector<Step> steps{};
    std::string light{};        // shown on lightFrame while lightFlag holds
    FrameRef lightFrame = 2;
    std::string lightFlag{};
    std::string solvedFlag{};
    AnimStage stage{};
};

// ---- members ----------------------------------------------------------------------

using Params = std::variant<ItemHolder, TakenItemPicture, UseTarget, SlotBoard, ExitDoor, DropZone,
                            ButtonClip, StateMarker, SlotMarkers, ClickDoor, PressReveal, OneShotAnimation,
                            SwitchPanel, PressButton, CodeWheelLock, CloseUpBox, SlidingTilePuzzle,
                            SwapPuzzle, ButtonOrderPuzzle>;

// One row of a game's member table: the art symbol and its family parameters.
struct Member {
    std::string symbol{};
    Params params{};
};

// The family's name ("UseTarget", "CodeWheelLock" ...).
const char* familyName(const Params& p);
// A new clip of the member's family, not yet given its timeline.
std::shared_ptr<mh::Clip> makeClip(const Params& p);
// Registers every row with the library (registerClass per row).
void registerMembers(mh::Library& lib, const std::vector<Member>& rows);

}  // namespace room::fam
