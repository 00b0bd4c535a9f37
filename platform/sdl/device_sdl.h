// The device backend of the desktop: the screen saver follows the idle mode,
// links open in the system browser through SDL_OpenURL (no shell involved), and
// the landscape request is passed on as SDL's orientation hint.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "mh/device.h"

namespace mh {

// True when the system's link opener (xdg-open on PATH, where SDL uses it) is there;
// without it a link could not be opened, which SDL itself does not report.
bool linkOpenerOnPath();

// onScaleChange runs when the scale mode changes (the window redraws).
std::unique_ptr<DeviceBackend> makeSdlDeviceBackend(std::function<void()> onScaleChange);

}  // namespace mh
