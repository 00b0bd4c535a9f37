// Game 10's data: Var, page lists, clue scenes, placement of the content clips, the
// family rows of the content clips and the drop rules.
#include "game10.h"

#include "room/Navigation.h"
#include "room/Rules.h"

namespace game10 {

using namespace room::fam;

const std::vector<PieceSet>& pieceSets() {
    static const std::vector<PieceSet> v = {
        {"ring", 4, "r", "p11"},  {"hex", 3, "h", "p14"},   {"pum", 3, "p", "p15"},    {"almond", 4, "a", "p18"},
        {"jar", 2, "j", "p21"},   {"globe", 2, "g", "p36"}, {"prism", 3, "p", "p23"},  {"stone", 4, "s", "p25"},
        {"jug", 4, "j", "p35"},   {"squ", 4, "s", "p13"},   {"patch", 2, "p", "p30"},  {"tri", 4, "t", "p6"},
        {"dollar", 5, "d", "p10"}};
    return v;
}

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o;
        for (const auto& s : pieceSets())
            for (int i = 1; i <= s.n; ++i) o.push_back(s.prefix + std::to_string(i));
        o.push_back("punch1");
        o.push_back("key");
        return o;
    }();
    return v;
}

const std::vector<std::pair<std::string, std::string>>& clueScenes() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"p19", "colorSeen"},  {"p20", "frameSeen"},  {"p22", "number4863Seen"},
        {"p24", "petalSeen"},  {"p26", "candleSeen"}, {"p31", "number9462Seen"}};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    for (const auto& o : objects()) {
        v.declare(o + "Taken", false);
        v.declare(o + "Hitted", false);
    }
    for (int i = 1; i <= 13; ++i) v.declare("hittedNum" + std::to_string(i), 0.0);
    for (int i = 1; i <= 8; ++i) v.declare("lockOpen" + std::to_string(i), false);
    for (const char* f : {"pillowClick", "clockClick", "p32End"}) v.declare(f, false);
    for (const auto& [scene, clue] : clueScenes()) v.declare(clue, false);
}

const std::vector<std::vector<int>>& pageScenes() {
    static const std::vector<std::vector<int>> v = {{},
                                                    {6, 7, 8, 9, 10},
                                                    {11, 12, 13, 14, 15},
                                                    {16, 17, 18, 19, 20, 21, 22},
                                                    {23, 24, 25, 26, 27, 28},
                                                    {29, 30, 31, 32, 34, 35, 36}};
    return v;
}

const std::vector<std::pair<int, std::string>>& pageObjects() {
    static const std::vector<std::pair<int, std::string>> v = {
        {1, "squ1"}, {1, "almond1"}, {1, "globe1"}, {1, "jar1"}, {2, "jug4"}, {3, "pum1"},
        {3, "jug1"}, {4, "jug2"},    {4, "ring2"},  {4, "hex1"}, {5, "hex2"}};
    return v;
}

// The trays, the key slot and the box stand where the rules put them. The six free
// wheel locks stand one to a free scene, each away from its clue scene; the order
// puzzle and the box's second view take two more free scenes; the holders, the pillow
// and the clock stand beside a tray or a clue.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p6", "Symbol1_8", "anim13", true},           // tris
        {"p7", "Symbol2_12", "Symbol2_12", false},     // lock 4 8 6 3 (clue p22): patch1
        {"p8", "Symbol6_32", "Symbol6_32", false},     // petal lock (clue p24): stone3
        {"p9", "Symbol3_15", "Symbol3_15", false},     // eight-wheel lock, no clue: jar2
        {"p10", "Symbol4_28", "anim14", true},         // dollars: key
        {"p11", "Symbol10_87", "anim2", true},         // rings
        {"p11", "Symbol64_124", "Symbol64_124", false},  // tri2
        {"p12", "Symbol12_91", "Symbol12_91", false},  // candle lock (clue p26): prism2
        {"p13", "Symbol9_84", "anim11", true},         // squares
        {"p14", "Symbol8_81", "anim3", true},          // hexes
        {"p14", "Symbol67_128", "Symbol67_128", false},  // ring1
        {"p15", "Symbol7_78", "anim4", true},          // pums
        {"p15", "Symbol72_155", "Symbol72_155", false},  // squ2
        {"p16", "Symbol18_114", "Symbol18_114", false},  // lock 9 4 6 2 (clue p31): jug3
        {"p17", "Symbol14_105", "anim15", true},       // the key slot
        {"p18", "Symbol15_107", "anim5", true},        // almonds
        {"p18", "Symbol75_191", "Symbol75_191", false},  // prism1
        {"p19", "Symbol56_39", "Symbol56_39", false},  // stone1, beside the colour clue
        {"p20", "Symbol22_144", "Symbol22_144", false},  // the pillow, beside the frames clue
        {"p21", "Symbol17_110", "anim6", true},        // jars
        {"p21", "Symbol76_193", "Symbol76_193", false},  // ring3
        {"p22", "Symbol60_98", "Symbol60_98", false},  // almond2, beside the number clue
        {"p23", "Symbol19_130", "anim8", true},        // prisms
        {"p24", "Symbol30_147", "Symbol30_147", false},  // the clock, beside the petals clue
        {"p25", "Symbol20_133", "anim9", true},        // stones
        {"p26", "Symbol61_100", "Symbol61_100", false},  // punch1, beside the candles clue
        {"p27", "Symbol26_173", "Symbol26_173", false},  // colour lock (clue p19): stone4
        {"p28", "Symbol21_136", "Symbol21_136", false},  // order puzzle: pum3
        {"p29", "Symbol23_158", "anim1", true},        // punch target: pum2
        {"p30", "Symbol24_161", "anim12", true},       // patches
        {"p31", "Symbol62_102", "Symbol62_102", false},  // tri1, beside the number clue
        {"p32", "Symbol25_197", "Symbol25_197", true},   // the box: ring4, prism3
        {"p33", "Symbol25copy_198", "Symbol25copy_198", true},  // close-up lock (clue p20)
        {"p34", "Symbol25copy2_164", "Symbol25copy2_164", false},  // the box's second view
        {"p35", "Symbol27_180", "anim10", true},       // jugs
        {"p36", "Symbol28_186", "anim7", true},        // globes
        {"p36", "Symbol77_195", "Symbol77_195", false},  // stone2
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished on `end`.
AnimStage stage(int on, int end, std::vector<std::string> rewards = {}) {
    return AnimStage{.start = 2, .end = end, .bracket = Bracket::frames(2, on),
                     .action = EndAction{.rewards = std::move(rewards)}};
}

const PieceSet& set(const char* prefix) {
    for (const auto& s : pieceSets())
        if (std::string(s.prefix) == prefix) return s;
    throw std::out_of_range(prefix);
}

// The counter of a set: hittedNum1 ... hittedNum13 in tray order.
std::string counterOf(const PieceSet& s) {
    const auto& sets = pieceSets();
    return "hittedNum" + std::to_string(&s - sets.data() + 1);
}

SlotBoard tray(const PieceSet& s, std::string reward) {
    SlotBoard b;
    b.counter = counterOf(s);
    b.form = SlotBoard::Form::Counter;
    b.prefix = s.prefix;
    b.n = s.n;
    b.markerPrefix = s.marker;
    b.stage = stage(13, 14, {std::move(reward)});
    return b;
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, std::string solved, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = std::move(solved);
    l.stage = stage(14, 15, {std::move(reward)});
    return l;
}

// The close-up lock: no reward and no input lock; solved, frame 2 returns the game to
// "p32"; a later visit shows the opened lock on its frame "end" (3).
CodeWheelLock closeUpLock() {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = {5, 3, 4, 6};
    l.gate = Gate("frameSeen");
    l.solvedFlag = "lockOpen7";
    l.solvedPage = "p32";
    l.stage = AnimStage{.start = 2, .end = "end", .bracket = Bracket::none(), .action = {}};
    return l;
}

CloseUpBox box(bool secondView) {
    CloseUpBox b;
    b.doneFlag = "p32End";
    b.openFlag = "lockOpen7";
    b.page = "p33";
    b.secondView = secondView;
    b.stage = stage(14, 15, {"ring4", "prism3"});
    b.stage.action.setFlags = {"p32End"};
    if (secondView) b.stage.bracket = Bracket::none();
    return b;
}

ButtonOrderPuzzle orderPuzzle() {
    ButtonOrderPuzzle p;
    p.form = ButtonOrderPuzzle::Form::AnswerList;
    p.answer = {1, 2, 3, 4, 5};
    p.resetFrame = "reset";
    p.solvedFlag = "lockOpen8";
    p.stage = stage(14, 15, {"pum3"});
    return p;
}

PressReveal reveal(std::string flag, std::string reward) {
    return PressReveal{.form = PressReveal::Form::Mc, .flag = std::move(flag), .hotspot = "mc", .page = "",
                       .stage = stage(11, 12, {std::move(reward)})};
}


}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders: one frame each, which does not stop itself.
        {"Symbol56_39", ItemHolder{"stone1", false}},  {"Symbol60_98", ItemHolder{"almond2", false}},
        {"Symbol61_100", ItemHolder{"punch1", false}}, {"Symbol62_102", ItemHolder{"tri1", false}},
        {"Symbol64_124", ItemHolder{"tri2", false}},   {"Symbol67_128", ItemHolder{"ring1", false}},
        {"Symbol72_155", ItemHolder{"squ2", false}},   {"Symbol75_191", ItemHolder{"prism1", false}},
        {"Symbol76_193", ItemHolder{"ring3", false}},  {"Symbol77_195", ItemHolder{"stone2", false}},
        // The punch target and the key slot (input stays off until the game ends).
        {"Symbol23_158", UseTarget{"punch1Hitted", stage(14, 15, {"pum2"}), {}}},
        {"Symbol14_105",
         ExitDoor{.body = UseTarget{"keyHitted",
                                    AnimStage{.start = 2, .end = 25, .bracket = Bracket::frames(2, Bracket::kNever),
                                              .action = {}},
                                    {}},
                  .delayMs = 1000,
                  .hideBack = true}},
        // The thirteen trays.
        {"Symbol10_87", tray(set("ring"), "hex3")},      {"Symbol8_81", tray(set("hex"), "dollar1")},
        {"Symbol7_78", tray(set("pum"), "almond4")},     {"Symbol15_107", tray(set("almond"), "dollar2")},
        {"Symbol17_110", tray(set("jar"), "globe2")},    {"Symbol28_186", tray(set("globe"), "dollar3")},
        {"Symbol19_130", tray(set("prism"), "dollar4")}, {"Symbol20_133", tray(set("stone"), "squ3")},
        {"Symbol27_180", tray(set("jug"), "squ4")},      {"Symbol9_84", tray(set("squ"), "patch2")},
        {"Symbol24_161", tray(set("patch"), "tri4")},    {"Symbol1_8", tray(set("tri"), "dollar5")},
        {"Symbol4_28", tray(set("dollar"), "key")},
        // The pillow and the clock.
        {"Symbol22_144", reveal("pillowClick", "almond3")},
        {"Symbol30_147", reveal("clockClick", "tri3")},
        // The wheel locks: the number locks' faces 1-10 show 0-9, the others' faces k
        // show the count k their clues ask for.
        {"Symbol2_12", lock({5, 9, 7, 4}, Gate("number4863Seen"), "lockOpen1", "patch1")},
        {"Symbol6_32", lock({6, 8, 5}, Gate("petalSeen"), "lockOpen2", "stone3")},
        {"Symbol3_15", lock({2, 9, 10, 6, 6, 4, 4, 4}, Gate::none(), "lockOpen3", "jar2")},
        {"Symbol12_91", lock({5, 7, 6}, Gate("candleSeen"), "lockOpen4", "prism2")},
        {"Symbol18_114", lock({10, 5, 7, 3}, Gate("number9462Seen"), "lockOpen5", "jug3")},
        {"Symbol26_173", lock({7, 3, 5, 9}, Gate("colorSeen"), "lockOpen6", "stone4")},
        {"Symbol25copy_198", closeUpLock()},
        // The box of "p32" and its second view.
        {"Symbol25_197", box(false)},
        {"Symbol25copy2_164", box(true)},
        // The order puzzle and its buttons.
        {"Symbol21_136", orderPuzzle()},
        {"Symbol38_137", PressButton{.returnAfterMs = 0, .bracket = Bracket::frames(2, 5)}},
        // The overview cards of what the player changes: as first seen, then as changed.
        {"G10CardPillow", StateMarker{"pillowClick"}},
        {"G10CardClock", StateMarker{"clockClick"}},
        {"G10CardBox", StateMarker{"p32End"}},
        {"G10CardNumberLock", StateMarker{"lockOpen1"}},
        {"G10CardPetalLock", StateMarker{"lockOpen2"}},
        {"G10CardEightWheelLock", StateMarker{"lockOpen3"}},
        {"G10CardCandleLock", StateMarker{"lockOpen4"}},
        {"G10CardBlueNumberLock", StateMarker{"lockOpen5"}},
        {"G10CardColourLock", StateMarker{"lockOpen6"}},
        {"G10CardButtonPanel", StateMarker{"lockOpen8"}},
        // The hit areas of the trays.
        {"G10HitArea", DropZone{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows.push_back(SingleItemRule("p29", "punch1", "anim1").area("hitmc"));
    int tray = 2;
    for (const auto& s : pieceSets()) {
        FillOrderRule r(s.scene, s.prefix, s.n, "anim" + std::to_string(tray), counterOf(s));
        r.area("hitmc").markers(s.marker);
        if (std::string(s.prefix) == "jug") r.byOwnNumber();
        t->rows.push_back(r);
        ++tray;
    }
    t->rows.push_back(SingleItemRule("p17", "key", "anim15").area("hitmc"));
    return t;
}

}  // namespace game10
