#include "device_sdl.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

namespace mh {

bool linkOpenerOnPath() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    // SDL hands links to xdg-open in a detached process and reports success even when
    // there is none to run, so its absence is found here.
    const char* env = std::getenv("PATH");
    std::string path = env ? env : "";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        // An empty entry is the current folder.
        std::string file = (end > start ? path.substr(start, end - start) : std::string(".")) + "/xdg-open";
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
#else
    return true;
#endif
}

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
    bool openUrl(const std::string& url) override { return linkOpenerOnPath() && SDL_OpenURL(url.c_str()) == 0; }
    bool opensLinks() const override { return true; }

private:
    std::function<void()> onScale_;
};

}  // namespace

std::unique_ptr<DeviceBackend> makeSdlDeviceBackend(std::function<void()> onScaleChange) {
    return std::make_unique<SdlDeviceBackend>(std::move(onScaleChange));
}

}  // namespace mh
