// Local stand-ins for the advertising and push services.
#include "mh/ads.h"

#include <algorithm>
#include <map>

#include "mh/stage.h"

namespace mh {

// The switch has no default, so a compiler can warn when a new event lacks a name; a value outside
// the enumerators falls through to "?".
const char* adEventName(AdEvent e) {
    switch (e) {
        case AdEvent::FailedToReceive: return "failedToReceive";
        case AdEvent::Received: return "received";
        case AdEvent::ScreenPresented: return "screenPresented";
        case AdEvent::ScreenDismissed: return "screenDismissed";
        case AdEvent::LeftApplication: return "leftApplication";
    }
    return "?";
}

const char* pushEventName(PushEvent e) {
    switch (e) {
        case PushEvent::AlertDismissed: return "alertDismissed";
        case PushEvent::ForegroundNotification: return "foregroundNotification";
        case PushEvent::ResumedByNotification: return "resumedByNotification";
        case PushEvent::TokenRegistered: return "tokenRegistered";
        case PushEvent::RegistrationFailed: return "registrationFailed";
    }
    return "?";
}

// Matching is exact, so "Failing" is refused. On false, out keeps the value the caller gave it,
// which can therefore serve as the default.
bool parseStandInMode(const std::string& word, StandInMode& out) {
    if (word == "unsupported") out = StandInMode::Unsupported;
    else if (word == "failing") out = StandInMode::Failing;
    else if (word == "succeeding") out = StandInMode::Succeeding;
    else return false;
    return true;
}

namespace {

// Named handlers per event: registering a name again adds nothing.
template <class E, class F>
struct HandlerTable {
    std::map<E, std::vector<std::pair<std::string, F>>> byEvent;
    // The first function registered under a name stays: a second add with the same name and event
    // is dropped, not swapped in. The same name may still be used under another event.
    void add(E e, const std::string& name, F fn) {
        auto& list = byEvent[e];
        for (auto& [n, _] : list)
            if (n == name) return;
        list.emplace_back(name, std::move(fn));
    }
    int count(E e) const {
        // Looks up with find rather than [], which keeps the method const and adds no empty list
        // for an event nobody listens to.
        auto it = byEvent.find(e);
        return it == byEvent.end() ? 0 : static_cast<int>(it->second.size());
    }
    template <class Info> void fire(E e, const Info& info) const {
        auto it = byEvent.find(e);
        if (it == byEvent.end()) return;
        // Handlers registered during the loop go into the table, not into this copy, so they first
        // run at the next fire. After the copy the loop no longer touches the table, so it does
        // not depend on the table outliving a handler.
        auto snapshot = it->second;  // a handler may register more
        for (auto& [_, fn] : snapshot) fn(info);
    }
};

// alpha applies to the fill only; the outline is 2 units wide whatever the size.
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t fill, double alpha,
                                 uint32_t stroke) {
    auto s = std::make_shared<Shape>();
    ShapeItem it;
    it.kind = ShapeItem::Kind::Rect;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.fill = Paint::solid(fill, alpha);
    it.stroke = Paint::solid(stroke);
    it.strokeWidth = 2;
    s->add(it);
    return s;
}

std::shared_ptr<TextField> label(const std::string& text, double x, double y, double w, double h,
                                 double size, uint32_t color, bool bold) {
    auto t = std::make_shared<TextField>();
    t->setText(text);
    t->setPos(x, y);
    t->setBox(w, h);
    t->setSize(size);
    t->setColor(color);
    t->setBold(bold);
    t->setAlign(TextField::Align::Center);
    return t;
}

constexpr double kBannerW = 320, kBannerH = 50;
// The frame handler is added and removed under this one name, so ensureLayer() and the destructor
// must both use it.
constexpr const char* kRaiseHook = "mh.ads.raise";

}  // namespace

// ---- advertising stand-in -----------------------------------------------------------

struct StandInAds::State {
    // Set only by init(), and not in Unsupported mode, so the later checks of this flag cover that
    // mode too.
    bool initialised = false;
    HandlerTable<AdEvent, AdHandler> handlers;
    std::shared_ptr<Clip> layer;
    std::shared_ptr<Clip> banner, interstitial;
    HAlign h = HAlign::Center;
    VAlign v = VAlign::Top;
    // Whether the app wants a banner on screen, kept apart from banner because the request may
    // come before any advertisement has arrived.
    bool wantBanner = false;
    // An interstitial has loaded and has not been shown yet; showing it uses it up.
    bool ready = false;
    int bannerAds = 0;  // banner advertisements that arrived
};

// The object holds the state through a shared_ptr so that timers and handlers can keep a weak_ptr
// to it. An expired weak_ptr means this object is gone and the captured this must not be used.
// Storing a second shared_ptr elsewhere would break that test.
StandInAds::StandInAds(Stage& stage, StandInMode mode)
    : stage_(stage), mode_(mode), st_(std::make_shared<State>()) {}

StandInAds::~StandInAds() {
    if (Stage::instance() != &stage_) return;  // the stage went first and took the layer
    stage_.off(Ev::EnterFrame, kRaiseHook);
    if (st_->layer) st_->layer->dispose();
}

bool StandInAds::isSupported() const { return mode_ != StandInMode::Unsupported; }

// The call is recorded before the mode is checked, so calls_ also lists requests that had no
// effect.
void StandInAds::init(const std::string& bannerUnitId) {
    calls_.push_back("init " + bannerUnitId);
    if (mode_ == StandInMode::Unsupported) return;
    st_->initialised = true;
}

void StandInAds::on(AdEvent e, const std::string& name, AdHandler fn) { st_->handlers.add(e, name, std::move(fn)); }

int StandInAds::handlerCount(AdEvent e) const { return st_->handlers.count(e); }

// Runs the handlers at once, inside the caller; post() goes through a stage timer instead.
void StandInAds::emit(AdEvent e, AdKind kind) { st_->handlers.fire(e, AdEventInfo{e, kind}); }

void StandInAds::post(AdEvent e, AdKind kind) {
    Scope::Enter in(Scope::app());
    std::weak_ptr<State> w = st_;
    stage_.delay(0, [this, w, e, kind] {
        if (w.lock()) emit(e, kind);
    });
}

// bannerAds is left alone, so a later showBanner() can draw at once without waiting for another
// refresh.
void StandInAds::destroyBanner() {
    calls_.push_back("destroyBanner");
    st_->wantBanner = false;
    if (st_->banner) {
        st_->banner->dispose();
        st_->banner.reset();
    }
}

void StandInAds::refreshBanner() {
    calls_.push_back("refreshBanner");
    if (!st_->initialised) return;
    Scope::Enter in(Scope::app());
    std::weak_ptr<State> w = st_;
    stage_.delay(kLatencyMs, [this, w] {
        // Must come first: mode_ and st_ are reached through this, which may have been destroyed
        // while the timer was waiting.
        if (!w.lock()) return;
        if (mode_ != StandInMode::Succeeding) {
            emit(AdEvent::FailedToReceive, AdKind::Banner);
            return;
        }
        // Counted before drawing because the banner prints this number: the first arrival reads
        // "#1". wantBanner is read now, not when the refresh was asked for, so a banner destroyed
        // during the wait stays away while its advertisement still counts.
        ++st_->bannerAds;
        if (st_->wantBanner) drawBanner();
        emit(AdEvent::Received, AdKind::Banner);
    });
}

void StandInAds::showBanner(AdType, HAlign h, VAlign v) {
    // Both tables are indexed by the enum's value, so their order must match the declarations of
    // HAlign and VAlign.
    static const char* hs[] = {"left", "center", "right"};
    static const char* vs[] = {"top", "middle", "bottom"};
    calls_.push_back(std::string("showBanner banner ") + hs[int(h)] + " " + vs[int(v)]);
    if (!st_->initialised) return;
    st_->h = h;
    st_->v = v;
    st_->wantBanner = true;
    // A banner shows once an advertisement for it has arrived.
    if (st_->bannerAds > 0) drawBanner();
}

void StandInAds::loadInterstitial(const std::string& unitId, bool showWhenLoaded) {
    calls_.push_back("loadInterstitial " + unitId + (showWhenLoaded ? " true" : " false"));
    // Tested before the initialised flag, which is never set in this mode; the other order would
    // report the wrong reason. Both errors are thrown to the caller at once, while a failed load
    // arrives later as FailedToReceive.
    if (mode_ == StandInMode::Unsupported) throw AdError("advertising is not supported on this device");
    if (!st_->initialised) throw AdError("advertising is not initialised");
    Scope::Enter in(Scope::app());
    std::weak_ptr<State> w = st_;
    stage_.delay(kLatencyMs, [this, w, showWhenLoaded] {
        if (!w.lock()) return;
        if (mode_ != StandInMode::Succeeding) {
            emit(AdEvent::FailedToReceive, AdKind::Interstitial);
            return;
        }
        // Set before the event goes out so that a Received handler can show the interstitial
        // itself. If it does, ready is false again and the showPendingInterstitial() call below
        // records itself and returns.
        st_->ready = true;
        emit(AdEvent::Received, AdKind::Interstitial);
        // The state is checked a second time because a Received handler may have destroyed this
        // object.
        if (showWhenLoaded && w.lock()) showPendingInterstitial();
    });
}

bool StandInAds::isInterstitialReady() const {
    // Even this query is recorded, so asking twice adds two entries to calls_.
    calls_.push_back("isInterstitialReady");
    return st_->ready;
}

void StandInAds::showPendingInterstitial() {
    calls_.push_back("showPendingInterstitial");
    // While one interstitial is up, a newly loaded one stays ready and can be shown after the
    // first is closed.
    if (!st_->ready || st_->interstitial) return;
    st_->ready = false;
    drawInterstitial();
    post(AdEvent::ScreenPresented, AdKind::Interstitial);
}

// Reached from the Close button as well as from callers. The interstitial is dropped before
// ScreenDismissed is posted, and false means none was up and no event follows.
bool StandInAds::closeInterstitial() {
    if (!st_->interstitial) return false;
    st_->interstitial->dispose();
    st_->interstitial.reset();
    post(AdEvent::ScreenDismissed, AdKind::Interstitial);
    return true;
}

// Only reports LeftApplication; the banner stays where it is and nothing is opened.
bool StandInAds::tapBanner() {
    if (!st_->banner) return false;
    post(AdEvent::LeftApplication, AdKind::Banner);
    return true;
}

bool StandInAds::bannerShown() const { return st_->banner != nullptr; }
bool StandInAds::interstitialShown() const { return st_->interstitial != nullptr; }
DisplayObject* StandInAds::layer() const { return st_->layer.get(); }

void StandInAds::raise() {
    auto& l = st_->layer;
    if (!l) return;
    // The layer must be the stage's last child to lie on top: with 5 children, at index 4. Testing
    // first means a frame in which it is already there leaves the child list alone.
    if (l->parent() != &stage_ || stage_.childIndex(l.get()) != stage_.numChildren() - 1) stage_.addChild(l);
}

// Creates the layer once and keeps it even when it is empty. The layer is not put on the stage
// here; raise() does that, both from the draw methods and from the frame handler, which brings it
// back above anything the app adds later.
void StandInAds::ensureLayer() {
    if (st_->layer) return;
    Scope::Enter in(Scope::app());
    st_->layer = std::make_shared<Clip>();
    st_->layer->setName("adLayer");
    std::weak_ptr<State> w = st_;
    stage_.on(Ev::EnterFrame, kRaiseHook, [this, w](Event&) {
        if (w.lock()) raise();
    });
}

void StandInAds::drawBanner() {
    ensureLayer();
    Scope::Enter in(Scope::app());
    // The old banner goes first, so a refresh or a new alignment replaces it instead of stacking a
    // second one.
    if (st_->banner) st_->banner->dispose();
    auto b = std::make_shared<Clip>();
    b->setName("adBanner");
    b->addChild(rectShape(0, 0, kBannerW, kBannerH, 0xfff7d6, 1, 0x8a6d1f));
    b->addChild(label("Advertisement", 0, 4, kBannerW, 20, 13, 0x5a4510, true));
    b->addChild(label("banner stand-in #" + std::to_string(st_->bannerAds), 0, 25, kBannerW, 20, 11,
                      0x5a4510, false));
    // On an 800x480 stage the 320x50 banner gets x 0, 240 or 480 for left, center or right, and y
    // 0, 215 or 430 for top, middle or bottom.
    double x = st_->h == HAlign::Left ? 0 : st_->h == HAlign::Right ? stage_.stageWidth() - kBannerW
                                                                    : (stage_.stageWidth() - kBannerW) / 2;
    double y = st_->v == VAlign::Top ? 0 : st_->v == VAlign::Bottom ? stage_.stageHeight() - kBannerH
                                                                    : (stage_.stageHeight() - kBannerH) / 2;
    b->setPos(x, y);
    b->setButtonMode(true);
    std::weak_ptr<State> w = st_;
    b->on(Ev::Tap, "adBannerTap", [this, w](Event&) {
        if (w.lock()) tapBanner();
    });
    st_->banner = b;
    // The banner sits below an interstitial that is up.
    st_->layer->addChildAt(b, 0);
    raise();
}

// Expects no interstitial to be up, as it does not dispose an earlier one;
// showPendingInterstitial() checks this first.
void StandInAds::drawInterstitial() {
    ensureLayer();
    Scope::Enter in(Scope::app());
    double w = stage_.stageWidth(), h = stage_.stageHeight();
    auto s = std::make_shared<Clip>();
    s->setName("adInterstitial");
    s->addChild(rectShape(0, 0, w, h, 0x1c2430, 0.96, 0x1c2430));
    // The 440x220 panel is centred by taking off half its size: on an 800x480 stage its corner is
    // at 180, 130. The labels below use the same left edge and width, so their centred text lines
    // up with it.
    s->addChild(rectShape(w / 2 - 220, h / 2 - 110, 440, 220, 0xfff7d6, 1, 0x8a6d1f));
    s->addChild(label("Advertisement", w / 2 - 220, h / 2 - 80, 440, 40, 28, 0x5a4510, true));
    s->addChild(label("interstitial stand-in", w / 2 - 220, h / 2 - 30, 440, 30, 16, 0x5a4510, false));
    s->addChild(label("Close it to go on.", w / 2 - 220, h / 2 + 40, 440, 30, 16, 0x5a4510, false));
    auto close = std::make_shared<Clip>();
    close->setName("adClose");
    close->addChild(rectShape(0, 0, 110, 40, 0xe9e9e9, 1, 0x333333));
    close->addChild(label("Close", 0, 9, 110, 24, 16, 0x222222, true));
    // The button is 110 wide, so 130 leaves a margin of 20 at the right, equal to the one at the
    // top.
    close->setPos(w - 130, 20);
    close->setButtonMode(true);
    std::weak_ptr<State> ws = st_;
    close->on(Ev::Tap, "adCloseTap", [this, ws](Event&) {
        if (ws.lock()) closeInterstitial();
    });
    s->addChild(close);
    st_->interstitial = s;
    st_->layer->addChild(s);
    raise();
}

// ---- push stand-in ----------------------------------------------------------------

struct StandInPush::State {
    bool initialised = false;
    HandlerTable<PushEvent, PushHandler> handlers;
};

StandInPush::StandInPush(Stage& stage, StandInMode mode, bool notificationsAvailable)
    : stage_(stage), mode_(mode), available_(notificationsAvailable), st_(std::make_shared<State>()) {}

StandInPush::~StandInPush() = default;

bool StandInPush::isSupported() const { return mode_ != StandInMode::Unsupported; }
bool StandInPush::notificationsAvailable() const { return isSupported() && available_; }
bool StandInPush::initialised() const { return st_->initialised; }
int StandInPush::handlerCount(PushEvent e) const { return st_->handlers.count(e); }

// In Failing mode this still counts as initialised; only the registration fails, reported after
// the delay.
void StandInPush::init(const std::string& appId, const std::string& senderProject, bool autoRegister) {
    calls_.push_back("init " + appId + " " + senderProject + (autoRegister ? " true" : " false"));
    if (!notificationsAvailable()) return;
    st_->initialised = true;
    Scope::Enter in(Scope::app());
    std::weak_ptr<State> w = st_;
    // on() refuses handlers until init() has run, so the delay gives the app time to register one
    // for the result. Reporting it directly from here would find no handlers on the first init().
    stage_.delay(kLatencyMs, [this, w] {
        if (!w.lock()) return;
        if (mode_ == StandInMode::Succeeding) emit(PushEvent::TokenRegistered, "stand-in-device-token");
        else emit(PushEvent::RegistrationFailed, "the push service cannot be reached");
    });
}

// True means initialised, not newly added: a repeated name also returns true, though the table
// keeps the earlier handler.
bool StandInPush::on(PushEvent e, const std::string& name, PushHandler fn) {
    if (!st_->initialised) return false;
    st_->handlers.add(e, name, std::move(fn));
    return true;
}

void StandInPush::emit(PushEvent e, const std::string& text) { st_->handlers.fire(e, PushEventInfo{e, text}); }

bool StandInPush::dismissAlert(const std::string& text) {
    if (!st_->initialised) return false;
    Scope::Enter in(Scope::app());
    std::weak_ptr<State> w = st_;
    // text is captured by value because the caller's string may be gone when the timer runs.
    stage_.delay(0, [this, w, text] {
        if (w.lock()) emit(PushEvent::AlertDismissed, text);
    });
    return true;
}

}  // namespace mh
