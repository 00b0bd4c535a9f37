// Game 1, Six Shapes Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: thumbnails, drops, lock gates, both swap
// puzzles, a swap completed after its scene was left, and the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "game01.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

using game01::zoomScenes;

// The 22-piece puzzle solved from its start layout in 52 swaps: each pair names the
// pressed pieces (the first selects, the second is its glowing neighbour).
const std::vector<std::pair<int, int>> kTwentyTwoSolution = {
    {3, 14},  {14, 5},  {2, 14},  {14, 4},  {1, 14},  {9, 20},  {7, 20},  {1, 20},  {20, 6},
    {12, 3},  {5, 12},  {12, 2},  {4, 12},  {12, 6},  {3, 15},  {15, 5},  {2, 15},  {15, 4},
    {6, 15},  {13, 3},  {5, 13},  {13, 2},  {4, 13},  {13, 6},  {13, 1},  {13, 8},  {13, 10},
    {4, 16},  {6, 16},  {16, 1},  {16, 8},  {16, 10}, {5, 17},  {2, 17},  {17, 6},  {1, 17},
    {17, 8},  {17, 10}, {4, 19},  {1, 19},  {8, 19},  {19, 10}, {18, 9},  {7, 18},  {18, 11},
    {9, 21},  {21, 7},  {11, 21}, {4, 22},  {1, 22},  {8, 22},  {10, 22}};

class Game1 : public RoomGameTest {
protected:
    void SetUp() override { start(game01::build, "Game1"); }


    // Drags a bar item to a stage point and lets go there.
    void drag(const std::string& item, mh::Point to) { dragTo(item, to); }

    // From the start screen to the first page.
    void play() {
        advance(10);
        tap("playbtn");
        ASSERT_EQ(label(), "p1");
        advance(100);
    }
    // The page (1..3) that holds thumbnail i.
    static int pageOf(int thumb) { return thumb <= 7 ? 1 : thumb <= 16 ? 2 : 3; }
    // Walks to scene n as a player does: back to a page, the arrows, the thumbnail.
    void goScene(int n) { goThumb(zoomScenes(), n); }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        std::string sym = "Obj" + object;
        sym[3] = static_cast<char>(std::toupper(sym[3]));
        giveAs(sym, object, object + "Taken");
    }
    void swap(const std::string& puzzle, int a, int b) {
        tap(puzzle + "/b" + std::to_string(a));
        tap(puzzle + "/b" + std::to_string(b));
    }
    // On the 22-piece puzzle's scene, every swap of the solution made, the last one
    // still under way (it completes 500 ms on).
    void makeTheLastSwapOfTheTwentyTwo(const std::string& puzzle) {
        play();
        goScene(20);
        for (size_t i = 0; i + 1 < kTwentyTwoSolution.size(); ++i) {
            swap(puzzle, kTwentyTwoSolution[i].first, kTwentyTwoSolution[i].second);
            advance(520);
        }
        swap(puzzle, kTwentyTwoSolution.back().first, kTwentyTwoSolution.back().second);
        advance(100);
    }

};

// ---- tables against the art ----

TEST_F(Game1, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 3 runtime members, 4 clue flags, 6 solved flags, 42 object flags, 6 door flags.
    EXPECT_EQ(var().names().size(), 61u);
    for (const auto& n : var().names())
        if (n != "gameScore" && n != "cframe1") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    EXPECT_TRUE(var().isFalse("knifeTaken"));
    EXPECT_TRUE(var().isFalse("door6_open"));
    EXPECT_FALSE(var().has("code_wxyzTaken"));
    var().set("puzz1Hitted", true);
    var().set("cframe1", 15.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("puzz1Hitted"));
    EXPECT_EQ(var().num("cframe1"), 0);
}

TEST_F(Game1, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 43);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 12);
    EXPECT_EQ(rt().frameOfLabel("gover"), 43);
    for (int p = 1; p <= 29; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), p + 13) << p;
}

TEST_F(Game1, EveryContentClipStandsOnItsSceneUnderItsName) {
    play();
    std::set<std::string> scenes;
    for (const auto& pl : game01::placements()) {
        SCOPED_TRACE(pl.scene);
        EXPECT_TRUE(scenes.insert(pl.scene).second) << "two clips on one scene";
        rt().jump(pl.scene);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        EXPECT_EQ(std::string(pl.instance) == "board", pl.fixedByRules);
    }
    // Every scene but the two clue scenes holds one clip.
    EXPECT_EQ(scenes.size(), 24u);
    EXPECT_EQ(scenes.count("p13") + scenes.count("p24"), 0u);
}

struct ClipFrames {
    const char* symbol;
    int frames;
};

class Game1Frames : public Game1, public ::testing::WithParamInterface<ClipFrames> {};

// The family rows address "end" on the last frame and their bracket frames below it.
TEST_P(Game1Frames, EndStandsOnTheLastFrame) {
    auto c = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(GetParam().symbol));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), GetParam().frames);
    EXPECT_EQ(c->frameOfLabel("end"), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Game1Frames,
    ::testing::Values(ClipFrames{"fsgsd_18", 8}, ClipFrames{"dfdfd_108", 10}, ClipFrames{"gdfg_119", 11},
                      ClipFrames{"sdsf_121", 11}, ClipFrames{"dgfsd_125", 33}, ClipFrames{"ggsggg_132", 4},
                      ClipFrames{"Symbol17_147", 38}, ClipFrames{"fhgfl_155", 28}, ClipFrames{"sds_139", 11},
                      ClipFrames{"Symbol54_1", 8}, ClipFrames{"qwrwtgscxbyuj_lkj_110", 30},
                      ClipFrames{"sdsgsd_127", 9}, ClipFrames{"Symbol59copy_158", 41},
                      ClipFrames{"Symbol47_5", 20}, ClipFrames{"Symbol59_141", 8}, ClipFrames{"Symbol63_135", 45},
                      ClipFrames{"gfdf_19", 10}, ClipFrames{"Symbol25_24", 8}),
    [](const auto& info) { return std::string(info.param.symbol); });

struct LockFaces {
    const char* lock;
    const char* clue;  // the code as the clue picture shows it
};

class Game1LockFaces : public Game1, public ::testing::WithParamInterface<LockFaces> {};

// A lock's answer faces show its clue's characters: the code reads as the clue reads.
TEST_P(Game1LockFaces, AnswerFacesShowTheClue) {
    const auto& m = game01::members();
    auto row = std::find_if(m.begin(), m.end(), [&](const auto& r) { return r.symbol == GetParam().lock; });
    ASSERT_NE(row, m.end());
    const auto& lock = std::get<room::fam::CodeWheelLock>(row->params);
    const std::string clue = GetParam().clue;
    ASSERT_EQ(lock.answer.size(), clue.size());
    auto box = rt().library()->create(GetParam().lock);
    for (size_t i = 0; i < clue.size(); ++i) {
        auto* el = box->childAs<mh::Clip>("b" + std::to_string(i + 1));
        ASSERT_NE(el, nullptr);
        el->gotoAndStop(lock.answer[i]);
        std::string shown;
        for (int k = 0; k < el->numChildren(); ++k)
            if (auto* t = dynamic_cast<mh::TextField*>(el->childAt(k))) shown = t->text();
        EXPECT_EQ(shown, std::string(1, clue[i])) << "element b" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, Game1LockFaces,
                         ::testing::Values(LockFaces{"Symbol47_5", "143807"}, LockFaces{"Symbol59_141", "213"},
                                           LockFaces{"Symbol63_135", "WXYZ"}, LockFaces{"gfdf_19", "1234"}),
                         [](const auto& info) { return std::string(info.param.lock); });

// ---- navigation ----

TEST_F(Game1, EachThumbnailLeadsToItsSceneAndBackToItsPage) {
    play();
    for (int i = 1; i <= 26; ++i) {
        SCOPED_TRACE("pMc" + std::to_string(i));
        goScene(zoomScenes()[i]);
        EXPECT_EQ(var().num("cframe1"), 13 + pageOf(i));
        EXPECT_TRUE(find("back_btn")->visible());
        EXPECT_FALSE(find("left_btn")->visible());
        EXPECT_FALSE(find("right_btn")->visible());
        tap("back_btn");
        EXPECT_EQ(label(), "p" + std::to_string(pageOf(i)));
        EXPECT_FALSE(find("back_btn")->visible());
        EXPECT_EQ(find("left_btn")->visible(), pageOf(i) > 1);
        EXPECT_EQ(find("right_btn")->visible(), pageOf(i) < 3);
    }
}

TEST_F(Game1, ClueScenesNoteTheirCodeOnEveryVisit) {
    play();
    goScene(13);
    goScene(24);
    EXPECT_TRUE(var().isTrue("code_213"));
    EXPECT_TRUE(var().isTrue("code_143807"));
    goScene(13);
    EXPECT_TRUE(var().isTrue("code_213"));
    EXPECT_TRUE(var().isFalse("code_1234"));
}

// ---- drops ----

struct DropCase {
    const char* name;
    const char* object;
    int scene;
    mh::Point at;  // stage point where the item is let go
    bool hit;
};

class Game1Drops : public Game1, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Game1Drops, OnlyTheRightObjectOnItsOwnTargetHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    drag(c.object, c.at);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "Hitted"), c.hit);
    // A miss puts the object back in its slot; a hit takes it out of the bar.
    EXPECT_EQ(find(std::string("invMc/mc/") + c.object) != nullptr, !c.hit);
    if (mh::DisplayObject* placed = find("board/" + std::string(c.object)); placed && c.hit) {
        EXPECT_TRUE(placed->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Game1Drops,
    ::testing::Values(
        DropCase{"CupOnTheCupTray", "cup2", 7, {400, 170}, true},
        DropCase{"CupOnThePaintBoard", "cup2", 12, {400, 180}, false},
        DropCase{"ColourOnThePaintBoard", "color2", 12, {400, 180}, true},
        DropCase{"RoundOnTheRoundTray", "round1", 23, {400, 190}, true},
        DropCase{"FlowerOnTheRoundTray", "flower1", 23, {400, 190}, false},
        DropCase{"HammerOnTheGlassCase", "hammer", 27, {400, 200}, true},
        DropCase{"KnifeOnTheGlassCase", "knife", 27, {400, 200}, false},
        DropCase{"KnifeOnTheParcel", "knife", 18, {400, 230}, true},
        DropCase{"CupOnTheParcel", "cup1", 18, {400, 230}, false},
        DropCase{"ShapeOnTheExitBoard", "shape3", 29, {400, 210}, true},
        DropCase{"ShapeOnTheDoorBelowTheBoard", "shape3", 29, {400, 370}, false},
        DropCase{"ShapeBesideTheExitDoor", "shape3", 29, {120, 210}, false},
        DropCase{"CupAwayFromTheTray", "cup1", 7, {700, 80}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game1, ATrayPlaysOnlyOnceItsSetIsCompleteAndOffersItsReward) {
    play();
    for (const char* c : {"cup1", "cup2", "cup3"}) give(c);
    goScene(7);
    drag("cup1", {400, 170});
    drag("cup3", {400, 170});
    EXPECT_EQ(clip("board")->currentFrame(), 1);
    EXPECT_TRUE(find("board/cup1")->visible());
    EXPECT_FALSE(find("board/cup2")->visible());
    drag("cup2", {400, 170});
    advance(1000);
    EXPECT_EQ(clip("board")->currentLabel(), "end");
    tap("board/flower2");
    advance(600);
    EXPECT_TRUE(var().isTrue("flower2Taken"));
    // Shown again: finished at once, the reward taken stays hidden.
    goScene(12);
    goScene(7);
    EXPECT_EQ(clip("board")->currentLabel(), "end");
    EXPECT_FALSE(find("board/flower2")->visible());
}

// ---- locks ----

struct GateCase {
    const char* name;
    std::vector<int> before;  // elements pressed before the clue flag is set
    bool setGate;
    std::vector<int> after;   // elements pressed after
    bool opens;
};

class Game1Gate : public Game1, public ::testing::WithParamInterface<GateCase> {};

// The wall safe (answer 2 1 3, gate code_213): the code counts only once its clue was
// seen, and the check runs on the press after that.
TEST_P(Game1Gate, TheSafeOpensOnlyOnAPressMadeWithItsGateSet) {
    const GateCase& c = GetParam();
    play();
    goScene(16);
    for (int b : c.before) tap("Symbol59_141/b" + std::to_string(b));
    EXPECT_TRUE(var().isFalse("code_213Hitted"));
    if (c.setGate) var().set("code_213", true);
    for (int b : c.after) tap("Symbol59_141/b" + std::to_string(b));
    EXPECT_EQ(var().isTrue("code_213Hitted"), c.opens);
    advance(1000);
    EXPECT_EQ(clip("Symbol59_141")->currentLabel() == "end", c.opens);
    if (c.opens) {
        // The wheels are gone from the opened safe, so no press can run its check again.
        EXPECT_EQ(find("Symbol59_141/b1"), nullptr);
        EXPECT_TRUE(find("Symbol59_141/flower1")->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game1Gate,
    ::testing::Values(GateCase{"NoClueNeverOpens", {1, 3, 3}, false, {}, false},
                      GateCase{"NoClueFurtherPressesOnlyTurn", {1, 3, 3, 2}, false, {}, false},
                      GateCase{"ClueFirstOpensOnTheLastPress", {}, true, {1, 3, 3}, true},
                      GateCase{"CodeSetThenClueNeedsAPress", {1, 3, 3}, true, {}, false},
                      GateCase{"CodeSetThenClueThenAWrongPress", {1, 3, 3}, true, {2}, false},
                      GateCase{"ClueBeforeTheLastWheel", {1, 3}, true, {3}, true},
                      GateCase{"AWheelComesRoundAgain", {}, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game1, TheCabinetsNoteOpensTheSmallBoxOnTheCompletingPress) {
    play();
    goScene(28);
    tap("dgfsd_125");
    EXPECT_EQ(count("click"), 1);
    advance(1500);
    EXPECT_TRUE(var().isTrue("code_1234"));
    goScene(19);
    for (int b = 2; b <= 4; ++b)
        for (int k = 1; k < b; ++k) {
            EXPECT_TRUE(var().isFalse("code_1234Hitted"));
            tap("gfdf_19/b" + std::to_string(b));
        }
    EXPECT_TRUE(var().isTrue("code_1234Hitted"));
    advance(1000);
    tap("gfdf_19/knife");
    advance(600);
    EXPECT_TRUE(var().isTrue("knifeTaken"));
    // Shown again: open, nothing to take.
    goScene(28);
    EXPECT_EQ(clip("dgfsd_125")->currentLabel(), "end");
    const int clicks = count("click");
    tap("dgfsd_125");
    EXPECT_EQ(count("click"), clicks);
    goScene(19);
    EXPECT_EQ(clip("gfdf_19")->currentLabel(), "end");
    EXPECT_FALSE(find("gfdf_19/knife")->visible());
}

// The cabinet sets its clue on its last frame, one frame after input comes back: a
// player who leaves in that frame loses nothing, the next visit sets it.
TEST_F(Game1, LeavingTheCabinetOnTheFrameBeforeItsNoteLosesNothing) {
    play();
    goScene(28);
    tap("dgfsd_125");
    for (int i = 0; i < 60 && !rt().inputOn(); ++i) advance(33);
    ASSERT_EQ(clip("dgfsd_125")->currentFrame(), 32);
    tap("back_btn");
    EXPECT_TRUE(var().isFalse("code_1234"));
    EXPECT_TRUE(var().isTrue("door5_open"));
    goScene(28);
    EXPECT_EQ(clip("dgfsd_125")->currentLabel(), "end");
    EXPECT_TRUE(var().isTrue("code_1234"));
}

// ---- the 22-piece swap puzzle ----

TEST_F(Game1, OnlyNeighboursSwapAndAPieceLeftOnItsOwnHalfKeepsThePuzzleShut) {
    play();
    goScene(20);
    const std::string P = "Symbol25_24";
    // b1 (place 1) and b10 (place 10) are not neighbours: the second press selects.
    mh::Point b1 = centre(P + "/b1"), b10 = centre(P + "/b10");
    swap(P, 1, 10);
    advance(600);
    EXPECT_EQ(centre(P + "/b1").x, b1.x);
    EXPECT_EQ(centre(P + "/b10").x, b10.x);
    // All but the last swap: one red piece still on the blue half, one blue on the red.
    for (size_t i = 0; i + 1 < kTwentyTwoSolution.size(); ++i) {
        swap(P, kTwentyTwoSolution[i].first, kTwentyTwoSolution[i].second);
        advance(520);
    }
    EXPECT_TRUE(var().isFalse("puzz2Hitted"));
    EXPECT_EQ(clip(P)->currentFrame(), 1);
    swap(P, kTwentyTwoSolution.back().first, kTwentyTwoSolution.back().second);
    advance(520);
    EXPECT_TRUE(var().isTrue("puzz2Hitted"));
    advance(1000);
    EXPECT_EQ(clip(P)->currentLabel(), "end");
    EXPECT_TRUE(rt().inputOn());
    EXPECT_TRUE(find(P + "/flower4")->visible());
}

TEST_F(Game1, LeavingThePuzzleLosesItsSwaps) {
    play();
    goScene(20);
    const std::string P = "Symbol25_24";
    mh::Point start = centre(P + "/b3");
    swap(P, 3, 14);
    advance(520);
    EXPECT_NEAR(centre(P + "/b3").x, start.x + 44, 0.5);
    goScene(4);
    goScene(20);
    EXPECT_EQ(centre(P + "/b3").x, start.x);
    EXPECT_TRUE(var().isFalse("puzz2Hitted"));
}

// The last swap made and the scene left before it completes: the solved flag is set,
// input stays on, and the next visit finds the solved puzzle with its reward.
TEST_F(Game1, ASwapCompletedAfterLeavingStillSolvesThePuzzle) {
    const std::string P = "Symbol25_24";
    makeTheLastSwapOfTheTwentyTwo(P);
    tap("back_btn");
    ASSERT_EQ(label(), "p2");
    advance(500);
    EXPECT_TRUE(var().isTrue("puzz2Hitted"));
    EXPECT_TRUE(rt().inputOn());
    EXPECT_EQ(label(), "p2");
    goScene(20);
    EXPECT_EQ(clip(P)->currentLabel(), "end");
    tap(P + "/flower4");
    advance(600);
    EXPECT_TRUE(var().isTrue("flower4Taken"));
}

// ---- the exit door ----

class Game1Exit : public Game1 {
protected:
    // Plays to the exit door's swap stage: five shapes already placed, the sixth dropped.
    void toSwapStage() {
        play();
        for (int k = 1; k <= 5; ++k) var().set("shape" + std::to_string(k) + "Hitted", true);
        give("shape6");
        goScene(29);
        EXPECT_EQ(clip("board")->currentFrame(), 1);
        drag("shape6", {400, 210});
        EXPECT_EQ(clip("board")->currentFrame(), 2);
        EXPECT_FALSE(clip("board")->isPlaying());
    }
};

TEST_F(Game1Exit, TheSixthShapeTurnsTheBoardIntoItsSwapStageWhichStartsAfreshOnEachVisit) {
    toSwapStage();
    EXPECT_TRUE(rt().inputOn());
    mh::Point b1 = centre("board/b1"), b2 = centre("board/b2");
    swap("board", 1, 2);
    advance(520);
    EXPECT_NEAR(centre("board/b1").x, b2.x, 0.5);
    goScene(7);
    goScene(29);
    EXPECT_EQ(clip("board")->currentFrame(), 2);
    EXPECT_EQ(centre("board/b1").x, b1.x);
    EXPECT_TRUE(var().isFalse("puzz1Hitted"));
}

TEST_F(Game1Exit, ThreePairSwapsOpenTheDoorAndTheGameEnds1501msAfterItsLastFrame) {
    toSwapStage();
    swap("board", 3, 4);
    advance(520);
    swap("board", 6, 5);
    advance(520);
    EXPECT_TRUE(var().isFalse("puzz1Hitted"));
    swap("board", 2, 1);
    advance(520);
    EXPECT_TRUE(var().isTrue("puzz1Hitted"));
    EXPECT_FALSE(rt().inputOn());
    // Frames 3 to 41 at 30 frames a second, then the delay.
    for (int i = 0; i < 60 && clip("board")->currentFrame() < 41; ++i) advance(33);
    ASSERT_EQ(clip("board")->currentFrame(), 41);
    EXPECT_TRUE(rt().inputOn());
    advance(1450);
    EXPECT_EQ(label(), "p29");
    advance(60);
    EXPECT_EQ(label(), "gover");
    EXPECT_GT(var().num("gameScore"), 0);
}

// The last pair swapped and the scene left before the swap completes: no game end
// while the player is elsewhere; the next visit finds the open door and ends the game.
TEST_F(Game1Exit, AFinalSwapCompletedAwayEndsTheGameOnTheNextVisit) {
    toSwapStage();
    swap("board", 1, 2);
    advance(520);
    swap("board", 3, 4);
    advance(520);
    swap("board", 5, 6);
    advance(100);
    tap("back_btn");
    advance(500);
    EXPECT_TRUE(var().isTrue("puzz1Hitted"));
    EXPECT_TRUE(rt().inputOn());
    advance(4000);
    EXPECT_EQ(label(), "p3");
    goScene(29);
    EXPECT_EQ(clip("board")->currentFrame(), 41);
    advance(1510);
    EXPECT_EQ(label(), "gover");
}

// Re-entering the exit scene while the game end is pending shows the last frame again,
// which asks for a second end; it must not end the next play.
TEST_F(Game1Exit, TheGameEndsOncePerPlay) {
    toSwapStage();
    for (int k : {1, 3, 5}) {
        swap("board", k, k + 1);
        advance(520);
    }
    for (int i = 0; i < 60 && clip("board")->currentFrame() < 41; ++i) advance(33);
    advance(500);
    tap("back_btn");
    goScene(29);
    EXPECT_EQ(clip("board")->currentFrame(), 41);
    advance(1100);
    ASSERT_EQ(label(), "gover");
    advance(10);
    tap("playAgain");
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(var().isFalse("puzz1Hitted"));
    play();
    advance(3000);
    EXPECT_EQ(label(), "p1");
    EXPECT_EQ(var().num("gameScore"), 0);
}

}  // namespace

namespace {

// The last swap made, the scene left and shown again before the swap completes: the
// fresh puzzle goes to its finished state and offers its reward as the solve lands.
TEST_F(Game1, ASwapCompletingAfterTheReturnFinishesTheFreshPuzzle) {
    const std::string P = "Symbol25_24";
    makeTheLastSwapOfTheTwentyTwo(P);
    goScene(4);
    goScene(20);
    ASSERT_EQ(clip(P)->currentFrame(), 1);
    ASSERT_TRUE(var().isFalse("puzz2Hitted"));
    advance(500);
    EXPECT_TRUE(var().isTrue("puzz2Hitted"));
    EXPECT_EQ(clip(P)->currentLabel(), "end");
    EXPECT_TRUE(rt().inputOn());
    tap(P + "/flower4");
    advance(600);
    EXPECT_TRUE(var().isTrue("flower4Taken"));
}

}  // namespace

