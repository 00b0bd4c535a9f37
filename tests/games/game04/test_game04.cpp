// Game 4, Biscuit Plate Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: hotspots and back routes, the tabs on the zoom
// page, drops on the right and wrong scenes, lock gates, the press-count lock, the
// token ring from its start layout, the twice-offered biscuit 9 and the game end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "game04.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

// The token ring solved from its start layout: the token pressed at each move.
const int kRingMoves[] = {3, 2, 1, 6, 5, 4, 2, 1, 6, 5, 4, 2, 1, 6, 5, 4, 3};

class Game4 : public RoomGameTest {
protected:
    void SetUp() override { start(game04::build, "Game4"); }


    // Drags a bar item onto the centre of `target` (or a stage point) and lets go.
    void drag(const std::string& item, const std::string& target = "door1") { dragTo(item, centre(target)); }
    bool offered(const std::string& path) const {
        mh::DisplayObject* o = find(path);
        return o && o->visible() && o->hasHandler(mh::Ev::Press, "taken_fun");
    }

    // From the start screen to the first page.
    void play() {
        advance(10);
        tap("playbtn");
        advance(100);
        ASSERT_EQ(label(), "p1");
    }
    // Walks to a scene as a player does: back to a page, its tab, its hotspot.
    void goScene(const std::string& scene) {
        const auto& hs = game04::hotspots();
        size_t k = 1;
        while (k < hs.size() && hs[k].scene != scene) ++k;
        ASSERT_LT(k, hs.size()) << "no hotspot leads to " << scene;
        if (rt_->currentFrame() > 20) tap("back_btn");
        const std::string page = "p" + std::to_string(hs[k].page);
        if (label() != page) tap("bgs" + std::to_string(hs[k].page));
        ASSERT_EQ(label(), page);
        tap("mv" + std::to_string(k));
        ASSERT_EQ(label(), scene);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        giveAs("Item_" + object, object, object + "_taken");
    }
    void frames(int n) { advance(int64_t(n) * 34); }
    // Plays until the clip stands on `last` (at most 3 s).
    void runTo(const std::string& path, int last) {
        for (int i = 0; i < 90 && frame(path) != last; ++i) advance(34);
        ASSERT_EQ(frame(path), last) << path;
    }

};

// ---- tables against the art ----

TEST_F(Game4, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 4 runtime members, 19 taken flags, 18 used flags, 15 checks, the puzzle, 4 reveals
    // and the match.
    EXPECT_EQ(var().names().size(), 62u);
    for (const auto& n : var().names())
        if (n != "gameScore" && n != "cframe") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    EXPECT_FALSE(var().has("matchbox_hitted"));
    EXPECT_FALSE(var().has("check16"));
    var().set("code_puzz1", true);
    var().set("cframe", 22.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("code_puzz1"));
    EXPECT_EQ(var().num("cframe"), 0);
}

TEST_F(Game4, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 72);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 13);
    EXPECT_EQ(rt().frameOfLabel("gover"), 72);
    for (int p = 1; p <= 33; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), p + 16) << p;
}

TEST_F(Game4, EveryContentClipStandsOnItsFrameUnderItsName) {
    play();
    std::set<std::string> sceneClips;
    for (const auto& pl : game04::placements()) {
        SCOPED_TRACE(std::string(pl.scene) + " " + pl.cls);
        rt().jump(pl.scene);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        EXPECT_EQ(std::string(pl.instance) == "door1", pl.fixedByRules && std::string(pl.scene) != "p10");
        // One clip to a scene; a lock never stands where its gate is set.
        const int n = std::stoi(std::string(pl.scene).substr(1));
        if (n > 4) {
            EXPECT_TRUE(sceneClips.insert(pl.scene).second) << "two clips on one scene";
        }
    }
    const std::map<std::string, std::vector<std::string>> gates = {
        {"afG_111", {"p5", "p6", "p7"}}, {"gfdf_128", {"p17"}}, {"ftr_124", {"p19"}},
        {"Symbol55_78", {"p26"}},        {"hdfghfhhfh_88", {"p30"}}, {"sdsdsf_119", {"p11"}}};
    for (const auto& pl : game04::placements())
        if (auto g = gates.find(pl.cls); g != gates.end()) {
            EXPECT_EQ(std::count(g->second.begin(), g->second.end(), std::string(pl.scene)), 0) << pl.cls;
        }
}

struct ClipFrames {
    const char* symbol;
    int frames;
};

class Game4Frames : public Game4, public ::testing::WithParamInterface<ClipFrames> {};

// The rows name frames up to "end", which stands on the last frame.
TEST_P(Game4Frames, EndStandsOnTheLastFrame) {
    auto c = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(GetParam().symbol));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), GetParam().frames);
    EXPECT_EQ(c->frameOfLabel("end"), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Game4Frames,
    ::testing::Values(ClipFrames{"dfdfa_91", 34}, ClipFrames{"sdasg_18", 10}, ClipFrames{"dskl_98", 32},
                      ClipFrames{"reerj_83", 10}, ClipFrames{"fdsdrkj_104", 10}, ClipFrames{"saaherk_97", 8},
                      ClipFrames{"sssfgkj_15", 7}, ClipFrames{"ddsjkl__81", 10}, ClipFrames{"dedh_134", 47},
                      ClipFrames{"afG_111", 10}, ClipFrames{"sdsdsf_119", 9}, ClipFrames{"ssah_73", 10},
                      ClipFrames{"gfdf_128", 10}, ClipFrames{"Symbol55_78", 10}, ClipFrames{"hdfghfhhfh_88", 7},
                      ClipFrames{"ftr_124", 10}, ClipFrames{"Symbol49_107", 10}),
    [](const auto& info) { return std::string(info.param.symbol); });

// ---- navigation ----

TEST_F(Game4, EveryHotspotLeadsToItsSceneAndBackToItsPage) {
    play();
    const auto& hs = game04::hotspots();
    ASSERT_EQ(hs.size(), 29u);
    std::set<std::string> scenes;
    for (size_t k = 1; k < hs.size(); ++k) {
        SCOPED_TRACE("mv" + std::to_string(k));
        const std::string page = "p" + std::to_string(hs[k].page);
        if (label() != page) tap("bgs" + std::to_string(hs[k].page));
        ASSERT_EQ(label(), page);
        tap("mv" + std::to_string(k));
        ASSERT_EQ(label(), hs[k].scene);
        EXPECT_TRUE(find("back_btn")->visible());
        scenes.insert(hs[k].scene);
        tap("back_btn");
        EXPECT_EQ(label(), page);
        EXPECT_FALSE(find("back_btn")->visible());
    }
    EXPECT_EQ(scenes.size(), 28u);
    EXPECT_EQ(scenes.count("p10"), 0u);
}

TEST_F(Game4, TabsLeadToTheirPagesButNotFromTheirOwnOrFromTheZoomPage) {
    play();
    tap("bgs1");
    EXPECT_EQ(label(), "p1");
    goScene("p23");  // from page 2
    tap("bgs2");
    EXPECT_EQ(label(), "p23");
    tap("bgs4");
    EXPECT_EQ(label(), "p4");
    // The matchbox's page leaves by its close button only.
    give("matchbox");
    tap("invMc/mc/matchbox");
    ASSERT_EQ(label(), "p10");
    EXPECT_TRUE(var().isTrue("windowopen"));
    advance(2000);
    tap("bgs1");
    EXPECT_EQ(label(), "p10");
    tap("closebtn");
    EXPECT_EQ(label(), "p4");
    EXPECT_TRUE(var().isFalse("windowopen"));
    tap("bgs1");
    EXPECT_EQ(label(), "p1");
}

TEST_F(Game4, VisitFlagsAreSetOnEveryShowingOfTheirScenes) {
    play();
    for (const auto& [scene, flag] : game04::visitFlags()) {
        EXPECT_TRUE(var().isFalse(flag));
        goScene(scene);
        EXPECT_TRUE(var().isTrue(flag)) << scene;
    }
    var().set("check2", false);
    goScene("p19");
    // The zoom page returns to the scene it was opened on, whose code runs again.
    give("matchbox");
    tap("invMc/mc/matchbox");
    ASSERT_EQ(label(), "p10");
    advance(2000);
    var().set("check9", false);
    tap("closebtn");
    EXPECT_EQ(label(), "p19");
    EXPECT_TRUE(var().isTrue("check9"));
    EXPECT_TRUE(var().isFalse("check2"));
}

// ---- the matchbox ----

TEST_F(Game4, TheMatchIsStruckOnceAndTheMatchboxLeavesOnlyAfterTheFireIsTaken) {
    play();
    goScene("p5");
    tap("Symbol9_132/matchbox");
    advance(700);
    tap("back_btn");
    tap("invMc/mc/matchbox");
    ASSERT_EQ(label(), "p10");
    EXPECT_EQ(var().num("cframe"), 17);
    frames(3);
    EXPECT_FALSE(rt().inputOn());
    tap("closebtn");
    EXPECT_EQ(label(), "p10");  // input is off while the match is struck
    runTo("dedh_134", 47);
    EXPECT_TRUE(rt().inputOn());
    EXPECT_TRUE(var().isTrue("anim_played1"));
    EXPECT_TRUE(offered("dedh_134/fire"));
    // Closed before the fire is taken: the matchbox is back, and opens the page again
    // on the struck match.
    tap("closebtn");
    EXPECT_EQ(label(), "p1");
    ASSERT_NE(find("invMc/mc/matchbox"), nullptr);
    EXPECT_TRUE(find("invMc/mc/matchbox")->visible());
    tap("invMc/mc/matchbox");
    ASSERT_EQ(label(), "p10");
    EXPECT_EQ(frame("dedh_134"), 47);
    EXPECT_TRUE(rt().inputOn());
    tap("dedh_134/fire");
    advance(700);
    EXPECT_TRUE(var().isTrue("fire_taken"));
    tap("closebtn");
    EXPECT_EQ(label(), "p1");
    EXPECT_EQ(find("invMc/mc/matchbox"), nullptr);
    ASSERT_NE(find("invMc/mc/fire"), nullptr);
}

// ---- drops ----

struct DropCase {
    const char* name;
    const char* object;
    const char* scene;
    bool hit;
};

class Game4Drops : public Game4, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Game4Drops, OnlyTheRightSetOnItsOwnSceneHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    drag(c.object);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "_hitted"), c.hit);
    EXPECT_EQ(find(std::string("invMc/mc/") + c.object) != nullptr, !c.hit);
    if (c.hit && std::string(c.object) != "fire") {
        ASSERT_NE(find(std::string("door1/") + c.object), nullptr);
        EXPECT_TRUE(find(std::string("door1/") + c.object)->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Game4Drops,
    ::testing::Values(DropCase{"FireOnTheFireplace", "fire", "p11", true},
                      DropCase{"FireOnThePlate", "fire", "p28", false},
                      DropCase{"FireOnTheCircleLock", "fire", "p23", false},
                      DropCase{"BiscuitOnThePlate", "biscuit7", "p28", true},
                      DropCase{"BiscuitOnTheExitDoor", "biscuit3", "p33", false},
                      DropCase{"BiscuitOnTheFireplace", "biscuit3", "p11", false},
                      DropCase{"PieceOnTheExitDoor", "piece4", "p33", true},
                      DropCase{"PieceOnThePlate", "piece4", "p28", false},
                      DropCase{"CircleOnTheCircleLock", "circle2", "p23", true},
                      DropCase{"CircleOnTheExitDoor", "circle2", "p33", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game4, TheFireLightsTheFireplaceAndOpensTheIronBoxGate) {
    play();
    goScene("p14");
    tap("sdsdsf_119/b1");
    tap("sdsdsf_119/b2", 5);
    tap("sdsdsf_119/b3", 2);  // 2 6 3 before the fire: no effect
    EXPECT_TRUE(var().isFalse("check5"));
    give("fire");
    goScene("p11");
    drag("fire");
    runTo("door1", 34);
    goScene("p14");
    EXPECT_EQ(frame("sdsdsf_119/b2"), 1);  // the wheels start again
    tap("sdsdsf_119/b1");
    tap("sdsdsf_119/b2", 5);
    tap("sdsdsf_119/b3", 2);
    EXPECT_TRUE(var().isTrue("check5"));
    runTo("sdsdsf_119", 9);
    EXPECT_TRUE(offered("sdsdsf_119/piece2"));
    goScene("p11");
    EXPECT_EQ(frame("door1"), 34);
}

// Nine biscuits on the plate: eight leave it at rest, the ninth plays it; a biscuit
// dropped while it plays misses.
TEST_F(Game4, ThePlatePlaysOnTheNinthBiscuitOnly) {
    play();
    goScene("p28");
    for (int b = 1; b <= 8; ++b) {
        give("biscuit" + std::to_string(b));
        drag("biscuit" + std::to_string(b));
    }
    EXPECT_EQ(count("drop"), 8);
    EXPECT_EQ(frame("door1"), 1);
    for (int b = 1; b <= 8; ++b) EXPECT_TRUE(find("door1/biscuit" + std::to_string(b))->visible());
    EXPECT_FALSE(find("door1/biscuit9")->visible());
    give("biscuit9");
    drag("biscuit9");
    EXPECT_GT(frame("door1"), 1);
    // A biscuit let go over the plate off its frame 1 misses.
    var().set("biscuit3_hitted", false);
    give("biscuit3");
    drag("biscuit3");
    EXPECT_EQ(count("dropfail"), 1);
    EXPECT_NE(find("invMc/mc/biscuit3"), nullptr);
    var().set("biscuit3_hitted", true);
    runTo("door1", 10);
    EXPECT_TRUE(offered("door1/piece3"));
    tap("back_btn");
    goScene("p28");
    EXPECT_EQ(frame("door1"), 10);
    tap("door1/piece3");
    advance(700);
    tap("back_btn");
    goScene("p28");
    EXPECT_FALSE(find("door1/piece3")->visible());
}

// ---- locks ----

struct LockCase {
    const char* name;
    const char* lock;
    const char* scene;
    std::vector<int> presses;        // per element, from face 1
    std::vector<std::string> gate;   // scenes to visit first
    const char* solved;
    const char* reward;
};

class Game4Locks : public Game4, public ::testing::WithParamInterface<LockCase> {};

// Each lock opens on its answer once its gate holds, and not before.
TEST_P(Game4Locks, OpensOnItsAnswerOnlyWithItsGate) {
    const LockCase& c = GetParam();
    play();
    auto enter = [&] {
        for (size_t i = 0; i < c.presses.size(); ++i)
            tap(std::string(c.lock) + "/b" + std::to_string(i + 1), c.presses[i]);
    };
    if (!c.gate.empty()) {
        // All but the last gate scene visited: the answer does nothing.
        for (size_t i = 0; i + 1 < c.gate.size(); ++i) goScene(c.gate[i]);
        goScene(c.scene);
        enter();
        EXPECT_TRUE(var().isFalse(c.solved));
        goScene(c.gate.back());
        goScene(c.scene);
    } else {
        goScene(c.scene);
    }
    enter();
    EXPECT_TRUE(var().isTrue(c.solved));
    EXPECT_FALSE(rt().inputOn());
    const int last = clip(c.lock)->totalFrames();
    runTo(c.lock, last);
    EXPECT_TRUE(rt().inputOn());
    EXPECT_TRUE(offered(std::string(c.lock) + "/" + c.reward));
    // Presses after the solve change nothing; a later showing rests at "end".
    tap("back_btn");
    goScene(c.scene);
    EXPECT_EQ(frame(c.lock), last);
}

INSTANTIATE_TEST_SUITE_P(
    All, Game4Locks,
    ::testing::Values(LockCase{"DigitBox", "afG_111", "p9", {3, 5, 3}, {"p6", "p7", "p5"}, "check4", "piece1"},
                      LockCase{"CashBox", "ssah_73", "p25", {1, 3, 0}, {}, "check6", "biscuit4"},
                      LockCase{"SunMoon", "gfdf_128", "p15", {1, 0, 1, 0}, {"p17"}, "check8", "biscuit5"},
                      LockCase{"NumberSafe", "Symbol55_78", "p24", {1, 4, 7, 5}, {"p26"}, "check13", "biscuit9"},
                      LockCase{"BigSafe", "hdfghfhhfh_88", "p31", {3, 9, 2, 6}, {"p30"}, "check15", "piece5"},
                      LockCase{"LightPanel", "ftr_124", "p22", {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0},
                               {"p19"}, "check10", "biscuit6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game4, BiscuitNineIsHeldOnceWhicheverGiverOffersIt) {
    play();
    goScene("p19");
    tap("sssfgkj_15/hit3");
    runTo("sssfgkj_15", 7);
    tap("sssfgkj_15/biscuit9");
    advance(700);
    goScene("p26");
    goScene("p24");
    tap("Symbol55_78/b2", 4);
    tap("Symbol55_78/b3", 7);
    tap("Symbol55_78/b4", 5);
    tap("Symbol55_78/b1", 1);
    ASSERT_TRUE(var().isTrue("check13"));
    runTo("Symbol55_78", 10);
    EXPECT_FALSE(find("Symbol55_78/biscuit9")->visible());
    EXPECT_FALSE(offered("Symbol55_78/biscuit9"));
    // The reveal rests at "end" and hides its taken biscuit too.
    goScene("p19");
    EXPECT_EQ(frame("sssfgkj_15"), 7);
    EXPECT_FALSE(find("sssfgkj_15/biscuit9")->visible());
}

// The circle lock: one circle rests, the second opens the buttons; exactly four and two
// clicks in any order open it; one click too many needs a new showing.
TEST_F(Game4, TheCircleLockCountsClicksUntilFourAndTwo) {
    play();
    give("circle1");
    give("circle2");
    goScene("p23");
    drag("circle2");
    EXPECT_EQ(frame("door1"), 1);
    EXPECT_TRUE(find("door1/circle2")->visible());
    EXPECT_FALSE(find("door1/circle1")->visible());
    drag("circle1");
    ASSERT_EQ(frame("door1"), 2);
    tap("door1/mc2");
    EXPECT_EQ(frame("door1/mc2"), 2);
    advance(260);
    EXPECT_EQ(frame("door1/mc2"), 1);
    tap("door1/mc1", 5);
    tap("door1/mc2");
    EXPECT_TRUE(var().isFalse("check11"));  // five on the first: out of reach
    tap("back_btn");
    goScene("p23");
    EXPECT_EQ(frame("door1"), 2);
    for (const char* b : {"mc1", "mc2", "mc1", "mc1", "mc2"}) tap(std::string("door1/") + b);
    EXPECT_TRUE(var().isFalse("check11"));
    tap("door1/mc1");
    EXPECT_TRUE(var().isTrue("check11"));
    EXPECT_TRUE(rt().inputOn());  // the circle lock locks nothing
    runTo("door1", 10);
    EXPECT_TRUE(offered("door1/biscuit7"));
}

// ---- the token ring ----

TEST_F(Game4, TheTokenRingIsSolvedIn17MovesFromItsStartLayout) {
    play();
    goScene("p27");
    const mh::Point b4 = centre("Symbol49_107/b4");
    tap("Symbol49_107/b4");  // on m1: both neighbours taken
    advance(400);
    EXPECT_EQ(centre("Symbol49_107/b4").x, b4.x);
    // One move, then away and back: the start layout again.
    const mh::Point b3 = centre("Symbol49_107/b3");
    tap("Symbol49_107/b3");
    advance(400);
    EXPECT_NEAR(centre("Symbol49_107/b3").x, centre("Symbol49_107/m7").x, 0.5);
    tap("back_btn");
    goScene("p27");
    EXPECT_NEAR(centre("Symbol49_107/b3").x, b3.x, 0.5);
    int moves = 0;
    for (int t : kRingMoves) {
        ASSERT_TRUE(var().isFalse("code_puzz1")) << "after " << moves;
        tap("Symbol49_107/b" + std::to_string(t));
        tap("Symbol49_107/b" + std::to_string(t));  // ignored while it moves
        advance(301);
        ++moves;
    }
    EXPECT_EQ(moves, 17);
    EXPECT_TRUE(var().isTrue("code_puzz1"));
    runTo("Symbol49_107", 10);
    EXPECT_TRUE(offered("Symbol49_107/piece4"));
}

// ---- the exit ----

class Game4Exit : public Game4 {
protected:
    void toFiveOnTheDoor() {
        play();
        for (int p = 1; p <= 6; ++p) give("piece" + std::to_string(p));
        goScene("p33");
        for (int p = 1; p <= 5; ++p) drag("piece" + std::to_string(p));
        ASSERT_EQ(frame("door1"), 1);
    }
};

TEST_F(Game4Exit, TheSixthPieceOpensTheDoorAndTheGameEnds1500msAfterItsLastFrame) {
    toFiveOnTheDoor();
    drag("piece6");
    runTo("door1", 32);
    advance(1450);
    EXPECT_EQ(label(), "p33");
    advance(1500);
    EXPECT_EQ(label(), "gover");
    EXPECT_GT(var().num("gameScore"), 0);
}

// Back on the door while its end is pending shows the last frame again; the game ends
// once, and the next play starts from its start values and does not end by itself.
TEST_F(Game4Exit, TheGameEndsOncePerPlay) {
    toFiveOnTheDoor();
    drag("piece6");
    runTo("door1", 32);
    advance(500);
    tap("back_btn");
    goScene("p33");
    EXPECT_EQ(frame("door1"), 32);
    advance(3000);
    ASSERT_EQ(label(), "gover");
    advance(10);
    tap("playAgain");
    advance(2000);
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(var().isFalse("piece6_hitted"));
    EXPECT_TRUE(var().isFalse("check1"));
    play();
    advance(4000);
    EXPECT_EQ(label(), "p1");
    EXPECT_EQ(var().num("gameScore"), 0);
}

}  // namespace

namespace {

// The last move made, the scene left and shown again before the move is booked: the
// fresh ring goes to its finished state and offers its reward as the solve lands.
TEST_F(Game4, AMoveCompletingAfterTheReturnFinishesTheFreshRing) {
    play();
    goScene("p27");
    for (size_t i = 0; i + 1 < std::size(kRingMoves); ++i) {
        tap("Symbol49_107/b" + std::to_string(kRingMoves[i]));
        advance(301);
    }
    tap("Symbol49_107/b" + std::to_string(std::end(kRingMoves)[-1]));
    advance(100);
    tap("back_btn");
    goScene("p27");
    ASSERT_EQ(frame("Symbol49_107"), 1);
    ASSERT_TRUE(var().isFalse("code_puzz1"));
    advance(250);
    EXPECT_TRUE(var().isTrue("code_puzz1"));
    EXPECT_EQ(clip("Symbol49_107")->currentLabel(), "end");
    EXPECT_TRUE(offered("Symbol49_107/piece4"));
}

}  // namespace
