// Game 5, Collector Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: hotspots and back routes, wrong-scene and
// wrong-set drops, boards restored from partial sets, lock gates, the television and
// the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "game05.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"
#include "room/Rules.h"

namespace {

class Game5 : public RoomGameTest {
protected:
    void SetUp() override { start(game05::build, "Game5"); }


    // Drags a bar item to a stage point and lets go there.
    void drag(const std::string& item, mh::Point to) { dragTo(item, to); }
    void dropOnTarget(const std::string& item) { drag(item, centre("door1")); }

    void play() {
        advance(10);
        tap("playbtn");
        ASSERT_EQ(label(), "p1");
        advance(100);
    }
    static int pageOf(int scene) {
        return scene <= 13 ? 1 : scene <= 19 ? 2 : scene <= 26 ? 3 : scene <= 31 ? 4 : 5;
    }
    int pageShown() const { return rt_->currentFrame() - 16; }
    // Walks to scene n as a player does: back to a page, the arrows, the hotspot.
    void goScene(int n) {
        if (rt_->currentFrame() > 21) tap("back_btn");
        turnToPage(pageOf(n), [this] { return pageShown(); });
        tap("mv" + std::to_string(n - 5));
        ASSERT_EQ(label(), "p" + std::to_string(n));
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        giveAs("Obj_" + object, object, object + "_taken");
    }
    void press(const std::string& lock, int element, int times) {
        for (int k = 0; k < times; ++k) tap(lock + "/b" + std::to_string(element));
    }

};

// ---- tables against the art ----

TEST_F(Game5, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 2 runtime members, 59 objects with two flags each, the switch, the television, 11 checks.
    EXPECT_EQ(game05::objects().size(), 59u);
    EXPECT_EQ(var().names().size(), 2u + 118u + 2u + 11u);
    for (const auto& n : var().names()) {
        if (n != "gameScore") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    }
    EXPECT_FALSE(var().has("check12"));
    EXPECT_FALSE(var().has("horn3_taken"));
    var().set("check11", true);
    var().set("key2_hitted", true);
    var().set("gameScore", 7.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("check11"));
    EXPECT_TRUE(var().isFalse("key2_hitted"));
    EXPECT_EQ(var().num("gameScore"), 0);
}

TEST_F(Game5, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 68);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 13);
    EXPECT_EQ(rt().frameOfLabel("gover"), 68);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), 16 + p);
    const std::vector<std::pair<int, int>> runs = {{6, 23}, {14, 32}, {20, 39}, {27, 47}, {32, 53}, {39, 0}};
    for (size_t r = 0; r + 1 < runs.size(); ++r)
        for (int s = runs[r].first; s < runs[r + 1].first; ++s)
            EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(s)), runs[r].second + s - runs[r].first) << s;
}

// Each object is offered by exactly one clip, under its own name, and every drop
// target is `door1` on its rule's scene.
TEST_F(Game5, EveryObjectHasOneGiverAndEveryClipStandsOnItsScene) {
    play();
    std::map<std::string, int> givers;
    std::set<std::string> targetScenes;
    for (const auto& pl : game05::placements()) {
        SCOPED_TRACE(std::string(pl.scene) + " " + pl.cls);
        rt().jump(pl.scene);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        if (std::string(pl.instance) == "door1") targetScenes.insert(pl.scene);
        auto full = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(pl.cls));
        ASSERT_TRUE(full);
        // The clip's last frame is where boards, targets and locks offer their rewards;
        // a board's own pieces are pictures, not gifts.
        full->gotoAndStop(full->totalFrames());
        std::string ownSet;
        for (const auto& m : game05::members())
            if (m.symbol == pl.cls)
                if (auto* b = std::get_if<room::fam::SlotBoard>(&m.params)) ownSet = b->prefix;
        for (const auto& o : game05::objects()) {
            if (!full->childByName(o)) continue;
            const bool piece = !ownSet.empty() && room::pieceNumber(o, ownSet, 5).has_value();
            if (!piece) ++givers[o];
        }
    }
    EXPECT_EQ(targetScenes.size(), 21u);
    for (const auto& o : game05::objects()) EXPECT_EQ(givers[o], 1) << o;
}

TEST_F(Game5, HotspotsLeadToTheirScenesAndBackLeadsToTheirPage) {
    play();
    for (int s = 6; s <= 38; ++s) {
        SCOPED_TRACE(s);
        goScene(s);
        EXPECT_TRUE(find("back_btn")->visible());
        EXPECT_FALSE(find("left_btn")->visible());
        EXPECT_FALSE(find("right_btn")->visible());
        tap("back_btn");
        EXPECT_EQ(label(), "p" + std::to_string(pageOf(s)));
        EXPECT_FALSE(find("back_btn")->visible());
        EXPECT_EQ(find("left_btn")->visible(), pageOf(s) != 1);
        EXPECT_EQ(find("right_btn")->visible(), pageOf(s) != 5);
    }
}

// ---- drops ----

struct Drop {
    int scene;
    const char* item;
    bool onTarget;  // released over door1 (else over the bar)
    bool hits;
};

class Game5Drops : public Game5, public ::testing::WithParamInterface<Drop> {};

TEST_P(Game5Drops, OnlyTheRightSetOnItsOwnSceneAndTargetHits) {
    const Drop d = GetParam();
    play();
    give(d.item);
    goScene(d.scene);
    drag(d.item, d.onTarget ? centre("door1") : centre("invMc/Rbtn"));
    EXPECT_EQ(var().isTrue(std::string(d.item) + "_hitted"), d.hits);
    EXPECT_EQ(count("drop"), d.hits ? 1 : 0);
    EXPECT_EQ(count("dropfail"), d.hits ? 0 : 1);
    // A miss leaves the object in the bar, ready to be dropped again.
    EXPECT_EQ(find("invMc/mc/" + std::string(d.item)) != nullptr, !d.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Game5Drops,
    ::testing::Values(Drop{9, "cube1", true, true}, Drop{11, "cube1", true, false},
                      Drop{9, "cube1", false, false}, Drop{24, "key2", true, true},
                      Drop{18, "key2", true, false}, Drop{23, "panner", true, true},
                      Drop{22, "panner", true, false}, Drop{7, "animal1", true, false},
                      Drop{6, "animal1", true, true}, Drop{20, "horn1", true, true},
                      Drop{19, "horn1", true, false}, Drop{38, "icon1", true, false}),
    [](const auto& info) {
        return std::string(info.param.item) + "_p" + std::to_string(info.param.scene) +
               (info.param.onTarget ? "" : "_offTarget");
    });

TEST_F(Game5, ABoardRestoresAPartialSetAndPlaysOnItsLastPiece) {
    play();
    for (const char* c : {"cube3", "cube1", "cube4"}) give(c);
    goScene(9);
    for (const char* c : {"cube3", "cube1", "cube4"}) dropOnTarget(c);
    EXPECT_EQ(clip("door1")->currentFrame(), 1);
    tap("back_btn");
    goScene(9);
    EXPECT_EQ(clip("door1")->currentFrame(), 1);
    EXPECT_TRUE(find("door1/cube1")->visible());
    EXPECT_FALSE(find("door1/cube2")->visible());
    EXPECT_TRUE(find("door1/cube3")->visible());
    give("cube2");
    dropOnTarget("cube2");
    advance(400);
    EXPECT_EQ(label(), "p9");
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    // The reward left behind is offered on the next visit; once taken it stays hidden.
    tap("back_btn");
    goScene(9);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    ASSERT_TRUE(find("door1/icon1")->visible());
    tap("door1/icon1");
    advance(600);
    EXPECT_TRUE(var().isTrue("icon1_taken"));
    tap("back_btn");
    goScene(9);
    EXPECT_FALSE(find("door1/icon1")->visible());
}

TEST_F(Game5, TheChestOffersItsTwoObjectsToTwoPresses) {
    play();
    give("key1");
    goScene(7);
    dropOnTarget("key1");
    advance(1000);
    ASSERT_EQ(clip("door1")->currentLabel(), "end");
    tap("door1/piece2");
    advance(600);
    EXPECT_TRUE(var().isTrue("piece2_taken"));
    EXPECT_TRUE(var().isFalse("stone1_taken"));
    tap("door1/stone1");
    advance(600);
    EXPECT_TRUE(var().isTrue("stone1_taken"));
}

// ---- locks ----

struct Lock {
    const char* cls;
    int scene;
    int clueScene;  // 0: the television switch is the gate
    std::vector<int> answer;
    const char* solved;
    const char* reward;
};

class Game5Locks : public Game5, public ::testing::WithParamInterface<Lock> {};

// The answer set before the gate holds keeps the lock shut; the gate set, the lock
// opens on the press that completes the answer, and only then.
TEST_P(Game5Locks, OpensOnlyOnTheCompletingPressMadeWithItsGate) {
    const Lock& l = GetParam();
    play();
    goScene(l.scene);
    const int n = static_cast<int>(l.answer.size());
    for (int i = 1; i <= n; ++i) press(l.cls, i, l.answer[i - 1] - 1);
    advance(600);
    EXPECT_TRUE(var().isFalse(l.solved));
    EXPECT_EQ(clip(l.cls)->currentFrame(), 1);
    if (l.clueScene) {
        goScene(l.clueScene);
    } else {
        goScene(21);
        tap("Symbol34copy2_257/hit1");
        ASSERT_EQ(label(), "p1");
    }
    goScene(l.scene);
    // Every element is back on face 1.
    for (int i = 1; i <= n; ++i) EXPECT_EQ(clip(std::string(l.cls) + "/b" + std::to_string(i))->currentFrame(), 1);
    // An element whose answer is face 1 is left alone; press the others up to one short.
    int last = 0;
    for (int i = 1; i <= n; ++i)
        if (l.answer[i - 1] > 1) last = i;
    for (int i = 1; i <= n; ++i) press(l.cls, i, l.answer[i - 1] - 1 - (i == last ? 1 : 0));
    EXPECT_TRUE(var().isFalse(l.solved));
    press(l.cls, last, 1);
    EXPECT_TRUE(var().isTrue(l.solved));
    advance(600);
    EXPECT_EQ(clip(l.cls)->currentLabel(), "end");
    // Pressing a solved lock changes nothing.
    tap(std::string(l.cls) + "/b1");
    tap("back_btn");
    goScene(l.scene);
    EXPECT_EQ(clip(l.cls)->currentLabel(), "end");
    EXPECT_TRUE(find(std::string(l.cls) + "/" + l.reward)->visible());
}

INSTANTIATE_TEST_SUITE_P(
    All, Game5Locks,
    ::testing::Values(Lock{"Symbol25_175", 8, 10, {7, 4, 6, 3, 5, 3}, "check2", "horn2"},
                      Lock{"Symbol26_204", 12, 0, {6, 12, 15, 23, 5, 18, 19}, "check3", "key1"},
                      Lock{"Symbol28copy3_218", 13, 26, {3, 11, 9, 7, 5}, "check5", "fruit2"},
                      Lock{"Symbol15_130", 29, 27, {8, 5, 9, 3}, "check7", "candle1"},
                      Lock{"Symbol6copy5_36", 32, 34, {2, 2, 2, 2, 2, 2, 2, 2}, "check9", "tile4"},
                      Lock{"Symbol5_25", 35, 37, {2, 1, 2, 2, 1, 2, 2, 2}, "check11", "panner"}),
    [](const auto& info) { return std::string(info.param.cls); });

// ---- the television ----

TEST_F(Game5, TheTelevisionPlaysOnceAfterItsSwitchAndReplaysWhenLeftEarly) {
    play();
    EXPECT_EQ(clip("tv")->currentFrame(), 1);
    goScene(21);
    tap("Symbol34copy2_257/hit1");
    EXPECT_EQ(label(), "p1");
    EXPECT_TRUE(var().isTrue("hit1"));
    advance(200);
    EXPECT_GT(clip("tv")->currentFrame(), 2);
    // Left before its last frame: not played, and it starts again from frame 2.
    goScene(6);
    tap("back_btn");
    EXPECT_TRUE(var().isFalse("anim_played1"));
    EXPECT_EQ(clip("tv")->currentFrame(), 2);
    advance(1000);
    EXPECT_TRUE(var().isTrue("anim_played1"));
    EXPECT_EQ(clip("tv")->currentLabel(), "end");
    goScene(6);
    tap("back_btn");
    EXPECT_EQ(clip("tv")->currentLabel(), "end");
    // The switch shows its on state on later visits and still leads to page 1.
    goScene(21);
    EXPECT_EQ(clip("Symbol34copy2_257")->currentLabel(), "end");
    tap("Symbol34copy2_257/hit1");
    EXPECT_EQ(label(), "p1");
}

// ---- the game end ----

TEST_F(Game5, TheExitEndsTheGameOncePerPlay) {
    play();
    give("key2");
    goScene(24);
    dropOnTarget("key2");
    for (int i = 0; i < 60 && clip("door1")->currentFrame() < 38; ++i) advance(33);
    ASSERT_EQ(clip("door1")->currentFrame(), 38);
    // Leaving and coming back shows the last frame again within the delay.
    tap("back_btn");
    goScene(24);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    advance(1600);
    ASSERT_EQ(label(), "gover");
    EXPECT_GT(var().num("gameScore"), 0);
    advance(10);
    tap("playAgain");
    advance(1000);
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(var().isFalse("key2_hitted"));
    play();
    advance(5000);
    EXPECT_EQ(label(), "p1");
}

}  // namespace
