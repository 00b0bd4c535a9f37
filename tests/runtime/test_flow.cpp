// Screen flow of the room runtime on the fixture game, under each game's profile:
// start screen, set-up, the faded change, the input lock, game over, the score,
// the game-over screen and play again.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using fixture::Harness;
using room::RoomRuntime;

enum class Link { Tap, Press, None };
enum class Timing { AtOnce, MainLater, BothLater };

// The road of each game, as the games are meant to behave.
struct Road {
    int game;
    int startDelay;
    bool playFades;
    Timing init;
    bool overFades;
    bool inlineWiring;
    Link link;
    bool againFades;
    int64_t overInputOnAt;  // ms after the game end at which input is on again
};

const Road kRoads[] = {
    {1, 1, false, Timing::AtOnce, false, false, Link::Tap, false, 0},
    {2, 1, false, Timing::MainLater, false, false, Link::Tap, false, 0},
    {3, 1, false, Timing::BothLater, true, false, Link::Press, false, 700},
    {4, 1, false, Timing::BothLater, true, false, Link::Press, true, 700},
    {5, 1, false, Timing::AtOnce, false, false, Link::Press, true, 0},
    {6, 1, false, Timing::MainLater, false, true, Link::None, false, 0},
    {7, 1, false, Timing::AtOnce, false, false, Link::Press, true, 0},
    {8, 0, true, Timing::BothLater, true, true, Link::Press, true, 700},
    {9, 0, true, Timing::BothLater, true, false, Link::Press, true, 700},
    {10, 0, true, Timing::BothLater, true, true, Link::Press, true, 700},
};

std::string playAgainHandler(const Road& r) { return r.inlineWiring ? "playagainfunc" : "goto_again"; }

// From the start screen to "p1" with the clock running; returns the press time.
int64_t playToFirstPage(Harness& h, const Road& r) {
    h.advance(r.startDelay);
    const int64_t t = h.now();
    h.tap("playbtn");
    EXPECT_TRUE(h.advanceUntil("p1", 1000));
    h.advance(1);  // a later Main has run
    if (r.playFades) h.advance(700 - (h.now() - t));
    return t;
}

// Opens the exit door on "p10" and waits for the game-over screen.
void playToGameOver(Harness& h, int64_t maxMs = 5000) {
    h.tap("toExit");
    ASSERT_EQ(h.label(), "p10");
    h.tap("exitDoor");
    ASSERT_TRUE(h.advanceUntil("gover", maxMs));
}

class FlowEachGame : public ::testing::TestWithParam<Road> {};

TEST_P(FlowEachGame, StartScreenWiresItsButtonsAfterItsDelay) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game));
    EXPECT_EQ(h.label(), "start");
    EXPECT_EQ(h.rt().soundStatus, 1);
    auto* play = h.find("playbtn");
    ASSERT_NE(play, nullptr);
    if (r.startDelay > 0) {
        EXPECT_FALSE(play->hasHandler(mh::Ev::Press, "goto_play"));
        h.advance(r.startDelay - 1);
        EXPECT_FALSE(play->hasHandler(mh::Ev::Press, "goto_play"));
    }
    h.advance(r.startDelay == 0 ? 0 : 1);
    EXPECT_TRUE(play->hasHandler(mh::Ev::Press, "goto_play"));
    // The start screen's link opens on the press alone.
    h.press("moregames");
    h.releaseAt({5, 5});
    ASSERT_EQ(h.links().size(), 1u);
    EXPECT_EQ(h.links()[0], room::kMoreGamesUrl);
    EXPECT_EQ(h.label(), "start");
}

TEST_P(FlowEachGame, TwoQuickPressesOnPlayGiveOneSetUp) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game));
    h.advance(r.startDelay);
    const int64_t t0 = h.now();
    h.tap("playbtn");
    if (h.find("playbtn")) h.tap("playbtn");
    EXPECT_EQ(h.soundCount("button"), r.playFades ? 1 : 0);

    // Where the set-up and the first page fall.
    if (r.playFades) {
        EXPECT_FALSE(h.rt().inputOn());
        h.advance(300);
        EXPECT_EQ(h.label(), "start");
        h.advance(1);
        EXPECT_EQ(h.label(), "init");  // both later: Main and p1 follow 1 ms on
    } else if (r.init == Timing::BothLater) {
        EXPECT_EQ(h.label(), "init");
        EXPECT_EQ(h.rt().timerInt, 0u);
    } else {
        EXPECT_EQ(h.label(), "p1");
        // Game 6's set-up frame runs Init itself, at once.
        EXPECT_EQ(h.rt().timerInt != 0u, r.init == Timing::AtOnce || r.game == 6);
    }
    h.advance(1);
    EXPECT_EQ(h.label(), "p1");
    EXPECT_NE(h.rt().timerInt, 0u);
    EXPECT_EQ(h.rt().playNumber(), 1);
    EXPECT_EQ(h.stage().live(h.scope()).intervals, 1);

    // With the fade, the first page takes presses from 0.7 s after the press on play.
    if (r.playFades) {
        h.advance(t0 + 699 - h.now());
        EXPECT_FALSE(h.reachable("walkthrough"));
        h.advance(1);
    }
    EXPECT_TRUE(h.reachable("walkthrough"));
    EXPECT_EQ(h.find("black_mc")->alpha(), 0.0);
}

TEST_P(FlowEachGame, ExitEndsTheGameWithTheScoreAndTheScreensWiring) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game), 1000);
    playToFirstPage(h, r);
    h.advance(61000 - (h.now() % 1000));  // some seconds on the clock
    h.tap("toExit");
    h.tap("exitDoor");
    EXPECT_FALSE(h.rt().inputOn()) << "the exit's animation holds the input lock";

    // The exit's last frame asks for the game end; find the moment it happens.
    const int stopsBefore = h.stopAllCalls();
    int64_t endAt = -1;
    for (int i = 0; i < 3000 && endAt < 0; ++i) {
        h.advance(1);
        if (h.rt().gameEnd) endAt = h.now();
    }
    ASSERT_GE(endAt, 0);
    EXPECT_GT(h.stopAllCalls(), stopsBefore);
    const int secs = h.rt().timeCount;
    EXPECT_EQ(h.rt().var().num("gameScore"), 600000 / secs);
    EXPECT_EQ(h.stage().live(h.scope()).intervals, 0) << "the clock stops at game over";

    if (r.overFades) {
        EXPECT_EQ(h.label(), "p10");
        EXPECT_FALSE(h.rt().inputOn());
        h.advance(300);
        EXPECT_EQ(h.label(), "p10");
        h.advance(1);
    }
    EXPECT_EQ(h.label(), "gover");
    EXPECT_EQ(h.rt().inputOn(), r.overInputOnAt <= 301);
    h.advance(endAt + 700 - h.now());
    EXPECT_TRUE(h.rt().inputOn());

    auto* again = h.find("playAgain");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasHandler(mh::Ev::Press, playAgainHandler(r)));
    EXPECT_EQ(h.find("score_txt") ? static_cast<mh::TextField*>(h.find("score_txt"))->text() : "",
              std::to_string(600000 / secs));

    // The more-games link: a press alone, a full tap, or nothing.
    const size_t before = h.links().size();
    h.press("moregames");
    h.releaseAt({5, 5});
    EXPECT_EQ(h.links().size() - before, r.link == Link::Press ? 1u : 0u);
    h.tap("moregames");
    EXPECT_EQ(h.links().size() - before, r.link == Link::Press ? 2u : r.link == Link::Tap ? 1u : 0u);
    EXPECT_EQ(h.label(), "gover");
}

TEST_P(FlowEachGame, PlayAgainResetsOnceAndTheNextPlayStartsAfresh) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game), 1000);
    playToFirstPage(h, r);
    h.rt().mute_fun();
    playToGameOver(h);
    h.advance(701);
    const int buttonsBefore = h.soundCount("button");
    ASSERT_TRUE(h.rt().var().isTrue("exitOpen"));

    h.tap("playAgain");
    EXPECT_EQ(h.soundCount("button"), buttonsBefore + 1);
    EXPECT_TRUE(h.rt().var().isFalse("exitOpen"));
    EXPECT_EQ(h.rt().var().num("gameScore"), 0);
    h.rt().var().set("exitOpen", true);  // a second reset would clear it
    if (h.reachable("playAgain")) h.tap("playAgain");
    EXPECT_EQ(h.soundCount("button"), buttonsBefore + 1);
    EXPECT_TRUE(h.rt().var().isTrue("exitOpen"));
    h.rt().var().set("exitOpen", false);

    if (r.againFades) {
        EXPECT_EQ(h.label(), "gover");
        h.advance(301);
    }
    EXPECT_EQ(h.label(), "start");
    EXPECT_EQ(h.rt().soundStatus, 1) << "every start screen turns the sound on";
    if (r.againFades) h.advance(400);

    // The second play: clock from 0, nothing held, a fresh bar, mute icon on.
    playToFirstPage(h, r);
    EXPECT_EQ(h.rt().playNumber(), 2);
    EXPECT_FALSE(h.rt().gameEnd);
    EXPECT_EQ(h.rt().timeCount, 0);
    EXPECT_EQ(h.rt().invArr.size(), 1u);
    EXPECT_EQ(h.rt().tempMc, nullptr);
    EXPECT_FALSE(h.rt().draged);
    auto* mute = dynamic_cast<mh::Clip*>(h.find("mute") ? h.find("mute") : h.find("walkBg/mute"));
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->currentFrame(), 1);
    EXPECT_EQ(h.stage().live(h.scope()).intervals, 1);
    h.advance(1000);
    EXPECT_EQ(h.rt().timeCount, 1);
    // The exit works again in the second play.
    playToGameOver(h);
}

TEST_P(FlowEachGame, PendingGameEndOfAnEarlierPlayNeverEndsARestartedGame) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game), 5000);
    playToFirstPage(h, r);
    h.tap("toExit");
    h.tap("exitDoor");
    h.advance(1000);  // the door is open; its game end is pending (5 s)
    ASSERT_EQ(h.find("exitDoor/panel"), nullptr);
    h.rt().jump("p1");
    h.advance(2000);
    h.rt().jump("p10");  // shown again, the open door asks for the game end again
    ASSERT_TRUE(h.advanceUntil("gover", 3000));
    const double firstScore = h.rt().var().num("gameScore");
    h.advance(701);
    h.tap("playAgain");
    ASSERT_TRUE(h.advanceUntil("start", 400));
    h.advance(400);
    playToFirstPage(h, r);
    ASSERT_FALSE(h.rt().gameEnd);
    h.advance(4000);  // the second request falls due now
    EXPECT_FALSE(h.rt().gameEnd);
    EXPECT_EQ(h.label(), "p1");
    EXPECT_EQ(h.rt().var().num("gameScore"), 0);
    EXPECT_GT(firstScore, 0);
}

TEST_P(FlowEachGame, ARunWithoutObjectsPlaysOnlyButtonSounds) {
    const Road r = GetParam();
    Harness h(fixture::gameProfile(r.game), 1000);
    playToFirstPage(h, r);
    playToGameOver(h);
    h.advance(701);
    h.tap("playAgain");
    h.advance(701);
    // Play (with the fade) and play again play "button"; the two presses in the room
    // (the exit sign, the door) took no object, so they play "drag" where the profile
    // says so. Where the set-up runs at once, the press on play itself reaches the
    // stage hook that its set-up has just added. Game 6 plays nothing but "button".
    const bool dragSound = fixture::gameProfile(r.game).emptyPressSound;
    EXPECT_EQ(h.soundCount("button"), r.playFades ? 2 : 1);
    EXPECT_EQ(h.soundCount("drag"), dragSound ? (r.init == Timing::AtOnce ? 3 : 2) : 0);
    for (auto& [t, name] : h.sounds()) EXPECT_TRUE(name == "button" || name == "drag") << name << " at " << t;
}

INSTANTIATE_TEST_SUITE_P(Games, FlowEachGame, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return "Game" + std::to_string(info.param.game); });

// ---- one profile is enough for these ----

struct ScoreCase {
    int seconds;
    int score;
    const char* shown;
};

class ScoreRule : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreRule, ScoreFollowsTheCountedSeconds) {
    const ScoreCase c = GetParam();
    Harness h(fixture::gameProfile(1));
    playToFirstPage(h, kRoads[0]);
    h.advance(int64_t(c.seconds) * 1000);
    ASSERT_EQ(h.rt().timeCount, c.seconds);
    h.rt().gover_fun();
    EXPECT_EQ(h.rt().var().num("gameScore"), c.score);
    h.advance(1);
    EXPECT_EQ(static_cast<mh::TextField*>(h.find("score_txt"))->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Seconds, ScoreRule,
                         ::testing::Values(ScoreCase{60, 10000, "10000"}, ScoreCase{600, 1000, "1000"},
                                           ScoreCase{601, 998, "998"}, ScoreCase{0, 0, "0"}));

TEST(Flow, GameOverRunsOncePerPlay) {
    Harness h(fixture::gameProfile(3));  // fades to "gover"
    playToFirstPage(h, kRoads[2]);
    h.advance(10000);
    h.rt().gover_fun();
    const int stops = h.stopAllCalls();
    h.advance(100);
    h.rt().gover_fun();  // a second exit's call
    EXPECT_EQ(h.stopAllCalls(), stops);
    EXPECT_EQ(h.rt().var().num("gameScore"), 60000);
    h.advance(201);
    EXPECT_EQ(h.label(), "gover");
    h.advance(399);
    EXPECT_TRUE(h.rt().inputOn()) << "the second call started no second curtain";
    // On the start screen, before any set-up, the call is ignored too.
    h.tap("playAgain");
    ASSERT_EQ(h.label(), "start");
    h.rt().gover_fun();
    EXPECT_EQ(h.label(), "start");
}

TEST(Flow, TheCurtainClosesHoldsAndOpens) {
    Harness h(fixture::gameProfile(9));
    playToFirstPage(h, kRoads[8]);
    auto* curtain = h.find("black_mc");
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(curtain->mouseEnabled());
    h.rt().gover_fun();
    EXPECT_FALSE(h.rt().inputOn());
    h.advance(150);
    EXPECT_GT(curtain->alpha(), 0.2);
    EXPECT_LT(curtain->alpha(), 0.8);
    h.advance(151);  // 301 ms: "gover" behind the opaque curtain
    EXPECT_EQ(h.label(), "gover");
    EXPECT_EQ(curtain->alpha(), 1.0);
    EXPECT_EQ(h.find("black_mc"), curtain) << "one curtain on every frame";
    h.advance(99);
    EXPECT_EQ(curtain->alpha(), 1.0);
    h.advance(299);
    EXPECT_FALSE(h.rt().inputOn());
    h.advance(1);
    EXPECT_TRUE(h.rt().inputOn());
    EXPECT_EQ(curtain->alpha(), 0.0);
    // The curtain never catches a press.
    EXPECT_TRUE(h.reachable("playAgain"));
}

TEST(Flow, InputLockIsOneSwitch) {
    Harness h(fixture::gameProfile(1));
    playToFirstPage(h, kRoads[0]);
    h.rt().mouse_disable_fun();
    h.rt().mouse_disable_fun();
    EXPECT_FALSE(h.reachable("right_btn"));
    h.rt().mouse_enable_fun();
    EXPECT_TRUE(h.reachable("right_btn"));
    // The stage still hears presses while the game's input is off.
    int stagePresses = 0;
    h.stage().on(mh::Ev::Press, "probe", [&](mh::Event&) { ++stagePresses; });
    h.rt().mouse_disable_fun();
    h.tap("right_btn");
    EXPECT_EQ(stagePresses, 1);
    h.stage().off(mh::Ev::Press, "probe");
}

TEST(Flow, GameEndWhileHoldingAnItemTakesTheBarDown) {
    Harness h(fixture::gameProfile(2));
    playToFirstPage(h, kRoads[1]);
    auto& rt = h.rt();
    // An item in the strip and one held in a drag.
    auto parked = std::make_shared<mh::Clip>();
    auto held = std::make_shared<mh::Clip>();
    ASSERT_NE(rt.invMc1, nullptr);
    rt.invMc1->addChild(parked);
    rt.addChild(held);
    rt.invArr = {nullptr, held, parked};
    rt.tempMc = held;
    rt.curMc = held;
    rt.draged = true;
    h.stage().startDrag(held.get());
    for (auto [ev, name] : std::initializer_list<std::pair<mh::Ev, const char*>>{
             {mh::Ev::Press, "stag_press_fun"}, {mh::Ev::Release, "reles_fun"},
             {mh::Ev::StageLeave, "leave_fun"}, {mh::Ev::EnterFrame, "eve_fun"}})
        h.stage().on(ev, name, [](mh::Event&) {});
    rt.gover_fun();
    EXPECT_EQ(parked->parent(), nullptr);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(h.stage().dragged(), nullptr);
    EXPECT_EQ(rt.invArr.size(), 1u);
    for (auto [ev, name] : std::initializer_list<std::pair<mh::Ev, const char*>>{
             {mh::Ev::Press, "stag_press_fun"}, {mh::Ev::Release, "reles_fun"},
             {mh::Ev::StageLeave, "leave_fun"}, {mh::Ev::EnterFrame, "eve_fun"}})
        EXPECT_FALSE(h.stage().hasHandler(ev, name)) << name;
    // The next set-up starts with nothing held.
    h.advance(1);
    h.tap("playAgain");
    playToFirstPage(h, kRoads[1]);
    EXPECT_EQ(rt.tempMc, nullptr);
    EXPECT_EQ(rt.curMc, nullptr);
    EXPECT_FALSE(rt.draged);
}

TEST(Flow, UnloadDuringTheCurtainLeavesNothingBehind) {
    Harness h(fixture::gameProfile(8));
    h.advance(0);
    h.tap("playbtn");
    h.advance(100);
    std::weak_ptr<mh::DisplayObject> root = h.rt().weak_from_this();
    h.unload();
    const mh::LiveCounts live = h.stage().live(h.scope());
    EXPECT_TRUE(live.allZero()) << live.displayObjects << " objects, " << live.delays << " delays, "
                                << live.intervals << " intervals, " << live.tweens << " tweens, "
                                << live.listeners << " listeners, " << live.sounds << " sounds";
    EXPECT_TRUE(root.expired());
    const size_t sounds = h.sounds().size();
    h.advance(5000);
    EXPECT_EQ(h.sounds().size(), sounds);
    EXPECT_EQ(h.stage().numChildren(), 0);
}

}  // namespace
