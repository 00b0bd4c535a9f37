// Game 8's data: Var, page lists, placement of the content clips, the family rows of
// the content clips, the drop rules and the zoom-page rows.
#include "game08.h"

#include "room/Navigation.h"
#include "room/Rules.h"
#include "room/zoom.h"

namespace game08 {

using namespace room::fam;

namespace {

std::vector<std::string> numberedNames(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

}  // namespace

const std::vector<std::string>& objects() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> o = {"nail", "gum",    "nailgum", "coin",  "key1",  "spray",
                                      "scrol1", "ink",  "scrol2",  "screw", "key2"};
        for (auto& s : numberedNames("shape", 4)) o.push_back(s);
        for (auto& b : numberedNames("ball", 10)) o.push_back(b);
        return o;
    }();
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    for (const auto& o : objects()) v.declare(o + "Taken", false);
    // Every object a drop rule takes; the nail, coin, scrolls and the nail gum's
    // parts that only open pages have no UsedFlag.
    for (const auto& o : objects())
        if (o != "nail" && o != "coin" && o != "scrol1" && o != "scrol2") v.declare(o + "Hitted", false);
    for (const char* f : {"nailHitted", "draw1Click", "draw2Click", "door1Click", "door2Click", "door3Click",
                          "ball7Click", "capClick", "number714Seen", "coinClick", "scrol1Click", "scrol2Click"})
        v.declare(f, false);
    v.declare("hittedNum1", 0.0);
    v.declare("hittedNum2", 0.0);
    for (int k = 1; k <= 7; ++k) v.declare("lockOpen" + std::to_string(k), false);
}

const std::vector<std::vector<int>>& pageLists() {
    static const std::vector<std::vector<int>> v = {
        {},
        {7, 29, 24, 8, 15},
        {11, 30, 33, 26, 21, 35, 16},
        {9, 18, 25, 31, 22},
        {38, 23, 36, 32, 28},
        {14, 34, 37, 20},
        {17, 13},
    };
    return v;
}

// Targets, boards, the exit and the close-ups stand where the rules put them; the
// seven reveals and seven locks stand one to a free scene, each lock on a scene apart
// from the clip or scene that sets its clue.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p7", "Symbol4_15", "Symbol4_15", false},         // desk drawer: nail
        {"p9", "Symbol48_104", "Symbol48_104", false},     // wall cupboard door: scrol1
        {"p10", "fggggg_162", "nailMc", true},             // the nail's close-up
        {"p11", "Symbol51_72", "anim1", true},             // coin slot, nail gum
        {"p12", "Symbol55_166", "coinMc", true},           // the coin turning over
        {"p13", "Symbol80_128", "Symbol80_128", false},    // small safe door: ball10
        {"p15", "Symbol2_8", "anim2", true},               // padlocked box, key1
        {"p16", "Symbol11_63", "anim3", true},             // blank wall, spray
        {"p17", "Symbol78_84", "Symbol78_84", false},      // jar with a cap: ball9
        {"p18", "Symbol38_131", "Symbol38_131", false},    // 27-tile panel (scroll 1)
        {"p19", "feferrr_168", "scrol1Mc", true},          // the first scroll opening
        {"p20", "Symbol72_81", "Symbol72_81", false},      // flower pot: ball7
        {"p22", "Symbol40_100", "anim4", true},            // ink well picture, ink
        {"p23", "Symbol18_94", "Symbol18_94", false},      // lock 4 0 6 (note on p13)
        {"p24", "Symbol68_26", "anim5", true},             // shape board
        {"p25", "Symbol56_156", "Symbol56_156", false},    // coin lock
        {"p27", "asassssss_173", "scrol2Mc", true},        // the second scroll opening
        {"p28", "Symbol59_120", "Symbol59_120", false},    // 18-tile panel (scroll 2)
        {"p29", "Symbol6_87", "Symbol6_87", false},        // lock 7 1 4 (wall of p8)
        {"p31", "Symbol68_107", "anim6", true},            // clock with a loose screw
        {"p32", "Symbol19_19", "Symbol19_19", false},      // chest of drawers: ball4
        {"p33", "Symbol17_150", "Symbol17_150", false},    // letter lock (spray on p16)
        {"p35", "Symbol46_115", "Symbol46_115", false},    // colour lock (ink on p22)
        {"p36", "Symbol7_113", "Symbol7_113", false},      // wardrobe door: ball6
        {"p37", "Symbol66_148", "anim7", true},            // ball board
        {"p38", "Symbol74_123", "anim8", true},            // exit door
    };
    return v;
}

namespace {


PressReveal reveal(std::string flag, int on, std::string reward) {
    return PressReveal{.form = PressReveal::Form::Mc, .flag = std::move(flag), .hotspot = {}, .page = {},
                       .stage = stageTo(on, offer(std::move(reward)))};
}

UseTarget target(std::string flag, int on, EndAction action = {}) {
    return UseTarget{.flag = std::move(flag), .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

SlotBoard countBoard(std::string prefix, int n, std::string markers, std::string counter, std::string reward) {
    SlotBoard b;
    b.form = SlotBoard::Form::Counter;
    b.prefix = std::move(prefix);
    b.n = n;
    b.markerPrefix = std::move(markers);
    b.counter = std::move(counter);
    b.stage = stageTo(7, offer(std::move(reward)));
    return b;
}

OneShotAnimation closeUp(std::string flag, int on) {
    return OneShotAnimation{.form = OneShotAnimation::Form::StopAndPlay, .flag = std::move(flag), .stage = stageTo(on),
                            .twoStages = {}};
}

// The nail's close-up: shown, it turns the nail over (2-7) and rests at "end"; the
// gum plays it from "e1" (8-23), where it hands the nail gum to the bar.
OneShotAnimation nailCloseUp() {
    TwoStages second;
    second.secondFlag = "gumHitted";
    second.second = stage("e1", 22, "end1", EndAction{.toBar = "nailgum", .toBarFlag = "nailgumTaken"});
    second.second.bracket = Bracket::frames(8, 22);
    return OneShotAnimation{.form = OneShotAnimation::Form::TwoStage, .flag = "nailHitted", .stage = stageTo(6),
                            .twoStages = second};
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, int k, std::string clue, int on, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = "lockOpen" + std::to_string(k);
    l.clue = std::move(clue);
    l.stage = stageTo(on, offer(std::move(reward)));
    return l;
}

// A tile pattern: `first` tiles on face a, then `rest` tiles on face b.
std::vector<int> pattern(int first, int a, int rest, int b) {
    std::vector<int> v(first, a);
    v.insert(v.end(), rest, b);
    return v;
}

ExitDoor exitDoor() {
    UseTarget t{.flag = "key2Hitted", .stage = stage(2, Bracket::kNever, "end"), .twoStages = {}};
    return ExitDoor{.body = t, .delayMs = 1000, .hideBack = true};
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = [] {
        std::vector<Member> m = {
            // The Bare wall card asks its question until the wall is sprayed.
            {"G8BareMark", TakenItemPicture{"", "sprayHitted"}},
            // A scene title's use hint (its own picture over the plain title) goes once the
            // thing it asks for is done.
            {"G8TitleHint_p7", TakenItemPicture{"", "draw1Click"}},
            {"G8TitleHint_p10", TakenItemPicture{"", "gumHitted"}},
            {"G8TitleHint_p11", TakenItemPicture{"", "nailgumHitted"}},
            {"G8TitleHint_p15", TakenItemPicture{"", "key1Hitted"}},
            {"G8TitleHint_p17", TakenItemPicture{"", "capClick"}},
            {"G8TitleHint_p20", TakenItemPicture{"", "ball7Click"}},
            {"G8TitleHint_p31", TakenItemPicture{"", "screwHitted"}},
            {"G8TitleHint_p36", TakenItemPicture{"", "door2Click"}},
            {"G8TitleHint_p38", TakenItemPicture{"", "key2Hitted"}},
            // The Desk card shows its drawer pulled out once opened, with the nail until taken.
            {"G8CardDesk", StateMarker{"draw1Click"}},
            {"G8CardNail", TakenItemPicture{"nail"}},
            // The other cards with a door, drawer, lid or cap show it open once opened.
            {"G8CardDrawers", StateMarker{"draw2Click"}},
            {"G8CardCupboard", StateMarker{"door1Click"}},
            {"G8CardWardrobe", StateMarker{"door2Click"}},
            {"G8CardSafe", StateMarker{"door3Click"}},
            {"G8CardBox", StateMarker{"key1Hitted"}},
            {"G8CardJar", StateMarker{"capClick"}},
            {"G8CardPot", StateMarker{"ball7Click"}},
            {"G8CardSheet", StateMarker{"inkHitted"}},
            // The locks' cards show them open once solved.
            {"G8CardNumberLock", StateMarker{"lockOpen1"}},
            {"G8CardCoinLock", StateMarker{"lockOpen2"}},
            {"G8CardLetterLock", StateMarker{"lockOpen3"}},
            {"G8CardTilePanel27", StateMarker{"lockOpen4"}},
            {"G8CardColourLock", StateMarker{"lockOpen5"}},
            {"G8CardNoteLock", StateMarker{"lockOpen6"}},
            {"G8CardTilePanel18", StateMarker{"lockOpen7"}},
            // The boards' cards light a slot wherever their board lights one.
            {"G8CardShapeBoard", SlotMarkers{"shape", 4, "s"}},
            {"G8CardBallBoard", SlotMarkers{"ball", 10, "b"}},
            // Press reveals.
            {"Symbol4_15", reveal("draw1Click", 7, "nail")},
            {"Symbol48_104", reveal("door1Click", 6, "scrol1")},
            {"Symbol19_19", reveal("draw2Click", 9, "ball4")},
            {"Symbol7_113", reveal("door2Click", 6, "ball6")},
            {"Symbol72_81", reveal("ball7Click", 6, "ball7")},
            {"Symbol78_84", reveal("capClick", 6, "ball9")},
            {"Symbol80_128", reveal("door3Click", 6, "ball10")},
            // Single-object targets.
            {"Symbol51_72", target("nailgumHitted", 19, offer("coin"))},
            {"Symbol2_8", target("key1Hitted", 19, offer("spray"))},
            {"Symbol11_63", target("sprayHitted", 54)},
            {"Symbol40_100", target("inkHitted", 32)},
            {"Symbol68_107", target("screwHitted", 68, offer("ball5"))},
            // The two boards and the exit.
            {"Symbol68_26", countBoard("shape", 4, "s", "hittedNum1", "ball1")},
            {"Symbol66_148", countBoard("ball", 10, "b", "hittedNum2", "key2")},
            {"Symbol74_123", exitDoor()},
            // Close-ups on the zoom pages.
            {"Symbol55_166", closeUp("coinClick", 7)},
            {"feferrr_168", closeUp("scrol1Click", 5)},
            {"asassssss_173", closeUp("scrol2Click", 5)},
            {"fggggg_162", nailCloseUp()},
            // Locks: the wheels of Symbol6_87 and Symbol56_156 show the digit k - 1 on face k.
            {"Symbol6_87", lock({8, 2, 5}, "number714Seen", 1, "", 7, "gum")},
            {"Symbol56_156", lock({2, 10, 9, 6}, "coinClick", 2, "coinMc", 8, "shape1")},
            {"Symbol17_150", lock({2, 3, 4}, "sprayHitted", 3, "", 7, "shape2")},
            {"Symbol38_131", lock(pattern(17, 1, 10, 2), "scrol1Click", 4, "scrol1Mc", 7, "shape3")},
            {"Symbol46_115", lock({3, 2, 5}, "inkHitted", 5, "", 7, "shape4")},
            {"Symbol18_94", lock({5, 1, 7}, Gate::none(), 6, "", 7, "ball2")},
            {"Symbol59_120", lock(pattern(12, 2, 6, 1), "scrol2Click", 7, "scrol2Mc", 7, "ball3")},
            // Art helpers: the targets' hit areas.
            {"G8HitArea", DropZone{}},
        };
        std::get<CodeWheelLock>(m[m.size() - 2].params).showAnswer = true;
        return m;
    }();
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SecondStageRule("p10", "gum", "nailMc", "end", "e1").area("hitmc"),
        SingleItemRule("p11", "nailgum", "anim1").area("hitmc"),
        SingleItemRule("p15", "key1", "anim2").area("hitmc"),
        SingleItemRule("p16", "spray", "anim3").area("hitmc"),
        SingleItemRule("p22", "ink", "anim4").area("hitmc"),
        FillOrderRule("p24", "shape", 4, "anim5", "hittedNum1").area("hitmc").markers("s"),
        SingleItemRule("p31", "screw", "anim6").area("hitmc"),
        FillOrderRule("p37", "ball", 10, "anim7", "hittedNum2").area("hitmc").markers("b"),
        SingleItemRule("p38", "key2", "anim8").area("hitmc"),
    };
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    using room::InspectRule;
    using room::RestoreRule;
    auto t = std::make_shared<room::ZoomTables>();
    t->inspect = {
        InspectRule::consume({"nail", "nailMc"}, "p10"),
        InspectRule::consume({"coin", "coinMc"}, "p12"),
        InspectRule::consume({"scrol1", "scrol1Mc"}, "p19"),
        InspectRule::consume({"scrol2", "scrol2Mc"}, "p27"),
    };
    t->restore = {
        {{"p10"}, "nailgumTaken", RestoreRule::remove("nailMc"), RestoreRule::giveBack("nailMc")},
        {{"p12"}, "", {}, RestoreRule::giveBack("coinMc")},
        {{"p19"}, "", {}, RestoreRule::giveBack("scrol1Mc")},
        {{"p27"}, "", {}, RestoreRule::giveBack("scrol2Mc")},
    };
    return t;
}

}  // namespace game08
