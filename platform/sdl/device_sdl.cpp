#include "device_sdl.h"

#include <SDL.h>

namespace mh {

namespace {

class SdlDeviceBackend : public DeviceBackend {
public:
    explicit SdlDeviceBackend(std::function<void()> onScale) : onScale_(std::move(onScale)) {}

    void idleModeChanged(IdleMode m) override {
        if (m == IdleMode::KeepAwake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    void aspectRatioRequested(AspectRatio a) override {
        if (a == AspectRatio::Landscape) SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    }
    void scaleModeChanged(ScaleMode) override {
        if (onScale_) onScale_();
    }
    bool openUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
    bool opensLinks() const override { return true; }

private:
    std::function<void()> onScale_;
};

}  // namespace

std::unique_ptr<DeviceBackend> makeSdlDeviceBackend(std::function<void()> onScaleChange) {
    return std::make_unique<SdlDeviceBackend>(std::move(onScaleChange));
}

}  // namespace mh
