/*
 * Turns command-line flags into options and the options into a running app. parseAppFlag fills an
 * AppOptions, loadShellArt reads the symbol library, and createApp brings them together: it picks
 * the services, creates the main object from its symbol and puts it on the stage. The shell's
 * classes must be registered with the library before that symbol is created.
 */
#include "shell/App.h"

#include <algorithm>
#include <filesystem>

#include "mh/art.h"
#include "mh/device.h"
#include "mh/loader.h"
#include "shell/AdMobPushExample.h"
#include "shell/GameMenu.h"
#include "shell/IntroAnimation.h"
#include "shell/LinkButton.h"
#include "shell/Modules.h"

namespace shell {

const char* const kAppFlagsUsage =
    "  --ads MODE          advertising stand-in: unsupported, failing or succeeding (default)\n"
    "  --push MODE         push stand-in: unsupported, failing or succeeding (default)\n"
    "  --push-alert TEXT   hand the push stand-in an alert, dismissed at once\n";

// True means the flag was recognised, even when error is set, so the caller has to look at both.
// With "--ads" at argv[i] and "failing" after it, i ends on the value, ready for the caller's loop
// to step past it.
bool parseAppFlag(int argc, char** argv, int& i, AppOptions& opt, std::string& error) {
    std::string a = argv[i];
    if (a != "--ads" && a != "--push" && a != "--push-alert") return false;
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return true;
    }
    std::string v = argv[++i];
    if (a == "--push-alert") {
        opt.pushAlert = v;
    } else if (!mh::parseStandInMode(v, a == "--ads" ? opt.ads : opt.push)) {
        error = a + ": unknown mode " + v;
    }
    return true;
}

std::shared_ptr<mh::Library> loadShellArt(const std::string& assetsDir) {
    auto lib = std::make_shared<mh::Library>();
    std::filesystem::path dir =
        std::filesystem::path(assetsDir.empty() ? mh::ModuleLoader::assetsDir() : assetsDir) / "shell";
    if (lib->loadFolder(dir.string()) == 0) throw mh::ArtError(dir.string() + ": no shell art files");
    if (!lib->has("AdMobPushExample"))
        throw mh::ArtError(dir.string() + ": symbol AdMobPushExample: missing (the shell's main object)");
    return lib;
}

std::shared_ptr<mh::DisplayObject> createApp(mh::Stage& stage, const AppOptions& opt) {
    std::shared_ptr<mh::Library> lib = opt.art ? opt.art : loadShellArt(opt.assetsDir);
    // The loader loads registered names only: the tiles' modules are made known
    // before the menu can open one.
    allowGameModules();
    if (mh::device().stage() != &stage) mh::device().attach(&stage);

    Services services;
    services.ads = opt.adService ? opt.adService : std::make_shared<mh::StandInAds>(stage, opt.ads);
    services.push = opt.pushService ? opt.pushService
                                    : std::make_shared<mh::StandInPush>(stage, opt.push, opt.notificationsAvailable);
    services.monitor.url = opt.probeAddress.empty() ? settings::probeAddress : opt.probeAddress;
    services.tileModules = opt.tileModules;

    mh::Stage* st = &stage;
    // The factory holds a copy of services, so it hands on the same advertising and push objects
    // each time. The stage is kept as a bare pointer and must outlive what is made here.
    lib->registerClass("AdMobPushExample", [st, services] { return std::make_shared<AdMobPushExample>(*st, services); });
    lib->registerClass<GameMenu>("GameMenu");
    lib->registerClass<IntroAnimation>("IntroAnimation");
    lib->registerClass<LinkButton>("LinkButton");

    auto root = lib->createAs<AdMobPushExample>("AdMobPushExample");
    if (!root) throw mh::ArtError("shell art: symbol AdMobPushExample: class: not the shell's main object");
    root->setName("shell");
    root->keepLibrary(lib);
    stage.addChild(root);

    // Delivered last, when the main object is on the stage to react. If the push service is not a
    // StandInPush, the cast gives null and the alert is dropped.
    if (!opt.pushAlert.empty())
        if (auto* p = dynamic_cast<mh::StandInPush*>(services.push.get())) p->dismissAlert(opt.pushAlert);
    return root;
}

}  // namespace shell
