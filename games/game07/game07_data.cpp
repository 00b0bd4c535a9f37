// Game 7's data: Var, hotspot and back tables, zoom pages, placement of the content
// clips, the family rows of the content clips and the drop rules.
#include "game07.h"

#include "room/Navigation.h"
#include "room/Rules.h"

namespace game07 {

using namespace room::fam;

namespace {

std::vector<std::string> numberedSet(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(numbered(prefix, i));
    return v;
}

}  // namespace

const std::vector<std::string>& usedObjects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o;
        for (auto& s : numberedSet("star", 4)) o.push_back(s);
        for (auto& s : numberedSet("key", 3)) o.push_back(s);
        o.push_back("hammer");
        for (auto& s : numberedSet("piece", 8)) o.push_back(s);
        for (auto& s : numberedSet("ball", 4)) o.push_back(s);
        return o;
    }();
    return v;
}

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o = {"clue1", "clue2", "clue3", "letter"};
        for (auto& s : usedObjects()) o.push_back(s);
        return o;
    }();
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    for (const auto& o : objects()) v.declare(o + "_taken", false);
    for (const auto& o : usedObjects()) v.declare(o + "_hitted", false);
    for (int i = 1; i <= 9; ++i) v.declare(numbered("check", i), false);
    for (int i = 1; i <= 6; ++i) v.declare(numbered("hit", i), false);
    for (int i = 1; i <= 5; ++i) v.declare(numbered("anim_played", i), false);
}

const std::vector<HotspotRow>& hotspotTable() {
    static const std::vector<HotspotRow> v = {
        {0, ""},
        {1, "p7"},  {1, "p12"}, {1, "p14"}, {1, "p16"}, {1, "p20"}, {1, "p32"},
        {2, "p9"},  {2, "p13"}, {2, "p28"}, {2, "p29"}, {2, "p33"}, {2, "p36"},
        {3, "p10"}, {3, "p17"}, {3, "p23"}, {3, "p30"}, {3, "p34"},
        {4, "p15"}, {4, "p21"}, {4, "p25"}, {4, "p27"}, {4, "p31"},
        {5, "p26"}, {5, "p35"},
        {6, "p11"}, {6, "p24"},
    };
    return v;
}

int pageOfScene(const std::string& scene) {
    for (size_t i = 1; i < hotspotTable().size(); ++i)
        if (scene == hotspotTable()[i].scene) return hotspotTable()[i].page;
    return 0;
}

// Seven targets are tied to their scenes by the drop rules and four clips to the zoom
// pages of their cards; the pictures stand on the overview pages beside the hotspot of
// their holder's scene; the other clips stand one or two to a scene, each lock apart
// from the clip or scene that sets its gate.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p1", "fgjy_102", "fgjy_102", false},              // letter on the desk
        {"p1", "dfh_103", "dfh_103", false},                // piece 4 on the stool
        {"p3", "sdfghtfsr_33", "sdfghtfsr_33", false},      // piece 6 under the poster
        {"p5", "sdfgsdrtg_89", "sdfgsdrtg_89", false},      // piece 7 beside the board
        {"p1", "G7SpotStar3", "G7SpotStar3", false},        // star 3 in the glass box's card
        {"p7", "Symbol67_167", "Symbol67_167", false},      // desk: letter
        {"p8", "Clue1Animation", "Clue1Animation", true},   // card 1 unfolds: 4 2 1 3
        {"p9", "Symbol26_12", "Symbol26_12", false},        // flower pot: key 1
        {"p10", "Symbol79_178", "Symbol79_178", false},     // poster 5 6 2; piece 6
        {"p11", "Symbol63_104", "Symbol63_104", false},     // crate: piece 8
        {"p12", "Symbol42_23", "Symbol42_23", false},       // drawer: card 1
        {"p13", "Symbol20_67", "door1", true},              // cabinet, key 1: hammer
        {"p14", "Symbol48_26", "door1", true},              // glass box, hammer: star 3
        {"p15", "Symbol50_113", "Symbol50_113", false},     // six-wheel safe, code from p26
        {"p16", "Symbol55_30", "door1", true},              // star door: piece 1
        {"p17", "Symbol37_16", "Symbol37_16", false},       // lock, card 2: ball 1
        {"p18", "Symbol7_169", "Symbol7_169", true},        // the letter: card 2
        {"p19", "Symbol23_171", "Symbol23_171", true},      // card 2 unfolds: 4 3 3
        {"p20", "Symbol12copy_70", "Symbol12copy_70", false},  // lock, card 1: star 1
        {"p21", "Symbol51_137", "Symbol51_137", false},     // lock, note in the safe: key 2
        {"p23", "Symbol28copy3_110", "Symbol28copy3_110", false},  // rug: card 3
        {"p24", "feferrr_175", "feferrr_175", false},       // clock; picture 3 5 9
        {"p25", "Symbol59_79", "Symbol59_79", false},       // lock 3 5 9: piece 3
        {"p26", "Symbol82_180", "Symbol82_180", false},     // board 2 1 1 2 4 3; piece 7
        {"p27", "Symbol56_130", "door1", true},             // chest, key 2: ball 4
        {"p28", "Symbol58_76", "door1", true},              // ball door: piece 2
        {"p29", "Symbol9_145", "Symbol9_145", false},       // lock, code from p10: star 2
        {"p30", "Symbol18_91", "Symbol18_91", false},       // nine buttons
        {"p31", "Symbol62_134", "Symbol62_134", false},     // vase: piece 5
        {"p32", "Symbol75_176", "Symbol75_176", false},     // stool: piece 4
        {"p33", "Symbol11_108", "Symbol11_108", false},     // lamp: star 4
        {"p34", "Symbol40_152", "Symbol40_152", false},     // lock, card 3: ball 2
        {"p35", "Symbol39copy_143", "door1", true},         // piece door: key 3
        {"p36", "Symbol60_85", "door1", true},              // exit door
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".

SlotBoard door(std::string prefix, int n, int on, std::string reward) {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = std::move(prefix);
    b.n = n;
    b.stage = stageTo(on, offer(std::move(reward)));
    return b;
}

UseTarget target(std::string object, int on, EndAction action) {
    return UseTarget{.flag = object + "_hitted", .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, std::string solved, std::string clue, int on,
                   std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = std::move(solved);
    l.clue = std::move(clue);
    l.stage = stageTo(on, offer(std::move(reward)));
    return l;
}

PressReveal reveal(int n, int on, std::string reward) {
    return PressReveal{.form = PressReveal::Form::Hotspot, .flag = numbered("hit", n), .hotspot = {}, .page = {},
                       .stage = stageTo(on, offer(std::move(reward)))};
}

OneShotAnimation animation(int n, int on, EndAction action = {}) {
    return OneShotAnimation{.form = OneShotAnimation::Form::SelfStarting, .flag = numbered("anim_played", n),
                            .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

// The nine-step press sequence: the clip's own frames are the steps; the second step
// plays only once the clock has struck; frame 50 records the finished sequence.
ButtonOrderPuzzle pressSequence() {
    ButtonOrderPuzzle p;
    p.form = ButtonOrderPuzzle::Form::Steps;
    p.steps = {{"mc1", 1, 2, ""},   {"mc2", 5, 6, "anim_played4"}, {"mc3", 10, 11, ""},
               {"mc4", 20, 21, ""}, {"mc5", 25, 26, ""},           {"mc6", 30, 31, ""},
               {"mc7", 35, 36, ""}, {"mc8", 40, 41, ""},           {"mc9", 45, 46, ""}};
    p.light = "green1";
    p.lightFrame = 2;
    p.lightFlag = "anim_played4";
    p.solvedFlag = "anim_played5";
    p.stage = AnimStage{.start = 2, .end = "end", .bracket = Bracket::none(), .action = {}};
    return p;
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders and the pictures of their objects.
        {"Symbol67_167", ItemHolder{"letter"}},
        {"Symbol75_176", ItemHolder{"piece4"}},
        {"Symbol79_178", ItemHolder{"piece6"}},
        {"Symbol82_180", ItemHolder{"piece7"}},
        {"fgjy_102", TakenItemPicture{"letter", "letter_taken"}},
        {"dfh_103", TakenItemPicture{"piece4", "piece4_taken"}},
        {"sdfghtfsr_33", TakenItemPicture{"piece6", "piece6_taken"}},
        {"sdfgsdrtg_89", TakenItemPicture{"piece7", "piece7_taken"}},
        {"G7SpotStar3", TakenItemPicture{"star3", "star3_taken"}},  // the Glass box card's star
        // The overview cards of what the player changes: as first seen, then as changed.
        {"G7CardRedLock", StateMarker{"check1"}},
        {"G7CardBrownLock", StateMarker{"check3"}},
        {"G7CardBlueLock", StateMarker{"check4"}},
        {"G7CardGreenLock", StateMarker{"check5"}},
        {"G7CardOrangeLock", StateMarker{"check8"}},
        {"G7CardPurpleLock", StateMarker{"check9"}},
        {"G7CardSafe", StateMarker{"check7"}},
        {"G7CardDrawer", StateMarker{"hit1"}},
        {"G7CardPot", StateMarker{"hit2"}},
        {"G7CardLamp", StateMarker{"hit3"}},
        {"G7CardRug", StateMarker{"hit4"}},
        {"G7CardVase", StateMarker{"hit5"}},
        {"G7CardCrate", StateMarker{"hit6"}},
        {"G7CardCabinet", StateMarker{"key1_hitted"}},
        {"G7CardGlass", StateMarker{"hammer_hitted"}},
        {"G7CardChest", StateMarker{"key2_hitted"}},
        {"G7CardStar1", StateMarker{"star1_hitted"}},
        {"G7CardStar2", StateMarker{"star2_hitted"}},
        {"G7CardStar3", StateMarker{"star3_hitted"}},
        {"G7CardStar4", StateMarker{"star4_hitted"}},
        {"G7CardBall1", StateMarker{"ball1_hitted"}},
        {"G7CardBall2", StateMarker{"ball2_hitted"}},
        {"G7CardBall3", StateMarker{"ball3_hitted"}},
        {"G7CardBall4", StateMarker{"ball4_hitted"}},
        {"G7CardPiece1", StateMarker{"piece1_hitted"}},
        {"G7CardPiece2", StateMarker{"piece2_hitted"}},
        {"G7CardPiece3", StateMarker{"piece3_hitted"}},
        {"G7CardPiece4", StateMarker{"piece4_hitted"}},
        {"G7CardPiece5", StateMarker{"piece5_hitted"}},
        {"G7CardPiece6", StateMarker{"piece6_hitted"}},
        {"G7CardPiece7", StateMarker{"piece7_hitted"}},
        {"G7CardPiece8", StateMarker{"piece8_hitted"}},
        // Press reveals.
        {"Symbol42_23", reveal(1, 6, "clue1")},
        {"Symbol26_12", reveal(2, 7, "key1")},
        {"Symbol11_108", reveal(3, 5, "star4")},
        {"Symbol28copy3_110", reveal(4, 7, "clue3")},
        {"Symbol62_134", reveal(5, 6, "piece5")},
        {"Symbol63_104", reveal(6, 9, "piece8")},
        // Self-playing animations.
        {"Symbol7_169", animation(2, 6, offer("clue2"))},
        {"Clue1Animation", animation(1, 5)},
        {"Symbol23_171", animation(3, 7)},
        {"feferrr_175", animation(4, 5)},
        // Single-object targets.
        {"Symbol20_67", target("key1", 14, offer("hammer"))},
        {"Symbol48_26", target("hammer", 27, offer("star3"))},
        {"Symbol56_130", target("key2", 24, offer("ball4"))},
        // Slot doors.
        {"Symbol55_30", door("star", 4, 7, "piece1")},
        {"Symbol58_76", door("ball", 4, 7, "piece2")},
        {"Symbol39copy_143", door("piece", 8, 9, "key3")},
        // The exit.
        {"Symbol60_85", ExitDoor{.body = target("key3", 37, {}), .delayMs = 1500, .hideBack = false}},
        // Dial locks: face k of every wheel shows the number k.
        {"Symbol12copy_70", lock({4, 2, 1, 3}, "anim_played1", "check1", "clue1", 7, "star1")},
        {"Symbol9_145", lock({5, 6, 2}, "check2", "check3", "", 8, "star2")},
        {"Symbol37_16", lock({4, 3, 3}, "anim_played3", "check4", "clue2", 7, "ball1")},
        {"Symbol40_152", lock({1, 2, 3, 4}, "anim_played5", "check5", "clue3", 7, "ball2")},
        {"Symbol50_113", lock({2, 1, 1, 2, 4, 3}, "check6", "check7", "", 7, "ball3")},
        {"Symbol51_137", lock({1, 2, 3}, "check7", "check8", "", 7, "key2")},
        {"Symbol59_79", lock({3, 5, 9}, Gate::none(), "check9", "", 7, "piece3")},
        // The nine-step press sequence.
        {"Symbol18_91", pressSequence()},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SetPieceRule("p16", "star", 4, "door1"),
        SingleItemRule("p13", "key1", "door1"),
        SingleItemRule("p14", "hammer", "door1"),
        SingleItemRule("p27", "key2", "door1"),
        SetPieceRule("p28", "ball", 4, "door1"),
        SetPieceRule("p35", "piece", 8, "door1"),
        SingleItemRule("p36", "key3", "door1"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    t->backLists.assign(7, {});
    for (size_t i = 1; i < hotspotTable().size(); ++i) {
        const auto& h = hotspotTable()[i];
        t->hotspots.push_back({h.page, h.scene});
        t->backLists[size_t(h.page)].push_back(h.scene);
    }
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    using room::InspectRule;
    using room::RestoreRule;
    auto t = std::make_shared<room::ZoomTables>();
    t->inspect = {
        InspectRule::view({"clue1"}, "p8"),
        InspectRule::view({"letter"}, "p18"),
        InspectRule::view({"clue2"}, "p19"),
        InspectRule::view({"clue3"}, "p22"),
    };
    // The letter is read until its card has been taken; the first close after that
    // takes it out of the bar.
    t->restore = {
        {{"p8"}, "", {}, RestoreRule::show()},
        {{"p18"}, "clue2_taken", RestoreRule::remove("letter"), RestoreRule::show()},
        {{"p19"}, "", {}, RestoreRule::show()},
        {{"p22"}, "", {}, RestoreRule::show()},
    };
    return t;
}

}  // namespace game07
