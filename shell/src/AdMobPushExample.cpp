/*
 * Ties the device, the network monitor, the advertising service and the push service to the
 * shell's display. setup registers the callbacks and starts the services; the script of frame 1
 * then halts the clip and repeats the advertising set-up. After that, control comes in through
 * device and service events, through game frames asking for a banner and through the ticker asking
 * for interstitials. admobVar, set once advertising is found to be supported, gates the banner
 * calls, while three of the advertising events can move the menu off its splash.
 */
#include "shell/AdMobPushExample.h"

#include "mh/stage.h"
#include "shell/GameMenu.h"
#include "shell/Modules.h"

namespace shell {

// The stage is held by reference, so it must outlive this object. Both service pointers must be
// set, because ads() and push() dereference them without a check. Callbacks wait for setup, as
// weak_from_this gives nothing inside a constructor.
AdMobPushExample::AdMobPushExample(mh::Stage& stage, Services services)
    : stage_(stage), services_(std::move(services)) {}

// The device is not owned here, so its two handlers are taken off by the same names that setup
// registered them under.
AdMobPushExample::~AdMobPushExample() {
    mh::device().off(mh::DeviceEvent::Activate, "actfun");
    mh::device().off(mh::DeviceEvent::Deactivate, "deactfun");
}

// The search starts at o itself, so the main object finds itself; a null o gives nullptr.
AdMobPushExample* AdMobPushExample::of(const mh::DisplayObject* o) {
    for (; o; o = o->parent())
        if (auto* m = dynamic_cast<const AdMobPushExample*>(o)) return const_cast<AdMobPushExample*>(m);
    return nullptr;
}

GameMenu* AdMobPushExample::gameMc() const { return childAs<GameMenu>("gameMc"); }

// With the entries {"", "", "", "Demo"}, tile 3 gives Demo. Tile 1 is empty and tile 4 lies past
// the end, so they give Game1 and Game4.
std::string AdMobPushExample::moduleForTile(int i) const {
    if (i >= 0 && i < int(services_.tileModules.size()) && !services_.tileModules[i].empty())
        return services_.tileModules[i];
    return gameModuleName(i);
}

// ---- start-up ----

void AdMobPushExample::setup() {
    // Handlers handed to the device and the services hold a weak pointer: they neither keep this
    // object alive nor run on it once it is gone.
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    auto with = [self](void (AdMobPushExample::*op)()) {
        return [self, op] {
            if (auto s = std::static_pointer_cast<AdMobPushExample>(self.lock())) (s.get()->*op)();
        };
    };
    // 1. The monitor, for a request to the probe address; it does not probe yet.
    monitor = std::make_unique<mh::NetworkMonitor>(stage_, services_.monitor);
    // 2. The first-frame code.
    addFrameScript(1, [this] { firstFrame(); });
    // 3. and 4. The device stays awake; landscape is asked for.
    mh::device().setIdleMode(mh::IdleMode::KeepAwake);
    mh::device().requestAspectRatio(mh::AspectRatio::Landscape);
    // 5. Activate and deactivate.
    mh::device().on(mh::DeviceEvent::Activate, "actfun", with(&AdMobPushExample::actfun));
    mh::device().on(mh::DeviceEvent::Deactivate, "deactfun", with(&AdMobPushExample::deactfun));
    // 6. The network check, then the monitor starts.
    monitor->on("checkHTTP", [this] { checkHTTP(); });
    // The handler is registered before the start, so that no early result is missed. It can
    // capture this directly because the monitor belongs to this object.
    monitor->start();
    // 7. and 8. Advertising and push.
    AdMobExample1();
    initPushNotifications();
}

void AdMobPushExample::firstFrame() {
    stop();
    mh::device().setScaleMode(mh::ScaleMode::ExactFit);
    AdMobExample1();
}

void AdMobPushExample::actfun() { mh::device().setIdleMode(mh::IdleMode::KeepAwake); }

// Coming back through actfun restores only the idle mode; it does not restart the sounds stopped
// here.
void AdMobPushExample::deactfun() {
    stage_.sound().stopAll();
    mh::device().setIdleMode(mh::IdleMode::Normal);
}

void AdMobPushExample::checkHTTP() {
    stage_.trace(monitor->available() ? "Internet is available" : "No internet connection available");
}

// ---- advertising ----

void AdMobPushExample::AdMobExample1() {
    mh::AdService& ad = ads();
    if (!ad.isSupported()) {
        stage_.trace("AdMob won't work on this platform!");
        return;
    }
    // Set only past the support check, so on an unsupported platform mainpageadscallfun leaves the
    // service alone.
    admobVar = true;
    ad.init(bta);
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    auto with = [self](void (AdMobPushExample::*op)(const mh::AdEventInfo&)) {
        return [self, op](const mh::AdEventInfo& e) {
            if (auto s = std::static_pointer_cast<AdMobPushExample>(self.lock())) (s.get()->*op)(e);
        };
    };
    ad.on(mh::AdEvent::FailedToReceive, "onFailedReceiveAd", with(&AdMobPushExample::onFailedReceiveAd));
    ad.on(mh::AdEvent::ScreenPresented, "onScreenPresented", with(&AdMobPushExample::onScreenPresented));
    ad.on(mh::AdEvent::ScreenDismissed, "onScreenDismissed", with(&AdMobPushExample::onScreenDismissed));
    ad.on(mh::AdEvent::Received, "onReceiveAd", [](const mh::AdEventInfo&) {});
    ad.on(mh::AdEvent::LeftApplication, "onLeaveApplication", [](const mh::AdEventInfo&) {});
}

// Runs each time a game frame is entered: a banner left from an earlier game is destroyed before a
// new one is requested and shown.
void AdMobPushExample::mainpageadscallfun() {
    if (!admobVar) return;
    ads().destroyBanner();
    refreshAd();
    showAdTopCenter();
}

void AdMobPushExample::refreshAd() { ads().refreshBanner(); }

void AdMobPushExample::showAdTopCenter() { ads().showBanner(mh::AdType::Banner, mh::HAlign::Center, mh::VAlign::Top); }

// Unlike the banner calls, this does not look at admobVar. A std::exception from the service ends
// here, so it cannot break the ticker, which tries again at a later full minute.
void AdMobPushExample::preloadInterstitialAd() {
    try {
        ads().loadInterstitial(ita, false);
    } catch (const std::exception&) {
        // A device without the service, or one not ready for it: nothing to preload.
    }
}

void AdMobPushExample::showPendingInterstitial() {
    if (ads().isInterstitialReady()) ads().showPendingInterstitial();
}

// Acts only while the menu is on frame 1. An advertisement closed during game 3, with the menu on
// frame 5, therefore leaves the game open.
void AdMobPushExample::splashShortcut() {
    GameMenu* menu = gameMc();
    if (menu && menu->currentFrame() == 1) menu->gotoAndStop("start");
}

void AdMobPushExample::onFailedReceiveAd(const mh::AdEventInfo&) { splashShortcut(); }
void AdMobPushExample::onScreenPresented(const mh::AdEventInfo&) { splashShortcut(); }
void AdMobPushExample::onScreenDismissed(const mh::AdEventInfo&) { splashShortcut(); }

// ---- push ----

void AdMobPushExample::initPushNotifications() {
    if (!push().isSupported()) return;
    if (!push().notificationsAvailable()) return;
    setupOneSignal();
}

void AdMobPushExample::setupOneSignal() {
    mh::PushService& p = push();
    p.init(ONESIGNAL_APP_ID, GCM_PROJECT_NUMBER, true);
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    p.on(mh::PushEvent::AlertDismissed, "onAlertDismissed", [self](const mh::PushEventInfo& e) {
        if (auto s = std::static_pointer_cast<AdMobPushExample>(self.lock())) s->onAlertDismissed(e);
    });
    auto none = [](const mh::PushEventInfo&) {};
    p.on(mh::PushEvent::ForegroundNotification, "onNotificationReceived", none);
    p.on(mh::PushEvent::ResumedByNotification, "onResumeFromNotification", none);
    p.on(mh::PushEvent::TokenRegistered, "onTokenReceived", none);
    p.on(mh::PushEvent::RegistrationFailed, "onRegistrationFailed", none);
}

void AdMobPushExample::onAlertDismissed(const mh::PushEventInfo& e) {
    // The alert's text comes from outside: only a web address is opened.
    if (auto why = mh::linkRefusal(e.text)) {
        stage_.trace("alert text not opened as a link: " + mh::printable(e.text) + " (" + *why + ")");
        return;
    }
    stage_.openLink(e.text);
}

}  // namespace shell
