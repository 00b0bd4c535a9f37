// The real screens: the menu and the first page of each of the ten games, reached
// through the opening lines of the games' scenario scripts and left to rest with
// the game clock running. Per screen: logic per frame, a full redraw and the
// damaged-region redraw of a clock tick at 800 x 480 and 1920 x 1080, and the
// pictures drawn over ten idle (virtual) seconds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mh/render.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

using namespace mh;

namespace {

// The opening of a game's script up to the first rest after its play button; the
// menu is the opening up to the menu.
std::string opening(int game) {
    if (game == 0) return "load app\ntap gameMc/nextbtn\nwait 10\nsettle\n";
    char name[64];
    std::snprintf(name, sizeof name, "%s/game%02d_play.scn", MH_SCENARIOS, game);
    std::ifstream in(name);
    std::string line, out;
    bool played = false;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) == 0) continue;
        out += line + "\n";
        if (line.find("/playbtn") != std::string::npos) played = true;
        if (played && line.rfind("settle", 0) == 0) break;
    }
    return out;
}

struct Screen {
    int game = -1;
    std::ostringstream sink;  // the trace, not shown
    std::unique_ptr<ScenarioRunner> runner;
    Stage& stage() { return runner->stage(); }
};

Screen& current() {
    static Screen s;
    return s;
}

// One screen at a time: a game module is loaded by one app.
Screen& screen(int game) {
    Screen& s = current();
    if (s.game == game) return s;
    s.runner.reset();
    configureModules(MH_MODULES, MH_ASSETS);
    s.sink.str("");
    RunOptions opt;
    opt.out = &s.sink;
    opt.err = &s.sink;
    s.runner = std::make_unique<ScenarioRunner>(opt, [](Stage& st) { return shell::createApp(st); });
    s.game = game;
    std::string text = opening(game);
    if (s.runner->run(parseScript(text, "opening")) != 0) {
        std::fprintf(stderr, "screen %d: opening failed: %s\n", game, s.sink.str().c_str());
        std::exit(1);
    }
    s.stage().advance(2000);  // at rest
    s.stage().takeDamage();
    return s;
}

const char* screenName(int game) {
    static const char* names[] = {"menu", "game1", "game2", "game3", "game4", "game5",
                                  "game6", "game7", "game8", "game9", "game10"};
    return names[game];
}

// Logic per frame, and the pictures ten idle seconds draw.
void BM_Logic(benchmark::State& st) {
    Screen& s = screen(int(st.range(0)));
    Stage& stage = s.stage();
    stage.takeDamage();
    int drawn = 0;
    for (int i = 0; i < 300; ++i) {
        stage.advanceFrames(1);
        if (!stage.takeDamage().empty()) ++drawn;
    }
    for (auto _ : st) stage.advanceFrames(1);
    stage.takeDamage();
    st.counters["drawn_in_10s"] = drawn;
    st.SetLabel(screenName(s.game));
}

void BM_FullDraw(benchmark::State& st) {
    Screen& s = screen(int(st.range(0)));
    int w = int(st.range(1)), h = int(st.range(2));
    std::vector<uint32_t> px(size_t(w) * h);
    Renderer draw;
    draw.toBuffer(s.stage(), px.data(), w, h);
    for (auto _ : st) {
        draw.toBuffer(s.stage(), px.data(), w, h);
        benchmark::DoNotOptimize(px.data());
    }
    st.SetLabel(screenName(s.game));
}

// The frame of a clock tick (or, on the menu, of its one-second ticker): only the
// damaged region is drawn.
void BM_TickFrame(benchmark::State& st) {
    Screen& s = screen(int(st.range(0)));
    Stage& stage = s.stage();
    int w = int(st.range(1)), h = int(st.range(2));
    std::vector<uint32_t> px(size_t(w) * h);
    Renderer draw;
    draw.toBuffer(stage, px.data(), w, h);
    stage.takeDamage();
    double pixels = 0;
    int64_t n = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // To the frame after the next whole second.
        int64_t next = (stage.now() / 1000 + 1) * 1000;
        while (stage.now() < next) stage.advanceFrames(1);
        st.ResumeTiming();
        std::vector<PixelRect> rects = damagePixels(stage, stage.takeDamage(), w, h);
        draw.rectsToBuffer(stage, px.data(), w, h, rects);
        benchmark::DoNotOptimize(px.data());
        for (auto& r : rects) pixels += double(r.w) * r.h;
        ++n;
    }
    st.counters["damaged_px"] = n ? pixels / double(n) : 0;
    st.SetLabel(screenName(s.game));
}

void registerAll() {
    for (int g = 0; g <= 10; ++g) {
        benchmark::RegisterBenchmark("Logic", BM_Logic)->Arg(g)->Unit(benchmark::kMicrosecond);
        for (auto [w, h] : {std::pair{800, 480}, {1920, 1080}}) {
            benchmark::RegisterBenchmark("FullDraw", BM_FullDraw)->Args({g, w, h})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("TickFrame", BM_TickFrame)
                ->Args({g, w, h})
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current().runner.reset();  // before the process's own statics go
    return 0;
}
