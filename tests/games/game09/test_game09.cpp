// Game 9, Chained Boards Room: its tables against its art, and its rules played
// through the real runtime on a headless stage: back routes, wrong-scene and
// wrong-stage drops, boards by count and by own number, lock gates, the rotation
// lock, the zoom pages and the game end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game09.h"
#include "room_game_test.h"

namespace {

class Game9 : public RoomGameTest {
protected:
    void SetUp() override { start(game09::build, "Game9"); }

    void dropOn(const std::string& item, const std::string& target) { dragTo(item, centre(target)); }
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }
    // The play button fades to the first page.
    void play() {
        advance(10);
        tap("playbtn");
        advance(2000);
        ASSERT_EQ(label(), "p1");
    }
    static int pageOf(int scene) {
        const auto& lists = game09::pageLists();
        for (size_t k = 1; k < lists.size(); ++k)
            if (std::find(lists[k].begin(), lists[k].end(), scene) != lists[k].end()) return static_cast<int>(k);
        return 0;
    }
    // Goes to a scene through its page's thumbnail, moving with the arrows.
    void go(int scene) {
        if (find("back_btn")->visible()) {
            tap("back_btn");
            advance(50);
        }
        int page = pageOf(scene);
        int now = std::stoi(label().substr(1));
        while (now < page) { tap("right_btn"); advance(50); ++now; }
        while (now > page) { tap("left_btn"); advance(50); --now; }
        ASSERT_EQ(label(), "p" + std::to_string(page));
        tap("pMc" + std::to_string(scene));
        advance(50);
        ASSERT_EQ(label(), "p" + std::to_string(scene));
    }
    // Picks up an object offered in the scene shown and lets its flight land.
    void take(const std::string& path) {
        tap(path);
        advance(1500);
    }
    // Puts objects straight into the bar, as if they had been picked up.
    void give(const std::vector<std::string>& objects) {
        // One flight at a time, as pickups come.
        for (const auto& object : objects) giveAs("O_" + object, object, object + "Taken");
    }
};

TEST_F(Game9, StartsOnItsStartScreen) {
    EXPECT_EQ(label(), "start");
    play();
    EXPECT_FALSE(find("back_btn")->visible());
    EXPECT_TRUE(find("right_btn")->visible());
}

// Every member the game's rules read starts at its start value; the two objects that
// only open zoom pages have no UsedFlag.
TEST_F(Game9, VarStartsAtItsStartValues) {
    for (const auto& o : game09::objects()) EXPECT_TRUE(var().isFalse(o + "Taken")) << o;
    for (const char* f : {"mirrorHitted", "mstickHitted", "key3Hitted", "heart2Hitted", "circle4Hitted", "round5Hitted",
                          "draw3Click", "roofClick", "cub1Click", "punchSeen", "scrol1Click", "lockOpen5", "Pause"})
        EXPECT_TRUE(var().isFalse(f)) << f;
    for (const char* n : {"hittedNum1", "hittedNum2", "hittedNum3", "hittedNum4", "gameScore", "cframe"})
        EXPECT_EQ(var().num(n), 0) << n;
    EXPECT_FALSE(var().has("scrolHitted"));
    EXPECT_FALSE(var().has("mboxHitted"));
    EXPECT_EQ(var().names().size(), 67u);
}

// Each page arms the thumbnails of its list; back from a scene shows the page whose
// list holds it.
TEST_F(Game9, ThumbnailsAndBackRoutes) {
    play();
    const auto& lists = game09::pageLists();
    for (int k = 1; k <= 6; ++k) {
        for (int s : lists[k]) {
            tap("pMc" + std::to_string(s));
            ASSERT_EQ(label(), "p" + std::to_string(s)) << "page " << k;
            tap("back_btn");
            ASSERT_EQ(label(), "p" + std::to_string(k)) << "scene " << s;
        }
        if (k < 6) tap("right_btn");
    }
    struct Case { int scene; const char* page; };
    for (Case c : {Case{8, "p3"}, Case{10, "p1"}, Case{36, "p5"}, Case{29, "p6"}}) {
        go(c.scene);
        tap("back_btn");
        EXPECT_EQ(label(), c.page) << c.scene;
    }
}

// An object released on a scene other than its target's, or on a target of another
// object, goes back to its slot with "dropfail" and changes nothing.
TEST_F(Game9, WrongSceneAndWrongObjectDropsMiss) {
    play();
    give({"mirror", "key1", "circle1"});
    struct Case { int scene; const char* object; const char* target; };
    for (Case c : {Case{27, "mirror", "anim5"}, Case{28, "mirror", "anim6"}, Case{8, "key1", "anim1"},
                   Case{17, "circle1", "anim2"}, Case{35, "circle1", "anim9"}}) {
        go(c.scene);
        sounds_.clear();
        dropOn(c.object, c.target);
        EXPECT_EQ(count("dropfail"), 1) << c.object << " on " << c.scene;
        EXPECT_TRUE(inBar(c.object)) << c.object;
        EXPECT_EQ(clip(c.target)->currentFrame(), 1) << c.target;
    }
    EXPECT_TRUE(var().isFalse("mirrorHitted"));
    EXPECT_EQ(var().num("hittedNum1"), 0);
    EXPECT_EQ(var().num("hittedNum4"), 0);
}

// The ball and rounds boards fill their markers in drop order; the circle and heart
// boards by the piece's own number. Re-entering rebuilds the markers.
TEST_F(Game9, BoardsFillByCountOrByOwnNumber) {
    play();
    give({"ball4", "circle3", "heart2", "round5"});
    struct Case { int scene; const char* target; const char* piece; const char* flag; const char* shown; const char* hidden; const char* counter; };
    for (Case c : {Case{17, "anim2", "ball4", "ball1Hitted", "b1", "b4", "hittedNum1"},
                   Case{24, "anim4", "circle3", "circle3Hitted", "c3", "c1", "hittedNum3"},
                   Case{22, "anim3", "heart2", "heart2Hitted", "h2", "h1", "hittedNum2"},
                   Case{35, "anim9", "round5", "round1Hitted", "r1", "r5", "hittedNum4"}}) {
        go(c.scene);
        dropOn(c.piece, c.target);
        EXPECT_TRUE(var().isTrue(c.flag)) << c.piece;
        EXPECT_EQ(var().num(c.counter), 1) << c.piece;
        EXPECT_FALSE(inBar(c.piece));
        tap("back_btn");
        go(c.scene);
        EXPECT_TRUE(find(std::string(c.target) + "/" + c.shown)->visible()) << c.target;
        EXPECT_FALSE(find(std::string(c.target) + "/" + c.hidden)->visible()) << c.target;
        EXPECT_EQ(clip(c.target)->currentFrame(), 1);
    }
    EXPECT_TRUE(var().isFalse("ball4Hitted"));
    EXPECT_TRUE(var().isFalse("round5Hitted"));
}

// The ball board plays on the fifth ball and offers circle1, also after leaving it.
TEST_F(Game9, FullBallBoardOffersItsCircleUntilTaken) {
    play();
    give({"ball1", "ball2", "ball3", "ball4", "ball5"});
    go(17);
    for (int i = 5; i >= 1; --i) dropOn("ball" + std::to_string(i), "anim2");
    advance(1000);
    EXPECT_EQ(clip("anim2")->currentLabel(), "end");
    tap("back_btn");
    go(17);
    EXPECT_EQ(clip("anim2")->currentLabel(), "end");
    take("anim2/circle1");
    EXPECT_TRUE(var().isTrue("circle1Taken"));
    tap("back_btn");
    go(17);
    EXPECT_FALSE(find("anim2/circle1")->visible());
}

// Sets the wheels of a face lock from face 1 to the faces given.
void setFaces(Game9*, const std::function<void(const std::string&)>& tapFn, const std::string& lock, const std::vector<int>& faces) {
    for (size_t i = 0; i < faces.size(); ++i)
        for (int k = 1; k < faces[i]; ++k) tapFn(lock + "/b" + std::to_string(i + 1));
}

// The heart lock stays shut with one heart placed whatever it shows; with both, the
// next press that leaves 3 4 4 3 opens it.
TEST_F(Game9, HeartLockWaitsForBothHearts) {
    play();
    give({"heart1", "heart2"});
    go(22);
    dropOn("heart2", "anim3");
    go(29);
    auto tapIt = [this](const std::string& p) { tap(p); };
    setFaces(this, tapIt, "Symbol33_119", {3, 4, 4, 3});
    advance(1000);
    EXPECT_TRUE(var().isFalse("lockOpen5"));
    go(22);
    dropOn("heart1", "anim3");
    EXPECT_EQ(var().num("hittedNum2"), 2);
    tap("back_btn");
    go(22);
    EXPECT_TRUE(find("anim3/h1")->visible());
    EXPECT_TRUE(find("anim3/h2")->visible());
    go(29);
    // The wheels start again on face 1; the last press of 3 4 4 3 opens it.
    setFaces(this, tapIt, "Symbol33_119", {3, 4, 4, 2});
    EXPECT_TRUE(var().isFalse("lockOpen5"));
    tap("Symbol33_119/b4");
    EXPECT_TRUE(var().isTrue("lockOpen5"));
    advance(1000);
    take("Symbol33_119/circle4");
    EXPECT_TRUE(var().isTrue("circle4Taken"));
}

// Face locks with and without a clue: the clue must hold before the matching press.
TEST_F(Game9, FaceLocksOpenOnTheMatchingPressOnceTheirClueHolds) {
    play();
    auto tapIt = [this](const std::string& p) { tap(p); };
    struct Case { int scene; const char* lock; std::vector<int> faces; const char* clue; const char* solved; const char* reward; };
    for (const Case& c : {Case{10, "Symbol20_113", {3, 6, 9}, "mirrorHitted", "lockOpen1", "ball1"},
                          Case{18, "Symbol38_83", {1, 2, 1, 2, 1, 2, 1, 2, 1}, "punchSeen", "lockOpen3", "ball3"},
                          Case{23, "Symbol39_109", {3, 4, 5, 4, 5, 6}, "", "lockOpen4", "ball4"}}) {
        go(c.scene);
        if (*c.clue) {
            setFaces(this, tapIt, c.lock, c.faces);
            EXPECT_TRUE(var().isFalse(c.solved)) << c.lock;
            var().set(c.clue, true);
            tap("back_btn");
            go(c.scene);
        }
        setFaces(this, tapIt, c.lock, c.faces);
        EXPECT_TRUE(var().isTrue(c.solved)) << c.lock;
        advance(1000);
        // A press on a solved lock changes nothing and leaves input on.
        tap(std::string(c.lock) + "/b1");
        EXPECT_TRUE(rt().mouseChildren());
        take(std::string(c.lock) + "/" + c.reward);
        EXPECT_TRUE(var().isTrue(std::string(c.reward) + "Taken")) << c.lock;
    }
}

// The rotation lock compares only after the scroll's close-up has been seen, and only
// at the end of a turn; opening takes the scroll out of the bar.
TEST_F(Game9, RotationLockNeedsTheScrollClue) {
    play();
    give({"scrol"});
    go(14);
    auto turn = [this](int piece, int n) {
        for (int k = 0; k < n; ++k) {
            tap("Symbol26_80/b" + std::to_string(piece));
            advance(400);
        }
    };
    turn(1, 2);
    turn(2, 3);
    turn(3, 3);
    turn(4, 3);
    EXPECT_EQ(find("Symbol26_80/b3")->rotation(), -90);
    EXPECT_TRUE(var().isFalse("lockOpen2"));
    // The scroll's close-up sets the clue and gives it back as scrolMc.
    tap("invMc/mc/scrol");
    EXPECT_EQ(label(), "p11");
    advance(1000);
    EXPECT_TRUE(var().isTrue("scrol1Click"));
    tap("closebtn");
    advance(1000);
    EXPECT_EQ(label(), "p14");
    EXPECT_TRUE(inBar("scrolMc"));
    // The pieces start again on the new showing; the same eleven turns now open it.
    turn(1, 2);
    turn(2, 3);
    turn(3, 3);
    turn(4, 3);
    EXPECT_TRUE(var().isTrue("lockOpen2"));
    EXPECT_FALSE(inBar("scrolMc"));
    advance(1000);
    take("Symbol26_80/ball2");
    EXPECT_TRUE(var().isTrue("ball2Taken"));
}

// The parcel takes the knife first and the magnet only at "end"; after both stages a
// visit offers key2 until it is taken.
TEST_F(Game9, ParcelTakesKnifeThenMagnet) {
    play();
    give({"mag", "knife"});
    go(31);
    dropOn("mag", "anim7");
    EXPECT_TRUE(var().isFalse("magHitted"));
    EXPECT_TRUE(inBar("mag"));
    dropOn("knife", "anim7");
    EXPECT_TRUE(var().isTrue("knifeHitted"));
    advance(4000);
    EXPECT_EQ(clip("anim7")->currentLabel(), "end");
    dropOn("mag", "anim7");
    EXPECT_TRUE(var().isTrue("magHitted"));
    advance(1000);
    EXPECT_EQ(clip("anim7")->currentLabel(), "end1");
    tap("back_btn");
    go(31);
    EXPECT_EQ(clip("anim7")->currentLabel(), "end1");
    take("anim7/key2");
    EXPECT_TRUE(var().isTrue("key2Taken"));
}

// The matchbox is used up on its first view: the match goes to the bar and closing
// leaves no matchbox behind; the scroll comes back on every close.
TEST_F(Game9, ZoomPagesGiveBackOrUseUp) {
    play();
    go(12);
    give({"mbox"});
    tap("invMc/mc/mbox");
    EXPECT_EQ(label(), "p26");
    EXPECT_EQ(var().num("cframe"), 15);
    advance(2000);
    EXPECT_TRUE(var().isTrue("mstickTaken"));
    EXPECT_TRUE(inBar("mstick"));
    tap("closebtn");
    advance(1000);
    EXPECT_EQ(label(), "p12");
    EXPECT_FALSE(inBar("mboxMc"));
    EXPECT_FALSE(inBar("mbox"));
}

// Using key3 hides the back button and keeps input off until the game end; play
// again starts from the start values.
TEST_F(Game9, ExitEndsTheGameOnceAndPlayAgainResets) {
    play();
    give({"key3"});
    go(36);
    dropOn("key3", "anim10");
    EXPECT_FALSE(find("back_btn")->visible());
    advance(900);
    EXPECT_FALSE(rt().mouseChildren());
    EXPECT_EQ(label(), "p36");
    advance(3000);
    EXPECT_EQ(label(), "gover");
    EXPECT_GT(var().num("gameScore"), 0);
    tap("playAgain");
    advance(2000);
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(var().isFalse("key3Hitted"));
    EXPECT_TRUE(var().isFalse("key3Taken"));
    EXPECT_EQ(var().num("gameScore"), 0);
}

}  // namespace

// ---- racing input ----

// The matchbox page closed on the frame before the match is handed out: the matchbox
// goes back to the bar still playing and hands out the match during its own flight;
// each lands in a slot of its own, and the matchbox is not hidden under the match.
TEST_F(Game9, ClosingTheMatchboxJustBeforeItHandsOutTheMatchLeavesTheMatchAlone) {
    play();
    give({"mbox"});
    tap("invMc/mc/mbox");
    ASSERT_EQ(label(), "p26");
    ASSERT_TRUE(untilFrame("mboxMc", 27));
    tap("closebtn");
    advance(1500);
    EXPECT_EQ(label(), "p1");
    // The box given back hands out the match from the bar; setting mstickTaken, by
    // which the close would have removed it, it leaves the bar.
    EXPECT_TRUE(var().isTrue("mstickTaken"));
    auto s = slots();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].second, "mstick");
    EXPECT_TRUE(rt().inputOn());
    const mh::DisplayObject* item = find("invMc/mc/mstick");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->bounds(find("invMc/mc"), true).centre().x, s[0].first, 1e-6);
    EXPECT_EQ(stage_->hitTarget(centre("invMc/mc/mstick")), item);
}

// The matchbox page closed on its first frame: the copy parks mid-animation and,
// while it rests in the bar, stays 50 x 50 and centred on its slot on every frame.
TEST_F(Game9, TheMatchboxClosedOnItsFirstFrameRestsFiftySquareOnItsSlot) {
    play();
    give({"mbox"});
    tap("invMc/mc/mbox");
    ASSERT_EQ(label(), "p26");
    tap("closebtn");
    advance(600);
    int seen = 0;
    for (int f = 0; f < 60; ++f, stage_->advanceFrames(1)) {
        mh::DisplayObject* box = find("invMc/mc/mboxMc");
        if (!box) break;
        if (stage_->isTweening(box)) continue;  // moving to the slot on its right
        ++seen;
        const mh::Rect b = box->bounds(find("invMc/mc"), true);
        EXPECT_NEAR(b.w, 50, 1.5) << "frame " << f;  // its outline drawn outside the box it was sized by
        EXPECT_NEAR(b.h, 50, 1.5) << "frame " << f;
        EXPECT_NEAR(b.centre().x, mh::toNumber(box->propOr("vx")), 0.5) << "frame " << f;
        EXPECT_NEAR(b.centre().y, mh::toNumber(box->propOr("vy")), 0.5) << "frame " << f;
    }
    EXPECT_GT(seen, 0);
}
