/*
 * Ties three frames of the intro to actions: preloading an interstitial, showing it, and stopping
 * playback; without a root, both ad steps are skipped.
 */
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

}  // namespace shell
