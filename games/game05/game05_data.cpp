// Game 5's data: Var, placement of the content clips, the family rows of the content
// clips, the drop rules and the navigation tables.
#include "game05.h"

#include "room/Navigation.h"
#include "room/Rules.h"

namespace game05 {

using namespace room::fam;

const std::vector<PieceSet>& pieceSets() {
    static const std::vector<PieceSet> v = {
        {"piece", 3}, {"stone", 4}, {"globe", 3},  {"owl", 3},   {"fruit", 4}, {"pumpkin", 2},
        {"cube", 4},  {"icon", 5},  {"glass", 3},  {"horn", 2},  {"bottle", 3}, {"tile", 4},
        {"shape", 3}, {"candle", 3}, {"anil", 2},  {"ice", 3},   {"pot", 4}};
    return v;
}

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o;
        for (const auto& s : pieceSets())
            for (int i = 1; i <= s.n; ++i) o.push_back(s.prefix + std::to_string(i));
        for (const char* single : {"animal1", "key1", "panner", "key2"}) o.push_back(single);
        return o;
    }();
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    for (const auto& o : objects()) {
        v.declare(o + "_taken", false);
        v.declare(o + "_hitted", false);
    }
    // The television switch and the television, clue flags and the locks' solved flags.
    v.declare("hit1", false);
    v.declare("anim_played1", false);
    for (int k = 1; k <= 11; ++k) v.declare("check" + std::to_string(k), false);
}

const std::map<std::string, std::string>& clueScenes() {
    static const std::map<std::string, std::string> m = {
        {"p10", "check1"}, {"p26", "check4"}, {"p27", "check6"}, {"p34", "check8"}, {"p37", "check10"}};
    return m;
}

// Twenty-one clips are tied to their scene by the drop rules. The six locks and the
// television switch stand one to a scene without a target, each lock apart from the
// clue scene that arms it; the 31 holders stand one to a scene, none on its own board's.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p1", "Symbol34copy_42", "tv", true},                 // television
        {"p6", "Symbol1_12", "door1", true},                   // toy house: animal1
        {"p6", "Symbol100_187", "Symbol100_187", false},       // pot3
        {"p7", "Symbol3copy11_256", "door1", true},            // locked chest: key1
        {"p7", "Symbol101_190", "Symbol101_190", false},       // animal1
        {"p8", "Symbol25_175", "Symbol25_175", false},         // six-wheel lock, clue p10
        {"p8", "Symbol104_192", "Symbol104_192", false},       // pumpkin2
        {"p9", "Symbol2_15", "door1", true},                   // cube board
        {"p9", "Symbol106_195", "Symbol106_195", false},       // anil1
        {"p10", "Symbol108_198", "Symbol108_198", false},      // tile2
        {"p11", "Symbol4copy4_22", "door1", true},             // bottle board
        {"p11", "Symbol110_201", "Symbol110_201", false},      // candle2
        {"p12", "Symbol26_204", "Symbol26_204", false},        // seven-wheel lock, switch p21
        {"p13", "Symbol28copy3_218", "Symbol28copy3_218", false},  // five-wheel lock, clue p26
        {"p13", "Symbol141_234", "Symbol141_234", false},      // pot4
        {"p14", "Symbol8_95", "door1", true},                  // candle board
        {"p14", "Symbol143_237", "Symbol143_237", false},      // glass3
        {"p15", "Symbol9_98", "door1", true},                  // owl board
        {"p15", "Symbol144_240", "Symbol144_240", false},      // cube4
        {"p16", "Symbol10_101", "door1", true},                // anil board
        {"p16", "Symbol148_245", "Symbol148_245", false},      // stone4
        {"p17", "Symbol11_104", "door1", true},                // pot board
        {"p17", "Symbol149_248", "Symbol149_248", false},      // owl3
        {"p18", "Symbol12copy3_268", "door1", true},           // icon board
        {"p18", "Symbol151_250", "Symbol151_250", false},      // candle3
        {"p19", "Symbol13copy2_269", "door1", true},           // pumpkin board
        {"p19", "Symbol66_46", "Symbol66_46", false},          // shape2
        {"p20", "Symbol14_126", "door1", true},                // horn board
        {"p20", "Symbol69_49", "Symbol69_49", false},          // owl1
        {"p21", "Symbol34copy2_257", "Symbol34copy2_257", false},  // television switch
        {"p21", "Symbol70_52", "Symbol70_52", false},          // fruit3
        {"p22", "Symbol16_137", "door1", true},                // shape board
        {"p22", "Symbol72_54", "Symbol72_54", false},          // piece3
        {"p23", "Symbol17copy4_140", "door1", true},           // ice box: panner
        {"p23", "Symbol74_56", "Symbol74_56", false},          // globe2
        {"p24", "Symbol18copy_274", "door1", true},            // exit door: key2
        {"p25", "Symbol20_145", "door1", true},                // glass board
        {"p25", "Symbol75_113", "Symbol75_113", false},        // ice2
        {"p26", "Symbol76_115", "Symbol76_115", false},        // owl2
        {"p27", "Symbol77_116", "Symbol77_116", false},        // globe3
        {"p28", "Symbol22_166", "door1", true},                // piece board
        {"p28", "Symbol79_117", "Symbol79_117", false},        // shape3
        {"p29", "Symbol15_130", "Symbol15_130", false},        // four-wheel lock, clue p27
        {"p29", "Symbol81_120", "Symbol81_120", false},        // bottle2
        {"p30", "Symbol23_169", "door1", true},                // fruit board
        {"p30", "Symbol84_123", "Symbol84_123", false},        // stone3
        {"p31", "Symbol24_172", "door1", true},                // stone board
        {"p31", "Symbol86_148", "Symbol86_148", false},        // ice3
        {"p32", "Symbol6copy5_36", "Symbol6copy5_36", false},  // first toggle row, clue p34
        {"p32", "Symbol88_151", "Symbol88_151", false},        // anil2
        {"p33", "Symbol27_215", "door1", true},                // tile board
        {"p33", "Symbol92_157", "Symbol92_157", false},        // fruit4
        {"p34", "Symbol90_154", "Symbol90_154", false},        // tile1
        {"p35", "Symbol5_25", "Symbol5_25", false},            // second toggle row, clue p37
        {"p35", "Symbol94_160", "Symbol94_160", false},        // bottle3
        {"p36", "Symbol29_226", "door1", true},                // globe board
        {"p36", "Symbol96_163", "Symbol96_163", false},        // pumpkin1
        {"p37", "Symbol98_184", "Symbol98_184", false},        // glass2
        {"p38", "Symbol31_229", "door1", true},                // ice board
        {"p38", "HornHolder", "HornHolder", false},            // horn1
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".
AnimStage stageTo(int on, std::vector<std::string> rewards) {
    return AnimStage{.start = 2, .end = "end", .bracket = Bracket::frames(2, on),
                     .action = EndAction{.rewards = std::move(rewards)}};
}

SlotBoard board(std::string prefix, int n, std::string reward) {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = std::move(prefix);
    b.n = n;
    b.stage = stageTo(14, {std::move(reward)});
    return b;
}

UseTarget target(std::string object, int on, std::vector<std::string> rewards) {
    return UseTarget{.flag = object + "_hitted", .stage = stageTo(on, std::move(rewards)), .twoStages = {}};
}

CodeWheelLock lock(std::vector<int> answer, std::string gate, std::string solved,
                   std::vector<std::string> rewards) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = Gate(std::move(gate));
    l.solvedFlag = std::move(solved);
    l.handler = "fun1";
    l.stage = stageTo(14, std::move(rewards));
    return l;
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = [] {
        std::vector<Member> m = {
            // Plain holders.
            {"Symbol100_187", ItemHolder{"pot3"}},     {"Symbol101_190", ItemHolder{"animal1"}},
            {"Symbol104_192", ItemHolder{"pumpkin2"}}, {"Symbol106_195", ItemHolder{"anil1"}},
            {"Symbol108_198", ItemHolder{"tile2"}},    {"Symbol110_201", ItemHolder{"candle2"}},
            {"Symbol141_234", ItemHolder{"pot4"}},     {"Symbol143_237", ItemHolder{"glass3"}},
            {"Symbol144_240", ItemHolder{"cube4"}},    {"Symbol148_245", ItemHolder{"stone4"}},
            {"Symbol149_248", ItemHolder{"owl3"}},     {"Symbol151_250", ItemHolder{"candle3"}},
            {"Symbol66_46", ItemHolder{"shape2"}},     {"Symbol69_49", ItemHolder{"owl1"}},
            {"Symbol70_52", ItemHolder{"fruit3"}},     {"Symbol72_54", ItemHolder{"piece3"}},
            {"Symbol74_56", ItemHolder{"globe2"}},     {"Symbol75_113", ItemHolder{"ice2"}},
            {"Symbol76_115", ItemHolder{"owl2"}},      {"Symbol77_116", ItemHolder{"globe3"}},
            {"Symbol79_117", ItemHolder{"shape3"}},    {"Symbol81_120", ItemHolder{"bottle2"}},
            {"Symbol84_123", ItemHolder{"stone3"}},    {"Symbol86_148", ItemHolder{"ice3"}},
            {"Symbol88_151", ItemHolder{"anil2"}},     {"Symbol90_154", ItemHolder{"tile1"}},
            {"Symbol92_157", ItemHolder{"fruit4"}},    {"Symbol94_160", ItemHolder{"bottle3"}},
            {"Symbol96_163", ItemHolder{"pumpkin1"}},  {"Symbol98_184", ItemHolder{"glass2"}},
            {"HornHolder", ItemHolder{"horn1"}},
            // Boards.
            {"Symbol2_15", board("cube", 4, "icon1")},
            {"Symbol4copy4_22", board("bottle", 3, "pot1")},
            {"Symbol8_95", board("candle", 3, "glass1")},
            {"Symbol9_98", board("owl", 3, "globe1")},
            {"Symbol10_101", board("anil", 2, "stone2")},
            {"Symbol11_104", board("pot", 4, "icon2")},
            {"Symbol12copy3_268", board("icon", 5, "key2")},
            {"Symbol13copy2_269", board("pumpkin", 2, "cube1")},
            {"Symbol14_126", board("horn", 2, "cube2")},
            {"Symbol16_137", board("shape", 3, "icon3")},
            {"Symbol20_145", board("glass", 3, "pot2")},
            {"Symbol22_166", board("piece", 3, "fruit1")},
            {"Symbol23_169", board("fruit", 4, "icon4")},
            {"Symbol24_172", board("stone", 4, "shape1")},
            {"Symbol27_215", board("tile", 4, "icon5")},
            {"Symbol29_226", board("globe", 3, "cube3")},
            {"Symbol31_229", board("ice", 3, "bottle1")},
            // Single-object targets and the exit door.
            {"Symbol1_12", target("animal1", 14, {"piece1"})},
            {"Symbol3copy11_256", target("key1", 24, {"piece2", "stone1"})},
            {"Symbol17copy4_140", target("panner", 14, {"ice1"})},
            {"Symbol18copy_274",
             ExitDoor{.body = target("key2", 37, {}), .delayMs = 1500, .hideBack = false}},
            // Code locks: answers are faces (digit wheels: face k shows k; the letter
            // wheels: face k shows the k-th letter; toggles: face 1 off, face 2 on).
            // The lock cards: the padlock springs open once its lock is solved.
            {"G5SpotLock8", StateMarker{"check2"}},
            {"G5SpotLock12", StateMarker{"check3"}},
            {"G5SpotLock13", StateMarker{"check5"}},
            {"G5SpotLock29", StateMarker{"check7"}},
            {"G5SpotLock32", StateMarker{"check9"}},
            {"G5SpotLock35", StateMarker{"check11"}},
            {"Symbol25_175", lock({7, 4, 6, 3, 5, 3}, "check1", "check2", {"horn2"})},
            {"Symbol26_204", lock({6, 12, 15, 23, 5, 18, 19}, "hit1", "check3", {"tile3", "key1"})},
            {"Symbol28copy3_218", lock({3, 11, 9, 7, 5}, "check4", "check5", {"fruit2"})},
            {"Symbol15_130", lock({8, 5, 9, 3}, "check6", "check7", {"candle1"})},
            {"Symbol6copy5_36", lock({2, 2, 2, 2, 2, 2, 2, 2}, "check8", "check9", {"tile4"})},
            {"Symbol5_25", lock({2, 1, 2, 2, 1, 2, 2, 2}, "check10", "check11", {"panner"})},
        };
        // The television switch: a tap on its hotspot sets hit1 and shows page 1.
        PressReveal sw;
        sw.form = PressReveal::Form::PageJump;
        sw.flag = "hit1";
        sw.hotspot = "hit1";
        sw.page = "p1";
        sw.stage.end = "end";
        m.push_back({"Symbol34copy2_257", sw});
        // The television: started by page 1, no input lock, finished on "end".
        OneShotAnimation tv;
        tv.form = OneShotAnimation::Form::PageStarted;
        tv.flag = "anim_played1";
        tv.stage = AnimStage{.start = 2, .end = "end", .bracket = Bracket::none(), .action = {}};
        m.push_back({"Symbol34copy_42", tv});
        // The back button shows the hand pointer.
        m.push_back({"G5BackButton", ButtonClip{}});
        return m;
    }();
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SetPieceRule("p9", "cube", 4, "door1"),      SingleItemRule("p6", "animal1", "door1"),
        SingleItemRule("p7", "key1", "door1"),       SetPieceRule("p11", "bottle", 3, "door1"),
        SetPieceRule("p14", "candle", 3, "door1"),   SetPieceRule("p15", "owl", 3, "door1"),
        SetPieceRule("p16", "anil", 2, "door1"),     SetPieceRule("p17", "pot", 4, "door1"),
        SetPieceRule("p18", "icon", 5, "door1"),     SetPieceRule("p19", "pumpkin", 2, "door1"),
        SetPieceRule("p20", "horn", 2, "door1"),     SetPieceRule("p22", "shape", 3, "door1"),
        SingleItemRule("p23", "panner", "door1"),    SetPieceRule("p25", "glass", 3, "door1"),
        SetPieceRule("p28", "piece", 3, "door1"),    SetPieceRule("p30", "fruit", 4, "door1"),
        SetPieceRule("p31", "stone", 4, "door1"),    SetPieceRule("p33", "tile", 4, "door1"),
        SetPieceRule("p36", "globe", 3, "door1"),    SetPieceRule("p38", "ice", 3, "door1"),
        SingleItemRule("p24", "key2", "door1"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    // Hotspot mv<k> leads to scene p<k + 5>; pages 1-5 hold 8, 6, 7, 5 and 7 of them.
    const int firstScene[6] = {6, 14, 20, 27, 32, 39};
    t->backLists.assign(6, {});
    for (int page = 1; page <= 5; ++page)
        for (int s = firstScene[page - 1]; s < firstScene[page]; ++s) {
            t->hotspots.push_back({page, "p" + std::to_string(s)});
            t->backLists[page].push_back("p" + std::to_string(s));
        }
    return t;
}

}  // namespace game05
