// Advertising and push-notification services, and the local stand-ins that take
// their place on this machine (no ad or push service can be reached from here).
//
// Contract (tests/shell hold it):
// - AdService: a support test, initialise with the banner unit id, named event
//   handlers (the same name again for the same event adds nothing), banner destroy,
//   refresh and show at an alignment, interstitial load (may throw AdError), ready
//   test and show of the pending one. Events: an ad failed to arrive, arrived,
//   presented its full-screen view, that view was dismissed, the ad made the player
//   leave the app.
// - PushService: support and notifications-available tests, initialise with app id,
//   sender project number and a flag; named handlers on its push interface (taken
//   only once initialised). Events: an alert dismissed (carrying the alert's text),
//   a notification received in front, a resume by a notification, a token
//   registered, the registration failed.
// - Stand-ins deliver every event later, from a stage delay in the app scope (never
//   from inside the call that caused it), and draw on the stage above everything:
//   a labelled banner at its alignment and a full-screen interstitial that the
//   player closes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mh {

class Stage;
class DisplayObject;

// ---- advertising ------------------------------------------------------------------

enum class AdEvent { FailedToReceive, Received, ScreenPresented, ScreenDismissed, LeftApplication };
const char* adEventName(AdEvent e);

enum class AdType { Banner };  // the standard 320 x 50 banner
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Which advertisement an event concerns.
enum class AdKind { Banner, Interstitial };

struct AdEventInfo {
    AdEvent type = AdEvent::Received;
    AdKind kind = AdKind::Banner;
};
using AdHandler = std::function<void(const AdEventInfo&)>;

class AdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& bannerUnitId) = 0;
    virtual void on(AdEvent e, const std::string& name, AdHandler fn) = 0;
    virtual void destroyBanner() = 0;
    virtual void refreshBanner() = 0;
    virtual void showBanner(AdType type, HAlign h, VAlign v) = 0;
    // Loads an interstitial and holds it pending (shown at once when showWhenLoaded).
    virtual void loadInterstitial(const std::string& unitId, bool showWhenLoaded) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showPendingInterstitial() = 0;
};

// ---- push notifications ----------------------------------------------------------

enum class PushEvent { AlertDismissed, ForegroundNotification, ResumedByNotification, TokenRegistered,
                       RegistrationFailed };
const char* pushEventName(PushEvent e);

struct PushEventInfo {
    PushEvent type = PushEvent::AlertDismissed;
    std::string text;  // the alert's text, the token, or the failure's reason
};
using PushHandler = std::function<void(const PushEventInfo&)>;

class PushService {
public:
    virtual ~PushService() = default;
    virtual bool isSupported() const = 0;
    virtual bool notificationsAvailable() const = 0;
    virtual void init(const std::string& appId, const std::string& senderProject, bool autoRegister) = 0;
    // Handlers of the push interface; false (nothing registered) before init.
    virtual bool on(PushEvent e, const std::string& name, PushHandler fn) = 0;
};

// ---- stand-ins ---------------------------------------------------------------------

// Unsupported: the support test says no; loads throw, nothing is ready, nothing drawn.
// Failing: supported, but every request ends in FailedToReceive (push: the
// registration fails). Succeeding: requests arrive, banners and interstitials show.
enum class StandInMode { Unsupported, Failing, Succeeding };
// "unsupported", "failing" or "succeeding"; false for any other word.
bool parseStandInMode(const std::string& word, StandInMode& out);

class StandInAds : public AdService {
public:
    // Virtual time from a request to its answer.
    static constexpr int64_t kLatencyMs = 500;

    StandInAds(Stage& stage, StandInMode mode);
    ~StandInAds() override;
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    bool isSupported() const override;
    void init(const std::string& bannerUnitId) override;
    void on(AdEvent e, const std::string& name, AdHandler fn) override;
    void destroyBanner() override;
    void refreshBanner() override;
    void showBanner(AdType type, HAlign h, VAlign v) override;
    void loadInterstitial(const std::string& unitId, bool showWhenLoaded) override;
    bool isInterstitialReady() const override;
    void showPendingInterstitial() override;

    StandInMode mode() const { return mode_; }
    // Every call made, in order, as words: "init BTA", "destroyBanner",
    // "refreshBanner", "showBanner banner center top", "loadInterstitial ITA false",
    // "isInterstitialReady", "showPendingInterstitial".
    const std::vector<std::string>& calls() const { return calls_; }
    int handlerCount(AdEvent e) const;

    bool bannerShown() const;
    bool interstitialShown() const;
    // The layer the stand-in draws in (a child of the stage, kept on top).
    DisplayObject* layer() const;
    // The player closes the interstitial (as its close button does); false when none is up.
    bool closeInterstitial();
    // The player taps the banner: the ad makes the player leave the app.
    bool tapBanner();
    // Delivers an event to the handlers now (tests).
    void emit(AdEvent e, AdKind kind = AdKind::Banner);

private:
    struct State;
    void post(AdEvent e, AdKind kind);
    void ensureLayer();
    void drawBanner();
    void drawInterstitial();
    void raise();

    Stage& stage_;
    StandInMode mode_;
    std::shared_ptr<State> st_;
    mutable std::vector<std::string> calls_;
};

class StandInPush : public PushService {
public:
    static constexpr int64_t kLatencyMs = 500;

    // mode as for ads; notificationsAvailable false models a device that supports
    // the service but cannot receive notifications.
    StandInPush(Stage& stage, StandInMode mode, bool notificationsAvailable = true);
    ~StandInPush() override;
    StandInPush(const StandInPush&) = delete;
    StandInPush& operator=(const StandInPush&) = delete;

    bool isSupported() const override;
    bool notificationsAvailable() const override;
    void init(const std::string& appId, const std::string& senderProject, bool autoRegister) override;
    bool on(PushEvent e, const std::string& name, PushHandler fn) override;

    bool initialised() const;
    const std::vector<std::string>& calls() const { return calls_; }
    int handlerCount(PushEvent e) const;
    // An alert reaches the device and the player dismisses it: AlertDismissed with
    // the text, delivered later like every event. False when not initialised.
    bool dismissAlert(const std::string& text);
    // Delivers an event to the handlers now (tests).
    void emit(PushEvent e, const std::string& text = "");

private:
    struct State;
    Stage& stage_;
    StandInMode mode_;
    bool available_;
    std::shared_ptr<State> st_;
    std::vector<std::string> calls_;
};

}  // namespace mh
