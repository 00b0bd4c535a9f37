// Measures the app at rest in a real window: opens the app as `morvelhaven` does,
// taps its way to the menu or to the first page of a game (pointer events at the
// centres of the objects the games' scripts name), lets it rest, and reports the
// CPU it took over the resting time, the pictures drawn and the memory held.
//
//     mh_window_idle [--size WxH] [--game N] [--seconds S]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "desktop.h"
#include "proc_stats.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

using namespace mh;

int main(int argc, char** argv) {
    int w = 800, h = 480, game = 0;
    double seconds = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &w, &h);
        else if (a == "--game") game = std::atoi(argv[i + 1]);
        else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    }
    configureModules(MH_MODULES, MH_ASSETS);
    Stage stage;
    DisplayObject::Ptr root;
    DesktopOptions o;
    o.width = w;
    o.height = h;
    o.onReady = [&] { root = shell::createApp(stage); };
    Desktop d(stage, o);
    if (!d.open()) {
        std::fprintf(stderr, "no window: %s\n", d.error().c_str());
        return 2;
    }
    auto tap = [&](const std::string& path) {
        DisplayObject* t = findPath(root.get(), path);
        if (!t) {
            std::fprintf(stderr, "no %s\n", path.c_str());
            std::exit(1);
        }
        Point p = t->bounds(nullptr, true).centre();
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    };
    d.run(1500);
    tap("gameMc/nextbtn");
    d.run(1500);
    if (game > 0) {
        // Tiles past the third sit on later pages of the menu.
        for (int page = 0; page < (game - 1) / 3; ++page) {
            tap("gameMc/btn2");
            d.run(800);
        }
        tap("gameMc/b" + std::to_string(game));
        d.run(1500);
        tap("gameMc/m1/loader/game" + std::to_string(game) + "/playbtn");
        d.run(3000);
    }
    stage.pointerLeave();
    d.run(1000);
    uint64_t drawn0 = d.framesDrawn(), frames0 = stage.frameCount();
    double cpu0 = mhbench::processCpu();
    d.run(int64_t(seconds * 1000));
    double cpu = mhbench::processCpu() - cpu0;
    std::printf("%s %dx%d: %.2f%% of a core over %.0f s, %llu frames, %llu pictures drawn, RSS %ld kB (peak %ld kB)\n",
                game ? ("game" + std::to_string(game)).c_str() : "menu", w, h, 100 * cpu / seconds, seconds,
                (unsigned long long)(stage.frameCount() - frames0), (unsigned long long)(d.framesDrawn() - drawn0),
                mhbench::statusKb("VmRSS:"), mhbench::statusKb("VmHWM:"));
    return 0;
}
