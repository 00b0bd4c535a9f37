// Game 3's data: Var, hotspot and back tables, zoom rows, placement of the content
// clips, the family rows of the content clips and the drop rules.
#include "game03.h"

#include "room/Navigation.h"
#include "room/Rules.h"
#include "room/zoom.h"

namespace game03 {

using namespace room::fam;

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = {
        "note",  "key1",  "key2",  "key3",  "eraser", "ball1", "ball2",  "ball3", "ball4", "ball5", "ball6",
        "ball7", "lens",  "bulb1", "bulb2", "bulb3",  "bulb4", "hammer", "paper1", "knife", "plate"};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    v.declare("windowopen", false);
    for (const auto& o : objects()) v.declare(o + "_taken", false);
    // Every object but the two clues is used on a target.
    for (const auto& o : objects())
        if (o != "note" && o != "paper1") v.declare(o + "_hitted", false);
    for (int b = 1; b <= 4; ++b) v.declare("b" + std::to_string(b) + "_hitted", false);
    for (int c = 1; c <= 5; ++c) v.declare("check" + std::to_string(c), false);
    v.declare("hit1", false);
    v.declare("hit2", false);
    v.declare("anim_played1", false);
}

// Nine clips are tied to their scene by the drop rules; the others stand on free
// scenes, each lock apart from the clip that sets its gate and from its clue.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p6", "Key1Holder", "Key1Holder", false},            // coat rack: key 1
        {"p7", "Symbol2_191", "Symbol2_191", false},          // writing desk: note
        {"p8", "Symbol7_75", "door1", true},                  // locked drawer: key 1 -> eraser
        {"p9", "Symbol3copy7_194", "door1", true},            // the note: eraser
        {"p10", "Symbol13copy2_82", "Symbol13copy2_82", false},  // blue lock 9542: ball 1
        {"p11", "Symbol20_113", "Symbol20_113", false},       // flower pot: lens
        {"p12", "Symbol15_151", "door1", true},               // tiny print: lens
        {"p13", "Symbol76_196", "Symbol76_196", false},       // tool shelf: hammer
        {"p13", "Symbol97_208", "Symbol97_208", false},       // and ball 6
        {"p14", "Symbol10_147", "door1", true},               // tin box: key 2 -> bulb 1
        {"p15", "Symbol51_195", "Symbol51_195", false},       // lamp stand: bulb 2
        {"p16", "Symbol19_12", "Symbol19_12", false},         // green lock 532: key 2
        {"p17", "Symbol48_19", "door1", true},                // clay jar: hammer -> bulb 3
        {"p18", "Symbol85_198", "Symbol85_198", false},       // window sill: bulb 4
        {"p19", "Symbol35_169", "door1", true},               // light board: bulbs, plate
        {"p20", "Symbol86_209", "Symbol86_209", false},       // cupboard: plate
        {"p21", "Symbol79_124", "Symbol79_124", false},       // rug: ball 7
        {"p23", "Symbol88_200", "Symbol88_200", false},       // bookcase: paper
        {"p24", "Symbol23_202", "Symbol23_202", false},       // cuckoo clock
        {"p25", "Symbol62_118", "Symbol62_118", false},       // red lock 567: ball 3
        {"p26", "Symbol95_206", "Symbol95_206", false},       // kitchen table: knife
        {"p27", "Symbol52_23", "door1", true},                // tied parcel: knife -> ball 5
        {"p28", "Symbol75_138", "Symbol75_138", false},       // yellow lock 1423: ball 2
        {"p29", "Symbol24_157", "Symbol24_157", false},       // four-button panel
        {"p30", "Symbol54_97", "Symbol54_97", false},         // purple lock 3432: ball 4
        {"p31", "Symbol64_185", "door1", true},               // ball board: key 3
        {"p32", "Symbol46_89", "door1", true},                // exit door
    };
    return v;
}

namespace {

// A stage played from frame 2: input off on 2, on again on `on`, finished at "end".

UseTarget target(std::string flag, int on, EndAction action = {}) {
    return UseTarget{.flag = std::move(flag), .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, std::string solved, std::string clue,
                   std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = std::move(solved);
    l.clue = std::move(clue);
    l.stage = stageTo(7, offer(std::move(reward)));
    return l;
}

// The bulb board: four bulbs bring it to frame 2, where it waits for the plate; the
// plate plays it from frame 3 to its last frame. No input lock, no reward.
SlotBoard bulbBoard() {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = "bulb";
    b.n = 4;
    b.stage = AnimStage{.start = 3, .end = "end", .bracket = Bracket::none(), .action = {}};
    b.stage2 = RestStage{"plate_hitted"};
    return b;
}

SlotBoard ballBoard() {
    SlotBoard b;
    b.form = SlotBoard::Form::Flag;
    b.prefix = "ball";
    b.n = 7;
    b.stage = stageTo(7, offer("key3"));
    return b;
}

PressReveal reveal(std::string hotspot, int on, std::string reward) {
    PressReveal r;
    r.form = PressReveal::Form::Hotspot;
    r.flag = hotspot;
    r.hotspot = std::move(hotspot);
    r.stage = stageTo(on, offer(std::move(reward)));
    return r;
}

OneShotAnimation cuckoo() {
    OneShotAnimation a;
    a.form = OneShotAnimation::Form::SelfStarting;
    a.flag = "anim_played1";
    a.stage = stageTo(5);
    return a;
}

SwitchPanel panel() {
    SwitchPanel p;
    p.form = SwitchPanel::Form::Lamps;
    p.switches = {"b1", "b2", "b3", "b4"};
    p.flags = {"b1_hitted", "b2_hitted", "b3_hitted", "b4_hitted"};
    p.lamps = {"mc1", "mc2", "mc3", "mc4"};
    return p;
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // Holders.
        {"Symbol2_191", ItemHolder{"note"}},
        {"Key1Holder", ItemHolder{"key1"}},
        {"Symbol51_195", ItemHolder{"bulb2"}},
        {"Symbol76_196", ItemHolder{"hammer"}},
        {"Symbol85_198", ItemHolder{"bulb4"}},
        {"Symbol86_209", ItemHolder{"plate"}},
        {"Symbol88_200", ItemHolder{"paper1"}},
        {"Symbol95_206", ItemHolder{"knife"}},
        {"Symbol97_208", ItemHolder{"ball6"}},
        // Pictures of loose objects on the overview pages.
        {"dfghdf_81", TakenItemPicture{"note"}},
        {"sdfbhst_134", TakenItemPicture{"key1"}},
        {"dghdf_96", TakenItemPicture{"hammer"}},
        {"sdfghsrt_137", TakenItemPicture{"bulb4"}},
        {"ghjkgu_128", TakenItemPicture{"plate"}},
        {"sdfgrtar_156", TakenItemPicture{"paper1"}},
        {"sdfgrts_117", TakenItemPicture{"knife"}},
        {"dfhdtyh_26", TakenItemPicture{"ball6"}},
        // Single-object targets.
        {"Symbol7_75", target("key1_hitted", 19, offer("eraser"))},
        {"Symbol3copy7_194", target("eraser_hitted", 39)},
        {"Symbol15_151", target("lens_hitted", 53)},
        {"Symbol10_147", target("key2_hitted", 14, offer("bulb1"))},
        {"Symbol48_19", target("hammer_hitted", 27, offer("bulb3"))},
        {"Symbol52_23", target("knife_hitted", 19, offer("ball5"))},
        // Boards.
        {"Symbol35_169", bulbBoard()},
        {"Symbol64_185", ballBoard()},
        // The exit: 1500 ms after its last frame the game ends.
        {"Symbol46_89", ExitDoor{.body = target("key3_hitted", 29), .delayMs = 1500, .hideBack = false}},
        // Reveals and the cuckoo clock.
        {"Symbol20_113", reveal("hit1", 6, "lens")},
        {"Symbol79_124", reveal("hit2", 5, "ball7")},
        {"Symbol23_202", cuckoo()},
        // The four-button panel and its lamps.
        {"Symbol24_157", panel()},
        {"Symbol28copy3_162", StateMarker{"b1_hitted"}},
        {"Symbol29_166", StateMarker{"b2_hitted"}},
        {"Symbol31_167", StateMarker{"b3_hitted"}},
        {"Symbol32_168", StateMarker{"b4_hitted"}},
        // Code locks: a wheel's face k shows the digit k.
        {"Symbol13copy2_82", lock({9, 5, 4, 2}, "eraser_hitted", "check1", "note", "ball1")},
        {"Symbol19_12", lock({5, 3, 2}, "lens_hitted", "check2", "", "key2")},
        {"Symbol75_138", lock({1, 4, 2, 3}, "plate_hitted", "check3", "", "ball2")},
        {"Symbol62_118", lock({5, 6, 7}, "anim_played1", "check4", "paper1", "ball3")},
        {"Symbol54_97",
         lock({3, 4, 3, 2}, Gate::allOf({"b1_hitted", "b2_hitted", "b3_hitted", "b4_hitted"}), "check5", "", "ball4")},
        // The overview cards of what the player changes: as first seen, then as changed.
        {"G3CardPot", StateMarker{"hit1"}},
        {"G3CardRug", StateMarker{"hit2"}},
        {"G3CardDrawers", StateMarker{"key1_hitted"}},
        {"G3CardTin", StateMarker{"key2_hitted"}},
        {"G3CardJar", StateMarker{"hammer_hitted"}},
        {"G3CardParcel", StateMarker{"knife_hitted"}},
        {"G3CardBlueBox", StateMarker{"check1"}},
        {"G3CardGreenBox", StateMarker{"check2"}},
        {"G3CardYellowBox", StateMarker{"check3"}},
        {"G3CardRedBox", StateMarker{"check4"}},
        {"G3CardPurpleBox", StateMarker{"check5"}},
        {"G3CardBulb1", StateMarker{"bulb1_hitted"}},
        {"G3CardBulb2", StateMarker{"bulb2_hitted"}},
        {"G3CardBulb3", StateMarker{"bulb3_hitted"}},
        {"G3CardBulb4", StateMarker{"bulb4_hitted"}},
        {"G3CardBall1", StateMarker{"ball1_hitted"}},
        {"G3CardBall2", StateMarker{"ball2_hitted"}},
        {"G3CardBall3", StateMarker{"ball3_hitted"}},
        {"G3CardBall4", StateMarker{"ball4_hitted"}},
        {"G3CardBall5", StateMarker{"ball5_hitted"}},
        {"G3CardBall6", StateMarker{"ball6_hitted"}},
        {"G3CardBall7", StateMarker{"ball7_hitted"}},
        {"G3CardLamp1", StateMarker{"b1_hitted"}},
        {"G3CardLamp2", StateMarker{"b2_hitted"}},
        {"G3CardLamp3", StateMarker{"b3_hitted"}},
        {"G3CardLamp4", StateMarker{"b4_hitted"}},
        // The back button.
        {"G3BackButton", ButtonClip{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SingleItemRule("p8", "key1", "door1"),
        SecondStageRule("p19", "plate", "door1", 2, 3),
        SetPieceRule("p19", "bulb", 4, "door1"),
        SingleItemRule("p9", "eraser", "door1"),
        SingleItemRule("p12", "lens", "door1"),
        SingleItemRule("p14", "key2", "door1"),
        SingleItemRule("p17", "hammer", "door1"),
        SingleItemRule("p27", "knife", "door1"),
        SetPieceRule("p31", "ball", 7, "door1"),
        SingleItemRule("p32", "key3", "door1"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    auto t = std::make_shared<room::NavTables>();
    // Page k's hotspots, each with the scene it leads to.
    const std::vector<std::vector<std::pair<int, int>>> pages = {
        {{1, 13}, {2, 17}, {3, 27}, {25, 28}},
        {{4, 6}, {5, 8}, {6, 10}, {7, 16}, {8, 25}, {9, 32}},
        {{10, 11}, {11, 23}, {12, 26}, {13, 29}, {14, 30}},
        {{15, 7}, {16, 15}, {17, 18}, {18, 20}},
        {{19, 12}, {20, 14}, {21, 19}, {22, 21}, {23, 24}, {24, 31}},
    };
    t->hotspots.assign(26, room::Hotspot{});
    t->backLists.assign(6, {});
    for (size_t k = 0; k < pages.size(); ++k)
        for (auto [mv, scene] : pages[k]) {
            const std::string label = "p" + std::to_string(scene);
            t->hotspots[mv] = room::Hotspot{int(k) + 1, label};
            t->backLists[k + 1].push_back(label);
        }
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    auto t = std::make_shared<room::ZoomTables>();
    t->inspect = {room::InspectRule::view({"note"}, "p9"), room::InspectRule::view({"paper1"}, "p22")};
    room::RestoreRule r;
    r.labels = {"p9", "p22"};
    r.otherwise = room::RestoreRule::show();
    t->restore = {r};
    return t;
}

}  // namespace game03
