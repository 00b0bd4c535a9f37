// The intro clip on the splash: plays its 226 frames once; preloads an
// interstitial on frame 2, shows it (if one is ready) on frame 225, stops on 226.
#pragma once
#include "mh/display.h"

namespace shell {

class IntroAnimation : public mh::Clip {
public:
    static constexpr int kFrames = 226;
    static constexpr int kPreloadFrame = 2;
    static constexpr int kShowFrame = 225;
    void setup() override;
};

}  // namespace shell
