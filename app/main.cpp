// morvelhaven: the app in a window, or with --headless the scenario runner.
#include <iostream>
#include <memory>
#include <string>

#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"
#ifdef MH_HAVE_SDL
#include "desktop.h"
#endif

namespace {

const char* kUsage =
    "usage: morvelhaven [--size WxH] [--fullscreen] [--trace] [--modules DIR] [--assets DIR]\n"
    "       morvelhaven --headless --script FILE [--shots DIR] [--trace] [--modules DIR] [--assets DIR]\n"
    "stand-ins of the advertising and push services (either form):\n";

struct Flags {
    bool headless = false, trace = false, fullscreen = false;
    int width = 800, height = 480;
    std::string script, shots;
    std::string modules = MH_DEFAULT_MODULES, assets = MH_DEFAULT_ASSETS;
};

// The whole app as `morvelhaven` starts it: used by the window and by `load app`.
shell::AppOptions gAppOptions;
mh::AppStarter appStarter() {
    return [](mh::Stage& stage) -> mh::DisplayObject::Ptr {
        try {
            return shell::createApp(stage, gAppOptions);
        } catch (const std::exception& e) {
            std::cerr << "morvelhaven: " << e.what() << "\n";
            return nullptr;
        }
    };
}

bool parseFlags(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string size, appError;
        if (shell::parseAppFlag(argc, argv, i, gAppOptions, appError)) {
            if (!appError.empty()) return false;
        } else if (a == "--headless") f.headless = true;
        else if (a == "--trace") f.trace = true;
        else if (a == "--fullscreen") f.fullscreen = true;
        else if (a == "--script") { if (!value(f.script)) return false; }
        else if (a == "--shots") { if (!value(f.shots)) return false; }
        else if (a == "--modules") { if (!value(f.modules)) return false; }
        else if (a == "--assets") { if (!value(f.assets)) return false; }
        else if (a == "--size") {
#ifdef MH_HAVE_SDL
            if (!value(size)) return false;
            auto wh = mh::parseWindowSize(size);
            if (!wh) return false;
            f.width = wh->first;
            f.height = wh->second;
#else
            return false;
#endif
        } else {
            return false;
        }
    }
    return !f.headless || !f.script.empty();
}

// The app in a window: 0 when it is closed, 2 (after one line saying how to run
// headless) when no display opens.
int runWindow(const Flags& f) {
#ifdef MH_HAVE_SDL
    mh::Stage stage;
    if (f.trace)
        stage.onTrace([](int64_t t, const std::string& line) { std::cerr << t << " trace " << line << "\n"; });
    mh::AppStarter app = appStarter();
    mh::DisplayObject::Ptr root;
    mh::DesktopOptions o;
    o.width = f.width;
    o.height = f.height;
    o.fullscreen = f.fullscreen;
    o.onReady = [&] { root = app(stage); };
    return mh::runDesktop(stage, o);
#else
    (void)f;
    std::cerr << "morvelhaven: this build has no window backend; run it headless with: "
                 "morvelhaven --headless --script FILE\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Flags f;
    if (!parseFlags(argc, argv, f)) {
        std::cerr << kUsage << shell::kAppFlagsUsage;
        return 2;
    }
    mh::configureModules(f.modules, f.assets);
    mh::RunOptions opt;
    opt.printTrace = f.trace;
    if (f.headless) {
        opt.shotsDir = f.shots;
        return mh::runScenarioFile(f.script, opt, appStarter());
    }
    return runWindow(f);
}
