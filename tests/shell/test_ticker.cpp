// The shell ticker and the intro: the count of seconds, the interstitial schedule
// over 900 virtual seconds, stopping sounds each second, and the intro's preload,
// show and stop.
#include "shell_test.h"

namespace shelltest {
namespace {

// Picks loads, ready tests and shows out of the log and leaves out the set-up calls. The space in
// front of each word belongs to the pattern, because in a timed log the time comes first, as in
// "60000 ready?".
bool adOp(const std::string& line) {
    return line.find(" load ") != std::string::npos || line.find(" ready?") != std::string::npos ||
           line.find(" show") != std::string::npos;
}

TEST_F(ShellTest, TickerSchedulesInterstitialsOver900Seconds) {
    std::vector<std::string> log;
    auto fake = std::make_shared<RecordingAds>(*stage, log);
    // Puts the stage time in milliseconds in front of each line, so the comparison checks when a
    // call was made as well as its order.
    fake->timed = true;
    shell::AppOptions o;
    o.adService = fake;
    start(o);
    const std::string load = std::string(" load ") + shell::settings::ita + " false";

    std::vector<std::string> want;
    // The intro: a preload on its frame 2, the show on its frame 225.
    want.push_back(std::to_string(frameTime(1)) + load);
    // The intro is on frame 1 at time 0 and on frame 225 after 224 steps, hence the - 1.
    want.push_back(std::to_string(frameTime(shell::IntroAnimation::kShowFrame - 1)) + " ready?");
    want.push_back(std::to_string(frameTime(shell::IntroAnimation::kShowFrame - 1)) + " show");
    // Something is due on every full minute. Of the fifteen up to 900 s, 420 and 840 are multiples
    // of 420 and ask for a show, and the other thirteen preload. A show minute does not preload as
    // well.
    for (int s = 60; s <= 900; s += 60) {
        std::string t = std::to_string(s * 1000);
        if (s % 420 == 0) {
            want.push_back(t + " ready?");
            want.push_back(t + " show");
        } else {
            want.push_back(t + load);
        }
    }

    for (int s = 1; s <= 900; ++s) {
        // Stopping 1 ms before each second and then on it proves that a tick falls exactly on the
        // second, and that none is lost or doubled over the whole run.
        advanceTo(int64_t(s) * 1000 - 1);
        ASSERT_EQ(app->data.timeCount, s - 1);
        stage->advance(1);
        ASSERT_EQ(app->data.timeCount, s);
    }
    std::vector<std::string> got;
    for (auto& l : log)
        if (adOp(l)) got.push_back(l);
    EXPECT_EQ(got, want);
}

TEST_F(ShellTest, TickerShowsOnlyAReadyInterstitialAndKeepsCountingDuringAGame) {
    std::vector<std::string> log;
    auto fake = std::make_shared<RecordingAds>(*stage, log);
    fake->timed = true;
    fake->ready = false;
    shell::AppOptions o;
    o.adService = fake;
    o.tileModules.assign(11, "Demo");
    start(o);
    toMenu();
    advanceTo(400000);
    openTile(2);
    ASSERT_EQ(menu().currentLabel(), "s2");
    log.clear();
    // The log was cleared at 400 s, after the preload at 360 s, so the show minute at 420 s is the
    // only thing left to record.
    advanceTo(420000);
    EXPECT_EQ(log, std::vector<std::string>{"420000 ready?"});  // nothing ready: no show, no preload
    // The interstitial becomes ready just after its minute has passed. The missed show is not made
    // up for: the ticker goes on preloading from 480 s to 780 s and asks again at 840 s.
    fake->ready = true;
    advanceTo(840000);
    EXPECT_EQ(log, (std::vector<std::string>{"420000 ready?", "480000" + std::string(" load ") +
                                                 shell::settings::ita + " false",
                                             "540000 load " + std::string(shell::settings::ita) + " false",
                                             "600000 load " + std::string(shell::settings::ita) + " false",
                                             "660000 load " + std::string(shell::settings::ita) + " false",
                                             "720000 load " + std::string(shell::settings::ita) + " false",
                                             "780000 load " + std::string(shell::settings::ita) + " false",
                                             "840000 ready?", "840000 show"}));
    EXPECT_EQ(app->data.timeCount, 840);
    EXPECT_EQ(menu().currentLabel(), "s2");  // the game stays open throughout
}

TEST_F(ShellTest, TheStandInShowsTheIntervalsInterstitialOverAnOpenGame) {
    startWithTiles("Demo");
    toMenu();  // before the intro's preload: the intro leaves with the splash
    advanceTo(400000);
    openTile(5);
    advanceTo(419999);
    EXPECT_FALSE(ads->interstitialShown());
    stage->advance(1);
    EXPECT_TRUE(ads->interstitialShown());
    EXPECT_EQ(menu().currentLabel(), "s5");
    // It covers the game: a tap lands on the interstitial, not on the game's play button.
    ASSERT_NE(menu().shownLoader(), nullptr);
    mh::DisplayObject* play = mh::findPath(menu().shownLoader()->content(), "playbtn");
    ASSERT_NE(play, nullptr);
    mh::Point p = play->bounds(nullptr, true).centre();
    EXPECT_TRUE(ads->layer()->contains(stage->hitTarget(p)));
}

TEST_F(ShellTest, EachTickStopsEverySoundAndTheNextOnePlays) {
    start();
    // Five seconds is longer than the stretch from 1500 to 2000 ms, so the silence at 2 s comes
    // from the tick and not from the sound ending.
    stage->sound().add(mh::Scope::app(), mh::SoundAsset{"hum", "", 5000});
    advanceTo(1500);
    stage->sound().play("hum");
    ASSERT_EQ(stage->sound().playingTotal(), 1);
    advanceTo(1999);
    EXPECT_EQ(stage->sound().playingTotal(), 1);
    stage->advance(1);
    EXPECT_EQ(stage->sound().playingTotal(), 0);
    // Played right after the tick at 2 s, so it has until the next one at 3 s and must still be
    // heard at 2999 ms.
    stage->sound().play("hum");
    advanceTo(2999);
    EXPECT_EQ(stage->sound().playingTotal(), 1);
}

TEST_F(ShellTest, WithoutAdvertisingPreloadErrorsAreDroppedAndNothingShows) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;
    startWithTiles("Demo", o);
    toMenu();
    openTile(1);
    // Fifteen full minutes: those at 420 s and 840 s ask whether an interstitial is ready and the
    // other thirteen request a load, which throws in this mode. The run reaching its end shows
    // that the error does not stop the ticker.
    advanceTo(900000);
    // The ticker's preloads and ready tests are still made; they throw or answer no.
    // (The intro left with the splash before its frame 2.)
    EXPECT_EQ(count(ads->calls(), "loadInterstitial " + std::string(shell::settings::ita) + " false"), 13);
    EXPECT_EQ(count(ads->calls(), "isInterstitialReady"), 2);
    EXPECT_EQ(count(ads->calls(), "showPendingInterstitial"), 0);
    EXPECT_EQ(count(ads->calls(), "destroyBanner") + count(ads->calls(), "refreshBanner"), 0);
    EXPECT_FALSE(ads->interstitialShown());
    EXPECT_EQ(menu().currentLabel(), "s1");
}

TEST_F(ShellTest, TheIntroStopsOnItsLastFrameWhenNothingIsReady) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;
    start(o);
    // The frame count and the play state belong to a clip, so the object found by its path has to
    // be cast first.
    auto* intro = dynamic_cast<mh::Clip*>(at("gameMc/intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->totalFrames(), shell::IntroAnimation::kFrames);
    advanceTo(frameTime(shell::IntroAnimation::kShowFrame - 1));
    EXPECT_EQ(intro->currentFrame(), shell::IntroAnimation::kShowFrame);
    // The one question comes from the intro. The ticker's first is not due before 420 s.
    EXPECT_EQ(count(ads->calls(), "isInterstitialReady"), 1);
    EXPECT_FALSE(ads->interstitialShown());
    // Far longer than the frames that are left, so the intro has to stop by itself and not start
    // over.
    stage->advance(20000);
    EXPECT_EQ(intro->currentFrame(), shell::IntroAnimation::kFrames);
    EXPECT_FALSE(intro->isPlaying());
    // The end of the intro does not open the menu: the splash still waits for its button or for an
    // event.
    EXPECT_EQ(menu().currentFrame(), 1);
}

}  // namespace
}  // namespace shelltest
