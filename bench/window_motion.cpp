// Motion in a real window, under a private Xvfb: what a fast drag, a carousel tween
// and a bar scroll cost. Each phase runs twice in the same run, once as the app
// draws (only what changed) and once with every frame drawn whole, so the ratio
// holds on a noisy machine. Per phase: pictures presented per second, the app's
// CPU, the display server's CPU and the app's resident memory.
//
//     mh_window_motion [--size WxH]... [--seconds S]
//
// The drag is a real X pointer: a second connection warps it over the window 330
// times a second while an item of Game 8's bar is held. The bar phase scrolls the
// full bar of Game 8 to its end and back, then measures the two seconds that start
// two seconds after the bar stopped.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/common/xvfb.h"
#include "desktop.h"
#include "fast_pointer.h"
#include "proc_stats.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

using namespace mh;

namespace {

// CPU seconds a process has used (utime + stime from /proc).
double pidCpu(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string f;
    double ut = 0, st = 0;
    for (int i = 3; i <= 15 && rest >> f; ++i) {
        if (i == 14) ut = std::atof(f.c_str());
        if (i == 15) st = std::atof(f.c_str());
    }
    return (ut + st) / double(sysconf(_SC_CLK_TCK));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

DisplayObject* named(DisplayObject& o, const std::string& name) {
    for (auto& c : o.children()) {
        if (c->name() == name) return c.get();
        if (DisplayObject* d = named(*c, name)) return d;
    }
    return nullptr;
}

struct Figures {
    double presents = 0, appCpu = 0, serverCpu = 0;
    long rss = 0;
};

// Measures `seconds` of the window's loop.
class Meter {
public:
    Meter(Desktop& d, pid_t server) : d_(d), server_(server) {}
    void start() {
        drawn0_ = d_.framesDrawn();
        cpu0_ = mhbench::processCpu();
        srv0_ = pidCpu(server_);
        wall0_ = std::chrono::steady_clock::now();
    }
    Figures stop(double excludeCpu = 0) {
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0_).count();
        Figures f;
        f.presents = double(d_.framesDrawn() - drawn0_) / secs;
        f.appCpu = 100 * (mhbench::processCpu() - cpu0_ - excludeCpu) / secs;
        f.serverCpu = 100 * (pidCpu(server_) - srv0_) / secs;
        f.rss = mhbench::statusKb("VmRSS:");
        return f;
    }

private:
    Desktop& d_;
    pid_t server_;
    uint64_t drawn0_ = 0;
    double cpu0_ = 0, srv0_ = 0;
    std::chrono::steady_clock::time_point wall0_;
};

void print(const char* phase, int w, int h, const Figures& damaged, const Figures& full) {
    std::printf("%-22s %4dx%-4d  damaged: %5.1f presents/s  app %5.2f%%  server %5.2f%%  RSS %6ld kB   |   "
                "full: %5.1f presents/s  app %5.2f%%  server %5.2f%%  RSS %6ld kB   (app %.2fx)\n",
                phase, w, h, damaged.presents, damaged.appCpu, damaged.serverCpu, damaged.rss, full.presents,
                full.appCpu, full.serverCpu, full.rss, full.appCpu > 0 ? damaged.appCpu / full.appCpu : 0.0);
    std::fflush(stdout);
}

// A play of the app on the runner's stage, shown in a window of w x h.
struct Session {
    std::ostringstream out, err;
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<Desktop> desk;

    bool start(const std::vector<Command>& commands, const std::string& file, int w, int h) {
        RunOptions opt;
        opt.out = &out;
        opt.err = &err;
        runner = std::make_unique<ScenarioRunner>(opt, [](Stage& st) { return shell::createApp(st); });
        if (runner->run(Script{file, commands}) != 0) {
            std::fprintf(stderr, "%s", err.str().c_str());
            return false;
        }
        DesktopOptions o;
        o.width = w;
        o.height = h;
        desk = std::make_unique<Desktop>(runner->stage(), o);
        if (!desk->open()) {
            std::fprintf(stderr, "no window: %s\n", desk->error().c_str());
            return false;
        }
        desk->run(1500);
        return true;
    }
    Stage& stage() { return runner->stage(); }
    void tap(Point p) {
        stage().pointerMove(p);
        stage().pointerDown(p);
        stage().pointerUp(p);
    }
};

// The play script of Game 8 up to where its bar holds `items` items.
std::vector<Command> game8UpToFullBar(const std::string& file, size_t items) {
    Script script = parseScript(readFile(file), file);
    std::ostringstream out, err;
    RunOptions opt;
    opt.out = &out;
    opt.err = &err;
    ScenarioRunner r(opt, [](Stage& st) { return shell::createApp(st); });
    std::vector<Command> done;
    for (const Command& c : script.commands) {
        if (c.op == "shot") continue;
        done.push_back(c);
        if (r.run(Script{file, {c}}) != 0) break;
        DisplayObject* root = r.moduleRoot();
        DisplayObject* inv = root ? named(*root, "invMc") : nullptr;
        DisplayObject* strip = inv ? inv->childByName("mc") : nullptr;
        if (strip && size_t(strip->numChildren()) >= items + 1) {
            done.push_back(parseScript("settle\n", file).commands[0]);
            return done;
        }
    }
    return {};
}

Point centreOf(DisplayObject* o) { return o->bounds(nullptr, true).centre(); }

// ---- phases ----

Figures dragPhase(Session& s, pid_t server, double seconds, bool full) {
    Desktop& d = *s.desk;
    d.setAlwaysFull(full);
    // An item of the bar that the pointer can press.
    DisplayObject* strip = named(*s.runner->moduleRoot(), "invMc")->childByName("mc");
    Point item{-1, -1};
    for (int i = 1; i < strip->numChildren() && item.x < 0; ++i) {
        Point c = centreOf(strip->childAt(i));
        for (DisplayObject* t = s.stage().hitTarget(c); t; t = t->parent())
            if (t == strip->childAt(i)) item = c;
    }
    ViewTransform v = d.inputView();
    Point w = v.toWindow(item);
    // The press where the item is; then the real pointer goes round the room.
    SDL_WarpMouseInWindow(d.window(), int(w.x), int(w.y));
    d.run(100);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(d.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = int(w.x);
    e.button.y = int(w.y);
    SDL_PushEvent(&e);
    d.run(200);
    if (!s.stage().dragged()) std::fprintf(stderr, "mh_window_motion: the press at %g,%g holds no item\n", item.x, item.y);
    FastPointer fp(d.window(), v.toWindow({400, 220}), 150 * v.sy, 330);
    Meter m(d, server);
    fp.start();
    m.start();
    d.run(int64_t(seconds * 1000));
    Figures f = m.stop();
    fp.stop();
    f.appCpu -= 100 * fp.cpu() / seconds;  // the pointer's own thread is not the app
    // The pointer leaves the stage (the held item is parked) and the button goes up.
    s.stage().pointerLeave();
    d.run(600);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    d.run(1500);
    return f;
}

Figures carouselPhase(Session& s, pid_t server, double seconds, bool full) {
    Desktop& d = *s.desk;
    d.setAlwaysFull(full);
    DisplayObject* menu = named(s.stage(), "gameMc");
    Point next = centreOf(menu->childByName("btn2")), back = centreOf(menu->childByName("btn1"));
    Meter m(d, server);
    m.start();
    // One tile on, one tile back, each as soon as the last tween (200 ms) has ended.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() < seconds; ++i) {
        s.tap(i % 2 ? back : next);
        d.run(300);
    }
    return m.stop();
}

struct BarFigures {
    Figures scroll, rest;
};

BarFigures barPhase(Session& s, pid_t server, bool full) {
    Desktop& d = *s.desk;
    d.setAlwaysFull(full);
    DisplayObject* inv = named(*s.runner->moduleRoot(), "invMc");
    Point right = centreOf(inv->childByName("Rbtn")), left = centreOf(inv->childByName("Lbtn"));
    BarFigures out;
    Meter m(d, server);
    m.start();
    s.stage().pointerMove(right);
    d.run(2000);
    s.stage().pointerMove(left);
    d.run(3000);
    out.scroll = m.stop();
    s.stage().pointerLeave();
    d.run(2000);  // the bar stops, then two seconds pass
    m.start();
    d.run(2000);
    out.rest = m.stop();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes;
    double seconds = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--size") {
            if (auto s = parseWindowSize(argv[i + 1])) sizes.push_back(*s);
        } else if (a == "--seconds") {
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        }
    }
    if (sizes.empty()) sizes = {{800, 480}, {1280, 800}};

    Xvfb xvfb;
    std::string why;
    if (!xvfb.start(why, "1600x1200")) {
        std::fprintf(stderr, "mh_window_motion: %s\n", why.c_str());
        return 2;
    }
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    configureModules(MH_MODULES, MH_ASSETS);
    const std::string game8 = std::string(MH_SCENARIOS) + "/game08_play.scn";
    std::vector<Command> toFullBar = game8UpToFullBar(game8, 8);
    if (toFullBar.empty()) {
        std::fprintf(stderr, "mh_window_motion: Game 8's play never fills its bar\n");
        return 1;
    }
    std::vector<Command> toMenu = parseScript("load app\ntap gameMc/nextbtn\nwait 10\n", "menu").commands;

    std::printf("Xvfb %s; drag: real X pointer at 330 Hz; %g s a phase\n", xvfb.display().c_str(), seconds);
    for (auto [w, h] : sizes) {
        {
            Session s;
            if (!s.start(toFullBar, game8, w, h)) return 1;
            Figures a = dragPhase(s, xvfb.pid(), seconds, false);
            Figures b = dragPhase(s, xvfb.pid(), seconds, true);
            print("drag, pointer 330 Hz", w, h, a, b);
            BarFigures c = barPhase(s, xvfb.pid(), false);
            BarFigures d = barPhase(s, xvfb.pid(), true);
            print("bar scroll and return", w, h, c.scroll, d.scroll);
            print("bar, 2 s after it stops", w, h, c.rest, d.rest);
        }
        {
            Session s;
            if (!s.start(toMenu, "menu", w, h)) return 1;
            Figures a = carouselPhase(s, xvfb.pid(), seconds, false);
            Figures b = carouselPhase(s, xvfb.pid(), seconds, true);
            print("carousel tween", w, h, a, b);
        }
    }
    return 0;
}
