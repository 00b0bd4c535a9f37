#include "shell/IntroAnimation.h"

#include "mh/stage.h"
#include "shell/AdMobPushExample.h"

namespace shell {

void IntroAnimation::setup() {
    addFrameScript(kPreloadFrame, [this] {
        if (auto* r = AdMobPushExample::of(this)) r->preloadInterstitialAd();
    });
    addFrameScript(kShowFrame, [this] {
        if (auto* r = AdMobPushExample::of(this)) r->showPendingInterstitial();
    });
    addFrameScript(kFrames, [this] { stop(); });
}

void LinkButton::setup() {
    addFrameScript(1, [this] {
        on(mh::Ev::Press, "linkfun", [this](mh::Event& e) { linkfun(e); });
    });
}

void LinkButton::linkfun(mh::Event&) {
    auto* r = AdMobPushExample::of(this);
    mh::Stage* s = r ? &r->stageRef() : mh::Stage::instance();
    if (r && s) s->openLink(r->android_url);
}

}  // namespace shell
