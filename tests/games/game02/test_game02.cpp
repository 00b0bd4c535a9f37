// Game 2, Emblem Boards Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: thumbnails, drops, lock gates, both swap
// puzzles, a swap completed after its scene was left, and the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <type_traits>
#include <variant>
#include <cctype>
#include <set>
#include <sstream>

#include "game02.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

using game02::zoomScenes;

class Game2 : public RoomGameTest {
protected:
    void SetUp() override { start(game02::build, "Game2"); }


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
    static int pageOf(int thumb) { return thumb <= 24 ? (thumb + 5) / 6 : 5; }
    // Walks to scene n as a player does: back to a page, the arrows, the thumbnail.
    void goScene(int n) { goThumb(zoomScenes(), n); }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        giveAs("G2Obj_" + object, object, object + "Taken");
    }


    // Drags a bar item onto the scene's board and lets go on its centre.
    void dropOnBoard(const std::string& item) { drag(item, centre("board")); }
    // Runs frames until the clip at path stands on its "end" frame (at most 3 s).
    void untilEnd(const std::string& path) {
        for (int i = 0; i < 100 && clip(path)->currentLabel() != "end"; ++i) advance(33);
    }
    bool shown(const std::string& path) const {
        mh::DisplayObject* o = find(path);
        return o && o->visible();
    }
    // A press on a lock element or a puzzle part (the runtime arms them for a press).
    void press(const std::string& path) { tap(path); }
    const room::fam::Member& member(const std::string& symbol) const {
        for (const auto& m : game02::members())
            if (m.symbol == symbol) return m;
        throw std::runtime_error("no member " + symbol);
    }
};

// Game 2's grid: a shortest solution from the start layout, 26 moves of (token, cell).
const int kTileMoves[][2] = {{8, 8},  {8, 7},  {8, 6}, {3, 7}, {2, 3},  {8, 2},  {6, 6}, {1, 5}, {8, 1},
                             {6, 2},  {5, 10}, {5, 6}, {7, 12}, {3, 11}, {3, 10}, {4, 8}, {4, 7}, {4, 11},
                             {2, 7},  {6, 3},  {5, 2}, {7, 8}, {7, 4},  {2, 8},  {2, 12}, {1, 9}};

// ---- tables against the art ----

TEST_F(Game2, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 3 runtime members, 6 clue and 6 solved flags, the puzzle's flag, 102 object flags.
    EXPECT_EQ(var().names().size(), 118u);
    EXPECT_EQ(game02::objects().size(), 51u);
    for (const auto& n : var().names())
        if (n != "gameScore" && n != "cframe1") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    EXPECT_TRUE(var().isFalse("flower6Hitted"));
    EXPECT_TRUE(var().isFalse("horn1Taken"));
    EXPECT_FALSE(var().has("code_puzz1Hitted"));
    EXPECT_FALSE(var().has("code_dotTaken"));
    var().set("code_puzz1", true);
    var().set("ephant4Hitted", true);
    var().set("cframe1", 16.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("code_puzz1"));
    EXPECT_TRUE(var().isFalse("ephant4Hitted"));
    EXPECT_EQ(var().num("cframe1"), 0);
}

TEST_F(Game2, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 50);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 12);
    EXPECT_EQ(rt().frameOfLabel("gover"), 50);
    for (int p = 1; p <= 36; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), p + 13) << p;
    // Every scene from p6 to p36 is reached by exactly one thumbnail.
    std::multiset<int> scenes(zoomScenes().begin() + 1, zoomScenes().end());
    for (int s = 6; s <= 36; ++s) EXPECT_EQ(scenes.count(s), 1u) << s;
}

TEST_F(Game2, EveryContentClipStandsWhereItsTableSays) {
    play();
    std::map<std::string, std::string> lockClue;  // scene of a lock -> its clue flag
    for (const auto& m : game02::members())
        if (auto* l = std::get_if<room::fam::CodeWheelLock>(&m.params)) lockClue[m.symbol] = l->solvedFlag;
    std::set<std::string> boards;
    for (const auto& pl : game02::placements()) {
        SCOPED_TRACE(std::string(pl.scene) + " " + pl.cls);
        rt().jump(pl.scene);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        EXPECT_EQ(std::string(pl.instance) == "board", pl.fixedByRules);
        if (pl.fixedByRules) {
            EXPECT_TRUE(boards.insert(pl.scene).second) << "two boards on one scene";
        }
        // A lock never stands on the scene that shows its code.
        for (const auto& [scene, clue] : game02::clueScenes())
            if (lockClue.count(pl.cls) && lockClue[pl.cls] == clue + "Hitted") {
                EXPECT_NE(scene, pl.scene);
            }
    }
    EXPECT_EQ(boards.size(), 18u);
    EXPECT_EQ(game02::placements().size(), 18u + 7u + 26u);
}

// Every object has exactly one giver: a holder, or the reward of one board, lock or
// puzzle; the flowers are the only pieces no board hands on.
TEST_F(Game2, EveryObjectHasExactlyOneGiver) {
    std::map<std::string, int> givers;
    for (const auto& m : game02::members()) {
        std::visit(
            [&](const auto& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, room::fam::ItemHolder>) {
                    ++givers[p.object];
                } else if constexpr (std::is_same_v<P, room::fam::ExitDoor>) {
                    EXPECT_TRUE(std::get<room::fam::SlotBoard>(p.body).stage.action.rewards.empty());
                } else if constexpr (requires { p.stage.action.rewards; }) {
                    for (const auto& r : p.stage.action.rewards) ++givers[r];
                }
            },
            m.params);
    }
    for (const auto& o : game02::objects()) EXPECT_EQ(givers[o], 1) << o;
    EXPECT_EQ(givers.size(), game02::objects().size());
}

struct ClipFrames {
    const char* symbol;
    int frames;
};

class Game2Frames : public Game2, public ::testing::WithParamInterface<ClipFrames> {};

// The family rows address "end" on the last frame and their bracket frames below it.
TEST_P(Game2Frames, EndStandsOnTheLastFrame) {
    auto c = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(GetParam().symbol));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), GetParam().frames);
    EXPECT_EQ(c->frameOfLabel("end"), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Game2Frames,
    ::testing::Values(ClipFrames{"Symbol1_9", 15}, ClipFrames{"Symbol6_25", 15}, ClipFrames{"Symbol2_13", 15},
                      ClipFrames{"Symbol3_17", 15}, ClipFrames{"Symbol4_21", 15}, ClipFrames{"Symbol8_73", 15},
                      ClipFrames{"Symbol9_75", 27}, ClipFrames{"Symbol12_91", 15}, ClipFrames{"Symbol16_109", 15},
                      ClipFrames{"Symbol15_104", 12}, ClipFrames{"Symbol17_111", 15}, ClipFrames{"Symbol18_115", 15},
                      ClipFrames{"Symbol20_180", 15}, ClipFrames{"Symbol23_189", 15}, ClipFrames{"Symbol24_191", 15},
                      ClipFrames{"Symbol26_208", 15}, ClipFrames{"Symbol27_210", 15}, ClipFrames{"Symbol30_219", 15},
                      ClipFrames{"Symbol29_212", 15}, ClipFrames{"Symbol19_174", 15}, ClipFrames{"Symbol25_201", 15},
                      ClipFrames{"Symbol10_77", 15}, ClipFrames{"Symbol11_84", 15}, ClipFrames{"Symbol21_182", 15},
                      ClipFrames{"Symbol13_123", 15}),
    [](const auto& info) { return std::string(info.param.symbol); });

struct LockFaces {
    const char* lock;
    std::vector<std::string> shown;  // what each answer face shows, as the clue note reads
};

class Game2LockFaces : public Game2, public ::testing::WithParamInterface<LockFaces> {};

// A lock's answer faces show its note's code: digits as text, the dot lock's faces as
// that many dots.
TEST_P(Game2LockFaces, AnswerFacesShowTheNote) {
    const auto& lock = std::get<room::fam::CodeWheelLock>(member(GetParam().lock).params);
    ASSERT_EQ(lock.answer.size(), GetParam().shown.size());
    auto box = rt().library()->create(GetParam().lock);
    for (size_t i = 0; i < lock.answer.size(); ++i) {
        auto* el = box->childAs<mh::Clip>("b" + std::to_string(i + 1));
        ASSERT_NE(el, nullptr);
        el->gotoAndStop(lock.answer[i]);
        std::string shown;
        for (int k = 0; k < el->numChildren(); ++k) {
            if (auto* t = dynamic_cast<mh::TextField*>(el->childAt(k))) shown = t->text();
            if (auto* d = dynamic_cast<mh::Clip*>(el->childAt(k)))
                shown = d->symbolName().substr(std::string("G2Dots").size());
        }
        EXPECT_EQ(shown, GetParam().shown[i]) << "element b" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, Game2LockFaces,
    ::testing::Values(LockFaces{"Symbol29_212", {"4", "6", "2", "5"}}, LockFaces{"Symbol19_174", {"3", "2", "3"}},
                      LockFaces{"Symbol25_201", {"6", "4", "10", "7"}}, LockFaces{"Symbol10_77", {"6", "9", "3", "4"}},
                      LockFaces{"Symbol11_84", {"3", "5", "1"}}, LockFaces{"Symbol21_182", {"8", "3", "6", "9"}}),
    [](const auto& info) { return std::string(info.param.lock); });

// ---- navigation ----

TEST_F(Game2, EachThumbnailLeadsToItsSceneAndBackToItsPage) {
    play();
    for (int i = 1; i <= 31; ++i) {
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
        EXPECT_EQ(find("right_btn")->visible(), pageOf(i) < 5);
    }
}

TEST_F(Game2, EachClueSceneNotesOnlyItsOwnCode) {
    play();
    for (const auto& [scene, clue] : game02::clueScenes()) {
        SCOPED_TRACE(scene);
        goScene(std::stoi(scene.substr(1)));
        EXPECT_TRUE(var().isTrue(clue));
        EXPECT_TRUE(var().isFalse(clue + "Hitted"));
    }
}

TEST_F(Game2, AClueSceneSetsOnlyItsOwnFlag) {
    play();
    goScene(34);
    for (const auto& [scene, clue] : game02::clueScenes()) EXPECT_EQ(var().isTrue(clue), clue == "code_6934") << clue;
}

// ---- drops ----

struct DropCase {
    const char* name;
    const char* object;
    int scene;
    bool hit;
};

class Game2Drops : public Game2, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Game2Drops, OnlyTheRightObjectOnItsOwnBoardHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    // Scenes without a board take the drop in the middle of their content.
    drag(c.object, find("board") ? centre("board") : mh::Point{400, 200});
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "Hitted"), c.hit);
    EXPECT_EQ(find(std::string("invMc/mc/") + c.object) != nullptr, !c.hit);
    if (find("board/" + std::string(c.object)) && std::get_if<room::fam::SlotBoard>(&member(find("board")->symbolName()).params)) {
        EXPECT_EQ(shown("board/" + std::string(c.object)), c.hit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Game2Drops,
    ::testing::Values(DropCase{"HornOnTheHornStand", "horn1", 10, true},
                      DropCase{"KeyOnTheHornStand", "key1", 10, false},
                      DropCase{"KeyOnTheChest", "key1", 12, true},
                      DropCase{"HandOnThePrint", "hand", 25, true},
                      DropCase{"HandOnTheChest", "hand", 12, false},
                      DropCase{"BellOnTheBellBoard", "bell3", 11, true},
                      DropCase{"BellOnTheTriStarBoard", "bell1", 9, false},
                      DropCase{"StarOnTheSixStarBoard", "stars2", 30, false},
                      DropCase{"SixStarOnTheSixStarBoard", "sstar2", 30, true},
                      DropCase{"RingTileOnTheCoinBoard", "sround1", 15, false},
                      DropCase{"CoinOnTheCoinBoard", "round2", 15, true},
                      DropCase{"ElephantOnTheElephantBoard", "ephant4", 17, true},
                      DropCase{"FlowerOnTheMedalBoard", "flower1", 19, false},
                      DropCase{"MedalOnTheMedalBoard", "fround1", 19, true},
                      DropCase{"FlowerOnTheExitDoor", "flower6", 18, true},
                      DropCase{"MedalOnTheExitDoor", "fround4", 18, false},
                      DropCase{"MaskOnALockScene", "mask1", 14, false},
                      DropCase{"MaskOnAClueScene", "mask1", 31, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game2, ABoardTakesItsPiecesInAnyOrderAndShowsThemOnEveryVisit) {
    play();
    for (const char* e : {"ephant1", "ephant2", "ephant3", "ephant4"}) give(e);
    goScene(17);
    dropOnBoard("ephant3");
    dropOnBoard("ephant1");
    goScene(6);
    goScene(17);
    EXPECT_EQ(clip("board")->currentFrame(), 1);
    EXPECT_TRUE(shown("board/ephant1"));
    EXPECT_FALSE(shown("board/ephant2"));
    EXPECT_TRUE(shown("board/ephant3"));
    EXPECT_FALSE(shown("board/ephant4"));
    dropOnBoard("ephant4");
    EXPECT_EQ(clip("board")->currentFrame(), 1);
    // The last piece plays the board at once; input stays off until its last-but-one frame.
    mh::Point at = centre("invMc/mc/ephant2");
    stage_->pointerMove(at);
    stage_->pointerDown(at);
    stage_->pointerMove(centre("board"));
    stage_->pointerUp(centre("board"));
    EXPECT_GE(clip("board")->currentFrame(), 2);
    EXPECT_FALSE(rt().inputOn());
    untilEnd("board");
    EXPECT_TRUE(rt().inputOn());
    // Both rewards offered; the one taken stays hidden on the next visit.
    EXPECT_TRUE(shown("board/symbol3"));
    EXPECT_TRUE(shown("board/sround2"));
    tap("board/sround2");
    advance(600);
    EXPECT_TRUE(var().isTrue("sround2Taken"));
    goScene(6);
    goScene(17);
    EXPECT_EQ(clip("board")->currentLabel(), "end");
    EXPECT_TRUE(shown("board/symbol3"));
    EXPECT_FALSE(shown("board/sround2"));
}

TEST_F(Game2, AFinishedTargetTakesNoFurtherDropAndTheObjectReturns) {
    play();
    give("tstar3");
    give("horn1");
    goScene(10);
    mh::Point at = centre("invMc/mc/horn1");
    stage_->pointerMove(at);
    stage_->pointerDown(at);
    stage_->pointerMove(centre("board"));
    stage_->pointerUp(centre("board"));
    advance(100);
    ASSERT_GT(clip("board")->currentFrame(), 1);
    // Input is off while it plays; once finished it no longer rests on frame 1 and
    // every drop on it misses.
    EXPECT_FALSE(rt().inputOn());
    untilEnd("board");
    dropOnBoard("tstar3");
    EXPECT_EQ(count("dropfail"), 1);
    EXPECT_NE(find("invMc/mc/tstar3"), nullptr);
    EXPECT_TRUE(var().isFalse("tstar3Hitted"));
}

// ---- locks ----

struct GateCase {
    const char* name;
    std::vector<int> before;  // elements pressed before the clue scene is seen
    bool seeClue;
    std::vector<int> after;  // elements pressed after, on the lock rebuilt from face 1
    bool opens;
};

class Game2Gate : public Game2, public ::testing::WithParamInterface<GateCase> {};

// The yellow lock (answer faces 4 6 2, clue p35): the code counts only once its note
// was seen, and the lock is rebuilt with every wheel on face 1 on the next visit.
TEST_P(Game2Gate, TheYellowLockOpensOnlyAfterItsNote) {
    const GateCase& c = GetParam();
    play();
    goScene(26);
    for (int b : c.before) press("Symbol11_84/b" + std::to_string(b));
    EXPECT_TRUE(var().isFalse("code_351Hitted"));
    if (c.seeClue) goScene(35);
    goScene(26);
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(clip("Symbol11_84/b" + std::to_string(b))->currentFrame(), 1);
    for (int b : c.after) press("Symbol11_84/b" + std::to_string(b));
    EXPECT_EQ(var().isTrue("code_351Hitted"), c.opens);
    untilEnd("Symbol11_84");
    EXPECT_EQ(clip("Symbol11_84")->currentLabel() == "end", c.opens);
    if (c.opens) {
        EXPECT_TRUE(shown("Symbol11_84/papple2"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game2Gate,
    ::testing::Values(
        GateCase{"NoNoteNeverOpens", {1, 1, 1, 2, 2, 2, 2, 2, 3}, false, {1, 1, 1, 2, 2, 2, 2, 2, 3}, false},
        GateCase{"AnswerBeforeTheNoteMustBeSetAgain", {1, 1, 1, 2, 2, 2, 2, 2, 3}, true, {}, false},
        GateCase{"NoteThenAnswerOpensOnTheLastPress", {}, true, {3, 1, 1, 1, 2, 2, 2, 2, 2}, true},
        GateCase{"MovingACorrectWheelAwayKeepsItShut", {}, true, {1, 1, 1, 3, 2, 2, 2, 2, 1}, false},
        GateCase{"AWheelComesRoundAgain", {}, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game2, ASolvedLockShowsItsEndOnEveryVisitAndItsRewardUntilTaken) {
    play();
    goScene(33);
    goScene(21);
    const int ans[] = {6, 4, 10, 7};
    for (int b = 1; b <= 4; ++b)
        for (int k = 1; k < ans[b - 1]; ++k) press("Symbol25_201/b" + std::to_string(b));
    EXPECT_TRUE(var().isTrue("code_dotHitted"));
    untilEnd("Symbol25_201");
    goScene(15);
    goScene(21);
    EXPECT_EQ(clip("Symbol25_201")->currentLabel(), "end");
    tap("Symbol25_201/round3");
    advance(600);
    EXPECT_TRUE(var().isTrue("round3Taken"));
    goScene(15);
    goScene(21);
    EXPECT_FALSE(shown("Symbol25_201/round3"));
}

// ---- the tile puzzle ----

TEST_F(Game2, TheTilePuzzleIsSolvedFromItsStartLayoutInTwentySixMoves) {
    play();
    goScene(13);
    const std::string P = "Symbol13_123/";
    int n = 0;
    for (auto& m : kTileMoves) {
        ASSERT_TRUE(var().isFalse("code_puzz1")) << "solved early, after " << n << " moves";
        press(P + "b" + std::to_string(m[0]));
        ASSERT_TRUE(find(P + "a" + std::to_string(m[1]))->glow().has_value()) << "b" << m[0] << " -> a" << m[1];
        press(P + "a" + std::to_string(m[1]));
        advance(301);
        ++n;
    }
    EXPECT_TRUE(var().isTrue("code_puzz1"));
    untilEnd("Symbol13_123");
    tap(P + "mask2");
    advance(600);
    EXPECT_TRUE(var().isTrue("mask2Taken"));
    goScene(6);
    goScene(13);
    EXPECT_EQ(clip("Symbol13_123")->currentLabel(), "end");
    EXPECT_FALSE(shown(P + "mask2"));
}

TEST_F(Game2, TheTilePuzzleLeftHalfDoneStartsAgainFromItsLayout) {
    play();
    goScene(13);
    for (int i = 0; i < 12; ++i) {
        press("Symbol13_123/b" + std::to_string(kTileMoves[i][0]));
        press("Symbol13_123/a" + std::to_string(kTileMoves[i][1]));
        advance(301);
    }
    goScene(6);
    goScene(13);
    const int start[] = {1, 2, 3, 4, 9, 10, 11, 12};
    for (int t = 1; t <= 8; ++t) {
        const std::string tok = "Symbol13_123/b" + std::to_string(t);
        EXPECT_EQ(mh::toNumber(find(tok)->propOr("num")), start[t - 1]);
        EXPECT_DOUBLE_EQ(find(tok)->x(), find("Symbol13_123/a" + std::to_string(start[t - 1]))->x());
        EXPECT_DOUBLE_EQ(find(tok)->y(), find("Symbol13_123/a" + std::to_string(start[t - 1]))->y());
    }
    EXPECT_TRUE(var().isFalse("code_puzz1"));
}

// ---- the game end ----

TEST_F(Game2, TheExitDoorEndsTheGame1001MsAfterItOpensWhereverThePlayerIs) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        play();
        for (int f = 1; f <= 6; ++f) give("flower" + std::to_string(f));
        goScene(18);
        for (int f : {4, 1, 6, 2, 5}) dropOnBoard("flower" + std::to_string(f));
        EXPECT_EQ(clip("board")->currentFrame(), 1);
        dropOnBoard("flower3");  // advances 600 ms: the door is open, the delay runs
        untilEnd("board");
        tap("back_btn");
        EXPECT_EQ(label(), "p3");
        for (int i = 0; i < 20 && label() != "gover"; ++i) advance(50);
        EXPECT_EQ(label(), "gover");
        EXPECT_GT(var().num("gameScore"), 0);
        advance(3000);
        EXPECT_EQ(label(), "gover");  // one game end per play
        tap("playAgain");
        EXPECT_EQ(label(), "start");
        EXPECT_TRUE(var().isFalse("flower3Hitted"));
        EXPECT_EQ(var().num("gameScore"), 0);
    }
}

TEST_F(Game2, TheGameEndsNotBeforeTheDelayAfterTheDoorStops) {
    play();
    for (int f = 1; f <= 6; ++f) give("flower" + std::to_string(f));
    goScene(18);
    for (int f = 1; f <= 5; ++f) dropOnBoard("flower" + std::to_string(f));
    mh::Point at = centre("invMc/mc/flower6");
    stage_->pointerMove(at);
    stage_->pointerDown(at);
    stage_->pointerMove(centre("board"));
    stage_->pointerUp(centre("board"));
    for (int i = 0; i < 2000 && clip("board")->currentFrame() < 12; ++i) advance(1);
    tap("back_btn");  // input is on again from frame 11
    EXPECT_EQ(label(), "p3");
    advance(1000);
    EXPECT_EQ(label(), "p3");
    advance(2);
    EXPECT_EQ(label(), "gover");
}

}  // namespace

namespace {

// The last move made, the scene left and shown again before the move is booked: the
// fresh puzzle goes to its finished state and offers its reward as the solve lands.
TEST_F(Game2, AMoveCompletingAfterTheReturnFinishesTheFreshPuzzle) {
    play();
    goScene(13);
    const std::string P = "Symbol13_123/";
    for (size_t i = 0; i + 1 < std::size(kTileMoves); ++i) {
        press(P + "b" + std::to_string(kTileMoves[i][0]));
        press(P + "a" + std::to_string(kTileMoves[i][1]));
        advance(301);
    }
    press(P + "b" + std::to_string(std::end(kTileMoves)[-1][0]));
    press(P + "a" + std::to_string(std::end(kTileMoves)[-1][1]));
    advance(100);
    goScene(6);
    goScene(13);
    ASSERT_EQ(clip("Symbol13_123")->currentFrame(), 1);
    ASSERT_TRUE(var().isFalse("code_puzz1"));
    advance(250);
    EXPECT_TRUE(var().isTrue("code_puzz1"));
    EXPECT_EQ(clip("Symbol13_123")->currentLabel(), "end");
    tap(P + "mask2");
    advance(600);
    EXPECT_TRUE(var().isTrue("mask2Taken"));
}

}  // namespace

