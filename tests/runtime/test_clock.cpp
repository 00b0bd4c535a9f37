// The game clock, pause, mute and sound effects on the fixture game.
#include <gtest/gtest.h>

#include "fixture.h"
#include "mh/sound.h"

namespace {

using fixture::Harness;

// Starts a play of game n and returns the time its clock was started.
int64_t startPlay(Harness& h) {
    h.advance(1);
    h.tap("playbtn");
    // Read right after the tap and before any further advance, so callers can aim at exact offsets
    // from the clock's start, however long the way to p1 takes.
    const int64_t pressed = h.now();
    EXPECT_TRUE(h.advanceUntil("p1", 1000));
    h.advance(1);
    // Waits for input only where the play opens with it off. The clock tests count from zero
    // afterwards, so all of this has to end before the first tick, one second after the press.
    if (!h.rt().inputOn()) h.advance(700);
    return pressed;
}

// The button stands either directly on the main clip or inside walkBg, depending on the game. The
// result is null when neither path finds one or when what is found is not a clip.
mh::Clip* muteOf(Harness& h) {
    return dynamic_cast<mh::Clip*>(h.find("mute") ? h.find("mute") : h.find("walkBg/mute"));
}

// The text field is used without a null check, so call this only while time_txt is on the stage.
std::string clockText(Harness& h) { return static_cast<mh::TextField*>(h.find("time_txt"))->text(); }

struct ClockCase {
    int seconds;
    const char* text;
};

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, ShowsMinutesAndSecondsPaddedToTwoDigits) {
    Harness h(fixture::gameProfile(1));
    startPlay(h);
    // Calls the tick handler directly instead of advancing the stage, so a count of 6000 needs no
    // simulated time and no scheduled tick mixes in.
    for (int i = 0; i < GetParam().seconds; ++i) h.rt().timer_fun();
    EXPECT_EQ(clockText(h), GetParam().text);
    EXPECT_EQ(h.rt().timeCount, GetParam().seconds);
}

// Minutes are not folded into hours and may outgrow two digits: 3600 gives 60:00, and 6000 / 60
// gives 100:00.
INSTANTIATE_TEST_SUITE_P(Counts, ClockText,
                         ::testing::Values(ClockCase{1, "00:01"}, ClockCase{59, "00:59"},
                                           ClockCase{60, "01:00"}, ClockCase{3600, "60:00"},
                                           ClockCase{6000, "100:00"}));

TEST(Clock, TicksEverySecondFromInit) {
    Harness h(fixture::gameProfile(1));  // Init runs with the press on play
    const int64_t t0 = startPlay(h);
    // Aims at an absolute time, which cancels out whatever startPlay used up. It stops 1 ms short
    // of the first tick, and the next advance lands exactly on it.
    h.advance(t0 + 999 - h.now());
    EXPECT_EQ(h.rt().timeCount, 0);
    h.advance(1);
    EXPECT_EQ(h.rt().timeCount, 1);
    EXPECT_EQ(clockText(h), "00:01");
    // From 1 s to 60 s after the start, 59 more ticks, which carries the seconds over into a
    // minute.
    h.advance(59000);
    EXPECT_EQ(clockText(h), "01:00");
}

struct PauseCase {
    int64_t pauseAt, resumeAt;  // ms after the clock started
    int countAt2s;
};

class PauseAndTicks : public ::testing::TestWithParam<PauseCase> {};

// Ticks stay on whole seconds from the start. With a pause from 900 to 1100 the tick at 1000 is
// lost and the one at 2000 counts, giving 1; had resuming restarted the interval, the next tick
// would come at 2100 and the count at 2 s would be 0.
TEST_P(PauseAndTicks, ATickWhilePausedIsLostAndTheRhythmKept) {
    const PauseCase c = GetParam();
    Harness h(fixture::gameProfile(1));
    const int64_t t0 = startPlay(h);
    h.advance(t0 + c.pauseAt - h.now());
    h.rt().pause_fun();
    EXPECT_TRUE(h.rt().var().isTrue("Pause"));
    h.advance(t0 + c.resumeAt - h.now());
    // The same call both pauses and resumes, so calls have to be paired.
    h.rt().pause_fun();
    EXPECT_TRUE(h.rt().var().isFalse("Pause"));
    h.advance(t0 + 2000 - h.now());
    EXPECT_EQ(h.rt().timeCount, c.countAt2s);
    h.advance(1000);
    EXPECT_EQ(h.rt().timeCount, c.countAt2s + 1);
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseAndTicks,
                         ::testing::Values(PauseCase{900, 1100, 1},     // covers the tick at 1 s
                                           PauseCase{1100, 1900, 2},    // between two ticks
                                           PauseCase{500, 1999, 1}));  // ends just before 2 s

TEST(Pause, TheOverlayShowsAndItsButtonResumes) {
    Harness h(fixture::gameProfile(8));  // pause and mute on the main clip
    startPlay(h);
    auto* overlay = h.find("pauseMc");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->visible());
    // Taken as a baseline, since stops made before the pause count too.
    const int stops = h.stopAllCalls();
    h.tap("pauseBtn");
    EXPECT_TRUE(h.rt().var().isTrue("Pause"));
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(h.stopAllCalls(), stops + 1);
    EXPECT_TRUE(h.rt().inputOn()) << "pausing leaves input on";
    EXPECT_FALSE(h.reachable("right_btn")) << "the overlay covers the room";
    h.tap("pauseMc/btn");
    EXPECT_TRUE(h.rt().var().isFalse("Pause"));
    EXPECT_FALSE(overlay->visible());
    EXPECT_TRUE(h.reachable("right_btn"));
    EXPECT_EQ(h.rt().soundStatus, 1) << "pause leaves the sound setting alone";
}

struct IconCase {
    const char* name;
    bool muteFirst;
    int paused, resumed;  // frames of `mute`
};

class MuteIcon : public ::testing::TestWithParam<IconCase> {};

// Pausing shows frame 2 whether or not the player muted, while soundStatus keeps the player's
// choice. Resuming therefore has to bring back the frame for that choice: 2 when muted, 1 when
// not.
TEST_P(MuteIcon, PauseAndResumeKeepTheMuteChoice) {
    const IconCase c = GetParam();
    Harness h(fixture::gameProfile(2));
    startPlay(h);
    auto* mute = muteOf(h);
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->currentFrame(), 1);
    if (c.muteFirst) {
        h.tap("mute");
        EXPECT_EQ(h.rt().soundStatus, 0);
        EXPECT_EQ(mute->currentFrame(), 2);
    }
    h.rt().pause_fun();
    EXPECT_EQ(mute->currentFrame(), c.paused);
    h.rt().pause_fun();
    EXPECT_EQ(mute->currentFrame(), c.resumed);
    EXPECT_EQ(h.rt().soundStatus, c.muteFirst ? 0 : 1);
    EXPECT_TRUE(h.rt().var().isFalse("Pause")) << "mute never touches Pause";
}

INSTANTIATE_TEST_SUITE_P(Icons, MuteIcon,
                         ::testing::Values(IconCase{"Muted", true, 2, 2}, IconCase{"Unmuted", false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mute, StopsWhatPlaysButNotLaterEffects) {
    Harness h(fixture::gameProfile(2));
    startPlay(h);
    const int stops = h.stopAllCalls();
    h.tap("mute");
    EXPECT_EQ(h.stopAllCalls(), stops + 1);
    {
        // Held only for this block, so the scope is left again before the next tap.
        mh::Scope::Enter in(h.scope());  // as the game's own code runs
        h.rt().playSound("click");
        h.rt().playSound("collect");
    }
    EXPECT_EQ(h.soundCount("click"), 1);
    EXPECT_EQ(h.soundCount("collect"), 1);
    h.tap("mute");
    EXPECT_EQ(h.rt().soundStatus, 1);
    EXPECT_EQ(muteOf(h)->currentFrame(), 1);
    EXPECT_EQ(h.stopAllCalls(), stops + 1) << "unmuting stops nothing";
}

TEST(Sound, EveryEffectPlaysOnceFromOneMillisecondIn) {
    Harness h(fixture::gameProfile(1));
    auto* rec = dynamic_cast<mh::RecordingOutput*>(&h.stage().sound().output());
    ASSERT_NE(rec, nullptr);
    mh::Scope::Enter in(h.scope());  // sounds are found in the module's own bank
    for (const char* n : {"button", "click", "collect", "catch", "drop", "dropfail", "drag"}) {
        // Emptied for each effect, so that entry 0 below belongs to the one just played.
        rec->played.clear();
        h.rt().playSound(n);
        // An assertion that ends the test, because the lines after it index the first entry.
        ASSERT_EQ(rec->played.size(), 1u) << n << " has no sound asset";
        EXPECT_EQ(rec->played[0].name, n);
        EXPECT_EQ(rec->played[0].startMs, 1);
        EXPECT_EQ(rec->played[0].loops, 0);
    }
}

class PausePanel : public ::testing::TestWithParam<int> {};

TEST_P(PausePanel, PauseRaisesTheDropDownPanelOnlyWhereItHoldsTheControls) {
    const int game = GetParam();
    const room::RuntimeProfile& p = fixture::gameProfile(game);
    Harness h(p);
    startPlay(h);
    auto* panel = h.find("walkBg");
    if (p.panelKind == room::PanelKind::SlideIn) {
        EXPECT_EQ(panel, nullptr);
        return;
    }
    ASSERT_NE(panel, nullptr);
    // Set by hand, so the raise starts from a known position without opening the panel first.
    panel->setY(0);  // the panel is down
    h.rt().pause_fun();
    h.advance(250);
    const bool raises = game == 1 || game == 3 || game == 6 || game == 7;
    // Compares two truth values, so a panel that moves in a game where it should stay fails as
    // well. At 250 ms a raising panel need only have left 0; its end position is checked 300 ms
    // later.
    EXPECT_EQ(panel->y() < -1, raises);
    h.advance(300);
    EXPECT_EQ(panel->y(), raises ? -500.0 : 0.0);
    h.rt().pause_fun();
    h.advance(600);
    EXPECT_EQ(panel->y(), raises ? -500.0 : 0.0) << "resuming never moves the panel";
}

// The upper bound is exclusive, so this runs games 1 to 10.
INSTANTIATE_TEST_SUITE_P(Games, PausePanel, ::testing::Range(1, 11));

TEST(Pause, GameOverWhilePausedKeepsTheCountAndThePause) {
    Harness h(fixture::gameProfile(1));
    startPlay(h);
    // Gives the score a count to divide by: five ticks fall in this time, and 600000 / 5 is
    // 120000. With a count of zero the division below would be undefined.
    h.advance(5000);
    h.rt().pause_fun();
    h.rt().gover_fun();
    const int count = h.rt().timeCount;
    // Long enough for three more ticks if the clock were still running.
    h.advance(3000);
    EXPECT_EQ(h.rt().timeCount, count);
    EXPECT_TRUE(h.rt().var().isTrue("Pause"));
    EXPECT_EQ(h.rt().var().num("gameScore"), 600000 / count);
    h.advance(1);
    h.tap("playAgain");
    EXPECT_TRUE(h.rt().var().isFalse("Pause"));
    startPlay(h);
    EXPECT_FALSE(h.find("pauseMc")->visible());
    // startPlay returns less than a second after the new clock starts, so exactly one tick falls
    // in this second. A count of 1 shows that the replay began from zero and is not paused.
    h.advance(1000);
    EXPECT_EQ(h.rt().timeCount, 1);
}

}  // namespace
