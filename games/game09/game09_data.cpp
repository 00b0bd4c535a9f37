// Game 9's data: Var, page lists, placement of the content clips, the family rows of
// the content clips, the drop rules and the zoom-page rows.
#include "game09.h"

#include "room/Navigation.h"
#include "room/Rules.h"
#include "room/zoom.h"

namespace game09 {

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
        std::vector<std::string> o = {"mirror", "scrol", "mbox", "mstick", "key1", "knife",
                                      "mag",    "key2",  "key3", "heart1", "heart2"};
        for (const char* set : {"ball", "circle", "round"})
            for (auto& s : numberedNames(set, set == std::string("circle") ? 4 : 5)) o.push_back(s);
        return o;
    }();
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    for (const auto& o : objects()) v.declare(o + "Taken", false);
    // Every object a drop rule takes: all but the scroll and the matchbox, which only
    // open their zoom pages.
    for (const auto& o : objects())
        if (o != "scrol" && o != "mbox") v.declare(o + "Hitted", false);
    for (const char* f : {"draw1Click", "draw2Click", "draw3Click", "roofClick", "cub1Click", "punchSeen", "scrol1Click"})
        v.declare(f, false);
    for (int k = 1; k <= 4; ++k) v.declare("hittedNum" + std::to_string(k), 0.0);
    for (int k = 1; k <= 5; ++k) v.declare("lockOpen" + std::to_string(k), false);
}

const std::vector<std::vector<int>>& pageLists() {
    static const std::vector<std::vector<int>> v = {
        {},
        {24, 22, 10, 25},
        {7, 12, 33, 35, 14, 32, 28},
        {18, 20, 16, 15, 8},
        {13, 21, 30, 19, 27, 34},
        {23, 36, 9, 31},
        {17, 29},
    };
    return v;
}

// Targets, boards, the exit and the close-ups stand where the rules put them; the
// five reveals and five locks stand one to a free scene, each lock on a scene apart
// from the clip or scene that sets its clue.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> v = {
        {"p8", "Symbol16_100", "anim1", true},             // picture frame for the mirror
        {"p9", "Symbol11_34", "Symbol11_34", false},       // desk drawer: scrol
        {"p10", "Symbol20_113", "Symbol20_113", false},    // lock 2 5 8 (mirror on p8)
        {"p11", "ScrollCloseUp", "scrolMc", true},         // the scroll opening
        {"p12", "Symbol13_37", "Symbol13_37", false},      // dresser drawer: mbox
        {"p14", "Symbol26_80", "Symbol26_80", false},      // rotation lock (scroll)
        {"p15", "Symbol23_105", "Symbol23_105", false},    // birdhouse roof: circle2
        {"p17", "Symbol2_137", "anim2", true},             // ball board
        {"p18", "Symbol38_83", "Symbol38_83", false},      // nine-element lock (card on p13)
        {"p19", "Symbol21_1", "Symbol21_1", false},        // cube box: circle3
        {"p22", "Symbol32_43", "anim3", true},             // heart board
        {"p23", "Symbol39_109", "Symbol39_109", false},    // six-wheel lock (dice beside it)
        {"p24", "Symbol8_28", "anim4", true},              // circle board
        {"p25", "Symbol34_139", "Symbol34_139", false},    // kitchen drawer: knife
        {"p26", "Symbol52_149", "mboxMc", true},           // the matchbox opening
        {"p27", "Symbol44_6", "anim5", true},              // candle for the match stick
        {"p28", "Symbol68xssss_87", "anim6", true},        // small chest for key1
        {"p29", "Symbol33_119", "Symbol33_119", false},    // heart lock (hearts on p22)
        {"p31", "Symbol41_126", "anim7", true},            // taped parcel: knife, then magnet
        {"p32", "Symbol66_91", "anim8", true},             // cabinet for key2
        {"p35", "Symbol64_96", "anim9", true},             // rounds board
        {"p36", "Symbol6_131", "anim10", true},            // exit door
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

// The taped parcel: the knife plays 2-92 and rests at "end"; the magnet plays it from
// "e1" (93) to "end1" (101), where it offers key2.
UseTarget parcel() {
    TwoStages second;
    second.secondFlag = "magHitted";
    second.second = stage("e1", 100, "end1", offer("key2"));
    second.second.bracket = Bracket::frames(93, 100);
    return UseTarget{.flag = "knifeHitted", .stage = stageTo(91), .twoStages = second};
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

// The heart board: two markers shown by their flags; nothing plays it. Its counter
// (kept by the drop rule) is read by the heart lock.
SlotBoard heartBoard() {
    SlotBoard b;
    b.form = SlotBoard::Form::NoAnimation;
    b.prefix = "heart";
    b.n = 2;
    b.markerPrefix = "h";
    return b;
}

OneShotAnimation closeUp(std::string flag, int on, EndAction action = {}) {
    return OneShotAnimation{.form = OneShotAnimation::Form::StopAndPlay, .flag = std::move(flag),
                            .stage = stageTo(on, std::move(action)), .twoStages = {}};
}

CodeWheelLock lock(std::vector<int> answer, Gate gate, int k, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Guarded;
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = "lockOpen" + std::to_string(k);
    l.stage = stageTo(7, offer(std::move(reward)));
    return l;
}

// Four arrows turned a quarter clockwise per press; the scroll shows where they point.
CodeWheelLock rotationLock() {
    CodeWheelLock l = lock({180, 90, -90, 0}, "scrol1Click", 2, "ball2");
    l.form = CodeWheelLock::Form::Rotation;
    l.startAngles = {0, 180, 0, 90};
    l.clue = "scrolMc";
    return l;
}

ExitDoor exitDoor() {
    UseTarget t{.flag = "key3Hitted", .stage = stage(2, Bracket::kNever, "end"), .twoStages = {}};
    return ExitDoor{.body = t, .delayMs = 1000, .hideBack = true};
}

}  // namespace

const std::vector<Member>& members() {
    static const std::vector<Member> v = {
        // A scene title's use hint (its own picture over the plain title) goes once the
        // thing it asks for is done.
        {"G9TitleHint_p7", TakenItemPicture{"", "mirrorTaken"}},
        {"G9TitleHint_p8", TakenItemPicture{"", "mirrorHitted"}},
        {"G9TitleHint_p9", TakenItemPicture{"", "draw1Click"}},
        {"G9TitleHint_p12", TakenItemPicture{"", "draw2Click"}},
        {"G9TitleHint_p15", TakenItemPicture{"", "roofClick"}},
        {"G9TitleHint_p19", TakenItemPicture{"", "cub1Click"}},
        {"G9TitleHint_p25", TakenItemPicture{"", "draw3Click"}},
        {"G9TitleHint_p26", TakenItemPicture{"", "mstickTaken"}},
        {"G9TitleHint_p27", TakenItemPicture{"", "mstickHitted"}},
        {"G9TitleHint_p28", TakenItemPicture{"", "key1Hitted"}},
        {"G9TitleHint_p31", TakenItemPicture{"", "knifeHitted"}},
        {"G9TitleHint_p32", TakenItemPicture{"", "key2Hitted"}},
        {"G9TitleHint_p36", TakenItemPicture{"", "key3Hitted"}},
        // Press reveals.
        // The cards of the drawers, the birdhouse and the cube box show them open once opened.
        {"G9CardDesk", StateMarker{"draw1Click"}},
        {"G9CardDresser", StateMarker{"draw2Click"}},
        {"G9CardKitchenDrawer", StateMarker{"draw3Click"}},
        {"G9CardBirdhouse", StateMarker{"roofClick"}},
        {"G9CardCubeBox", StateMarker{"cub1Click"}},
        // The locks' cards show an open tag once solved; the frame, candle, chest, cabinet and
        // parcel cards show them done once done.
        {"G9CardNumberLock", StateMarker{"lockOpen1"}},
        {"G9CardArrowLock", StateMarker{"lockOpen2"}},
        {"G9CardCardLock", StateMarker{"lockOpen3"}},
        {"G9CardDiceLock", StateMarker{"lockOpen4"}},
        {"G9CardHeartLock", StateMarker{"lockOpen5"}},
        {"G9CardPictureFrame", StateMarker{"mirrorHitted"}},
        {"G9CardCandle", StateMarker{"mstickHitted"}},
        {"G9CardSmallChest", StateMarker{"key1Hitted"}},
        {"G9CardIronCabinet", StateMarker{"key2Hitted"}},
        {"G9CardParcel", StateMarker{"knifeHitted"}},
        {"G9CardMirror", TakenItemPicture{"mirror"}},
        {"G9CardHeart1", StateMarker{"heart1Hitted"}},
        {"G9CardHeart2", StateMarker{"heart2Hitted"}},
        // The boards' cards light a slot wherever their board lights one.
        {"G9CardBallBoard", SlotMarkers{"ball", 5, "b"}},
        {"G9CardCircleBoard", SlotMarkers{"circle", 4, "c"}},
        {"G9CardRoundsBoard", SlotMarkers{"round", 5, "r"}},
        {"Symbol11_34", reveal("draw1Click", 7, "scrol")},
        {"Symbol13_37", reveal("draw2Click", 9, "mbox")},
        {"Symbol34_139", reveal("draw3Click", 9, "knife")},
        {"Symbol23_105", reveal("roofClick", 6, "circle2")},
        {"Symbol21_1", reveal("cub1Click", 6, "circle3")},
        // Single-object targets and the two-stage parcel.
        {"Symbol16_100", target("mirrorHitted", 14)},
        {"Symbol44_6", target("mstickHitted", 44, offer("key1"))},
        {"Symbol68xssss_87", target("key1Hitted", 14, offer("round2"))},
        {"Symbol66_91", target("key2Hitted", 20, offer("round3"))},
        {"Symbol41_126", parcel()},
        // The boards and the exit.
        {"Symbol2_137", countBoard("ball", 5, "b", "hittedNum1", "circle1")},
        {"Symbol8_28", countBoard("circle", 4, "c", "hittedNum3", "round1")},
        {"Symbol64_96", countBoard("round", 5, "r", "hittedNum4", "key3")},
        {"Symbol32_43", heartBoard()},
        {"Symbol6_131", exitDoor()},
        // Close-ups on the zoom pages.
        {"ScrollCloseUp", closeUp("scrol1Click", 5)},
        {"Symbol52_149", closeUp("mstickTaken", 27, EndAction{.toBar = "mstick", .toBarFlag = "mstickTaken"})},
        // Locks: the wheels show the number k on face k; the card lock's face 2 is punched.
        {"Symbol20_113", lock({3, 6, 9}, "mirrorHitted", 1, "ball1")},
        {"Symbol26_80", rotationLock()},
        {"Symbol38_83", lock({1, 2, 1, 2, 1, 2, 1, 2, 1}, "punchSeen", 3, "ball3")},
        {"Symbol39_109", lock({3, 4, 5, 4, 5, 6}, Gate::none(), 4, "ball4")},
        {"Symbol33_119", lock({3, 4, 4, 3}, Gate::counterAtLeast("hittedNum2", 2), 5, "circle4")},
        // Art helpers: the targets' hit areas.
        {"G9HitArea", DropZone{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    auto t = std::make_shared<DropRuleTable>();
    t->rows = {
        SingleItemRule("p8", "mirror", "anim1").area("hitmc"),
        FillOrderRule("p17", "ball", 5, "anim2", "hittedNum1").area("hitmc").markers("b"),
        FillOrderRule("p22", "heart", 2, "anim3", "hittedNum2").area("hitmc").markers("h").byOwnNumber().noCompletion(),
        FillOrderRule("p24", "circle", 4, "anim4", "hittedNum3").area("hitmc").markers("c").byOwnNumber(),
        SingleItemRule("p27", "mstick", "anim5").area("hitmc"),
        SingleItemRule("p28", "key1", "anim6").area("hitmc"),
        SingleItemRule("p31", "knife", "anim7").area("hitmc"),
        SecondStageRule("p31", "mag", "anim7", "end", "e1").area("hitmc"),
        SingleItemRule("p32", "key2", "anim8").area("hitmc"),
        FillOrderRule("p35", "round", 5, "anim9", "hittedNum4").area("hitmc").markers("r"),
        SingleItemRule("p36", "key3", "anim10").area("hitmc"),
    };
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    using room::InspectRule;
    using room::RestoreRule;
    auto t = std::make_shared<room::ZoomTables>();
    t->inspect = {
        InspectRule::consume({"scrol", "scrolMc"}, "p11"),
        InspectRule::consume({"mbox", "mboxMc"}, "p26"),
    };
    t->restore = {
        {{"p11"}, "", {}, RestoreRule::giveBack("scrolMc")},
        {{"p26"}, "mstickTaken", RestoreRule::remove("mboxMc"), RestoreRule::giveBack("mboxMc")},
    };
    return t;
}

}  // namespace game09
