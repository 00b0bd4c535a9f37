// The advertising and push stand-ins on their own: what each mode answers, when
// events arrive, and what the player sees and can do with the placeholders.
#include "shell_test.h"

namespace shelltest {
namespace {

struct StandIns : ::testing::Test {
    mh::Stage stage;
    // What was delivered, in order of arrival. An advertising entry is the event's name and its
    // kind, as in "received banner", and a push entry is the name and its text.
    std::vector<std::string> events;
    void listen(mh::StandInAds& ads) {
        // The same handler name serves all five events. Names are kept apart by event, so none of
        // these registrations replaces another.
        for (auto e : {mh::AdEvent::FailedToReceive, mh::AdEvent::Received, mh::AdEvent::ScreenPresented,
                       mh::AdEvent::ScreenDismissed, mh::AdEvent::LeftApplication})
            ads.on(e, "log", [this](const mh::AdEventInfo& i) {
                events.push_back(std::string(mh::adEventName(i.type)) +
                                 (i.kind == mh::AdKind::Banner ? " banner" : " interstitial"));
            });
    }
    // The path only serves to find a point, and the press then goes in by position, as a player's
    // would. A failed ASSERT here leaves this helper but not the test that called it.
    void tapAt(const std::string& path) {
        mh::DisplayObject* o = mh::findPath(&stage, path);
        ASSERT_NE(o, nullptr) << path;
        mh::Point p = o->bounds(nullptr, true).centre();
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
};

struct AdFlowCase {
    const char* name;
    mh::StandInMode mode;
    // Whether loadInterstitial throws at once. That is different from a load that fails, which is
    // accepted and reported later by an event.
    bool throws;
    std::vector<std::string> events;  // after a preload, a show attempt and a banner request
    // Stands for the interstitial as well. The test compares both with this one flag, because a
    // mode shows either both or neither.
    bool bannerShown;
};

class AdFlow : public StandIns, public ::testing::WithParamInterface<AdFlowCase> {};

// Makes the same requests in every mode and compares the full log, so a missing, extra or
// misplaced event fails the case.
TEST_P(AdFlow, EachModeAnswersRequestsLater) {
    const AdFlowCase& c = GetParam();
    mh::StandInAds ads(stage, c.mode);
    listen(ads);
    EXPECT_EQ(ads.isSupported(), c.mode != mh::StandInMode::Unsupported);
    ads.init("BANNER");
    bool threw = false;
    try {
        // With false the advertisement is only loaded and waits to be shown. With true it would
        // open by itself on arrival.
        ads.loadInterstitial("INTER", false);
    } catch (const mh::AdError&) {
        threw = true;
    }
    EXPECT_EQ(threw, c.throws);
    ads.refreshBanner();
    ads.showBanner(mh::AdType::Banner, mh::HAlign::Center, mh::VAlign::Top);
    EXPECT_TRUE(events.empty());  // never from inside the call
    // Both requests were made at time 0, so both answers are due at kLatencyMs and neither may
    // come 1 ms early.
    stage.advance(mh::StandInAds::kLatencyMs - 1);
    EXPECT_TRUE(events.empty());
    stage.advance(1);
    // Only a loaded interstitial may be shown, and showing uses it up. That is why the same
    // question must be answered with no right after this, in every mode.
    if (ads.isInterstitialReady()) ads.showPendingInterstitial();
    EXPECT_FALSE(ads.isInterstitialReady());  // shown, or never there
    // Delivers screenPresented, which the show has queued. No time has to pass for it.
    stage.advance(0);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ads.bannerShown(), c.bannerShown);
    EXPECT_EQ(ads.interstitialShown(), c.bannerShown);
}

// The expected events follow the order of the requests, the interstitial before the banner. The
// case's name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdFlow,
    ::testing::Values(AdFlowCase{"Unsupported", mh::StandInMode::Unsupported, true, {}, false},
                      AdFlowCase{"Failing", mh::StandInMode::Failing, false,
                                 {"failedToReceive interstitial", "failedToReceive banner"}, false},
                      AdFlowCase{"Succeeding", mh::StandInMode::Succeeding, false,
                                 {"received interstitial", "received banner", "screenPresented interstitial"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandIns, ALoadBeforeInitThrows) {
    // The mode in which loads succeed, so that the missing init is the only possible cause of the
    // error.
    mh::StandInAds ads(stage, mh::StandInMode::Succeeding);
    EXPECT_THROW(ads.loadInterstitial("INTER", false), mh::AdError);
}

TEST_F(StandIns, TheInterstitialCoversTheStageUntilThePlayerClosesIt) {
    mh::StandInAds ads(stage, mh::StandInMode::Succeeding);
    listen(ads);
    // Something of the app that was added after the stand-in drew nothing yet.
    auto app = std::make_shared<mh::Shape>();
    // The shape fills the whole 800 by 480 stage, so a press would land on the app at any point
    // the advertisement left open.
    mh::ShapeItem it;
    it.w = 800;
    it.h = 480;
    it.fill = mh::Paint::solid(0x00ff00);
    app->add(it);
    // A press on the shape is reported as a hit on the clip that holds it, so the last check
    // compares with holder and not with app.
    auto holder = std::make_shared<mh::Clip>();
    holder->addChild(app);
    ads.init("BANNER");
    ads.loadInterstitial("INTER", true);  // shows the moment it has loaded
    stage.advance(mh::StandInAds::kLatencyMs);
    stage.addChild(holder);  // added later, still below the advertisement
    stage.advanceFrames(1);
    ASSERT_TRUE(ads.interstitialShown());
    // Points near two opposite corners and in the centre: a placeholder smaller than the stage
    // would miss at least one of them.
    for (mh::Point p : {mh::Point{5, 5}, mh::Point{400, 240}, mh::Point{795, 475}})
        EXPECT_TRUE(ads.layer()->contains(stage.hitTarget(p))) << p.x << "," << p.y;
    // Drops the entries for loading and opening, so that the closing stands alone in the log.
    events.clear();
    tapAt("adLayer/adInterstitial/adClose");
    EXPECT_FALSE(ads.interstitialShown());
    stage.advance(0);
    EXPECT_EQ(events, std::vector<std::string>{"screenDismissed interstitial"});
    EXPECT_EQ(stage.hitTarget({400, 240}), holder.get());
}

TEST_F(StandIns, TheBannerSitsAtItsAlignmentAndATapLeavesTheApp) {
    mh::StandInAds ads(stage, mh::StandInMode::Succeeding);
    listen(ads);
    ads.init("BANNER");
    ads.refreshBanner();
    ads.showBanner(mh::AdType::Banner, mh::HAlign::Right, mh::VAlign::Bottom);
    EXPECT_FALSE(ads.bannerShown());  // until the advertisement arrives
    stage.advance(mh::StandInAds::kLatencyMs);
    ASSERT_TRUE(ads.bannerShown());
    mh::DisplayObject* b = mh::findPath(&stage, "adLayer/adBanner");
    // The banner measures 320 by 50, so aligned right and bottom its corner lies at 480, 430.
    EXPECT_DOUBLE_EQ(b->x(), 800 - 320);
    EXPECT_DOUBLE_EQ(b->y(), 480 - 50);
    events.clear();
    tapAt("adLayer/adBanner");
    stage.advance(0);
    EXPECT_EQ(events, std::vector<std::string>{"leftApplication banner"});
    // Takes effect within the call: the banner is off the stage without any advance.
    ads.destroyBanner();
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_EQ(mh::findPath(&stage, "adLayer/adBanner"), nullptr);
    // A new request shows at once: an advertisement has arrived before.
    ads.showBanner(mh::AdType::Banner, mh::HAlign::Center, mh::VAlign::Top);
    EXPECT_TRUE(ads.bannerShown());
}

TEST_F(StandIns, HandlersAreNamedAndRegisteringAgainAddsNothing) {
    mh::StandInAds ads(stage, mh::StandInMode::Succeeding);
    int runs = 0;
    // The name is the key. Code that runs its set-up more than once can therefore register again
    // without having its handler called twice for one event.
    for (int k = 0; k < 3; ++k) ads.on(mh::AdEvent::Received, "h", [&](const mh::AdEventInfo&) { ++runs; });
    // A direct emit runs the handlers before it returns, so runs can be read at once. Answers to
    // requests wait for the stage clock instead.
    ads.emit(mh::AdEvent::Received);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ads.handlerCount(mh::AdEvent::Received), 1);
}

struct PushCase {
    const char* name;
    mh::StandInMode mode;
    // Separate from the mode: the platform may support push while notifications are not available.
    // Either one missing leaves the log empty.
    bool available;
    std::vector<std::string> events;
};

class PushFlow : public StandIns, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushFlow, RegistersAndDeliversAlerts) {
    const PushCase& c = GetParam();
    mh::StandInPush push(stage, c.mode, c.available);
    // Handlers are refused until init has run, and the return value says so. The order of init and
    // on therefore matters to every caller.
    EXPECT_FALSE(push.on(mh::PushEvent::AlertDismissed, "early", [](const mh::PushEventInfo&) {}));
    push.init("APP", "123", true);
    for (auto e : {mh::PushEvent::AlertDismissed, mh::PushEvent::TokenRegistered, mh::PushEvent::RegistrationFailed})
        push.on(e, "log", [this](const mh::PushEventInfo& i) {
            events.push_back(std::string(mh::pushEventName(i.type)) + " " + i.text);
        });
    EXPECT_EQ(push.dismissAlert("hello"), push.initialised());
    // The alert's event needs no waiting time and the registration's answer takes kLatencyMs, so
    // the alert comes first in the log although both are collected by this one advance.
    stage.advance(mh::StandInPush::kLatencyMs);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PushFlow,
    ::testing::Values(PushCase{"Unsupported", mh::StandInMode::Unsupported, true, {}},
                      PushCase{"Unavailable", mh::StandInMode::Succeeding, false, {}},
                      PushCase{"Failing", mh::StandInMode::Failing, true,
                               {"alertDismissed hello", "registrationFailed the push service cannot be reached"}},
                      PushCase{"Succeeding", mh::StandInMode::Succeeding, true,
                               {"alertDismissed hello", "tokenRegistered stand-in-device-token"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandIns, ModeWords) {
    for (auto [word, mode] : {std::pair{"unsupported", mh::StandInMode::Unsupported},
                              std::pair{"failing", mh::StandInMode::Failing},
                              std::pair{"succeeding", mh::StandInMode::Succeeding}}) {
        mh::StandInMode m = mh::StandInMode::Failing;
        EXPECT_TRUE(mh::parseStandInMode(word, m));
        EXPECT_EQ(m, mode);
    }
    mh::StandInMode m = mh::StandInMode::Failing;
    // The words are matched with their case: "succeeding" is accepted above, and the capital
    // letter alone makes this one fail.
    EXPECT_FALSE(mh::parseStandInMode("Succeeding", m));
    EXPECT_FALSE(mh::parseStandInMode("", m));
}

}  // namespace
}  // namespace shelltest
