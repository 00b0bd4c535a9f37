// Start-up of the shell's main object: the order of its two stages, the device
// settings, the advertising and push set-ups per stand-in mode, the network check,
// activate and deactivate, and what a dismissed push alert may open.
#include "../common/loopback_http.h"
#include "shell_test.h"

namespace shelltest {
namespace {

using shell::AdMobPushExample;

// Both recorders write into one log, so the comparison covers the order between advertising and
// push as well as the order within each. The path is advertising, push, then advertising again on
// the first frame, which start has already run.
TEST_F(ShellTest, StartUpRunsItsTwoStagesInOrder) {
    std::vector<std::string> log;
    auto fakeAds = std::make_shared<RecordingAds>(*stage, log);
    shell::AppOptions o;
    o.adService = fakeAds;
    o.pushService = std::make_shared<RecordingPush>(log);
    start(o);

    const std::string bta = shell::settings::bta;
    // Listed once and inserted twice, since each of the two advertising set-ups registers the same
    // five handlers in the same order.
    std::vector<std::string> handlers = {
        "ads on failedToReceive onFailedReceiveAd", "ads on screenPresented onScreenPresented",
        "ads on screenDismissed onScreenDismissed", "ads on received onReceiveAd",
        "ads on leftApplication onLeaveApplication"};
    // The words after the id are the device settings in force at the moment of the call. Keeping
    // awake and landscape must be set before the first init, while exact fit is not there yet.
    std::vector<std::string> want = {"ads supported?", "ads init " + bta + " awake landscape"};
    want.insert(want.end(), handlers.begin(), handlers.end());
    // Push is asked for support and then for availability before its init, and the handlers come
    // last because a push service refuses them until it is initialised.
    for (std::string line : {std::string("push supported?"), std::string("push available?"),
                             "push init " + std::string(shell::settings::ONESIGNAL_APP_ID) + " " +
                                 shell::settings::GCM_PROJECT_NUMBER + " true",
                             std::string("push on alertDismissed onAlertDismissed"),
                             std::string("push on foregroundNotification onNotificationReceived"),
                             std::string("push on resumedByNotification onResumeFromNotification"),
                             std::string("push on tokenRegistered onTokenReceived"),
                             std::string("push on registrationFailed onRegistrationFailed")})
        want.push_back(line);
    // The first frame: exact fit is set before the second advertising set-up.
    want.push_back("ads supported?");
    want.push_back("ads init " + bta + " awake landscape exact-fit");
    want.insert(want.end(), handlers.begin(), handlers.end());
    EXPECT_EQ(log, want);

    // The main object rests on frame 1; the menu is on its splash with the ticker running.
    EXPECT_EQ(app->currentFrame(), 1);
    EXPECT_FALSE(app->isPlaying());
    EXPECT_EQ(menu().currentFrame(), 1);
    // The ticker is already pending although no second has been counted yet.
    EXPECT_TRUE(stage->timerPending(menu().tickerId()));
    EXPECT_TRUE(mh::device().hasHandler(mh::DeviceEvent::Activate, "actfun"));
    EXPECT_TRUE(mh::device().hasHandler(mh::DeviceEvent::Deactivate, "deactfun"));
    EXPECT_TRUE(app->monitor && app->monitor->running());
    EXPECT_EQ(app->data.timeCount, 0);

    // The intro asks for its interstitial on its second frame.
    log.clear();
    stage->advanceFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"load " + std::string(shell::settings::ita) + " false"});
}

struct AdModeCase {
    mh::StandInMode mode;
    // The line is traced once by each advertising set-up, so an unsupported platform gives two.
    int unsupportedLines;
    // The value the shell's own flag must have after start-up: true wherever advertising is
    // supported, even if every request will fail.
    bool admobVar;
};

class AdSetUpByMode : public ShellTest, public ::testing::WithParamInterface<AdModeCase> {};

TEST_P(AdSetUpByMode, TracesOnlyWhereUnsupportedAndRegistersHandlersOnce) {
    const AdModeCase& c = GetParam();
    shell::AppOptions o;
    o.ads = c.mode;
    start(o);
    EXPECT_EQ(count(stage->traceLines(), "AdMob won't work on this platform!"), c.unsupportedLines);
    EXPECT_EQ(app->admobVar, c.admobVar);
    // Two inits but one handler for each event: the second set-up registers under the same names,
    // which adds nothing. A handler with a changing name would run twice for every event.
    int inits = count(ads->calls(), "init " + std::string(shell::settings::bta));
    EXPECT_EQ(inits, c.admobVar ? 2 : 0);
    for (auto e : {mh::AdEvent::FailedToReceive, mh::AdEvent::Received, mh::AdEvent::ScreenPresented,
                   mh::AdEvent::ScreenDismissed, mh::AdEvent::LeftApplication})
        EXPECT_EQ(ads->handlerCount(e), c.admobVar ? 1 : 0) << mh::adEventName(e);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdSetUpByMode,
                         ::testing::Values(AdModeCase{mh::StandInMode::Unsupported, 2, false},
                                           AdModeCase{mh::StandInMode::Failing, 0, true},
                                           AdModeCase{mh::StandInMode::Succeeding, 0, true}));

struct PushModeCase {
    mh::StandInMode mode;
    bool available;
    // True when push gets its init and its five handlers. This needs support and availability
    // together.
    bool registers;
};

class PushSetUpByMode : public ShellTest, public ::testing::WithParamInterface<PushModeCase> {};

TEST_P(PushSetUpByMode, RegistersOnlyWhereSupportedAndAvailable) {
    const PushModeCase& c = GetParam();
    shell::AppOptions o;
    o.push = c.mode;
    o.notificationsAvailable = c.available;
    start(o);
    std::string init = "init " + std::string(shell::settings::ONESIGNAL_APP_ID) + " " +
                       shell::settings::GCM_PROJECT_NUMBER + " true";
    // The whole list of calls is compared, so push is set up once and not twice like the
    // advertising. Where it does not register, no call may be recorded at all.
    EXPECT_EQ(push->calls(), c.registers ? std::vector<std::string>{init} : std::vector<std::string>{});
    for (auto e : {mh::PushEvent::AlertDismissed, mh::PushEvent::ForegroundNotification,
                   mh::PushEvent::ResumedByNotification, mh::PushEvent::TokenRegistered,
                   mh::PushEvent::RegistrationFailed})
        EXPECT_EQ(push->handlerCount(e), c.registers ? 1 : 0) << mh::pushEventName(e);
    // The registration's answer changes nothing that shows, and the advertising runs all the same.
    stage->advance(mh::StandInPush::kLatencyMs + 1);
    // Still on the splash, even in the mode where the registration has just failed.
    EXPECT_EQ(menu().currentFrame(), 1);
    EXPECT_TRUE(app->admobVar);
}

// Failing counts as registering. The mode decides only what the service answers later, so init and
// the handlers are the same as for Succeeding.
INSTANTIATE_TEST_SUITE_P(Modes, PushSetUpByMode,
                         ::testing::Values(PushModeCase{mh::StandInMode::Unsupported, true, false},
                                           PushModeCase{mh::StandInMode::Succeeding, false, false},
                                           PushModeCase{mh::StandInMode::Failing, true, true},
                                           PushModeCase{mh::StandInMode::Succeeding, true, true}));

// ---- network check ----

TEST_F(ShellTest, NetworkCheckTracesEachStatusAtItsVerdictAndChangesNothingElse) {
    // A port on which nothing listens yet, so the first probe must fail. The same number is used
    // later to bring the address to life.
    int port = mhtest::LoopbackHttp::freePort();
    ASSERT_GT(port, 0);
    shell::AppOptions o;
    o.probeAddress = "http://127.0.0.1:" + std::to_string(port) + "/";
    o.ads = mh::StandInMode::Unsupported;  // no interstitial takes the menu off the splash
    start(o);
    const int64_t timeout = app->monitor->settings().timeoutMs;
    const int64_t interval = app->monitor->settings().intervalMs;
    // The steps below rely on this: the first verdict has to fall before the second probe starts,
    // or the server could not be started between the two.
    ASSERT_LT(timeout, interval);
    auto lines = [&](const char* l) { return count(stage->traceLines(), l); };

    // Each verdict falls timeout ms of stage time after its probe, however soon
    // the probe itself is done.
    advanceTo(timeout - 1);
    EXPECT_EQ(lines("No internet connection available"), 0);
    advanceTo(timeout);
    EXPECT_EQ(lines("No internet connection available"), 1);
    EXPECT_EQ(lines("Internet is available"), 0);
    // Being offline does not hold back the push set-up.
    EXPECT_TRUE(push->initialised());

    // The address answers at the monitor's next probe.
    mhtest::LoopbackHttp up;
    // Started after the first verdict and before the probe at interval ms, on the port the monitor
    // already asks. Any other port would leave the address dead, hence the check on the returned
    // number.
    ASSERT_EQ(up.start(200, port), port);
    // The second probe starts at interval, so its verdict is due at interval + timeout and not a
    // millisecond earlier.
    advanceTo(interval + timeout - 1);
    EXPECT_EQ(lines("Internet is available"), 0);
    advanceTo(interval + timeout);
    EXPECT_EQ(lines("Internet is available"), 1);
    // Still the one line from the first verdict: the change of status does not repeat the old one.
    EXPECT_EQ(lines("No internet connection available"), 1);
    EXPECT_EQ(menu().currentFrame(), 1);
}

// ---- activate and deactivate ----

TEST_F(ShellTest, DeactivationStopsEverySoundAndLetsTheDeviceSleepUntilActivated) {
    start();
    // A minute long, so within this test the sound can only fall silent by being stopped.
    stage->sound().add(mh::Scope::app(), mh::SoundAsset{"hum", "", 60000});
    stage->sound().play("hum");
    stage->sound().play("hum");
    // The same sound played twice counts as two, so the stop has to reach every playing instance
    // and not just one for each name.
    ASSERT_EQ(stage->sound().playingTotal(), 2);
    ASSERT_EQ(mh::device().idleMode(), mh::IdleMode::KeepAwake);

    // The change reaches the shell through the handlers that start-up registered on the device.
    mh::device().setActive(false);
    EXPECT_EQ(stage->sound().playingTotal(), 0);
    EXPECT_EQ(mh::device().idleMode(), mh::IdleMode::Normal);
    // Five seconds pass while the app is inactive, and nothing that runs in them may bring
    // KeepAwake back.
    stage->advance(5000);
    EXPECT_EQ(mh::device().idleMode(), mh::IdleMode::Normal);

    mh::device().setActive(true);
    EXPECT_EQ(mh::device().idleMode(), mh::IdleMode::KeepAwake);
    EXPECT_EQ(stage->sound().playingTotal(), 0);  // nothing resumes
}

// ---- dismissed push alerts ----

struct AlertCase {
    // The alert's text is the candidate for the link. There is no separate field for an address.
    const char* text;
    bool opened;
};

class AlertLink : public ShellTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertLink, OpensOnlyWebAddressesAndTracesTheRest) {
    const AlertCase& c = GetParam();
    start();
    // The alert is accepted here and its event is delivered by the advance that follows, so the
    // checks must come after both.
    ASSERT_TRUE(push->dismissAlert(c.text));
    stage->advance(0);
    if (c.opened) {
        // The link is opened exactly as it came, with its capitals, and only once.
        EXPECT_EQ(mh::device().links(), std::vector<std::string>{c.text});
    } else {
        EXPECT_TRUE(mh::device().links().empty());
        auto& t = stage->traceLines();
        // Searching backwards from position 0 can match only at the very start of a line, so this
        // is a test for the prefix.
        auto hit = std::find_if(t.begin(), t.end(), [](const std::string& l) {
            return l.rfind("alert text not opened as a link: ", 0) == 0;
        });
        ASSERT_NE(hit, t.end());
        EXPECT_EQ(hit->find('\n'), std::string::npos);  // outside text stays on one line
    }
}

// The accepted texts show that http and https both pass and that capitals in the scheme do not
// matter. The refused ones cover other schemes, plain words, a scheme with nothing after it and a
// line break inside an otherwise good address.
INSTANTIATE_TEST_SUITE_P(Texts, AlertLink,
                         ::testing::Values(AlertCase{"https://127.0.0.1/news", true},
                                           AlertCase{"http://127.0.0.1/offer?id=3", true},
                                           AlertCase{"HTTPS://127.0.0.1/", true},
                                           AlertCase{"javascript:alert(1)", false},
                                           AlertCase{"file:///etc/passwd", false},
                                           AlertCase{"intent://scan/#Intent;end", false},
                                           AlertCase{"A new room is waiting!", false},
                                           AlertCase{"http://", false},
                                           AlertCase{"https://127.0.0.1/a\nfake line", false},
                                           AlertCase{"", false}));

TEST_F(ShellTest, AnAlertHandedInAtStartIsDismissedAndItsLinkOpened) {
    shell::AppOptions o;
    o.pushAlert = "https://127.0.0.1/welcome";
    start(o);
    // An alert given at start takes the same queued way as a later one, so the link opens at the
    // next advance and not during start.
    EXPECT_TRUE(mh::device().links().empty());
    stage->advance(0);
    EXPECT_EQ(mh::device().links(), std::vector<std::string>{"https://127.0.0.1/welcome"});
}

TEST_F(ShellTest, WithoutPushNoAlertReachesTheShell) {
    shell::AppOptions o;
    o.push = mh::StandInMode::Unsupported;
    start(o);
    // The shell never initialised push in this mode, so the alert is turned away at the service
    // and the link check in the shell is not even reached.
    EXPECT_FALSE(push->dismissAlert("https://127.0.0.1/x"));
    stage->advance(0);
    EXPECT_TRUE(mh::device().links().empty());
}

}  // namespace
}  // namespace shelltest
