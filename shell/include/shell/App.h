// Starting the whole app on a stage, as `morvelhaven` starts it: the shell's
// symbol library, the advertising and push stand-ins, the main object with the
// intro, the splash and the menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mh/ads.h"
#include "mh/art.h"
#include "mh/display.h"
#include "mh/stage.h"

namespace shell {

struct AppOptions {
    // Modes of the stand-ins made when no service is given.
    mh::StandInMode ads = mh::StandInMode::Succeeding;
    mh::StandInMode push = mh::StandInMode::Succeeding;
    bool notificationsAvailable = true;
    // Services to use instead of new stand-ins (tests hand in their own).
    std::shared_ptr<mh::AdService> adService;
    std::shared_ptr<mh::PushService> pushService;
    // The address the network monitor probes ("" = the compiled-in setting).
    std::string probeAddress;
    // Where assets/shell lives ("" = the module loader's assets folder).
    std::string assetsDir;
    // The shell's art read already by loadShellArt (nullptr = read it from assetsDir).
    std::shared_ptr<mh::Library> art;
    // Module file per tile, index 1..10 ("" = gameModuleName(i)). A test tool; the
    // names given must be registered with the module loader.
    std::vector<std::string> tileModules;
    // An alert handed to the push stand-in once the app has started; the player
    // dismisses it at once.
    std::string pushAlert;
};

// Reads the shell's art: every file of <assetsDir>/shell ("" = the module loader's
// assets folder), in name order. Throws mh::ArtError naming the file and the field
// of the first refusal, or when the shell's main symbol is missing.
std::shared_ptr<mh::Library> loadShellArt(const std::string& assetsDir);

// Builds and starts the app on the stage and returns the shell's main object
// (already on the stage). Throws mh::ArtError when the shell's art is refused.
std::shared_ptr<mh::DisplayObject> createApp(mh::Stage& stage, const AppOptions& opt = {});

// Reads the app's own command-line flags at argv[i] (--ads MODE, --push MODE,
// --push-alert TEXT), advancing i past a value. False when argv[i] is none of them;
// `error` is set when it is one but its value is bad.
bool parseAppFlag(int argc, char** argv, int& i, AppOptions& opt, std::string& error);
extern const char* const kAppFlagsUsage;

}  // namespace shell
