// Game 4's data: Var, navigation tables, placement of the content clips, the family
// rows of the content clips, the drop rules and the zoom page's rules.
#include "game04.h"

#include "room/Navigation.h"
#include "room/Rules.h"
#include "room/zoom.h"

namespace game04 {

using namespace room::fam;

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = {
        "piece1",   "piece2",   "piece3",   "piece4",   "piece5",   "piece6",   "matchbox",
        "fire",     "biscuit1", "biscuit2", "biscuit3", "biscuit4", "biscuit5", "biscuit6",
        "biscuit7", "biscuit8", "biscuit9", "circle1",  "circle2"};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    // Set by the runtime while the zoom page is open, so that the tabs cannot leave it
    // without its close.
    v.declare("windowopen", false);
    for (const auto& o : objects()) {
        v.declare(o + "_taken", false);
        // The matchbox is only looked at, never used on a target.
        if (o != "matchbox") v.declare(o + "_hitted", false);
    }
    // Visit flags (1, 2, 3, 7, 9, 12, 14) and the locks' solved flags (the others).
    for (int k = 1; k <= 15; ++k) v.declare("check" + std::to_string(k), false);
    v.declare("code_puzz1", false);
    for (int k = 1; k <= 4; ++k) v.declare("hit" + std::to_string(k), false);
    v.declare("anim_played1", false);
}

const std::vector<room::Hotspot>& hotspots() {
    static const std::vector<room::Hotspot> v = {
        {},
        {1, "p5"},  {1, "p9"},  {1, "p13"}, {1, "p21"}, {1, "p25"}, {1, "p28"}, {1, "p30"},
        {2, "p6"},  {2, "p11"}, {2, "p14"}, {2, "p16"}, {2, "p23"}, {2, "p27"}, {2, "p31"}, {2, "p32"},
        {3, "p7"},  {3, "p15"}, {3, "p19"}, {3, "p22"}, {3, "p24"}, {3, "p29"}, {3, "p33"},
        {4, "p8"},  {4, "p12"}, {4, "p17"}, {4, "p18"}, {4, "p20"}, {4, "p26"}};
    return v;
}

const std::vector<std::vector<std::string>>& backLists() {
    static const std::vector<std::vector<std::string>> v = {
        {},
        {"p5", "p9", "p13", "p21", "p25", "p28", "p30"},
        {"p6", "p11", "p14", "p16", "p23", "p27", "p31", "p32"},
        {"p7", "p15", "p19", "p22", "p24", "p29", "p33"},
        {"p8", "p12", "p17", "p18", "p20", "p26"}};
    return v;
}

const std::map<std::string, std::string>& visitFlags() {
    static const std::map<std::string, std::string> v = {
        {"p5", "check1"},  {"p6", "check2"},   {"p7", "check3"},  {"p17", "check7"},
        {"p19", "check9"}, {"p26", "check12"}, {"p30", "check14"}};
    return v;
}

// The four targets stand where the drop rules name them and the match on the zoom
// page; the other clips stand one to a free scene, each lock apart from the scene or
// clip that opens its gate. The pictures of the five held objects stand on the
// overview page beside the hotspot of their holder's scene.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p11", "dfdfa_91", "door1", true},               // fireplace: the fire target
        {"p23", "reerj_83", "door1", true},               // circle lock
        {"p28", "sdasg_18", "door1", true},               // biscuit plate
        {"p33", "dskl_98", "door1", true},                // exit door
        {"p10", "dedh_134", "dedh_134", true},            // the match in the matchbox
        {"p5", "Symbol9_132", "Symbol9_132", false},      // matchbox on the stool
        {"p6", "Symbol24_140", "Symbol24_140", false},    // circle 1 on the rack
        {"p7", "Symbol26_142", "Symbol26_142", false},    // circle 2 in the bowl
        {"p13", "Symbol14_136", "Symbol14_136", false},   // biscuit 1 in the jar
        {"p16", "Symbol15_138", "Symbol15_138", false},   // biscuit 2 in the tin
        {"p9", "afG_111", "afG_111", false},              // digit box, clue p5 p6 p7
        {"p14", "sdsdsf_119", "sdsdsf_119", false},       // iron box, clue in the fireplace
        {"p25", "ssah_73", "ssah_73", false},             // cash box, clue p8
        {"p15", "gfdf_128", "gfdf_128", false},           // sun-moon box, clue p17
        {"p24", "Symbol55_78", "Symbol55_78", false},     // number safe, clue p26
        {"p31", "hdfghfhhfh_88", "hdfghfhhfh_88", false}, // four-wheel safe, clue p30
        {"p22", "ftr_124", "ftr_124", false},             // light panel, clue p19
        {"p27", "Symbol49_107", "Symbol49_107", false},   // token ring
        {"p21", "fdsdrkj_104", "fdsdrkj_104", false},     // cupboard: biscuit 3
        {"p30", "saaherk_97", "saaherk_97", false},       // drawer: biscuit 8
        {"p19", "sssfgkj_15", "sssfgkj_15", false},       // pot: biscuit 9
        {"p32", "ddsjkl__81", "ddsjkl__81", false},       // rug: piece 6
        {"p1", "sdfgser_12", "sdfgser_12", false},        // matchbox picture
        {"p1", "dfgh_24", "dfgh_24", false},              // biscuit 1 picture
        {"p2", "sdfg_14", "sdfg_14", false},              // circle 1 picture
        {"p2", "sdfgsrt_77", "sdfgsrt_77", false},        // biscuit 2 picture
        {"p3", "dafger_96", "dafger_96", false},          // circle 2 picture
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".
AnimStage stageTo(int on, std::vector<std::string> rewards) {
    AnimStage s;
    s.bracket = Bracket::frames(2, on);
    s.action.rewards = std::move(rewards);
    return s;
}

SlotBoard board(std::string prefix, int n, AnimStage stage) {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = std::move(prefix);
    b.n = n;
    b.stage = std::move(stage);
    return b;
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, std::string solved, int on, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = std::move(solved);
    l.stage = stageTo(on, {std::move(reward)});
    return l;
}

PressReveal reveal(std::string hotspot, int on, std::string reward) {
    return PressReveal{PressReveal::Form::Hotspot, hotspot, "", "", stageTo(on, {std::move(reward)})};
}

// The circle lock: two circles, then two buttons pressed exactly 4 and 2 times; frames
// 3 to 9 play with input left on, frame 10 offers biscuit 7.
SlotBoard circleLock() {
    AnimStage s = stageTo(0, {"biscuit7"});
    s.start = 3;
    s.bracket = Bracket::none();
    SlotBoard b = board("circle", 2, s);
    PressCountLock pc;
    pc.targets = {4, 2};
    pc.solvedFlag = "check11";
    b.stage2 = pc;
    return b;
}

// The ring of six slots with a middle slot between m3 and m6: the red tokens start
// on the blue slots and the blue tokens on the red ones.
SlidingTilePuzzle tokenRing() {
    SlidingTilePuzzle p;
    p.form = SlidingTilePuzzle::Form::FirstFree;
    p.placePrefix = "m";
    p.tokenPrefix = "b";
    p.neighbours = {{2, 6}, {1, 3}, {2, 4, 7}, {3, 5}, {4, 6}, {1, 5, 7}, {6, 3}};
    p.placeValues = {1, 1, 1, 2, 2, 2, 0};
    p.tokenValues = {1, 1, 1, 2, 2, 2};
    p.tokenStart = {4, 5, 6, 1, 2, 3};
    p.slideMs = 300;
    p.bookMs = 301;
    p.successTrace = "success";
    p.solvedFlag = "code_puzz1";
    p.stage = stageTo(9, {"piece4"});
    return p;
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders and the pictures that hide once their object is taken.
        {"Symbol14_136", ItemHolder{"biscuit1"}},
        {"Symbol15_138", ItemHolder{"biscuit2"}},
        {"Symbol24_140", ItemHolder{"circle1"}},
        {"Symbol26_142", ItemHolder{"circle2"}},
        {"Symbol9_132", ItemHolder{"matchbox"}},
        {"dfgh_24", TakenItemPicture{"biscuit1"}},
        {"sdfgsrt_77", TakenItemPicture{"biscuit2"}},
        {"sdfg_14", TakenItemPicture{"circle1"}},
        {"dafger_96", TakenItemPicture{"circle2"}},
        {"sdfgser_12", TakenItemPicture{"matchbox"}},
        {"G4FireCaption", TakenItemPicture{"fire"}},  // the lit match's "take the fire"
        // Targets.
        {"dfdfa_91", UseTarget{"fire_hitted", stageTo(33, {}), {}}},
        {"sdasg_18", board("biscuit", 9, stageTo(9, {"piece3"}))},
        {"dskl_98", ExitDoor{board("piece", 6, stageTo(31, {})), 1500, false}},
        {"reerj_83", circleLock()},
        {"Symbol29_86", PressButton{250, Bracket::none()}},
        // The cards of the reveals show them open or moved once done.
        {"G4CardCupboard", StateMarker{"hit1"}},
        {"G4CardDrawers", StateMarker{"hit2"}},
        {"G4CardPot", StateMarker{"hit3"}},
        {"G4CardRug", StateMarker{"hit4"}},
        {"G4CardJarBiscuit", TakenItemPicture{"biscuit1"}},
        {"G4CardFireplace", StateMarker{"fire_hitted"}},
        // The biscuit plate's card shows each biscuit once placed.
        {"G4CardBiscuit1", StateMarker{"biscuit1_hitted"}},
        {"G4CardBiscuit2", StateMarker{"biscuit2_hitted"}},
        {"G4CardBiscuit3", StateMarker{"biscuit3_hitted"}},
        {"G4CardBiscuit4", StateMarker{"biscuit4_hitted"}},
        {"G4CardBiscuit5", StateMarker{"biscuit5_hitted"}},
        {"G4CardBiscuit6", StateMarker{"biscuit6_hitted"}},
        {"G4CardBiscuit7", StateMarker{"biscuit7_hitted"}},
        {"G4CardBiscuit8", StateMarker{"biscuit8_hitted"}},
        {"G4CardBiscuit9", StateMarker{"biscuit9_hitted"}},
        {"G4CardRing", StateMarker{"code_puzz1"}},
        // The locks' cards show them open once solved.
        {"G4CardDigitBox", StateMarker{"check4"}},
        {"G4CardIronBox", StateMarker{"check5"}},
        {"G4CardCashBox", StateMarker{"check6"}},
        {"G4CardSunMoonBox", StateMarker{"check8"}},
        {"G4CardNumberSafe", StateMarker{"check13"}},
        {"G4CardBigSafe", StateMarker{"check15"}},
        {"G4CardLightPanel", StateMarker{"check10"}},
        {"G4CardCircle1", StateMarker{"circle1_hitted"}},
        {"G4CardCircle2", StateMarker{"circle2_hitted"}},
        {"G4CardCircleLock", StateMarker{"check11"}},
        // Reveals and the match.
        {"fdsdrkj_104", reveal("hit1", 9, "biscuit3")},
        {"saaherk_97", reveal("hit2", 7, "biscuit8")},
        {"sssfgkj_15", reveal("hit3", 6, "biscuit9")},
        {"ddsjkl__81", reveal("hit4", 9, "piece6")},
        {"dedh_134", OneShotAnimation{OneShotAnimation::Form::SelfStarting, "anim_played1", stageTo(46, {"fire"}), {}}},
        // Code-wheel locks: a wheel's face k shows k (the sun-moon box: 1 sun,
        // 2 moon; the light panel: 1 dark, 2 lit).
        {"afG_111", lock({4, 6, 4}, Gate{"check1", "check2", "check3"}, "check4", 9, "piece1")},
        {"sdsdsf_119", lock({2, 6, 3}, "fire_hitted", "check5", 8, "piece2")},
        {"ssah_73", lock({2, 4, 1}, Gate::none(), "check6", 9, "biscuit4")},
        {"gfdf_128", lock({2, 1, 2, 1}, "check7", "check8", 9, "biscuit5")},
        {"Symbol55_78", lock({2, 5, 8, 6}, "check12", "check13", 9, "biscuit9")},
        {"hdfghfhhfh_88", lock({4, 10, 3, 7}, "check14", "check15", 6, "piece5")},
        {"ftr_124", lock({1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1}, "check9", "check10", 9, "biscuit6")},
        // The sliding-token puzzle.
        {"Symbol49_107", tokenRing()},
        // Art helpers: the back button and the close button of the zoom page.
        {"G4BackButton", ButtonClip{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SetPieceRule("p23", "circle", 2, "door1"),
        SingleItemRule("p11", "fire", "door1"),
        SetPieceRule("p28", "biscuit", 9, "door1"),
        SetPieceRule("p33", "piece", 6, "door1"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    t->hotspots = hotspots();
    t->backLists = backLists();
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    using room::InspectRule;
    using room::RestoreRule;
    auto t = std::make_shared<room::ZoomTables>();
    t->inspect = {InspectRule::view({"matchbox"}, "p10")};
    t->restore = {{{"p10"}, "fire_taken", RestoreRule::remove("matchbox"), RestoreRule::show()}};
    return t;
}

}  // namespace game04
