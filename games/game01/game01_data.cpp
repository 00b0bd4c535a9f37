// Game 1's data: Var, thumbnail table, placement of the content clips, the family
// rows of the content clips and the drop rules.
#include "game01.h"

#include "room/Navigation.h"
#include "room/Rules.h"

namespace game01 {

using namespace room::fam;

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = {
        "knife",  "hammer", "cup1",   "cup2",   "cup3",   "round1", "round2",
        "round3", "color1", "color2", "color3", "shape1", "shape2", "shape3",
        "shape4", "shape5", "shape6", "flower1", "flower2", "flower3", "flower4"};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe1", 0.0);
    // Clue flags and the solved flags of the locks and swap puzzles.
    for (const char* clue : {"code_143807", "code_213", "code_1234", "code_wxyz"}) {
        v.declare(clue, false);
        v.declare(std::string(clue) + "Hitted", false);
    }
    v.declare("puzz2Hitted", false);
    v.declare("puzz1Hitted", false);
    for (const auto& o : objects()) {
        v.declare(o + "Taken", false);
        v.declare(o + "Hitted", false);
    }
    for (int d = 1; d <= 6; ++d) v.declare("door" + std::to_string(d) + "_open", false);
}

const std::vector<int>& zoomScenes() {
    static const std::vector<int> v = {0,  6,  17, 5,  25, 12, 8,  22, 9,  16, 10, 13, 15, 28,
                                       23, 11, 20, 19, 29, 14, 7,  24, 27, 18, 4,  26, 21};
    return v;
}

// Seven clips are tied to their scene by the drop rules; the other seventeen stand one
// to a free scene, each lock on a scene apart from the clip or scene that sets its gate.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p4", "ghk_123", "ghk_123", false},                     // bookshelf: shape1
        {"p5", "fgsdg_140", "fgsdg_140", false},                 // table: cup1
        {"p6", "fgsdgcopy_8", "fgsdgcopy_8", false},             // shelf: cup2
        {"p7", "sds_139", "board", true},                        // cup tray
        {"p8", "fsgsd_18", "fsgsd_18", false},                   // cupboard, door1: cup3
        {"p9", "hg_131", "hg_131", false},                       // side table: round1
        {"p10", "gsdfj_157", "gsdfj_157", false},                // basket: round2
        {"p11", "dfd_22", "dfd_22", false},                      // armchair: round3
        {"p12", "Symbol54_1", "board", true},                    // paint board
        {"p14", "Symbol47_5", "Symbol47_5", false},              // number box, code from p24
        {"p15", "qwrwtgscxbyuj_lkj_110", "board", true},         // window box
        {"p16", "Symbol59_141", "Symbol59_141", false},          // wall safe, code from p13
        {"p17", "dfdfd_108", "dfdfd_108", false},                // wardrobe, door2: color1
        {"p18", "fhgfl_155", "board", true},                     // parcel, knife target
        {"p19", "gfdf_19", "gfdf_19", false},                    // small box, code from p28
        {"p20", "Symbol25_24", "Symbol25_24", false},            // tile puzzle
        {"p21", "ggsggg_132", "ggsggg_132", false},              // toolbox, door6: hammer
        {"p22", "gdfg_119", "gdfg_119", false},                  // drawers, door3: color2
        {"p23", "sdsgsd_127", "board", true},                    // round tray
        {"p25", "sdsf_121", "sdsf_121", false},                  // chest, door4: color3
        {"p26", "Symbol63_135", "Symbol63_135", false},          // letter chest, code from p18
        {"p27", "Symbol17_147", "board", true},                  // glass case, hammer target
        {"p28", "dgfsd_125", "dgfsd_125", false},                // cabinet, door5: code 1234
        {"p29", "Symbol59copy_158", "board", true},              // exit door
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".

SlotBoard board(std::string prefix, int n, int on, std::string reward) {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = std::move(prefix);
    b.n = n;
    b.stage = stageTo(on, offer(std::move(reward)));
    return b;
}

CodeWheelLock lock(std::vector<int> answer, std::string clue, int on, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Plain;
    l.answer = std::move(answer);
    l.gate = Gate(clue);
    l.solvedFlag = clue + "Hitted";
    l.stage = stageTo(on, offer(std::move(reward)));
    return l;
}

// The 22-piece puzzle: places 1-11 carry 2, places 12-22 carry 1, place 23 none;
// pieces 1-11 must end on value 1, pieces 12-22 on value 2.
SwapPuzzle twentyTwo() {
    SwapPuzzle s;
    s.placeValues.assign(23, 0);
    for (int i = 1; i <= 22; ++i) s.placeValues[i - 1] = i <= 11 ? 2 : 1;
    s.neighbours = {{4},         {4, 5},         {5, 14},        {1, 2, 6, 7},   {2, 3, 7, 23},
                    {4, 8},      {4, 5, 8, 9},   {6, 7, 10, 11}, {7, 11, 20, 23}, {8},
                    {8, 9},      {14, 15},       {15},           {3, 12, 16, 23}, {12, 13, 16, 17},
                    {14, 15, 18, 19}, {15, 19},  {16, 20, 21, 23}, {16, 17, 21, 22}, {9, 18},
                    {18, 19},    {19},           {5, 9, 14, 18}};
    s.answer.assign(22, 0);
    for (int i = 1; i <= 22; ++i) s.answer[i - 1] = i <= 11 ? 1 : 2;
    s.glow = mh::Glow{0xFFFFFF, 1, 10, 10, 2, 2, true};
    s.solvedFlag = "puzz2Hitted";
    s.stage = stageTo(7, offer("flower4"));
    return s;
}

// The exit door: six shapes on its drop area hit1; the sixth sends it to frame 2, the
// six-piece swap stage; solved, it plays frames 3 to 41 and ends the game 1501 ms later.
ExitDoor exitDoor() {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = "shape";
    b.n = 6;
    b.stage = AnimStage{.start = 3, .end = "end", .bracket = Bracket::frames(3, 40), .action = {}};
    SwapPuzzle s;
    s.placeValues = {1, 2, 3, 4, 5, 6};
    s.neighbours = {{2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5}};
    s.answer = {2, 1, 4, 3, 6, 5};
    s.glow = mh::Glow{0xFFFFFF, 1, 10, 10, 2, 2, false};
    s.solvedFlag = "puzz1Hitted";
    s.stage.end = "end";
    b.stage2 = s;
    return ExitDoor{.body = b, .delayMs = 1501, .hideBack = false};
}

ClickDoor door(int n, int on, EndAction action) {
    return ClickDoor{.door = "door" + std::to_string(n), .stage = stageTo(on, std::move(action))};
}

UseTarget target(std::string flag, int on, EndAction action) {
    return UseTarget{.flag = std::move(flag), .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders.
        {"fgsdg_140", ItemHolder{"cup1"}},
        {"fgsdgcopy_8", ItemHolder{"cup2"}},
        {"hg_131", ItemHolder{"round1"}},
        {"gsdfj_157", ItemHolder{"round2"}},
        {"dfd_22", ItemHolder{"round3"}},
        {"ghk_123", ItemHolder{"shape1"}},
        // Click-open doors.
        {"fsgsd_18", door(1, 7, offer("cup3"))},
        {"dfdfd_108", door(2, 9, offer("color1"))},
        {"gdfg_119", door(3, 10, offer("color2"))},
        {"sdsf_121", door(4, 10, offer("color3"))},
        {"dgfsd_125", door(5, 32, setFlag("code_1234"))},
        {"ggsggg_132", door(6, 3, offer("hammer"))},
        // Single-object targets.
        {"Symbol17_147", target("hammerHitted", 37, offer("shape4"))},
        {"fhgfl_155", target("knifeHitted", 27, setFlag("code_wxyz"))},
        // Trays.
        {"sds_139", board("cup", 3, 10, "flower2")},
        {"Symbol54_1", board("color", 3, 7, "flower3")},
        {"qwrwtgscxbyuj_lkj_110", board("flower", 4, 29, "shape6")},
        {"sdsgsd_127", board("round", 3, 8, "shape5")},
        // The exit.
        {"Symbol59copy_158", exitDoor()},
        // Code locks: the answers are faces (Symbol47_5's face k shows the digit k - 1).
        {"Symbol47_5", lock({2, 5, 4, 9, 1, 8}, "code_143807", 19, "shape2")},
        {"Symbol59_141", lock({2, 1, 3}, "code_213", 7, "flower1")},
        {"Symbol63_135", lock({2, 3, 4, 5}, "code_wxyz", 44, "shape3")},
        {"gfdf_19", lock({1, 2, 3, 4}, "code_1234", 9, "knife")},
        // The 22-piece swap puzzle.
        {"Symbol25_24", twentyTwo()},
        // The overview cards of the click-open doors: shut until opened, then open with
        // their object until it is taken.
        {"G1CardCupboard", StateMarker{"door1_open"}},
        {"G1CardWardrobe", StateMarker{"door2_open"}},
        {"G1CardDrawers", StateMarker{"door3_open"}},
        {"G1CardChest", StateMarker{"door4_open"}},
        {"G1CardCabinet", StateMarker{"door5_open"}},
        {"G1CardToolbox", StateMarker{"door6_open"}},
        {"G1CardCup3", TakenItemPicture{"cup3"}},
        {"G1CardColor1", TakenItemPicture{"color1"}},
        {"G1CardColor2", TakenItemPicture{"color2"}},
        {"G1CardColor3", TakenItemPicture{"color3"}},
        {"G1CardHammer", TakenItemPicture{"hammer"}},
        // The code locks' cards: shut until solved, then open with their reward until it
        // is taken.
        {"G1CardNumberBox", StateMarker{"code_143807Hitted"}},
        {"G1CardSafe", StateMarker{"code_213Hitted"}},
        {"G1CardLetterChest", StateMarker{"code_wxyzHitted"}},
        {"G1CardSmallBox", StateMarker{"code_1234Hitted"}},
        {"G1CardShape2", TakenItemPicture{"shape2"}},
        {"G1CardFlower1", TakenItemPicture{"flower1"}},
        {"G1CardShape3", TakenItemPicture{"shape3"}},
        {"G1CardKnife", TakenItemPicture{"knife"}},
        // The trays' cards show each piece once placed; the glass case and parcel cards show
        // them broken and cut open once the hammer and knife are used.
        {"G1CardPlacedCup1", StateMarker{"cup1Hitted"}},
        {"G1CardPlacedCup2", StateMarker{"cup2Hitted"}},
        {"G1CardPlacedCup3", StateMarker{"cup3Hitted"}},
        {"G1CardPlacedColor1", StateMarker{"color1Hitted"}},
        {"G1CardPlacedColor2", StateMarker{"color2Hitted"}},
        {"G1CardPlacedColor3", StateMarker{"color3Hitted"}},
        {"G1CardPlacedFlower1", StateMarker{"flower1Hitted"}},
        {"G1CardPlacedFlower2", StateMarker{"flower2Hitted"}},
        {"G1CardPlacedFlower3", StateMarker{"flower3Hitted"}},
        {"G1CardPlacedFlower4", StateMarker{"flower4Hitted"}},
        {"G1CardPlacedRound1", StateMarker{"round1Hitted"}},
        {"G1CardPlacedRound2", StateMarker{"round2Hitted"}},
        {"G1CardPlacedRound3", StateMarker{"round3Hitted"}},
        {"G1CardGlassCase", StateMarker{"hammerHitted"}},
        {"G1CardSwapTokens", StateMarker{"puzz2Hitted"}},
        {"G1CardParcel", StateMarker{"knifeHitted"}},
        // Art helpers: the exit door's drop area and the back button.
        {"FGFGFGFGFGFGGG_83", DropZone{}},
        {"ERTGRTRTRTcopy2_80", ButtonClip{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SingleItemRule("p27", "hammer", "board"),
        SingleItemRule("p18", "knife", "board"),
        SetPieceRule("p23", "round", 3, "board"),
        SetPieceRule("p7", "cup", 3, "board"),
        SetPieceRule("p12", "color", 3, "board"),
        SetPieceRule("p15", "flower", 4, "board"),
        SetPieceRule("p29", "shape", 6, "board").area("hit1").jumpTo2(),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    t->zoomScenes = zoomScenes();
    t->thumbPages = {{0, -1}, {1, 7}, {8, 16}, {17, 26}};
    return t;
}

}  // namespace game01
