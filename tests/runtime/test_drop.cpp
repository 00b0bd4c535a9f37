// Dragging bar items onto targets: the rule chain and the five rule kinds on the
// fixture's scenes (fx_items.h), the sounds, and what becomes of the item.
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "fx_items.h"
#include "room/DragDrop.h"
#include "room/Inventory.h"
#include "room/Rules.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;

// Where a drop is aimed: the centre of a target's child (or of the target), or a point.
struct Aim {
    // An empty target means the drop is aimed at the fixed point, and a filled one means the point
    // is worked out from the scene. The (-1, -1) default is a filler that where() ignores whenever
    // a target is named.
    std::string target, child;
    mh::Point at{-1, -1};
    static Aim on(std::string t, std::string c = "") { return {std::move(t), std::move(c), {-1, -1}}; }
    static Aim point(double x, double y) { return {"", "", {x, y}}; }
};

// Looks the centre up at the moment of the call, so the scene that holds the target has to be
// shown already. drop() jumps first and calls this afterwards for that reason.
mh::Point where(Harness& h, const Aim& a) {
    return a.target.empty() ? a.at : items::centre(h, a.target, a.child);
}

struct Drop {
    std::string scene, object;
    Aim aim;
};

// Drops the bar item there; returns whether it was a hit ("drop") or a miss ("dropfail").
bool drop(Harness& h, const Drop& d) {
    // Jumps only when another scene is showing, so that a clip frame set by hand in a case's prep
    // is not put at risk by showing the same scene again.
    if (h.label() != d.scene) h.rt().jump(d.scene);
    // Earlier drops and presses leave sounds behind, and the counts below must cover this drag
    // alone.
    h.clearSounds();
    items::dragTo(h, d.object, where(h, d.aim));
    EXPECT_FALSE(h.rt().draged);
    EXPECT_EQ(h.rt().tempMc, nullptr);
    const bool dropped = h.soundCount("drop") == 1;
    // Exactly one of the two counts has to be 1. One "drop" and no "dropfail" compares true with
    // false and passes, while a drag with no sound at all compares false with false and fails, so
    // this helper needs a game that plays sounds.
    EXPECT_NE(dropped, h.soundCount("dropfail") == 1) << d.object << " on " << d.scene;
    return dropped;
}

// Gives null if nothing has that path or if the object there is not a clip. The checks use the
// result directly, so the path must name a clip of the scene now showing.
mh::Clip* clip(Harness& h, const std::string& path) { return dynamic_cast<mh::Clip*>(h.find(path)); }
// Goes through usedFlag() to turn a name into its variable. The cases also pass socket names such
// as "orange1" or "hit2_mc", because some rules mark the socket rather than the object dropped.
bool flag(Harness& h, const std::string& object) { return h.rt().var().isTrue(h.rt().usedFlag(object)); }

struct Case {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Drop> before;  // drops that hit first (collected with the tested object)
    // May be null. It runs after all objects are collected and the earlier drops are done, and it
    // may end on another scene because the test jumps to the tested one afterwards.
    std::function<void(Harness&)> prep;  // more set-up, before the tested drop
    Drop drop;
    bool hit;
    // May be null when the outcome and the item's place say enough. It is skipped if a refused
    // item is missing from the bar, since that assertion ends the test.
    std::function<void(Harness&)> check;  // what the drop changed, right after it
};

// Has to stay clear of the targets on every scene that aims here, which are p13 and p19.
const Aim kEmpty = Aim::point(700, 120);

// Each row starts from a new harness, so rows don't depend on their order. Param keeps pointers
// into this array, which therefore has to outlive the tests.
const Case kCases[] = {
    {"SingleHitsOnItsHitArea", {}, nullptr, {"p13", "key1", Aim::on("board", "hitmc")}, true,
     [](Harness& h) {
         EXPECT_TRUE(flag(h, "key1"));
         EXPECT_EQ(clip(h, "board")->currentFrame(), 2);
         EXPECT_TRUE(clip(h, "board")->isPlaying());
     }},
    {"SingleMissesEmptySpace", {}, nullptr, {"p13", "key1", kEmpty}, false,
     [](Harness& h) {
         EXPECT_FALSE(flag(h, "key1"));
         EXPECT_EQ(clip(h, "board")->currentFrame(), 1);
     }},
    {"SingleMissesTheTargetOutsideItsHitArea", {}, nullptr, {"p13", "key1", Aim::point(305, 118)}, false,
     [](Harness& h) { EXPECT_EQ(clip(h, "board")->currentFrame(), 1); }},
    {"SingleMissesOverTheBar", {}, nullptr, {"p13", "key1", Aim::point(400, 440)}, false, nullptr},
    {"SingleMissesATargetAlreadyAtItsEnd", {},
     [](Harness& h) {
         // The flag is set before the jump so that the scene is shown with its target already
         // finished. The key itself was collected and never dropped, so it is still in the bar to
         // be dragged.
         h.rt().var().set(h.rt().usedFlag("key1"), true);
         h.rt().jump("p13");
         ASSERT_EQ(clip(h, "board")->currentLabel(), "end");
     },
     {"p13", "key1", Aim::on("board", "hitmc")}, false, nullptr},
    {"SingleMissesATargetStillPlaying", {},
     [](Harness& h) {
         h.rt().jump("p13");
         // No frames are advanced after this, so the board is still in motion when the key
         // arrives, and a moving target refuses it.
         clip(h, "board")->gotoAndPlay(2);
     },
     {"p13", "key1", Aim::on("board", "hitmc")}, false, nullptr},
    {"NoRowOnAScene", {}, nullptr, {"p11", "key1", Aim::point(400, 150)}, false, nullptr},
    {"NoRowOnAnOverviewPage", {}, nullptr, {"p1", "key1", Aim::point(400, 150)}, false, nullptr},
    {"ObjectOfAnotherScenesRowIsRefusedByASet", {}, nullptr, {"p16", "key1", Aim::on("board")}, false,
     [](Harness& h) { EXPECT_FALSE(flag(h, "key1")); }},
    {"NameThatOnlyEndsLikeAPieceIsRefused", {}, nullptr, {"p16", "fround1", Aim::on("board")}, false,
     [](Harness& h) { EXPECT_FALSE(flag(h, "round1")); }},
    {"SetPieceShowsItsPiece", {}, nullptr, {"p16", "round2", Aim::on("board")}, true,
     [](Harness& h) {
         EXPECT_TRUE(flag(h, "round2"));
         // Only the dropped piece appears. The board stays on frame 1 because pieces 1 and 3 are
         // still to come.
         EXPECT_TRUE(h.find("board/round2")->visible());
         EXPECT_FALSE(h.find("board/round1")->visible());
         EXPECT_EQ(clip(h, "board")->currentFrame(), 1);
     }},
    {"SetCompletesOnItsLastPiece",
     {{"p16", "round3", Aim::on("board")}, {"p16", "round1", Aim::on("board")}}, nullptr,
     {"p16", "round2", Aim::on("board")}, true,
     [](Harness& h) { EXPECT_EQ(clip(h, "board")->currentFrame(), 2); }},
    {"SetCompletesOverSeveralVisits", {{"p16", "round1", Aim::on("board")}},
     [](Harness& h) {
         // Leaving and coming back shows the scene afresh, and round1 must reappear from its
         // stored flag.
         h.rt().jump("p11");
         h.rt().jump("p16");
         ASSERT_TRUE(h.find("board/round1")->visible());
         // Set after the scene is shown, and without round3 ever being collected or dropped.
         // Completion must then follow from the flags: round1 from its drop, round3 from here and
         // round2 from the tested drop.
         h.rt().var().set(h.rt().usedFlag("round3"), true);
     },
     {"p16", "round2", Aim::on("board")}, true,
     [](Harness& h) { EXPECT_TRUE(clip(h, "board")->isPlaying()); }},
    {"SecondStageRefusedBeforeItsReadyFrame", {}, nullptr, {"p14", "plate", Aim::on("lamp")}, false,
     [](Harness& h) {
         EXPECT_FALSE(flag(h, "plate"));
         EXPECT_EQ(clip(h, "lamp")->currentFrame(), 1);
     }},
    {"SetLeavesItsTargetResting",
     {{"p14", "bulb1", Aim::on("lamp")}}, nullptr, {"p14", "bulb2", Aim::on("lamp")}, true,
     [](Harness& h) {
         EXPECT_EQ(clip(h, "lamp")->currentFrame(), 2);
         // Unlike the board on p16, which plays once its set is full, the lamp stops on frame 2.
         // That is the frame from which the plate is accepted.
         EXPECT_FALSE(clip(h, "lamp")->isPlaying());
     }},
    {"SecondStageFromItsReadyFrame",
     {{"p14", "bulb1", Aim::on("lamp")}, {"p14", "bulb2", Aim::on("lamp")}}, nullptr,
     {"p14", "plate", Aim::on("lamp")}, true,
     [](Harness& h) {
         EXPECT_TRUE(flag(h, "plate"));
         // The second stage carries on from the resting frame 2 to frame 3 and plays, rather than
         // starting the clip over.
         EXPECT_EQ(clip(h, "lamp")->currentFrame(), 3);
         EXPECT_TRUE(clip(h, "lamp")->isPlaying());
     }},
    {"ObjectOfTheSecondRowGoesToTheSet", {}, nullptr, {"p14", "key1", Aim::on("lamp")}, false, nullptr},
    {"SecondStageRefusedBeforeTheFirst", {}, nullptr, {"p15", "mag", Aim::on("anim7", "hitmc")}, false,
     nullptr},
    {"FirstStageRefusedOnceItsTargetLeftFrame1", {},
     [](Harness& h) {
         h.rt().jump("p15");
         // The first stage wants its target on frame 1, so a target standing still on frame 3 is
         // enough for a refusal.
         clip(h, "anim7")->gotoAndStop(3);
     },
     {"p15", "knife", Aim::on("anim7", "hitmc")}, false, nullptr},
    {"SecondStageAtItsLabel", {{"p15", "knife", Aim::on("anim7", "hitmc")}},
     [](Harness& h) {
         // The knife's hit leaves the clip playing. It needs time to reach "end", the label at
         // which the second stage takes the magazine-slot object "mag".
         h.advance(300);
         ASSERT_EQ(clip(h, "anim7")->currentLabel(), "end");
     },
     {"p15", "mag", Aim::on("anim7", "hitmc")}, true,
     [](Harness& h) {
         EXPECT_TRUE(flag(h, "mag"));
         EXPECT_EQ(clip(h, "anim7")->currentLabel(), "e1");
         EXPECT_TRUE(clip(h, "anim7")->isPlaying());
     }},
    {"FillByCountMarksSlotsNotPieces", {}, nullptr, {"p17", "ring3", Aim::on("anim2", "hitmc")}, true,
     [](Harness& h) {
         // The number in the object's name plays no part here. The first ring to land, ring3,
         // fills slot 1, so ring1's flag is set, r1 is shown and the counter goes from 0 to 1.
         EXPECT_TRUE(flag(h, "ring1"));
         EXPECT_FALSE(flag(h, "ring3"));
         EXPECT_EQ(h.rt().var().num("hittedNum1"), 1);
         EXPECT_TRUE(h.find("anim2/r1")->visible());
         EXPECT_FALSE(h.find("anim2/r3")->visible());
         EXPECT_EQ(clip(h, "anim2")->currentFrame(), 1);
     }},
    {"FillByCountPlaysOnItsLastPiece",
     {{"p17", "ring2", Aim::on("anim2", "hitmc")}, {"p17", "ring3", Aim::on("anim2", "hitmc")}}, nullptr,
     {"p17", "ring1", Aim::on("anim2", "hitmc")}, true,
     [](Harness& h) {
         // The rings land in the order 2, 3, 1 and still fill slots 1, 2, 3. The third hit brings
         // the counter to 3, which starts the target.
         EXPECT_EQ(h.rt().var().num("hittedNum1"), 3);
         EXPECT_TRUE(h.find("anim2/r3")->visible());
         EXPECT_EQ(clip(h, "anim2")->currentFrame(), 2);
     }},
    {"FillByOwnNumberWithoutCompletion", {{"p18", "heart1", Aim::on("anim3", "hitmc")}}, nullptr,
     {"p18", "heart2", Aim::on("anim3", "hitmc")}, true,
     [](Harness& h) {
         EXPECT_TRUE(flag(h, "heart2"));
         EXPECT_TRUE(h.find("anim3/h2")->visible());
         // The counter runs here too, but reaching 2 does not move the target off frame 1.
         EXPECT_EQ(h.rt().var().num("hittedNum2"), 2);
         EXPECT_EQ(clip(h, "anim3")->currentFrame(), 1);
     }},
    {"FixedSocketFillsItsOwnWhereverItLands", {}, nullptr, {"p19", "clue2", Aim::on("owl_mc", "hit1_mc")}, true,
     [](Harness& h) {
         // The clue was aimed at hit1_mc, yet its own number picks the socket: clue2 fills hit2_mc
         // and leaves hit1_mc empty. The flag is kept under the socket's name.
         EXPECT_EQ(clip(h, "owl_mc/hit2_mc")->currentFrame(), 2);
         EXPECT_EQ(clip(h, "owl_mc/hit1_mc")->currentFrame(), 1);
         EXPECT_TRUE(flag(h, "hit2_mc"));
         EXPECT_EQ(clip(h, "owl_mc")->currentFrame(), 1);
     }},
    {"FixedSocketsCompleteByJumping", {{"p19", "clue2", Aim::on("owl_mc")}}, nullptr,
     {"p19", "clue1", Aim::on("owl_mc")}, true,
     [](Harness& h) {
         // With both sockets filled the target goes to frame 2 and stands there, where other rules
         // would let it play.
         EXPECT_EQ(clip(h, "owl_mc")->currentFrame(), 2);
         EXPECT_FALSE(clip(h, "owl_mc")->isPlaying());
     }},
    {"FixedSocketMissesOffTheTarget", {}, nullptr, {"p19", "clue1", kEmpty}, false, nullptr},
    {"FirstFreeTakesTheFirstOfTwoOverlapped", {}, nullptr,
     {"p20", "stone1", Aim::point(340, 170)}, true,
     [](Harness& h) {
         // The point (340, 170) touches both orange sockets. The earlier one wins, and the flag
         // set is the socket's, not that of stone1.
         EXPECT_EQ(clip(h, "stonepuzzle/orange1")->currentFrame(), 2);
         EXPECT_EQ(clip(h, "stonepuzzle/orange2")->currentFrame(), 1);
         EXPECT_TRUE(flag(h, "orange1"));
     }},
    {"FirstFreeRefusesAFilledSocket", {{"p20", "stone1", Aim::on("stonepuzzle", "orange1")}}, nullptr,
     {"p20", "stone2", Aim::point(280, 170)}, false,
     [](Harness& h) { EXPECT_EQ(clip(h, "stonepuzzle/orange2")->currentFrame(), 1); }},
    {"FirstFreeRefusesTheOtherGroupsSocket", {}, nullptr,
     {"p20", "pinkstone1", Aim::on("stonepuzzle", "orange2")}, false, nullptr},
    {"FirstFreeCompletes",
     {{"p20", "stone2", Aim::on("stonepuzzle", "orange2")}, {"p20", "pinkstone1", Aim::on("stonepuzzle", "pink1")}},
     nullptr, {"p20", "stone1", Aim::on("stonepuzzle", "orange1")}, true,
     [](Harness& h) {
         // The last socket is filled as well as the whole puzzle started. Stones of both groups
         // had to be in place first.
         EXPECT_EQ(clip(h, "stonepuzzle/orange1")->currentFrame(), 2);
         EXPECT_EQ(clip(h, "stonepuzzle")->currentFrame(), 2);
         EXPECT_TRUE(clip(h, "stonepuzzle")->isPlaying());
     }},
};

struct Param {
    const Case* c;
    int game;
};

// GoogleTest finds this by argument lookup and uses it in failure messages. Without it a Param
// would be printed as raw bytes.
void PrintTo(const Param& p, std::ostream* os) { *os << p.c->name << " in game " << p.game; }

class DropEachCase : public ::testing::TestWithParam<Param> {};

// Collects every object the case needs, makes the earlier drops, runs the prep and then judges the
// tested drop by three things: its sound, the item's place in the bar and the state the case
// checks.
TEST_P(DropEachCase, HitOrMissAndTheItemAfterIt) {
    const Case& c = *GetParam().c;
    Harness h(fixture::gameProfile(GetParam().game));
    items::startPlay(h);
    std::vector<std::string> objects;
    for (const Drop& d : c.before) objects.push_back(d.object);
    objects.push_back(c.drop.object);
    // All objects are collected in one go before the first drop, so no later step has to leave the
    // tested scene to fetch one.
    items::collect(h, objects);
    for (const Drop& d : c.before) ASSERT_TRUE(drop(h, d)) << "before: " << d.object;
    if (c.prep) c.prep(h);
    if (h.label() != c.drop.scene) h.rt().jump(c.drop.scene);
    // Counted after the earlier hits, whose items have already left. For a set of three with two
    // pieces placed, those two are no longer in the figure, and the tested hit must lower it by
    // exactly one more.
    const int itemsBefore = int(h.rt().invArr.size());

    EXPECT_EQ(drop(h, c.drop), c.hit);
    mh::DisplayObject* item = items::barItem(h, c.drop.object);
    if (c.hit) {
        EXPECT_EQ(item, nullptr) << "a used item leaves the bar";
        EXPECT_EQ(int(h.rt().invArr.size()), itemsBefore - 1);
    } else {
        ASSERT_NE(item, nullptr) << "a refused item goes back to its slot";
        // The item has to return to the exact slot position, not merely to the strip.
        EXPECT_EQ(item->x(), room::bar::slotPoint(item).x);
        EXPECT_EQ(item->y(), room::bar::slotPoint(item).y);
        EXPECT_EQ(int(h.rt().invArr.size()), itemsBefore);
    }
    if (c.check) c.check(h);
}

std::vector<Param> allParams() {
    std::vector<Param> v;
    // Every case runs in games 1, 3 and 10. Game 6 cannot join them, because it plays no sounds
    // and drop() tells a hit from a miss by sound.
    for (const Case& c : kCases)
        for (int g : {1, 3, 10}) v.push_back({&c, g});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Rules, DropEachCase, ::testing::ValuesIn(allParams()),
                         [](const auto& info) {
                             // Gives names such as SingleHitsOnItsHitArea_G1. The game number
                             // keeps the three runs of one case apart, as GoogleTest requires
                             // unique names.
                             return std::string(info.param.c->name) + "_G" + std::to_string(info.param.game);
                         });

// ---- pieces and claims ----

TEST(PieceNumber, OnlyThePrefixAndAWholeNumberFrom1ToN) {
    struct {
        const char* name;
        const char* prefix;
        int n;
        int expect;  // 0: not a piece
    } rows[] = {
        {"round2", "round", 3, 2}, {"round3", "round", 3, 3},  {"round10", "round", 10, 10},
        {"round4", "round", 3, 0}, {"round0", "round", 3, 0},  {"round02", "round", 3, 0},
        {"round", "round", 3, 0},  {"fround1", "round", 3, 0}, {"round1x", "round", 3, 0},
        {"Round1", "round", 3, 0}, {"round-1", "round", 3, 0},
    };
    for (auto& r : rows) {
        // An empty result is read as 0, which is outside the range 1 to n and so can stand for a
        // refusal. The upper bound is included: "round3" with n = 3 gives 3, while "round4" gives
        // nothing.
        auto got = room::pieceNumber(r.name, r.prefix, r.n);
        EXPECT_EQ(got.value_or(0), r.expect) << r.name;
    }
}

TEST(RuleChain, FirstRowThatClaimsDecidesAlone) {
    // Both rows take key1 on p13: the first claims it, so the second never hits.
    Harness h(fixture::gameProfile(1));
    auto table = std::make_shared<room::DropRuleTable>();
    // The first row's pieces are called "nothing", so key1 is not one of them. A set claims every
    // object dropped on its scene, though, and that is what blocks the row behind it.
    table->rows = {room::SetPieceRule("p13", "nothing", 2, "board"),
                   room::SingleItemRule("p13", "key1", "board").area("hitmc")};
    EXPECT_TRUE(room::claims(table->rows[0], "p13", "key1"));
    // A single-item row claims only when both scene and object match, so each of these two lines
    // changes one of them.
    EXPECT_FALSE(room::claims(table->rows[1], "p14", "key1"));
    EXPECT_FALSE(room::claims(table->rows[1], "p13", "key2"));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().jump("p13");
    mh::DisplayObject* key = items::barItem(h, "key1");
    ASSERT_NE(key, nullptr);
    auto* bar = h.find("invMc");
    // Puts the key over the target by hand, with no press or release, so that judgeDrop() can be
    // called twice on the same item in the same place.
    bar->addChild(key->self());
    const mh::Point c = items::centre(h, "board", "hitmc");
    key->setPos(c.x, c.y);
    EXPECT_FALSE(room::judgeDrop(h.rt(), *table, *key));
    // Nothing but the table changes between the two calls, so the hit that follows shows that the
    // first row alone caused the refusal.
    table->rows.erase(table->rows.begin());
    EXPECT_TRUE(room::judgeDrop(h.rt(), *table, *key));
    EXPECT_TRUE(flag(h, "key1"));
}

// ---- press, release and leave ----

class DragGame : public ::testing::TestWithParam<int> {};

TEST_P(DragGame, PressWhileHoldingStartsNothing) {
    Harness h(fixture::gameProfile(GetParam()));
    items::startPlay(h);
    items::collect(h, {"key1", "plate"});
    h.rt().jump("p13");
    h.clearSounds();
    h.press("invMc/mc/key1");
    ASSERT_TRUE(h.rt().draged);
    auto held = h.rt().tempMc;
    EXPECT_EQ(held->name(), "key1");
    EXPECT_EQ(h.stage().dragged(), held.get());
    // Remembered rather than expected to be 1, because these tests also run in game 6, where the
    // count stays 0.
    const int catches = h.soundCount("catch");
    // A second press (another finger) on the other item.
    mh::DisplayObject* plate = items::barItem(h, "plate");
    mh::Event ev;
    ev.type = mh::Ev::Press;
    ev.current = plate;
    // Calls the handler directly with a hand-made event, since the pointer is already busy holding
    // the key.
    h.rt().press_fun(ev);
    EXPECT_EQ(h.rt().tempMc, held);
    EXPECT_EQ(h.soundCount("catch"), catches);
    EXPECT_EQ(plate->parent(), h.find("invMc/mc"));
    h.releaseAt({700, 120});
}

TEST_P(DragGame, PointerLeavingTheStageParksTheItemSilently) {
    Harness h(fixture::gameProfile(GetParam()));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().jump("p13");
    h.press("invMc/mc/key1");
    // The item hangs over a spot where a release would have been a hit. Leaving the stage must
    // park it all the same, without judging the drop.
    h.stage().pointerMove(items::centre(h, "board", "hitmc"));
    h.clearSounds();
    h.stage().pointerLeave();
    mh::DisplayObject* key = items::barItem(h, "key1");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->x(), room::bar::vx(key));
    EXPECT_FALSE(h.rt().draged);
    EXPECT_EQ(h.rt().curMc, nullptr);
    // The release arrives after the item was parked. With nothing held it must neither play a
    // sound nor use the key on the target below it.
    h.releaseAt(items::centre(h, "board", "hitmc"));
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_FALSE(flag(h, "key1"));
}

TEST_P(DragGame, GameOverWhileHoldingThenPlayAgainDrags) {
    Harness h(fixture::gameProfile(GetParam()));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.press("invMc/mc/key1");
    ASSERT_TRUE(h.rt().draged);
    // A copy of the shared pointer keeps the item alive after the bar is gone, so its parent can
    // still be asked for.
    auto held = h.rt().tempMc;
    h.rt().gover_fun();
    EXPECT_EQ(held->parent(), nullptr) << "the held item goes with the bar";
    // The finger comes up only after the game is over, and this late release must not disturb the
    // way to the "gover" scene.
    h.releaseAt({400, 200});
    h.advance(1000);
    ASSERT_EQ(h.label(), "gover");
    // The variables are cleared before "init" is shown, so that the new round starts without the
    // old one's state.
    h.rt().var().resetVar();
    h.rt().jump("init");
    h.advance(10);
    ASSERT_TRUE(h.advanceUntil("p1", 1000));
    h.advance(10);
    EXPECT_FALSE(h.rt().draged);
    EXPECT_EQ(h.rt().tempMc, nullptr);
    items::collect(h, {"key1"});
    h.press("invMc/mc/key1");
    EXPECT_TRUE(h.rt().draged);
    h.releaseAt({700, 120});
}

TEST_P(DragGame, TheHeldItemIsDrawnAboveAllTheGameDrawsUntilItIsParked) {
    Harness h(fixture::gameProfile(GetParam()));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().jump("p13");
    h.press("invMc/mc/key1");
    auto held = h.rt().tempMc;
    ASSERT_NE(held, nullptr);
    room::RoomRuntime& rt = h.rt();
    // True only if the item is a direct child of the main clip and has the highest index, as later
    // children are drawn over earlier ones.
    auto top = [&rt, &held] { return held->parent() == &rt && rt.childIndex(held.get()) == rt.numChildren() - 1; };
    EXPECT_TRUE(top()) << "lifted to the main clip's top layer";
    // Whatever the game adds while the item is held goes below it from the next frame.
    rt.addChild(std::make_shared<mh::Shape>());
    // The new shape lands on top when added. Time has to pass for a frame to run and lift the held
    // item above it again.
    h.advance(40);
    EXPECT_TRUE(top());
    rt.jump("p14");
    h.advance(40);
    EXPECT_TRUE(top()) << "a page change draws its children below it";
    h.releaseAt({700, 120});
    EXPECT_EQ(held->parent(), h.find("invMc/mc")) << "parked back in the strip";
}

TEST_P(DragGame, ReleaseWithNothingHeldPlaysNothing) {
    Harness h(fixture::gameProfile(GetParam()));
    items::startPlay(h);
    h.rt().jump("p13");
    h.clearSounds();
    h.stage().pointerUp({400, 200});
    // The stage's release is followed by a direct call of the handler, so both ways in are tried
    // with empty hands.
    h.rt().reles_fun();
    EXPECT_EQ(h.soundCount("drop") + h.soundCount("dropfail"), 0);
}

// Game 6 is the silent one, so tests in this group compare sound counts or expect silence and
// never require a sound.
INSTANTIATE_TEST_SUITE_P(Games, DragGame, ::testing::Values(1, 6, 8),
                         [](const auto& info) { return "G" + std::to_string(info.param); });

TEST(DragSounds, HybridGameIsSilent) {
    Harness h(fixture::gameProfile(6));
    items::startPlay(h);
    items::collect(h, {"key1", "plate"});
    h.rt().jump("p13");
    h.clearSounds();
    // With no sounds to go by, the hit is read from the flag and the emptied slot, and the miss
    // below from the item still being in the bar.
    items::dragTo(h, "key1", items::centre(h, "board", "hitmc"));
    EXPECT_TRUE(flag(h, "key1"));
    EXPECT_EQ(items::barItem(h, "key1"), nullptr);
    items::dragTo(h, "plate", {700, 120});
    EXPECT_NE(items::barItem(h, "plate"), nullptr);
    EXPECT_TRUE(h.sounds().empty());
}

TEST(DragSounds, CatchOnThePressDropOrFailOnTheRelease) {
    Harness h(fixture::gameProfile(2));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().jump("p13");
    h.clearSounds();
    h.press("invMc/mc/key1");
    // Stops the test if nothing was played, since the next line reads the first entry.
    ASSERT_FALSE(h.sounds().empty());
    EXPECT_EQ(h.sounds()[0].second, "catch");
    h.stage().pointerMove({700, 120});
    h.releaseAt({700, 120});
    EXPECT_EQ(h.sounds().back().second, "dropfail");
}

// ---- the pointer state around a drag ----

TEST(PointerState, DragFromTheBarPassesThroughState4) {
    Harness h(fixture::gameProfile(8));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().jump("p13");
    // The pointer-state clip, four frames resting on 1.
    auto tl = std::make_shared<mh::Timeline>();
    tl->totalFrames = 4;
    auto hand = std::make_shared<mh::Clip>(tl);
    // The name has to be set before the clip is used as the pointer, and the clip must be on the
    // main clip, for state() to read it.
    hand->setName("hand");
    h.rt().addChild(hand);
    hand->gotoAndStop(1);
    using namespace room::pointer;
    EXPECT_EQ(state(h.rt()), kFree);
    const mh::Point key = h.centreOf("invMc/mc/key1");
    h.stage().pointerMove(key);
    // Hovering is taken up on a frame, not on the move itself, so one frame has to pass before the
    // state is read. A press, by contrast, shows in the state at once.
    h.stage().advanceFrames(1);
    EXPECT_EQ(state(h.rt()), kOverBar);
    h.press("invMc/mc/key1");
    EXPECT_EQ(state(h.rt()), kDragging);
    h.stage().pointerMove({700, 120});
    h.stage().advanceFrames(1);
    EXPECT_EQ(state(h.rt()), kDragging) << "stays while the item is held";
    h.releaseAt({700, 120});
    // The pointer is already far from the bar, but the release itself only steps back to the
    // over-bar state. The next frame looks at the pointer's place and sets it free.
    EXPECT_EQ(state(h.rt()), kOverBar);
    h.stage().advanceFrames(1);
    EXPECT_EQ(state(h.rt()), kFree);
}

}  // namespace
