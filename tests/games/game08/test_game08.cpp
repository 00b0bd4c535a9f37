// Game 8, Ten Balls Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: drops on the right and wrong scenes, the
// boards filling in order, lock gates, the tile panels, the nail's two stages and
// the close rows, and the exit.
#include <algorithm>

#include "game08.h"
#include "room_game_test.h"

namespace {

class Game8 : public RoomGameTest {
protected:
    void SetUp() override { start(game08::build, "Game8"); }

    // Drags a bar item onto the centre of a scene object and lets go there.
    void drag(const std::string& item, const std::string& onto) { dragTo(item, centre(onto)); }
    // Hides the base class's press, which only puts the pointer down; a test that wants that one
    // must write RoomGameTest::press.
    void press(const std::string& path, int times) { tap(path, times); }
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }
    int face(const std::string& path) const { return frame(path); }

    // The play button fades to the first page.
    void play() {
        advance(10);
        tap("playbtn");
        advance(1500);
        ASSERT_EQ(label(), "p1");
    }
    static int pageOf(int scene) {
        const auto& lists = game08::pageLists();
        for (size_t k = 1; k < lists.size(); ++k)
            if (std::find(lists[k].begin(), lists[k].end(), scene) != lists[k].end()) return int(k);
        return 0;
    }
    // Walks to scene n as a player does: back to a page, the arrows, the thumbnail.
    void goScene(int n) {
        const int page = pageOf(n);
        ASSERT_NE(page, 0) << "no page shows p" << n;
        if (rt_->currentFrame() > 9) tap("back_btn");
        turnToPage(page, [this] { return rt_->currentFrame() - 3; });
        tap("pMc" + std::to_string(n));
        ASSERT_EQ(label(), "p" + std::to_string(n));
        advance(100);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        giveAs("O_" + object, object, object + "Taken");
    }
};

// ---- tables against the art ----

TEST_F(Game8, VarHoldsItsSeventyMembersAndResetRestoresThem) {
    EXPECT_EQ(var().names().size(), 70u);
    // isFalse() also fails for a member that does not exist, so this proves that each flag is
    // there as well as unset.
    for (const auto& o : game08::objects()) EXPECT_TRUE(var().isFalse(o + "Taken")) << o;
    for (const char* f : {"gumHitted", "ball10Hitted", "nailHitted", "capClick", "number714Seen", "lockOpen7"})
        EXPECT_TRUE(var().isFalse(f)) << f;
    // Objects that only open pages have no UsedFlag: a test for either value fails.
    EXPECT_FALSE(var().isTrue("nailHitted") || var().isTrue("coinHitted") || var().isFalse("coinHitted"));
    // One flag and two numbers are moved off their start values, since otherwise the checks after
    // resetVar() would pass even if it did nothing.
    var().set("ball3Taken", true);
    var().set("hittedNum2", 7.0);
    var().set("cframe", 30.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("ball3Taken"));
    EXPECT_EQ(var().num("hittedNum2"), 0);
    EXPECT_EQ(var().num("cframe"), 0);
}

TEST_F(Game8, MainClipCarriesItsLabelsAndEveryClipStandsOnItsScene) {
    mh::Clip& m = *rt_;
    EXPECT_EQ(m.totalFrames(), 42);
    EXPECT_EQ(m.frameOfLabel("start"), 1);
    EXPECT_EQ(m.frameOfLabel("init"), 3);
    EXPECT_EQ(m.frameOfLabel("gover"), 42);
    // The 38 scenes fill frames 4 to 41, which leaves 42 for gover.
    for (int n = 1; n <= 38; ++n) EXPECT_EQ(m.frameOfLabel("p" + std::to_string(n)), n + 3) << n;
    play();
    for (const auto& p : game08::placements()) {
        rt_->jump(p.scene);
        mh::DisplayObject* c = find(p.instance);
        ASSERT_NE(c, nullptr) << p.instance << " on " << p.scene;
        EXPECT_EQ(c->className(), p.cls) << p.instance;
    }
}

TEST_F(Game8, EveryThumbnailLeadsToItsSceneAndBackToItsPage) {
    play();
    const auto& lists = game08::pageLists();
    for (size_t k = 1; k < lists.size(); ++k)
        for (int s : lists[k]) {
            goScene(s);
            tap("back_btn");
            EXPECT_EQ(label(), "p" + std::to_string(k)) << s;
        }
}

// ---- drops ----

struct DropCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold no spaces.
    const char* name;
    // Name as give() takes it; with "Hitted" added it is also the flag the test reads.
    const char* object;
    int scene;
    const char* target;
    bool hit;
};

class Game8Drops : public Game8, public ::testing::WithParamInterface<DropCase> {};

// A hit plays "drop" once, sets the object's own flag and takes it out of the bar; a miss plays
// "dropfail" once and leaves flag and bar alone. A shape on its own board does not fit this
// pattern, because that board sets flags by count: shape3 dropped first sets shape1Hitted.
TEST_P(Game8Drops, OnlyTheRightObjectOnItsOwnTargetHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    drag(c.object, c.target);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "Hitted"), c.hit);
    EXPECT_EQ(inBar(c.object), !c.hit);
}

// The targets anim2 and anim3 each appear with a right and a wrong object, so a miss there cannot
// come from a target that takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, Game8Drops,
    ::testing::Values(DropCase{"KeyOnTheLockedBox", "key1", 15, "anim2", true},
                      DropCase{"KeyOnTheBareWall", "key1", 16, "anim3", false},
                      DropCase{"SprayOnTheBareWall", "spray", 16, "anim3", true},
                      DropCase{"InkOnTheLockedBox", "ink", 15, "anim2", false},
                      DropCase{"InkOnTheSheet", "ink", 22, "anim4", true},
                      DropCase{"ScrewOnTheClock", "screw", 31, "anim6", true},
                      DropCase{"ScrewOnTheShapeBoard", "screw", 24, "anim5", false},
                      DropCase{"BallOnTheShapeBoard", "ball4", 24, "anim5", false},
                      DropCase{"ShapeOnTheBallBoard", "shape2", 37, "anim7", false},
                      DropCase{"KeyOnTheExitDoor", "key1", 38, "anim8", false},
                      DropCase{"BigKeyOnTheLockedBox", "key2", 15, "anim2", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game8, ShapesFillTheBoardInOrderWhicheverIsDropped) {
    play();
    for (const char* s : {"shape3", "shape1", "shape4", "shape2"}) give(s);
    goScene(24);
    // The first drop takes place 1 on the board, so shape3 sets shape1Hitted and shows s1.
    drag("shape3", "anim5");
    EXPECT_TRUE(var().isTrue("shape1Hitted"));
    EXPECT_TRUE(var().isFalse("shape3Hitted"));
    EXPECT_TRUE(find("anim5/s1")->visible());
    EXPECT_FALSE(find("anim5/s2")->visible());
    for (const char* s : {"shape1", "shape4"}) drag(s, "anim5");
    // Three of the four shapes are in; the board must not start playing before the fourth.
    EXPECT_EQ(clip("anim5")->currentFrame(), 1);
    drag("shape2", "anim5");
    EXPECT_EQ(var().num("hittedNum1"), 4);
    advance(1000);
    EXPECT_EQ(clip("anim5")->currentLabel(), "end");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(find("anim5/s" + std::to_string(i))->visible());
    EXPECT_NE(find("anim5/ball1"), nullptr);
}

TEST_F(Game8, TheBallBoardRebuildsItsMarkersFromTheCounter) {
    play();
    // b * 10 % 11 gives 10, 9, 8, 7, 6, 5 for b from 1 to 6. If the markers followed the balls'
    // own numbers, b5 to b10 would show after the return; filling by count shows b1 to b6.
    for (int b = 1; b <= 6; ++b) give("ball" + std::to_string(b * 10 % 11));
    goScene(37);
    for (int b = 1; b <= 6; ++b) drag("ball" + std::to_string(b * 10 % 11), "anim7");
    tap("back_btn");
    goScene(37);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(find("anim7/b" + std::to_string(i))->visible(), i <= 6) << i;
    EXPECT_EQ(clip("anim7")->currentFrame(), 1);
}

// ---- locks ----

struct GateCase {
    const char* name;
    const char* lock;
    int scene;
    // Flag that must be true before the lock compares its faces.
    const char* gate;          // "" = none
    std::vector<int> presses;  // per element, from face 1
    const char* solved;
};

class Game8Gate : public Game8, public ::testing::WithParamInterface<GateCase> {};

// Faces already right before the gate holds open nothing; after it, only a press that
// leaves every element on its face opens, and a new visit starts on face 1.
TEST_P(Game8Gate, ALockOpensOnlyOnAPressMadeWithItsGateSet) {
    const GateCase& c = GetParam();
    play();
    goScene(c.scene);
    const std::string L = c.lock;
    // With no gate this pass already solves the lock. With a gate it puts every element on its
    // right face while the gate is still unset, and that must not count.
    for (size_t i = 0; i < c.presses.size(); ++i) press(L + "/b" + std::to_string(i + 1), c.presses[i]);
    if (*c.gate) {
        EXPECT_TRUE(var().isFalse(c.solved));
        // Set by hand, so the rows test the gate itself and not the scene or item that normally
        // sets it.
        var().set(c.gate, true);
        tap("back_btn");
        goScene(c.scene);
        // Every row presses b1 at least once, so a lock that kept its faces from the first pass
        // would be caught here, and the counts below would be wrong.
        EXPECT_EQ(face(L + "/b1"), 1);
        for (size_t i = 0; i < c.presses.size(); ++i) press(L + "/b" + std::to_string(i + 1), c.presses[i]);
    }
    EXPECT_TRUE(var().isTrue(c.solved));
    advance(1000);
    EXPECT_EQ(clip(L)->currentLabel(), "end");
    // Solved: a press changes nothing.
    const int before = face(L + "/b1");
    tap(L + "/b1");
    EXPECT_EQ(face(L + "/b1"), before);
}

// The counts are presses, not faces: {4, 0, 6} leaves the three elements on faces 5, 1 and 7, the
// second one untouched.
INSTANTIATE_TEST_SUITE_P(
    Locks, Game8Gate,
    ::testing::Values(GateCase{"WallCode714", "Symbol6_87", 29, "number714Seen", {7, 1, 4}, "lockOpen1"},
                      GateCase{"CoinYear", "Symbol56_156", 25, "coinClick", {1, 9, 8, 5}, "lockOpen2"},
                      GateCase{"LettersBCD", "Symbol17_150", 33, "sprayHitted", {1, 2, 3}, "lockOpen3"},
                      GateCase{"Colours", "Symbol46_115", 35, "inkHitted", {2, 1, 4}, "lockOpen5"},
                      GateCase{"NoClue517", "Symbol18_94", 23, "", {4, 0, 6}, "lockOpen6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game8, TheWallCodeIsNotedOnEveryVisit) {
    play();
    goScene(8);
    EXPECT_TRUE(var().isTrue("number714Seen"));
    // Cleared by hand so that only the second visit can set it again.
    var().set("number714Seen", false);
    tap("back_btn");
    goScene(8);
    EXPECT_TRUE(var().isTrue("number714Seen"));
}

TEST_F(Game8, TheCoinLockTakesTheCoinCloseUpAndItsRightNeighboursMoveLeft) {
    play();
    // The screw goes in before the coin and so lies to its right in the bar, which makes it the
    // neighbour that must move when the coin leaves.
    give("screw");
    give("coin");
    tap("invMc/mc/coin");
    EXPECT_EQ(label(), "p12");
    advance(1000);
    // This flag is the coin lock's gate, here set by the real close-up instead of by the test.
    EXPECT_TRUE(var().isTrue("coinClick"));
    // Closing returns the coin to the bar under another name, coinMc, and that is the item the
    // lock removes.
    tap("closebtn");
    advance(600);
    EXPECT_EQ(label(), "p1");
    give("ink");
    ASSERT_TRUE(inBar("coinMc"));
    const double screwX = find("invMc/mc/screw")->x();
    goScene(25);
    press("Symbol56_156/b1", 1);
    press("Symbol56_156/b2", 9);
    press("Symbol56_156/b3", 8);
    press("Symbol56_156/b4", 5);
    advance(600);
    EXPECT_TRUE(var().isTrue("lockOpen2"));
    EXPECT_FALSE(inBar("coinMc"));
    EXPECT_LT(find("invMc/mc/screw")->x(), screwX);
}

TEST_F(Game8, TheSolvedEighteenTilePanelShowsItsPattern) {
    play();
    // Stands in for the clue, so the twelve taps below are compared.
    var().set("scrol2Click", true);
    goScene(28);
    for (int i = 1; i <= 12; ++i) tap("Symbol59_120/b" + std::to_string(i));
    EXPECT_TRUE(var().isTrue("lockOpen7"));
    advance(1000);
    tap("back_btn");
    goScene(28);
    // One tap puts a tile on face 2, so the pattern is tiles 1 to 12 on face 2 and 13 to 18 on
    // face 1. An unsolved lock would start a new visit with every tile on face 1.
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(face("Symbol59_120/b" + std::to_string(i)), i <= 12 ? 2 : 1) << i;
}

// ---- the nail's two stages and the zoom pages ----

TEST_F(Game8, TheNailComesBackUntilItsGumIsHandedOut) {
    play();
    give("gum");
    give("nail");
    // Opening the close-up takes the nail out of the bar; the first close brings it back as
    // nailMc.
    tap("invMc/mc/nail");
    EXPECT_EQ(label(), "p10");
    EXPECT_FALSE(inBar("nail"));
    // The gum released before the close-up has turned the nail over misses.
    drag("gum", "nailMc");
    EXPECT_EQ(count("dropfail"), 1);
    EXPECT_TRUE(var().isFalse("gumHitted"));
    advance(1000);
    EXPECT_TRUE(var().isTrue("nailHitted"));
    tap("closebtn");
    advance(600);
    EXPECT_EQ(label(), "p1");
    ASSERT_TRUE(inBar("nailMc"));
    tap("invMc/mc/nailMc");
    EXPECT_EQ(label(), "p10");
    // No time has passed since the tap: the second opening starts at "end", so the gum can be
    // dropped at once.
    EXPECT_EQ(clip("nailMc")->currentLabel(), "end");
    drag("gum", "nailMc");
    EXPECT_TRUE(var().isTrue("gumHitted"));
    advance(1500);
    EXPECT_TRUE(var().isTrue("nailgumTaken"));
    EXPECT_TRUE(inBar("nailgum"));
    tap("closebtn");
    advance(600);
    // Once nailgum is handed out the nail is used up, and closing returns it under neither name.
    EXPECT_FALSE(inBar("nailMc"));
    EXPECT_FALSE(inBar("nail"));
    // A nail pressed on another zoom page is only dragged.
    give("coin");
    tap("invMc/mc/coin");
    EXPECT_EQ(label(), "p12");
    give("nail");
    tap("invMc/mc/nail");
    EXPECT_EQ(label(), "p12");
    EXPECT_TRUE(inBar("nail"));
}

TEST_F(Game8, TheCoinSlotOffersItsCoinUntilItIsTaken) {
    play();
    give("nailgum");
    goScene(11);
    drag("nailgum", "anim1");
    advance(1000);
    EXPECT_EQ(clip("anim1")->currentLabel(), "end");
    tap("back_btn");
    goScene(11);
    ASSERT_NE(find("anim1/coin"), nullptr);
    EXPECT_TRUE(find("anim1/coin")->visible());
    tap("anim1/coin");
    advance(600);
    EXPECT_TRUE(var().isTrue("coinTaken"));
    tap("back_btn");
    goScene(11);
    // The slot stays open after the coin is taken; the coin is hidden, not removed, so find()
    // still returns it.
    EXPECT_EQ(clip("anim1")->currentLabel(), "end");
    EXPECT_FALSE(find("anim1/coin")->visible());
}

// ---- the end ----

TEST_F(Game8, TheBigKeyOpensTheExitAndTheGameEndsASecondAfterItsLastFrame) {
    play();
    give("key2");
    goScene(38);
    drag("key2", "anim8");
    EXPECT_TRUE(var().isTrue("key2Hitted"));
    // With the back button hidden and input off, the player cannot leave the scene while the
    // ending runs.
    EXPECT_FALSE(find("back_btn")->visible());
    EXPECT_FALSE(rt_->mouseChildren());
    // 25 frames at 30 fps from frame 2, then 1000 ms.
    while (clip("anim8")->currentFrame() < 25) advance(33);
    // 900 ms falls short of the 1000 ms wait, so p38 must still show; the next 1500 ms carry the
    // game past it.
    advance(900);
    EXPECT_EQ(label(), "p38");
    advance(1500);
    EXPECT_EQ(label(), "gover");
    advance(1000);
    EXPECT_TRUE(rt_->mouseChildren());
    EXPECT_TRUE(find("playAgain")->visible());
}

// The second round fails if the first leaves a flag set, the door off frame 1 or the ending unable
// to run again.
TEST_F(Game8, PlayAgainStartsAFreshPlayThatEndsAgain) {
    for (int round = 1; round <= 2; ++round) {
        play();
        EXPECT_TRUE(var().isFalse("key2Hitted")) << round;
        give("key2");
        goScene(38);
        EXPECT_EQ(clip("anim8")->currentFrame(), 1) << round;
        drag("key2", "anim8");
        // Covers the door's 25 frames, under a second at 30 fps, and the 1000 ms wait after them.
        advance(3000);
        ASSERT_EQ(label(), "gover") << round;
        EXPECT_GT(var().num("gameScore"), 0) << round;
        tap("playAgain");
        advance(1500);
        ASSERT_EQ(label(), "start") << round;
        EXPECT_EQ(var().num("gameScore"), 0);
    }
}

}  // namespace

// ---- racing input ----

namespace {

class Game8Race : public Game8 {};

}  // namespace

// The nail close-up closed 13 to 25 frames after the gum's drop, as soon as the
// close takes: the copy given back before frame 23 plays on in the bar and hands out
// the nail gum; setting nailgumTaken, by which the close would have removed it, it
// leaves the bar then. Afterwards the bar holds the nail gum alone, in slot 1, and
// shows no blank item.
class Game8NailClose : public Game8Race, public ::testing::WithParamInterface<int> {};

TEST_P(Game8NailClose, TheNailGumIsHandedOutAndTheNailLeavesTheBar) {
    play();
    give("gum");
    give("nail");
    tap("invMc/mc/nail");
    advance(1000);
    ASSERT_EQ(clip("nailMc")->currentLabel(), "end");
    RoomGameTest::press("invMc/mc/gum");
    stage_->pointerMove(centre("nailMc"));
    release();
    ASSERT_TRUE(var().isTrue("gumHitted"));
    stage_->advanceFrames(GetParam());
    for (int i = 0; i < 60 && label() == "p10"; ++i) {
        tap("closebtn");
        if (label() == "p10") stage_->advanceFrames(1);
    }
    advance(1500);
    EXPECT_EQ(label(), "p1");
    EXPECT_TRUE(var().isTrue("nailgumTaken"));
    const auto s = slots();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].second, "nailgum");
    EXPECT_EQ(s[0].first, rt().profile().slotPitch) << "the gap closed";
    EXPECT_EQ(find("invMc/mc/nailMc"), nullptr);
    EXPECT_TRUE(rt().inputOn());
    tap("invMc/mc/nailgum");
    advance(600);
    EXPECT_EQ(label(), "p1") << "no close-up opens from the bar";
}

// The coin close-up closed at once: its copy's own bracket (off on frame 2, on on
// frame 7) runs during the flight, but input stays off from the flight's start to
// its parking.
TEST_F(Game8Race, TheCoinCloseUpClosedAtOnceKeepsInputOffForTheWholeFlight) {
    play();
    give("coin");
    tap("invMc/mc/coin");
    ASSERT_EQ(label(), "p12");
    tap("closebtn");
    ASSERT_EQ(label(), "p1");
    const int64_t t0 = stage_->now();
    while (stage_->now() < t0 + 500) {
        EXPECT_FALSE(rt().inputOn()) << stage_->now() - t0 << " ms into the flight";
        stage_->advanceFrames(1);
    }
    advance(t0 + 502 - stage_->now());
    EXPECT_TRUE(rt().inputOn());
    EXPECT_TRUE(inBar("coinMc"));
}

INSTANTIATE_TEST_SUITE_P(Frames, Game8NailClose, ::testing::Range(13, 26),
                         [](const auto& info) { return "Frame" + std::to_string(info.param); });

// Play again pressed under the game over's curtain.
TEST_F(Game8Race, PlayAgainUnderTheGameOverCurtainWaitsForItToClear) {
    play();
    playAgainThroughOneCurtain();
}
