// The shell's main object: the root of the shell's display. Its creation and its
// first frame set the device up, start the network monitor and run the advertising
// and push set-ups; it carries the advertising operations that the menu, the
// intro and the ticker call through their root link.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mh/ads.h"
#include "mh/art.h"
#include "mh/device.h"
#include "mh/display.h"
#include "shell/Data.h"
#include "shell/Settings.h"

namespace mh {
class Stage;
}

namespace shell {

class GameMenu;

// What the main object works with: the two services and the monitor's settings.
struct Services {
    std::shared_ptr<mh::AdService> ads;
    std::shared_ptr<mh::PushService> push;
    mh::MonitorSettings monitor;
    // Module file of each tile, index 1..10 ("" or missing: gameModuleName(i)).
    std::vector<std::string> tileModules;
};

class AdMobPushExample : public mh::Clip {
public:
    AdMobPushExample(mh::Stage& stage, Services services);
    ~AdMobPushExample() override;

    // The first stage of the start-up (the object exists, the stage is present).
    void setup() override;

    // The main object above any shell object (its root link), or nullptr.
    static AdMobPushExample* of(const mh::DisplayObject* o);

    // ---- fields ----
    std::string bta = settings::bta;
    std::string ita = settings::ita;
    bool admobVar = false;
    static constexpr const char* ONESIGNAL_APP_ID = settings::ONESIGNAL_APP_ID;
    static constexpr const char* GCM_PROJECT_NUMBER = settings::GCM_PROJECT_NUMBER;
    std::string android_url = settings::android_url;
    Data data;
    std::unique_ptr<mh::NetworkMonitor> monitor;
    GameMenu* gameMc() const;

    // ---- start-up and device ----
    void actfun();
    void deactfun();
    void checkHTTP();

    // ---- advertising ----
    void AdMobExample1();
    void mainpageadscallfun();
    void refreshAd();
    void showAdTopCenter();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void onFailedReceiveAd(const mh::AdEventInfo& e);
    void onScreenPresented(const mh::AdEventInfo& e);
    void onScreenDismissed(const mh::AdEventInfo& e);

    // ---- push ----
    void initPushNotifications();
    void setupOneSignal();
    void onAlertDismissed(const mh::PushEventInfo& e);

    // ---- host ----
    mh::Stage& stageRef() const { return stage_; }
    mh::AdService& ads() const { return *services_.ads; }
    mh::PushService& push() const { return *services_.push; }
    // The module file that tile i loads.
    std::string moduleForTile(int i) const;
    // Keeps the shell's symbol library alive as long as the shell's display.
    void keepLibrary(std::shared_ptr<mh::Library> lib) { library_ = std::move(lib); }

private:
    void firstFrame();
    void splashShortcut();

    mh::Stage& stage_;
    Services services_;
    std::shared_ptr<mh::Library> library_;
};

}  // namespace shell
