// Game 6, Owl and Stones Room: its tables against its art, and its risky rules played
// through the real runtime on a headless stage: back routes, wrong-scene and
// wrong-set drops, gates before and after their clues, the close-ups and the tablet
// box, the sliding tiles from their start layout, and the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game06.h"
#include "room_game_test.h"
#include "room/Inventory.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

class Game6 : public RoomGameTest {
protected:
    void SetUp() override { start(game06::build, "Game6"); }


    // Presses a bar item, moves to the target (found after the press, which may have
    // opened a close-up) and lets go there.
    void drag(const std::string& item, const std::string& target) {
        press("invMc/mc/" + item);
        mh::Point to = centre(target);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        advance(600);
    }
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }

    void play() {
        advance(10);
        tap("playbtn");
        ASSERT_EQ(label(), "p1");
        advance(100);
    }
    // Shows a label at once, as the navigation would.
    void go(const std::string& l) {
        rt_->jump(l);
        advance(40);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object, const std::string& symbol) {
        giveAs(symbol, object, object + "Taken");
    }
    void turn(const std::string& lock, const std::string& element, int times) {
        for (int i = 0; i < times; ++i) tap(lock + "/" + element);
    }

};


// ---- tables against the art ----

TEST_F(Game6, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 3 runtime members, 22 taken flags, the box flag, 9 used, 10 socket, 8 clue and
    // 7 solved flags.
    EXPECT_EQ(var().names().size(), 60u);
    for (const auto& n : var().names()) EXPECT_TRUE(var().isFalse(n) || var().num(n) == 0) << n;
    EXPECT_FALSE(var().has("tablet1Hitted"));
    var().set("seen1", true);
    var().set("cframe", 12.0);
    var().set("gameScore", 99.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("seen1"));
    EXPECT_EQ(var().num("cframe"), 0);
    EXPECT_EQ(var().num("gameScore"), 0);
}

TEST_F(Game6, EveryPlacedClipAndHotspotIsOnItsFrame) {
    play();
    for (const auto& p : game06::placements()) {
        go(p.scene);
        EXPECT_NE(find(p.instance), nullptr) << p.instance << " on " << p.scene;
    }
    for (const auto& [scene, obj] : game06::lyingObjects()) {
        go(scene);
        EXPECT_NE(find(obj), nullptr) << obj << " on " << scene;
    }
    for (int k = 1; k <= 26; ++k) {
        int page = 0;
        for (size_t i = 1; i < game06::pageScenes().size(); ++i)
            for (int s : game06::pageScenes()[i])
                if (s == k + 5) page = int(i);
        ASSERT_NE(page, 0) << "hit" << k;
        go("p" + std::to_string(page));
        EXPECT_NE(find("hit" + std::to_string(k)), nullptr) << "hit" << k;
    }
}

// ---- navigation ----

TEST_F(Game6, HotspotsLeadToTheirScenesAndBackLeadsToTheirPages) {
    play();
    struct Row { int page; int hotspot; const char* scene; };
    const Row rows[] = {{1, 1, "p6"}, {1, 23, "p28"}, {1, 25, "p30"}, {2, 9, "p14"}, {2, 26, "p31"},
                        {3, 11, "p16"}, {4, 15, "p20"}, {5, 22, "p27"}, {5, 17, "p22"}};
    for (const auto& r : rows) {
        go("p" + std::to_string(r.page));
        tap("hit" + std::to_string(r.hotspot));
        EXPECT_EQ(label(), r.scene);
        EXPECT_TRUE(find("back_btn")->visible());
        EXPECT_FALSE(find("left_btn")->visible());
        tap("back_btn");
        EXPECT_EQ(label(), "p" + std::to_string(r.page)) << "back from " << r.scene;
        // The hotspot stays armed: a second press leads in again.
        tap("hit" + std::to_string(r.hotspot));
        EXPECT_EQ(label(), r.scene);
    }
}

TEST_F(Game6, FiftyMillisecondsAfterTheSetUpTheFirstPageShowsOnlyTheRightArrow) {
    advance(10);
    tap("playbtn");
    ASSERT_EQ(label(), "p1");
    find("back_btn")->setVisible(true);
    find("left_btn")->setVisible(true);
    advance(49);
    EXPECT_TRUE(find("back_btn")->visible());
    advance(1);
    EXPECT_FALSE(find("back_btn")->visible());
    EXPECT_FALSE(find("left_btn")->visible());
    EXPECT_TRUE(find("right_btn")->visible());
}

TEST_F(Game6, ArrowsShowOnlyWhereTheyLead) {
    play();
    EXPECT_FALSE(find("left_btn")->visible());
    EXPECT_TRUE(find("right_btn")->visible());
    for (int k = 2; k <= 5; ++k) {
        tap("right_btn");
        EXPECT_EQ(label(), "p" + std::to_string(k));
    }
    EXPECT_TRUE(find("left_btn")->visible());
    EXPECT_FALSE(find("right_btn")->visible());
    EXPECT_FALSE(find("back_btn")->visible());
    // Taking an object is silent.
    tap("hit18");
    tap("zoom1");
    advance(600);
    EXPECT_TRUE(inBar("zoom1"));
    EXPECT_TRUE(sounds_.empty());
}

// ---- drops ----

TEST_F(Game6, DropsOnTheWrongSceneOrTheWrongSocketMissSilently) {
    play();
    give("key1", "G6ObjKey1");
    give("pinkstone1", "G6ObjPinkStone");
    go("p8");  // the blue drawer takes key 2 only
    drag("key1", "draw2_mc");
    EXPECT_TRUE(var().isFalse("key1Hitted"));
    EXPECT_TRUE(var().isFalse("key2Hitted"));
    EXPECT_TRUE(inBar("key1"));
    go("p14");
    drag("pinkstone1", "stonepuzzle/orange1");
    for (const char* f : {"orange1Hitted", "pink1Hitted", "pink2Hitted", "pink3Hitted"}) EXPECT_TRUE(var().isFalse(f)) << f;
    EXPECT_TRUE(inBar("pinkstone1"));
    drag("pinkstone1", "stonepuzzle/pink2");
    EXPECT_TRUE(var().isTrue("pink2Hitted"));  // a pink socket it meets
    EXPECT_TRUE(var().isFalse("pink1Hitted"));
    EXPECT_EQ(count("drop") + count("dropfail") + count("catch") + count("click") + count("collect"), 0);
}

TEST_F(Game6, AStoneMeetingAFilledAndAFreeSocketGoesIntoTheFreeOne) {
    play();
    var().set("orange2Hitted", true);
    give("stone1", "G6ObjStone");
    go("p14");
    EXPECT_EQ(clip("stonepuzzle/orange2")->currentFrame(), 2);
    mh::Point a = centre("stonepuzzle/orange2"), b = centre("stonepuzzle/orange3");
    press("invMc/mc/stone1");
    mh::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    stage_->pointerMove(mid);
    stage_->pointerUp(mid);
    advance(600);
    EXPECT_TRUE(var().isTrue("orange3Hitted"));
    EXPECT_TRUE(var().isFalse("orange1Hitted"));
    EXPECT_EQ(clip("stonepuzzle/orange3")->currentFrame(), 2);
}

TEST_F(Game6, TheFourthOwlTokenTurnsTheOwlAndItStaysTurned) {
    play();
    const std::pair<const char*, const char*> tokens[] = {
        {"clue1", "G6ObjClue1"}, {"clue2", "G6ObjClue2"}, {"clue3", "G6ObjClue3"}, {"clue5", "G6ObjClue5"}};
    for (const auto& [n, sym] : tokens) give(n, sym);
    go("p16");
    for (const auto& [n, sym] : tokens) {
        EXPECT_EQ(clip("owl_mc")->currentFrame(), 1);
        drag(n, "owl_mc");
    }
    EXPECT_EQ(clip("owl_mc")->currentFrame(), 2);
    for (const char* f : {"owlHitted", "owlHitted1", "owlHitted2", "owlHitted3"}) EXPECT_TRUE(var().isTrue(f)) << f;
    go("p1");
    go("p16");
    EXPECT_EQ(clip("owl_mc")->currentFrame(), 2);
    for (const char* s : {"hit1_mc", "hit2_mc", "hit3_mc", "hit4_mc"}) EXPECT_EQ(clip(std::string("owl_mc/") + s)->currentFrame(), 2);
}

// ---- locks and their gates ----

TEST_F(Game6, LocksOpenOnlyWithTheirGateSetAtTheLastPress) {
    struct Row {
        const char* scene;
        const char* lock;
        const char* prefix;
        std::vector<int> answer;
        std::vector<const char*> gate;
        const char* solved;
    };
    const Row rows[] = {
        {"p24", "Symbol7_113", "color", {1, 3, 2}, {"colorclueseen"}, "coloropen"},
        {"p9", "Symbol9_154", "color", {5, 3, 2}, {"wallHitted"}, "lockOpen1"},
        {"p15", "Symbol11_90", "color", {7, 2, 4}, {"zoomHitted"}, "coloropen1"},
        {"p18", "Symbol37_129", "color", {5, 8, 7, 6}, {"owlHitted", "owlHitted1", "owlHitted2", "owlHitted3"}, "coloropen5"},
        {"p21", "Symbol27copy_135", "color", {3, 5, 4}, {"lockOpen8"}, "coloropen3"},
        {"p13", "Symbol53_97", "c", {2, 1, 4}, {"lockOpen3", "lockOpen4", "lockOpen5"}, "lockOpen6"},
    };
    play();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lock);
        // All but the last gate flag: the answer opens nothing.
        for (size_t g = 0; g + 1 < r.gate.size(); ++g) var().set(r.gate[g], true);
        go(r.scene);
        const std::string lock = r.lock;
        const int n = int(r.answer.size());
        for (int i = 1; i <= n; ++i) turn(lock, r.prefix + std::to_string(i), r.answer[i - 1] - 1);
        if (r.answer[n - 1] == 1) turn(lock, r.prefix + std::to_string(n), 8);  // once round
        EXPECT_TRUE(var().isFalse(r.solved));
        EXPECT_EQ(clip(lock)->currentFrame(), 1);
        // The gate set, one more round of the last element opens it on its last press.
        var().set(r.gate.back(), true);
        const std::string last = r.prefix + std::to_string(n);
        const int faces = clip(lock + "/" + last)->totalFrames();
        turn(lock, last, faces);
        EXPECT_TRUE(var().isTrue(r.solved));
        advance(400);
        EXPECT_EQ(clip(lock)->currentFrame(), 8);
        // Shown again, it stands open at once.
        go("p1");
        go(r.scene);
        EXPECT_EQ(clip(lock)->currentFrame(), 8);
    }
}

TEST_F(Game6, ColourLocksTakeTheirPaperOutOfTheBarAndOpenWithoutIt) {
    play();
    give("paper_mc", "Symbol84_198");
    var().set("zoomHitted", true);
    go("p15");
    turn("Symbol11_90", "color1", 6);
    turn("Symbol11_90", "color2", 1);
    turn("Symbol11_90", "color3", 3);
    EXPECT_TRUE(var().isTrue("coloropen1"));
    advance(600);
    EXPECT_FALSE(inBar("paper_mc"));
    // The note lock with no note in the bar opens all the same.
    var().set("lockOpen8", true);
    go("p21");
    turn("Symbol27copy_135", "color1", 2);
    turn("Symbol27copy_135", "color2", 4);
    turn("Symbol27copy_135", "color3", 3);
    EXPECT_TRUE(var().isTrue("coloropen3"));
}

TEST_F(Game6, AThrownSwitchStaysThrownAndIgnoresFurtherPresses) {
    play();
    go("p12");
    tap("Symbol64_164/v2");
    EXPECT_TRUE(var().isTrue("lockOpen4"));
    EXPECT_TRUE(var().isFalse("lockOpen3"));
    advance(500);
    const int end = clip("Symbol64_164/v2")->totalFrames();
    EXPECT_EQ(clip("Symbol64_164/v2")->currentFrame(), end);
    tap("Symbol64_164/v2");
    advance(100);
    EXPECT_EQ(clip("Symbol64_164/v2")->currentFrame(), end);
    go("p1");
    go("p12");
    EXPECT_EQ(clip("Symbol64_164/v2")->currentFrame(), end);
    EXPECT_EQ(clip("Symbol64_164/v1")->currentFrame(), 1);
}

// ---- the tile puzzle ----

class Tiles : public Game6 {
protected:
    const std::string P = "Symbol28copy_174";
    void press(int place) {
        tap(P + "/hit" + std::to_string(place));
        advance(600);
    }
    // Places 1..7 -> the token standing on each (0: free).
    std::vector<int> layout() {
        std::vector<int> v;
        for (int k = 1; k <= 7; ++k) {
            int on = 0;
            for (int t = 1; t <= 6; ++t)
                if (find(P + "/mc" + std::to_string(t))->hitTestObject(*find(P + "/hit" + std::to_string(k)))) on = t;
            v.push_back(on);
        }
        return v;
    }
    // With its clue seen, the moves that solve the puzzle, the last slide ended and
    // the solved step still 500 ms away.
    void makeTheSolvingSlide() {
        play();
        var().set("seen1", true);
        give("boxmc", "G6TabletBoxInner");
        go("p26");
        for (int k : {4, 3, 1, 2}) press(k);
        tap(P + "/hit7");
        advance(600);
    }
};

TEST_F(Tiles, OnlyATileNextToTheFreePlaceMoves) {
    play();
    go("p26");
    const std::vector<int> start = {3, 1, 4, 2, 5, 6, 0};
    EXPECT_EQ(layout(), start);
    Game6::press(P + "/hit1");  // not next to place 7
    release();
    advance(600);
    EXPECT_EQ(layout(), start);
    press(7);  // the free place
    EXPECT_EQ(layout(), start);
    press(6);  // tile 6 into place 7
    EXPECT_EQ(layout(), (std::vector<int>{3, 1, 4, 2, 5, 0, 6}));
}

TEST_F(Tiles, TheGoalCountsOnlyOnceTheBoxIsFullAndThenTakesTheBox) {
    play();
    go("p26");
    for (int k : {4, 3, 1, 2, 7}) press(k);
    EXPECT_EQ(layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    advance(1000);
    EXPECT_TRUE(var().isFalse("coloropen6"));  // reached before seen1
    // The box full and in the bar: a move away and back solves it.
    var().set("seen1", true);
    give("boxmc", "G6TabletBoxInner");
    press(2);
    EXPECT_TRUE(var().isFalse("coloropen6"));
    press(7);
    EXPECT_TRUE(var().isFalse("coloropen6"));  // set only after the delay
    EXPECT_TRUE(inBar("boxmc"));
    advance(500);
    EXPECT_TRUE(var().isTrue("coloropen6"));
    advance(600);
    EXPECT_FALSE(inBar("boxmc"));
    EXPECT_EQ(clip(P)->currentFrame(), 8);
}

// The winning slide made and the page left within 480 ms, while the tile still
// slides: the slide's end is judged on the values the discarded clip booked, so the
// solve counts; back on the page the box is open and the clue has left the bar.
TEST_F(Tiles, TheWinningSlideLeftWhileTheTileSlidesStillSolves) {
    play();
    var().set("seen1", true);
    give("boxmc", "G6TabletBoxInner");
    go("p26");
    for (int k : {4, 3, 1, 2}) press(k);
    tap(P + "/hit7");
    advance(100);
    rt().jump("p1");
    advance(1500);
    EXPECT_TRUE(var().isTrue("coloropen6"));
    EXPECT_FALSE(inBar("boxmc"));
    go("p26");
    advance(600);
    EXPECT_EQ(clip(P)->currentFrame(), 8);
}

// ---- close-ups ----

TEST_F(Game6, TheTabletBoxCloseUpGivesTheBoxBackUntilTheTabletIsTaken) {
    play();
    give("tabletbox1", "G6ObjTabletBox");
    go("p29");
    tap("invMc/mc/tabletbox1");
    EXPECT_EQ(label(), "p33");
    EXPECT_FALSE(find("back_btn")->visible());
    advance(800);
    EXPECT_TRUE(var().isTrue("lockOpen7"));
    tap("closeBtn");
    EXPECT_EQ(count("button"), 1);
    EXPECT_EQ(label(), "p29");
    advance(600);
    ASSERT_TRUE(inBar("fcc"));
    tap("invMc/mc/fcc");
    EXPECT_EQ(label(), "p33");
    advance(40);
    EXPECT_EQ(clip("fcc")->currentFrame(), clip("fcc")->totalFrames());  // open at once
    tap("fcc/tablet3");
    advance(600);
    EXPECT_TRUE(var().isTrue("tablet3Taken"));
    tap("closeBtn");
    advance(600);
    EXPECT_FALSE(inBar("fcc"));
}

TEST_F(Game6, ATabletCarriedIntoItsBoxAndTheFullBoxComesBackOnce) {
    play();
    for (const char* t : {"tablet1", "tablet2", "tablet3"}) give(t, std::string("G6ObjTablet") + t[6]);
    go("p20");
    // Released away from the box: back in the bar, the page stays.
    press("invMc/mc/tablet1");
    EXPECT_EQ(label(), "p34");
    release();
    advance(600);
    EXPECT_TRUE(inBar("tablet1"));
    EXPECT_TRUE(var().isFalse("tablet1_hitted"));
    EXPECT_EQ(label(), "p34");
    for (const char* t : {"tablet1", "tablet2", "tablet3"}) drag(t, "board6/boxmc");
    EXPECT_TRUE(var().isTrue("seen1"));
    tap("closebtn");
    EXPECT_EQ(label(), "p20");
    advance(600);
    EXPECT_TRUE(var().isTrue("boxmcTaken"));
    ASSERT_TRUE(inBar("boxmc"));
    // Full, the box stays in its slot while the page is open.
    tap("invMc/mc/boxmc");
    EXPECT_EQ(label(), "p34");
    EXPECT_TRUE(inBar("boxmc"));
    EXPECT_FALSE(find("invMc/mc/boxmc")->visible());
    tap("closebtn");
    advance(600);
    EXPECT_TRUE(find("invMc/mc/boxmc")->visible());
}

// ---- the end ----

TEST_F(Game6, TheExitDoorEndsEachPlayOnce) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play();
        give("key3", "G6ObjKey3");
        advance(3000);
        go("p27");
        drag("key3", "door_mc");
        EXPECT_TRUE(var().isTrue("key3Hitted"));
        advance(500);
        EXPECT_EQ(label(), "p27");  // frame 25 comes 23 frames after the drop, the end 500 ms later
        advance(300);
        ASSERT_EQ(label(), "gover");
        EXPECT_GT(var().num("gameScore"), 0);
        EXPECT_EQ(dynamic_cast<mh::TextField*>(find("score_txt"))->text(), std::to_string(int(var().num("gameScore"))));
        advance(3000);
        EXPECT_EQ(label(), "gover");
        tap("playAgain");
        EXPECT_EQ(label(), "start");
        EXPECT_TRUE(var().isFalse("key3Hitted"));
    }
}


TEST_F(Tiles, ASolvingMoveFinishesAfterItsSceneWasLeft) {
    makeTheSolvingSlide();
    EXPECT_TRUE(var().isFalse("coloropen6"));
    go("p5");
    advance(600);
    EXPECT_TRUE(var().isTrue("coloropen6"));
    EXPECT_FALSE(inBar("boxmc"));
    go("p26");
    EXPECT_EQ(clip(P)->currentFrame(), 8);
    tap(P + "/pinkstone3");
    advance(600);
    EXPECT_TRUE(var().isTrue("pinkstone3Taken"));
}

TEST_F(Game6, LeavingTheOpenExitDoorStillEndsTheGame) {
    play();
    give("key3", "G6ObjKey3");
    go("p27");
    drag("key3", "door_mc");
    advance(300);  // on its last frame, the end pending
    EXPECT_EQ(label(), "p27");
    tap("back_btn");
    EXPECT_EQ(label(), "p5");
    advance(600);
    EXPECT_EQ(label(), "gover");
}

}  // namespace

// ---- racing input ----

namespace {

// Zoom copies given back to the bar while their clips still play.
class Game6Race : public Game6 {
protected:
    // Opens the zoom page of a bar object and closes it on frame `at` of its copy.
    void closeOn(const std::string& object, const std::string& copy, int at) {
        tap("invMc/mc/" + object);
        ASSERT_TRUE(untilFrame(copy, at));
        tap("closeBtn");
        advance(1500);
        ASSERT_TRUE(inBar(copy));
    }
};

}  // namespace

// The tablet box closed before it has opened: it opens on inside the bar, where its
// tablet is not taken by a press; the press opens the close-up, which offers it.
TEST_F(Game6Race, TheTabletBoxOpeningInTheBarOffersItsTabletOnTheCloseUpOnly) {
    play();
    give("tabletbox1", "G6ObjTabletBox");
    go("p29");
    closeOn("tabletbox1", "fcc", 5);
    EXPECT_EQ(frame("invMc/mc/fcc"), clip("invMc/mc/fcc")->totalFrames()) << "plays on in the bar";
    tap("invMc/mc/fcc");
    advance(40);
    EXPECT_TRUE(var().isFalse("tablet3Taken"));
    ASSERT_EQ(label(), "p33");
    ASSERT_NE(find("fcc/tablet3"), nullptr);
    EXPECT_TRUE(find("fcc/tablet3")->visible());
    tap("fcc/tablet3");
    advance(600);
    EXPECT_TRUE(var().isTrue("tablet3Taken"));
    EXPECT_TRUE(find("invMc/mc/tablet3") != nullptr);
}

// The tablet box closed once its copy shows tablet3 (frame 20), the tablet not
// taken: entering the bar the copy disarms its offer, so the next press on it in the
// bar only opens the close-up, which offers the tablet again.
TEST_F(Game6Race, TheTabletBoxClosedWithItsTabletShownOffersNothingFromTheBar) {
    play();
    give("tabletbox1", "G6ObjTabletBox");
    go("p29");
    closeOn("tabletbox1", "fcc", 20);
    ASSERT_NE(find("invMc/mc/fcc/tablet3"), nullptr);
    EXPECT_FALSE(find("invMc/mc/fcc/tablet3")->hasHandler(mh::Ev::Press, "taken_fun"));
    tap("invMc/mc/fcc");
    advance(40);
    EXPECT_EQ(label(), "p33");
    EXPECT_TRUE(var().isFalse("tablet3Taken")) << "the press in the bar took the tablet";
    EXPECT_FALSE(inBar("tablet3"));
}

// The tablet box closed within 100 ms: its copy parks while it still opens, and
// stays 50 x 50 and centred on its slot on every frame after.
TEST_F(Game6Race, TheTabletBoxClosedAtOnceRestsFiftySquareOnItsSlot) {
    play();
    give("tabletbox1", "G6ObjTabletBox");
    go("p29");
    tap("invMc/mc/tabletbox1");
    ASSERT_EQ(label(), "p33");
    advance(60);
    tap("closeBtn");
    advance(600);
    ASSERT_TRUE(inBar("fcc"));
    mh::DisplayObject* fcc = find("invMc/mc/fcc");
    for (int f = 0; f < 40; ++f) {
        const mh::Rect b = fcc->bounds(find("invMc/mc"), true);
        EXPECT_NEAR(b.w, 50, 1.5) << "frame " << f;  // its outline drawn outside the box it was sized by
        EXPECT_NEAR(b.h, 50, 1.5) << "frame " << f;
        EXPECT_NEAR(b.centre().x, room::bar::vx(fcc), 0.5) << "frame " << f;
        EXPECT_NEAR(b.centre().y, room::bar::vy(fcc), 0.5) << "frame " << f;
        stage_->advanceFrames(1);
    }
}

// Zoom copies whose art has its origin at a corner still park centred in their slot,
// inside the bar.
TEST_F(Game6Race, ZoomCopiesParkCentredInTheirSlots) {
    play();
    give("tabletbox1", "G6ObjTabletBox");
    give("paper1", "G6ObjPaper1");
    go("p29");
    closeOn("tabletbox1", "fcc", 20);
    closeOn("paper1", "paper_mc", 1);
    ASSERT_EQ(slots().size(), 2u);
    for (const auto& [vx, name] : slots()) {
        const mh::Rect box = find("invMc/mc/" + name)->bounds(find("invMc/mc"), true);
        EXPECT_NEAR(box.centre().x, vx, 1e-6) << name;
        EXPECT_NEAR(box.centre().y, 0, 1e-6) << name;
    }
}

// A hotspot pressed within 50 ms of Play shows its scene; the set-up's late step
// leaves that scene's buttons as the scene shows them.
TEST_F(Game6Race, AHotspotPressedRightAfterPlayKeepsItsScenesButtons) {
    advance(10);
    tap("playbtn");
    ASSERT_EQ(label(), "p1");
    tap("hit1");
    ASSERT_EQ(label(), "p6");
    const bool back = find("back_btn")->visible(), left = find("left_btn")->visible(),
               right = find("right_btn")->visible();
    EXPECT_TRUE(back);
    advance(100);
    EXPECT_EQ(find("back_btn")->visible(), back);
    EXPECT_EQ(find("left_btn")->visible(), left);
    EXPECT_EQ(find("right_btn")->visible(), right);
    tap("back_btn");
    EXPECT_EQ(label(), "p1");
}

// The solving slide made, the scene left and shown again before the solved step: the
// fresh puzzle goes to its finished state and offers its reward as the solve lands.
TEST_F(Tiles, ASolveLandingAfterTheReturnFinishesTheFreshPuzzle) {
    makeTheSolvingSlide();
    go("p5");
    go("p26");
    ASSERT_EQ(clip(P)->currentFrame(), 1);
    ASSERT_TRUE(var().isFalse("coloropen6"));
    advance(600);
    EXPECT_TRUE(var().isTrue("coloropen6"));
    EXPECT_EQ(clip(P)->currentFrame(), 8);
    tap(P + "/pinkstone3");
    advance(600);
    EXPECT_TRUE(var().isTrue("pinkstone3Taken"));
}
