// Game 2's data: Var, thumbnail table, clue scenes, placement of the content clips,
// the family rows of the content clips and the drop rules.
#include "game02.h"

#include "room/Navigation.h"
#include "room/Rules.h"

namespace game02 {

using namespace room::fam;

const std::vector<std::pair<std::string, int>>& pieceSets() {
    static const std::vector<std::pair<std::string, int>> v = {
        {"mask", 2},   {"pcock", 3}, {"icock", 4},  {"tstar", 3}, {"bell", 3},  {"round", 3},
        {"ephant", 4}, {"flower", 6}, {"fround", 4}, {"papple", 3}, {"stars", 3}, {"symbol", 3},
        {"roll", 2},   {"sround", 2}, {"sstar", 3}};
    return v;
}

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o = {"key1", "hand", "horn1"};
        for (const auto& [prefix, n] : pieceSets())
            for (int i = 1; i <= n; ++i) o.push_back(prefix + std::to_string(i));
        return o;
    }();
    return v;
}

const std::vector<std::pair<std::string, std::string>>& clueScenes() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"p31", "code_4625"}, {"p32", "code_323"}, {"p33", "code_dot"},
        {"p34", "code_6934"}, {"p35", "code_351"}, {"p36", "code_8369"}};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe1", 0.0);
    // Clue flags and the solved flags of the locks and the puzzle.
    for (const auto& [scene, clue] : clueScenes()) {
        v.declare(clue, false);
        v.declare(clue + "Hitted", false);
    }
    v.declare("code_puzz1", false);
    for (const auto& o : objects()) {
        v.declare(o + "Taken", false);
        v.declare(o + "Hitted", false);
    }
}

const std::vector<int>& zoomScenes() {
    static const std::vector<int> v = {0,  31, 6,  7,  8,  9,  10, 32, 11, 12, 13, 14, 15, 16, 33, 17,
                                       18, 19, 20, 21, 22, 34, 23, 25, 24, 26, 35, 27, 28, 36, 30, 29};
    return v;
}

// The eighteen boards and targets stand where the drop rules name them; the six locks
// and the puzzle stand one to each of the seven free scenes, each lock away from its
// clue scene; the 26 holders lie one to a board or clue scene (never on the board
// of their own set), the two round holders on overview pages 2 and 4.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p2", "RoundHolder1", "RoundHolder1", false},        // floor cushion: round1
        {"p4", "RoundHolder2", "RoundHolder2", false},        // floor cushion: round2
        {"p6", "Symbol1_9", "board", true},                   // mask board
        {"p6", "Symbol5_100", "Symbol5_100", false},          // tstar1
        {"p7", "Symbol6_25", "board", true},                  // peacock board
        {"p7", "Symbol47_31", "Symbol47_31", false},          // bell1
        {"p8", "Symbol2_13", "board", true},                  // rooster board
        {"p8", "Symbol14_120", "Symbol14_120", false},        // mask1
        {"p9", "Symbol3_17", "board", true},                  // triangle-star board
        {"p9", "Symbol42_196", "Symbol42_196", false},        // horn1
        {"p10", "Symbol4_21", "board", true},                 // horn stand
        {"p10", "Symbol5copy_117", "Symbol5copy_117", false}, // tstar2
        {"p11", "Symbol8_73", "board", true},                 // bell board
        {"p11", "Symbol37_193", "Symbol37_193", false},       // fround1
        {"p12", "Symbol9_75", "board", true},                 // locked chest
        {"p12", "Symbol50_102", "Symbol50_102", false},       // hand
        {"p13", "Symbol13_123", "Symbol13_123", false},       // sliding tiles: mask2
        {"p14", "Symbol29_212", "Symbol29_212", false},       // red lock, clue p31
        {"p15", "Symbol12_91", "board", true},                // coin board
        {"p15", "Symbol45_99", "Symbol45_99", false},         // pcock1
        {"p16", "Symbol19_174", "Symbol19_174", false},       // blue lock, clue p32
        {"p17", "Symbol16_109", "board", true},               // elephant board
        {"p17", "Symbol46_33", "Symbol46_33", false},         // symbol1
        {"p18", "Symbol15_104", "board", true},               // exit: the flower board
        {"p18", "Symbol76_227", "Symbol76_227", false},       // key1
        {"p19", "Symbol17_111", "board", true},               // flower-medal board
        {"p19", "Symbol31_221", "Symbol31_221", false},       // flower1
        {"p20", "Symbol18_115", "board", true},               // apple board
        {"p20", "Symbol35_222", "Symbol35_222", false},       // icock1
        {"p21", "Symbol25_201", "Symbol25_201", false},       // dot lock, clue p33
        {"p22", "Symbol20_180", "board", true},               // star board
        {"p22", "Symbol49_197", "Symbol49_197", false},       // roll1
        {"p23", "Symbol10_77", "Symbol10_77", false},         // green lock, clue p34
        {"p24", "Symbol23_189", "board", true},               // sign board
        {"p24", "Symbol43_195", "Symbol43_195", false},       // ephant1
        {"p25", "Symbol24_191", "board", true},               // hand slot
        {"p25", "Symbol47copy_121", "Symbol47copy_121", false},  // bell2
        {"p26", "Symbol11_84", "Symbol11_84", false},         // yellow lock, clue p35
        {"p27", "Symbol26_208", "board", true},               // scroll board
        {"p27", "Symbol38_29", "Symbol38_29", false},         // stars1
        {"p28", "Symbol27_210", "board", true},               // tile board
        {"p28", "Symbol39_95", "Symbol39_95", false},         // sstar1
        {"p29", "Symbol21_182", "Symbol21_182", false},       // purple lock, clue p36
        {"p30", "Symbol30_219", "board", true},               // six-star board
        {"p30", "Symbol48_35", "Symbol48_35", false},         // sround1
        {"p31", "Symbol44_119", "Symbol44_119", false},       // papple1
        {"p32", "Symbol43copy_223", "Symbol43copy_223", false},  // ephant2
        {"p33", "Symbol45copy_199", "Symbol45copy_199", false},  // pcock2
        {"p34", "Symbol38copy_94", "Symbol38copy_94", false},    // stars2
        {"p35", "Symbol39copy_118", "Symbol39copy_118", false},  // sstar2
        {"p36", "Symbol44copy_97", "Symbol44copy_97", false},    // papple3
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".

SlotBoard board(std::string prefix, int n, std::vector<std::string> rewards) {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = std::move(prefix);
    b.n = n;
    b.stage = stageTo(14, offer(std::move(rewards)));
    return b;
}

UseTarget target(std::string object, int on, std::string reward) {
    return UseTarget{.flag = object + "Hitted", .stage = stageTo(on, offer(std::move(reward))), .twoStages = {}};
}

CodeWheelLock lock(std::vector<int> answer, std::string clue, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Plain;
    l.answer = std::move(answer);
    l.gate = Gate(clue);
    l.solvedFlag = clue + "Hitted";
    l.stage = stageTo(14, offer(std::move(reward)));
    return l;
}

// Three rows of four cells; the outer rows trade places and order.
SlidingTilePuzzle tiles() {
    SlidingTilePuzzle p;
    p.form = SlidingTilePuzzle::Form::PickCell;
    p.placePrefix = "a";
    p.tokenPrefix = "b";
    p.neighbours = {{2, 5}, {1, 3, 6}, {2, 4, 7}, {3, 8}, {1, 6, 9}, {2, 5, 7, 10},
                    {3, 6, 8, 11}, {4, 7, 12}, {5, 10}, {6, 9, 11}, {7, 10, 12}, {8, 11}};
    p.startOccupied = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    p.tokenStart = {1, 2, 3, 4, 9, 10, 11, 12};
    p.goal = {9, 12, 10, 11, 2, 3, 4, 1};
    p.slideMs = 200;
    p.bookMs = 301;
    p.glow = mh::Glow{0xFFFFFF, 1, 10, 10, 2, 1, false};
    p.solvedFlag = "code_puzz1";
    p.stage = stageTo(14, offer("mask2"));
    return p;
}

// The flower board: six flowers play frames 2 to 12 and end the game 1001 ms later.
ExitDoor exitBoard() {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = "flower";
    b.n = 6;
    b.stage = stageTo(11, {});
    return ExitDoor{.body = b, .delayMs = 1001, .hideBack = false};
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders.
        {"Symbol14_120", ItemHolder{"mask1"}},     {"Symbol31_221", ItemHolder{"flower1"}},
        {"Symbol35_222", ItemHolder{"icock1"}},    {"Symbol37_193", ItemHolder{"fround1"}},
        {"Symbol38_29", ItemHolder{"stars1"}},     {"Symbol38copy_94", ItemHolder{"stars2"}},
        {"Symbol39_95", ItemHolder{"sstar1"}},     {"Symbol39copy_118", ItemHolder{"sstar2"}},
        {"Symbol42_196", ItemHolder{"horn1"}},     {"Symbol43_195", ItemHolder{"ephant1"}},
        {"Symbol43copy_223", ItemHolder{"ephant2"}}, {"Symbol44_119", ItemHolder{"papple1"}},
        {"Symbol44copy_97", ItemHolder{"papple3"}}, {"Symbol45_99", ItemHolder{"pcock1"}},
        {"Symbol45copy_199", ItemHolder{"pcock2"}}, {"Symbol46_33", ItemHolder{"symbol1"}},
        {"Symbol47_31", ItemHolder{"bell1"}},      {"Symbol47copy_121", ItemHolder{"bell2"}},
        {"Symbol48_35", ItemHolder{"sround1"}},    {"Symbol49_197", ItemHolder{"roll1"}},
        {"Symbol50_102", ItemHolder{"hand"}},      {"Symbol5_100", ItemHolder{"tstar1"}},
        {"Symbol5copy_117", ItemHolder{"tstar2"}}, {"Symbol76_227", ItemHolder{"key1"}},
        {"RoundHolder1", ItemHolder{"round1"}},    {"RoundHolder2", ItemHolder{"round2"}},
        // Single-object targets.
        {"Symbol4_21", target("horn1", 14, "tstar3")},
        {"Symbol9_75", target("key1", 26, "flower2")},
        {"Symbol24_191", target("hand", 14, "icock2")},
        // Slot boards.
        {"Symbol1_9", board("mask", 2, {"fround2"})},
        {"Symbol6_25", board("pcock", 3, {"symbol2"})},
        {"Symbol2_13", board("icock", 4, {"flower3"})},
        {"Symbol3_17", board("tstar", 3, {"bell3"})},
        {"Symbol8_73", board("bell", 3, {"fround3"})},
        {"Symbol12_91", board("round", 3, {"pcock3"})},
        {"Symbol16_109", board("ephant", 4, {"symbol3", "sround2"})},
        {"Symbol17_111", board("fround", 4, {"flower4"})},
        {"Symbol18_115", board("papple", 3, {"icock3"})},
        {"Symbol20_180", board("stars", 3, {"flower5"})},
        {"Symbol23_189", board("symbol", 3, {"fround4"})},
        {"Symbol26_208", board("roll", 2, {"stars3"})},
        {"Symbol27_210", board("sround", 2, {"flower6"})},
        {"Symbol30_219", board("sstar", 3, {"icock4"})},
        // The exit.
        {"Symbol15_104", exitBoard()},
        // Code locks: faces 1-10 show 0-9 on the three locks whose clue digits are
        // one less than the answer, 1-9 on the two whose answer is the digit itself,
        // and 1-10 dots on the dot lock.
        // The lock cards: the padlock springs open once its lock is solved.
        {"G2ThLock14", StateMarker{"code_4625Hitted"}},
        {"G2ThLock16", StateMarker{"code_323Hitted"}},
        {"G2ThLock21", StateMarker{"code_dotHitted"}},
        {"G2ThLock23", StateMarker{"code_6934Hitted"}},
        {"G2ThLock26", StateMarker{"code_351Hitted"}},
        {"G2ThLock29", StateMarker{"code_8369Hitted"}},
        {"G2CardTiles", StateMarker{"code_puzz1"}},
        {"Symbol29_212", lock({4, 6, 2, 5}, "code_4625", "ephant4")},
        {"Symbol19_174", lock({3, 2, 3}, "code_323", "ephant3")},
        {"Symbol25_201", lock({6, 4, 10, 7}, "code_dot", "round3")},
        {"Symbol10_77", lock({7, 10, 4, 5}, "code_6934", "roll2")},
        {"Symbol11_84", lock({4, 6, 2}, "code_351", "papple2")},
        {"Symbol21_182", lock({9, 4, 7, 10}, "code_8369", "sstar3")},
        // The sliding-tile puzzle.
        {"Symbol13_123", tiles()},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SingleItemRule("p10", "horn1", "board"),    SingleItemRule("p12", "key1", "board"),
        SingleItemRule("p25", "hand", "board"),     SetPieceRule("p24", "symbol", 3, "board"),
        SetPieceRule("p22", "stars", 3, "board"),   SetPieceRule("p28", "sround", 2, "board"),
        SetPieceRule("p11", "bell", 3, "board"),    SetPieceRule("p30", "sstar", 3, "board"),
        SetPieceRule("p9", "tstar", 3, "board"),    SetPieceRule("p7", "pcock", 3, "board"),
        SetPieceRule("p20", "papple", 3, "board"),  SetPieceRule("p6", "mask", 2, "board"),
        SetPieceRule("p19", "fround", 4, "board"),  SetPieceRule("p27", "roll", 2, "board"),
        SetPieceRule("p15", "round", 3, "board"),   SetPieceRule("p17", "ephant", 4, "board"),
        SetPieceRule("p8", "icock", 4, "board"),    SetPieceRule("p18", "flower", 6, "board"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    t->zoomScenes = zoomScenes();
    t->thumbPages = {{0, -1}, {1, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 31}};
    return t;
}

}  // namespace game02
