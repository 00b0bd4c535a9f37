// morvelhaven: the app in a window, or with --headless the scenario runner.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "mh/loader.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"
#ifdef MH_HAVE_SDL
#include <SDL.h>

#include "desktop.h"
#endif

namespace {

const char* kUsage =
    "usage: morvelhaven [--size WxH] [--fullscreen] [--trace] [--modules DIR] [--assets DIR]\n"
    "       morvelhaven --headless --script FILE [--shots DIR] [--trace] [--modules DIR] [--assets DIR]\n"
    "       morvelhaven --help\n"
    "stand-ins of the advertising and push services (either form):\n";

// The largest window a size may ask for where no display tells its own size.
constexpr int kMaxWindowSide = 8192;

struct Flags {
    bool headless = false, trace = false, fullscreen = false, help = false;
    bool sizeGiven = false;
    int width = 800, height = 480;
    std::string script, shots;
    std::string modules = MH_DEFAULT_MODULES, assets = MH_DEFAULT_ASSETS;
};

// The whole app as `morvelhaven` starts it: used by the window and by `load app`.
shell::AppOptions gAppOptions;
mh::AppStarter appStarter() {
    return [](mh::Stage& stage) -> mh::DisplayObject::Ptr { return shell::createApp(stage, gAppOptions); };
}

// Reads the flags; returns "" or a message naming what is wrong.
std::string parseFlags(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string missing;
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                missing = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string size, appError;
        if (a == "--help" || a == "-h") {
            f.help = true;
            return "";
        } else if (shell::parseAppFlag(argc, argv, i, gAppOptions, appError)) {
            if (!appError.empty()) return appError;
        } else if (a == "--headless") f.headless = true;
        else if (a == "--trace") f.trace = true;
        else if (a == "--fullscreen") f.fullscreen = true;
        else if (a == "--script") { if (!value(f.script)) return missing; }
        else if (a == "--shots") { if (!value(f.shots)) return missing; }
        else if (a == "--modules") { if (!value(f.modules)) return missing; }
        else if (a == "--assets") { if (!value(f.assets)) return missing; }
        else if (a == "--size") {
            if (!value(size)) return missing;
#ifdef MH_HAVE_SDL
            auto wh = mh::parseWindowSize(size);
            if (!wh || wh->first > kMaxWindowSide || wh->second > kMaxWindowSide)
                return "--size " + size + ": expected WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide);
            f.width = wh->first;
            f.height = wh->second;
            f.sizeGiven = true;
#else
            return "--size: this build has no window";
#endif
        } else {
            return "unknown option " + a;
        }
    }
    if (f.headless && f.script.empty()) return "--headless needs --script FILE";
    if (!f.headless && !f.script.empty()) return "--script runs only with --headless";
    return "";
}

#ifdef MH_HAVE_SDL
// The size of the display the window opens on (nullopt when none can be asked).
std::optional<std::pair<int, int>> displaySize() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    std::optional<std::pair<int, int>> size;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) == 0) size = std::make_pair(int(r.w), int(r.h));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}
#endif

// The app in a window: 0 when it is closed, 1 when the shell's art is refused
// (before any window opens), 2 for a size larger than the display or (after one
// line saying how to run headless) when no display opens.
int runWindow(const Flags& f) {
    try {
        gAppOptions.art = shell::loadShellArt(gAppOptions.assetsDir);
    } catch (const std::exception& e) {
        std::cerr << "morvelhaven: " << mh::printable(e.what()) << "\n";
        return 1;
    }
#ifdef MH_HAVE_SDL
    if (f.sizeGiven) {
        if (auto d = displaySize(); d && (f.width > d->first || f.height > d->second)) {
            std::cerr << "morvelhaven: --size " << f.width << "x" << f.height << ": larger than the display ("
                      << d->first << "x" << d->second << ")\n"
                      << kUsage << shell::kAppFlagsUsage;
            return 2;
        }
    }
    mh::Stage stage;
    // A game whose code throws is closed (the shell shows its empty container);
    // the player's terminal says which and why.
    mh::ModuleLoader::onModuleFailure([](const std::string& name, const std::string& what) {
        std::cerr << "morvelhaven: " << mh::printable("module " + name + " stopped: " + what) << "\n";
    });
    if (f.trace)
        stage.onTrace([](int64_t t, const std::string& line) {
            std::cerr << t << " trace " << mh::printable(line) << "\n";
        });
    mh::AppStarter app = appStarter();
    mh::DisplayObject::Ptr root;
    bool failed = false;
    mh::DesktopOptions o;
    o.width = f.width;
    o.height = f.height;
    o.fullscreen = f.fullscreen;
    o.onReady = [&] {
        try {
            root = app(stage);
        } catch (const std::exception& e) {
            // Nothing to show: the window closes again at once.
            std::cerr << "morvelhaven: " << mh::printable(e.what()) << "\n";
            failed = true;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    int rc = mh::runDesktop(stage, o);
    return failed ? 1 : rc;
#else
    (void)f;
    std::cerr << "morvelhaven: this build has no window backend; run it headless with: "
                 "morvelhaven --headless --script FILE\n";
    return 2;
#endif
}

// The exit status once the output is out: output that could not be written (a
// full disk, a closed pipe) is a failure, said on stderr where it still can be.
int finish(int rc) {
    errno = 0;
    std::cout.flush();
    const bool outOk = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    const int outErr = errno;
    std::cerr.flush();
    const bool errOk = std::fflush(stderr) == 0 && !std::ferror(stderr) && std::cerr.good();
    if (!outOk) {
        std::cerr << "morvelhaven: cannot write to standard output"
                  << (outErr ? std::string(": ") + std::strerror(outErr) : std::string()) << "\n";
        std::cerr.flush();
    }
    return rc == 0 && !(outOk && errOk) ? 1 : rc;
}

int run(int argc, char** argv) {
    Flags f;
    std::string error = parseFlags(argc, argv, f);
    if (!error.empty()) {
        std::cerr << "morvelhaven: " << mh::printable(error) << "\n" << kUsage << shell::kAppFlagsUsage;
        return 2;
    }
    if (f.help) {
        std::cout << kUsage << shell::kAppFlagsUsage;
        return 0;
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

}  // namespace

int main(int argc, char** argv) { return finish(run(argc, argv)); }
