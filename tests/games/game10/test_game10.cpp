// Game 10, Eight Locks Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: drops on right and wrong scenes, the two kinds
// of fill order, lock gates, the box and its close-up lock, the button panel and the
// game end.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game10.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

// Fixture for Game 10. Its helpers act on the running game through taps, pointer moves and frame
// time, so they depend on the frame shown: play() must come first, since goScene() starts from a
// page or a scene, and drag() needs both the object in the bar and its target on stage.
class Game10 : public RoomGameTest {
protected:
    void SetUp() override { start(game10::build, "Game10"); }

    void press(const std::string& path, int times) {
        for (int i = 0; i < times; ++i) tap(path);
    }
    // Turns each wheel of a lock from face 1 to its face in `faces`.
    void setWheels(const std::string& lock, const std::vector<int>& faces) {
        // A wheel starts on face 1 and each press moves it on by one, so face n takes n - 1
        // presses: {5, 9, 7, 4} means 4, 8, 6 and 3 presses on b1 to b4. The presses count from
        // wherever the wheels stand, so a second call needs a fresh visit first.
        for (size_t i = 0; i < faces.size(); ++i) press(lock + "/b" + std::to_string(i + 1), faces[i] - 1);
    }
    void drag(const std::string& item, const std::string& onto) {
        // Both centres are read before the pointer goes down, because the item moves with it
        // afterwards.
        mh::Point from = centre("invMc/mc/" + item);
        mh::Point to = centre(onto);
        stage_->pointerMove(from);
        stage_->pointerDown(from);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        // Gives a refused object time to fly back, so that inBar() and the sound counts can be
        // read straight after drag().
        advance(700);
    }
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }

    void play() {
        advance(10);
        tap("playbtn");
        advance(1500);
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_EQ(label(), "p1");
    }
    static int pageOf(int scene) {
        const auto& lists = game10::pageScenes();
        // Starts at 1 so that the index is the page number, which leaves 0 free to mean that no
        // page lists the scene.
        for (size_t k = 1; k < lists.size(); ++k)
            if (std::find(lists[k].begin(), lists[k].end(), scene) != lists[k].end()) return int(k);
        return 0;
    }
    // From any page or listed scene to scene n through the page's thumbnail.
    void goScene(int n) {
        const int page = pageOf(n);
        ASSERT_NE(page, 0) << "no page shows p" << n;
        // Scene pN sits on frame N + 3, so the pages p1 to p5 end at frame 8. Beyond that a scene
        // is showing, and its back button has to be used before a thumbnail can be tapped.
        if (rt_->currentFrame() > 8) tap("back_btn");
        // From the close-up p33 the first back leads only to the box on p32; a second one reaches
        // the page.
        if (label() == "p32") tap("back_btn");
        // The lambda turns the frame into a page number: frame 5 is p2, so it gives 2.
        turnToPage(page, [this] { return rt_->currentFrame() - 3; });
        tap("pMc" + std::to_string(n));
        ASSERT_EQ(label(), "p" + std::to_string(n));
        advance(100);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        // One name gives all three arguments: "ring3" becomes the class G10Obj_ring3, the bar item
        // ring3 and the flag ring3Taken.
        giveAs("G10Obj_" + object, object, object + "Taken");
    }
};

// ---- tables against the art ----

TEST_F(Game10, VarHoldsItsMembersAtTheirStartValues) {
    const auto names = var().names();
    // The total catches a member added or lost that the loops by name would miss. Two flags for
    // each of 46 objects, 13 counters and 8 lock flags make 113, which leaves 12 others.
    EXPECT_EQ(names.size(), 125u);
    for (const auto& o : game10::objects()) {
        EXPECT_TRUE(var().isFalse(o + "Taken")) << o;
        EXPECT_TRUE(var().isFalse(o + "Hitted")) << o;
    }
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(var().num("hittedNum" + std::to_string(i)), 0) << i;
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(var().isFalse("lockOpen" + std::to_string(i))) << i;
    EXPECT_EQ(game10::objects().size(), 46u);
}

TEST_F(Game10, FramesLabelsAndPlacementsMatchTheArt) {
    auto& m = *rt_;
    EXPECT_EQ(m.frameOfLabel("start"), 1);
    EXPECT_EQ(m.frameOfLabel("init"), 3);
    EXPECT_EQ(m.frameOfLabel("gover"), 40);
    // goScene() builds on this offset of 3: p1 is frame 4 and p36 is frame 39, just before "gover"
    // on 40.
    for (int n = 1; n <= 36; ++n) EXPECT_EQ(m.frameOfLabel("p" + std::to_string(n)), n + 3) << n;
    play();
    for (const auto& p : game10::placements()) {
        // Jumps straight to the scene, with no page or thumbnail involved, so a failure here
        // points at the placement table or the art and not at navigation.
        rt_->jump(p.scene);
        mh::DisplayObject* c = find(p.instance);
        ASSERT_NE(c, nullptr) << p.instance << " on " << p.scene;
        EXPECT_EQ(c->className(), p.cls) << p.instance;
    }
    // Every drop target on its scene, with its hit area.
    for (int i = 1; i <= 15; ++i) {
        // Without this flag, a target missing from the table would pass unnoticed, as the checks
        // in the inner loop would not run for it.
        bool found = false;
        for (const auto& p : game10::placements())
            if (p.instance == "anim" + std::to_string(i)) {
                rt_->jump(p.scene);
                EXPECT_NE(find(std::string(p.instance) + "/hitmc"), nullptr) << p.instance;
                found = true;
            }
        EXPECT_TRUE(found) << i;
    }
}

TEST_F(Game10, EveryListedSceneLeadsBackToItsPageAndTheCloseUpToTheBox) {
    play();
    const auto& lists = game10::pageScenes();
    for (size_t k = 1; k < lists.size(); ++k)
        for (int s : lists[k]) {
            goScene(s);
            EXPECT_TRUE(find("back_btn")->visible());
            EXPECT_FALSE(find("left_btn")->visible());
            EXPECT_FALSE(find("right_btn")->visible());
            tap("back_btn");
            EXPECT_EQ(label(), "p" + std::to_string(k)) << s;
        }
    // The close-up is opened from inside the box's scene, so its back button must lead to p32 and
    // not to a page.
    goScene(32);
    tap("Symbol25_197/mc");
    ASSERT_EQ(label(), "p33");
    tap("back_btn");
    EXPECT_EQ(label(), "p32");
}

TEST_F(Game10, ObjectsTakenFromAPageStayHiddenUntilPlayAgain) {
    play();
    tap("jar1");
    advance(800);
    EXPECT_TRUE(var().isTrue("jar1Taken"));
    // Turning away and back shows p1 anew, so the object has to stay hidden because of its flag
    // and not just because its pickup removed it.
    tap("right_btn");
    tap("left_btn");
    EXPECT_FALSE(find("jar1") && find("jar1")->visible());
    EXPECT_TRUE(find("globe1")->visible());
}

// ---- drops ----

struct DropCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    const char* object;
    int scene;
    // Path of the clip on whose centre the object is released. It need not be a tray: one row uses
    // the back button to stand for a release beside the tray.
    const char* target;
    bool hit;
};

class Game10Drops : public Game10, public ::testing::WithParamInterface<DropCase> {};

// One release must give exactly one of the two sounds. A hit uses the object up, while a miss
// leaves it in the bar.
TEST_P(Game10Drops, OnlyTheSetsOwnTrayInItsOwnSceneTakesIt) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    drag(c.object, c.target);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(inBar(c.object), !c.hit);
}

// Hits are paired with near misses: dollar3 is taken by anim14 on scene 10 but refused by anim13
// on scene 6, and the key is refused on scene 10 but taken on 17.
INSTANTIATE_TEST_SUITE_P(
    Rules, Game10Drops,
    ::testing::Values(DropCase{"PunchOnThePress", "punch1", 29, "anim1", true},
                      DropCase{"DollarOnTheMoneyBox", "dollar3", 10, "anim14", true},
                      DropCase{"DollarOnTheTriangleTray", "dollar3", 6, "anim13", false},
                      DropCase{"DollarOnThePatchTray", "dollar1", 30, "anim12", false},
                      DropCase{"KeyOnTheMoneyBox", "key", 10, "anim14", false},
                      DropCase{"KeyInTheExitDoor", "key", 17, "anim15", true},
                      DropCase{"RingOnTheHexTray", "ring1", 14, "anim3", false},
                      DropCase{"JarOnTheJugTray", "jar1", 35, "anim10", false},
                      DropCase{"PrismInTheLockScene", "prism1", 12, "Symbol12_91", false},
                      DropCase{"SquareBesideItsTray", "squ1", 13, "back_btn", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game10, RingsFillByCountAndTheTrayRestoresItsMarkers) {
    play();
    give("ring3");
    give("ring1");
    goScene(11);
    drag("ring3", "anim2");
    drag("ring1", "anim2");
    // The flags follow the order of the drops, not the ring's number: ring3 comes first and sets
    // ring1Hitted, then ring1 sets ring2Hitted. ring3Hitted stays false although ring3 has been
    // used.
    EXPECT_TRUE(var().isTrue("ring1Hitted"));
    EXPECT_TRUE(var().isTrue("ring2Hitted"));
    EXPECT_TRUE(var().isFalse("ring3Hitted"));
    EXPECT_EQ(var().num("hittedNum1"), 2);
    tap("back_btn");
    goScene(11);
    // The markers were set up anew on this visit, so two drops must show r1 and r2. With two of
    // four rings placed, the tray itself still rests on frame 1.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(find("anim2/r" + std::to_string(i))->visible(), i <= 2) << i;
    EXPECT_EQ(frame("anim2"), 1);
}

TEST_F(Game10, JugsFillByTheirOwnNumberAndTheLastPlaysTheTray) {
    play();
    for (const char* j : {"jug3", "jug1", "jug4", "jug2"}) give(j);
    goScene(35);
    drag("jug3", "anim10");
    drag("jug1", "anim10");
    // Unlike the rings, each jug sets the flag and shows the marker of its own number, so jug3 and
    // jug1 leave a gap at 2.
    EXPECT_TRUE(var().isTrue("jug3Hitted"));
    EXPECT_TRUE(var().isTrue("jug1Hitted"));
    EXPECT_TRUE(var().isFalse("jug2Hitted"));
    EXPECT_TRUE(find("anim10/j3")->visible());
    EXPECT_FALSE(find("anim10/j2")->visible());
    drag("jug4", "anim10");
    // Three of the four jugs are in, so the tray must not have started; jug2 completes the set and
    // plays it to "end".
    EXPECT_EQ(frame("anim10"), 1);
    drag("jug2", "anim10");
    advance(600);
    EXPECT_EQ(clip("anim10")->currentLabel(), "end");
    ASSERT_NE(find("anim10/squ4"), nullptr);
    tap("anim10/squ4");
    advance(800);
    EXPECT_TRUE(var().isTrue("squ4Taken"));
    tap("back_btn");
    goScene(35);
    // A full tray opens at its end on a later visit instead of playing again, with the reward
    // already taken hidden.
    EXPECT_EQ(clip("anim10")->currentLabel(), "end");
    EXPECT_FALSE(find("anim10/squ4")->visible());
}

// ---- locks and puzzles ----

struct GateCase {
    const char* name;
    const char* lock;
    int scene;
    int clueScene;  // 0 = no clue
    // One face for each wheel, b1 first, counted from 1.
    std::vector<int> faces;
    const char* solved;
    // Name of the clip inside the opened lock and also the stem of its flag: patch1 is tapped as a
    // child of the lock and sets patch1Taken.
    const char* reward;
};

class Game10Gate : public Game10, public ::testing::WithParamInterface<GateCase> {};

// The answer set before the clue was seen opens nothing; after the clue, a new visit
// starts on face 1 and the answer set anew opens the lock and offers its reward.
TEST_P(Game10Gate, ALockOpensOnlyOnceItsClueHasBeenSeen) {
    const GateCase& c = GetParam();
    play();
    goScene(c.scene);
    setWheels(c.lock, c.faces);
    if (c.clueScene) {
        EXPECT_TRUE(var().isFalse(c.solved));
        // Besides showing the clue, this trip leaves the lock's scene, which puts the wheels back
        // on face 1. Otherwise the second setWheels() would count on from the faces already set.
        goScene(c.clueScene);
        goScene(c.scene);
        EXPECT_EQ(frame(std::string(c.lock) + "/b1"), 1);
        setWheels(c.lock, c.faces);
    }
    // Read with no time passed since the last press, so the press itself must set the flag; the
    // wait that follows is for the opening animation.
    EXPECT_TRUE(var().isTrue(c.solved));
    advance(800);
    EXPECT_EQ(clip(c.lock)->currentLabel(), "end");
    ASSERT_NE(find(std::string(c.lock) + "/" + c.reward), nullptr);
    tap(std::string(c.lock) + "/" + c.reward);
    advance(800);
    EXPECT_TRUE(var().isTrue(std::string(c.reward) + "Taken"));
    goScene(c.scene);
    EXPECT_EQ(clip(c.lock)->currentLabel(), "end");
    EXPECT_FALSE(find(std::string(c.lock) + "/" + c.reward)->visible());
}

// EightWheels has no clue scene, so its first setting, 37 presses in all, must open it. The other
// rows must fail once before they open.
INSTANTIATE_TEST_SUITE_P(
    Locks, Game10Gate,
    ::testing::Values(GateCase{"Number4863", "Symbol2_12", 7, 22, {5, 9, 7, 4}, "lockOpen1", "patch1"},
                      GateCase{"Petals", "Symbol6_32", 8, 24, {6, 8, 5}, "lockOpen2", "stone3"},
                      GateCase{"EightWheels", "Symbol3_15", 9, 0, {2, 9, 10, 6, 6, 4, 4, 4}, "lockOpen3", "jar2"},
                      GateCase{"Candles", "Symbol12_91", 12, 26, {5, 7, 6}, "lockOpen4", "prism2"},
                      GateCase{"Number9462", "Symbol18_114", 16, 31, {10, 5, 7, 3}, "lockOpen5", "jug3"},
                      GateCase{"Colours", "Symbol26_173", 27, 19, {7, 3, 5, 9}, "lockOpen6", "stone4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game10, TheCloseUpLockReturnsToTheBoxWhichOpensByItself) {
    play();
    goScene(32);
    tap("Symbol25_197/mc");
    ASSERT_EQ(label(), "p33");
    setWheels("Symbol25copy_198", {5, 3, 4, 6});
    EXPECT_TRUE(var().isFalse("lockOpen7"));  // the frames not seen yet
    // Leaving the close-up drops the faces set so far, so after the visit to scene 20 the same
    // answer is entered again from face 1.
    tap("back_btn");
    goScene(20);
    EXPECT_TRUE(var().isTrue("frameSeen"));
    goScene(32);
    tap("Symbol25_197/mc");
    setWheels("Symbol25copy_198", {5, 3, 4, 6});
    EXPECT_TRUE(var().isTrue("lockOpen7"));
    // No back button was tapped: the matching press itself returns to the box, which then plays
    // its opening and sets p32End.
    EXPECT_EQ(label(), "p32");
    advance(800);
    EXPECT_TRUE(var().isTrue("p32End"));
    tap("Symbol25_197/ring4");
    advance(800);
    EXPECT_TRUE(var().isTrue("ring4Taken"));
    // The box's second view shows it open, with only prism3 left.
    goScene(34);
    EXPECT_EQ(clip("Symbol25copy2_164")->currentLabel(), "end");
    // Both views share the Taken flags, so the ring picked up on p32 must not be offered a second
    // time here.
    EXPECT_FALSE(find("Symbol25copy2_164/ring4")->visible());
    tap("Symbol25copy2_164/prism3");
    advance(800);
    EXPECT_TRUE(var().isTrue("prism3Taken"));
    // Back at the lock it shows open and stays on its scene.
    goScene(32);
    EXPECT_EQ(clip("Symbol25_197")->currentLabel(), "end");
}

TEST_F(Game10, TheSecondViewStaysShutUntilTheBoxHasOpened) {
    play();
    goScene(34);
    EXPECT_EQ(frame("Symbol25copy2_164"), 1);
    // The wait shows that the second view does not start opening by itself while the box is still
    // locked.
    advance(1000);
    EXPECT_EQ(frame("Symbol25copy2_164"), 1);
}

TEST_F(Game10, TheButtonPanelOpensOnlyForOneToFiveFromAFreshAttempt) {
    play();
    goScene(28);
    // All five buttons get pressed, but 2 comes before 1, so the order alone must keep the panel
    // shut. The wait after each tap lets the button reach its pressed frame, 6.
    for (int b : {2, 1, 3, 4, 5}) {
        tap("Symbol21_136/b" + std::to_string(b));
        advance(250);
    }
    EXPECT_TRUE(var().isFalse("lockOpen8"));
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(frame("Symbol21_136/b" + std::to_string(b)), 6) << b;
    tap("Symbol21_136/b1");  // already pressed: nothing
    advance(250);
    EXPECT_TRUE(var().isFalse("lockOpen8"));
    tap("Symbol21_136/resetBtn");
    advance(100);
    for (int b = 1; b <= 5; ++b) {
        // Checked just before its own tap, so each button must have been released by the reset and
        // left alone by the taps before it.
        EXPECT_EQ(frame("Symbol21_136/b" + std::to_string(b)), 1) << b;
        tap("Symbol21_136/b" + std::to_string(b));
        advance(250);
    }
    EXPECT_TRUE(var().isTrue("lockOpen8"));
    advance(800);
    EXPECT_NE(find("Symbol21_136/pum3"), nullptr);
}

// ---- the game end ----

TEST_F(Game10, TheKeyEndsTheGameOnceAndPlayAgainStartsAfresh) {
    play();
    // Scenes 19 and 26 hold the clues for the Colours and Candles locks. Seeing them first gives
    // the colorSeen and candleSeen checks after play again something to prove.
    goScene(19);
    goScene(26);
    give("key");
    goScene(17);
    drag("key", "anim15");
    EXPECT_FALSE(find("back_btn")->visible());
    advance(2000);
    EXPECT_EQ(label(), "gover");
    const double score = var().num("gameScore");
    EXPECT_GT(score, 0);
    // A long stay on the end screen must neither move the game on nor count the score again.
    advance(5000);
    EXPECT_EQ(label(), "gover");
    EXPECT_EQ(var().num("gameScore"), score);
    tap("playAgain");
    advance(1500);
    EXPECT_EQ(label(), "start");
    for (const char* f : {"keyHitted", "keyTaken", "colorSeen", "candleSeen"}) EXPECT_TRUE(var().isFalse(f)) << f;
    EXPECT_EQ(var().num("gameScore"), 0);
    play();
    EXPECT_TRUE(find("jar1")->visible());
}

}  // namespace

namespace {

// Play again pressed under the game over's curtain.
TEST_F(Game10, PlayAgainUnderTheGameOverCurtainWaitsForItToClear) {
    play();
    playAgainThroughOneCurtain();
}

}  // namespace

namespace {

// The fifth button of the order puzzle starts the puzzle's opening while its own
// press is still playing: input stays off from the opening's frame 2 to its frame 14.
TEST_F(Game10, TheOrderPuzzlesOpeningKeepsInputOffUntilItsFrame14) {
    play();
    goScene(28);
    for (int b = 1; b <= 4; ++b) {
        tap("Symbol21_136/b" + std::to_string(b));
        advance(250);
    }
    // Four presses must leave input on; otherwise the checks in the loop below could pass for a
    // reason other than the opening.
    ASSERT_TRUE(rt().inputOn());
    tap("Symbol21_136/b5");
    ASSERT_TRUE(var().isTrue("lockOpen8"));
    // No frame has passed since the tap, so the fifth press must itself set the flag and move the
    // panel to frame 2.
    ASSERT_EQ(frame("Symbol21_136"), 2);
    // Steps one frame at a time, so input is checked on each of the frames 2 to 13 and must be
    // back on at 14.
    while (frame("Symbol21_136") < 14) {
        EXPECT_FALSE(rt().inputOn()) << "input on at the opening's frame " << frame("Symbol21_136");
        stage_->advanceFrames(1);
    }
    EXPECT_TRUE(rt().inputOn());
    // The fifth button's own press must run to its last frame even though the panel's opening
    // began during it.
    EXPECT_EQ(frame("Symbol21_136/b5"), clip("Symbol21_136/b5")->totalFrames()) << "shown pressed";
}

}  // namespace
