// One frame of a typical room: logic (timelines, enter-frame, tweens) and drawing, on
// a fixture scene of 300 display objects with a glow and text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/render.h"
#include "mh/stage.h"

using namespace mh;

namespace {

// A Tile comes to 6 objects: itself, body, icon, label, spin and the dot inside spin. The two door
// entries share a name and are split by the labels, a from frame 1 and b from frame 21.
const char* kArt = R"({
  "symbols": {
    "Spinner": {"frames": 20, "children": [
      {"name": "dot", "shape": {"circle": [0, 0, 4], "fill": "#c33"}, "x": -10, "tween": true,
       "keys": [{"frame": 10, "x": 10, "alpha": 0.4, "tween": true}, {"frame": 20, "x": -10, "alpha": 1}]}]},
    "Tile": {"children": [
      {"name": "body", "shape": {"roundRect": [0, 0, 110, 60, 8], "fill": {"linear": [0, 0, 0, 60],
         "stops": [[0, "#fafafa"], [1, "#b8c4d0"]]}, "stroke": "#345", "lineWidth": 2}},
      {"name": "icon", "shape": [{"circle": [20, 24, 12], "fill": "#e8b030"}, {"rect": [14, 38, 12, 6], "fill": "#865"}]},
      {"name": "label", "text": {"text": "item", "size": 13, "bold": true, "box": [70, 20]}, "x": 36, "y": 8},
      {"name": "spin", "symbol": "Spinner", "x": 80, "y": 46}]},
    "Scene": {"frames": 40, "labels": {"a": 1, "b": 21}, "children": [
      {"name": "bg", "shape": {"rect": [0, 0, 800, 480], "fill": {"radial": [400, 240, 500],
         "stops": [[0, "#f4efe0"], [1, "#a89878"]]}}},
      {"name": "floor", "shape": {"polygon": [0, 380, 800, 380, 800, 480, 0, 480], "fill": "#7a5a3a"}},
      {"name": "door", "shape": {"rect": [620, 120, 120, 260], "fill": "#6a4020", "stroke": "black"}, "on": "a"},
      {"name": "door", "shape": {"rect": [620, 120, 120, 260], "fill": "#111"}, "on": "b"},
      {"name": "title", "text": {"text": "The study", "size": 24, "bold": true, "align": "center", "box": [400, 34]},
       "x": 200, "y": 4}
    ]}
  }
})";

// The handlers and tween callbacks capture this, so a Fixture must stay at the address where it
// was built. The stage is declared first and so destroyed last, after the scene and the library.
struct Fixture {
    std::unique_ptr<Stage> stage = std::make_unique<Stage>(800, 480, 30);
    Library lib;
    std::shared_ptr<Clip> scene;
    int enterFrames = 0;
    int objects = 0;

    static int count(const DisplayObject& o) {
        int n = 1;
        for (auto& c : o.children()) n += count(*c);
        return n;
    }

    // Keeps o moving without end: when one leg completes, the callback starts the next with the
    // ends swapped. x0 serves only as the next leg's target. The first decoration goes to x 70,
    // back to 10, then to 70 again.
    void bounce(const DisplayObject::Ptr& o, double x0, double x1) {
        TweenSpec t;
        t.to = {{Prop::X, x1}};
        t.ms = 900;
        t.easing = Ease::Linear;
        t.onComplete = [this, o, x0, x1] { bounce(o, x1, x0); };
        stage->tween(o, std::move(t));
    }

    Fixture() {
        lib.loadText(kArt, "bench.json");
        scene = lib.createAs<Clip>("Scene");
        stage->addChild(scene);
        // 30 tiles of 6 objects each.
        for (int i = 0; i < 30; ++i) {
            auto tile = lib.create("Tile");
            tile->setName("tile" + std::to_string(i));
            // Five columns by six rows: tile 7 is in column 2, row 1, so it stands at 256, 116.
            tile->setPos(20 + (i % 5) * 118, 50 + (i / 5) * 66);
            scene->addChild(tile);
            // The cast is unchecked and relies on Tile having a text child named label.
            static_cast<TextField*>(tile->childByName("label"))->setText("item " + std::to_string(i + 1));
            tile->on(Ev::EnterFrame, "count", [this](Event&) { ++enterFrames; });
        }
        // A glow on one tile, as on a hovered object.
        Glow g;
        g.color = 0xFFEE66;
        g.blurX = g.blurY = 10;
        g.strength = 2;
        scene->childByName("tile7")->setGlow(g);
        // Decoration up to 300 objects; ten of them move all the time.
        objects = count(*stage) - 1;
        // Each shape is one object without children, so the running count rises by one a turn. A
        // scene that already had 300 would get none.
        for (int i = 0; objects < 300; ++i, ++objects) {
            auto s = std::make_shared<Shape>();
            ShapeItem it;
            it.kind = i % 2 ? ShapeItem::Kind::Ellipse : ShapeItem::Kind::Rect;
            it.w = 8 + i % 7;
            it.h = 8 + i % 5;
            // The factor stays within 0 to 8, so no colour channel carries into the next: 8 gives
            // 0x709060.
            it.fill = Paint::solid(0x204060 + 0x0A0A00 * uint32_t(i % 9));
            s->add(it);
            s->setPos(10 + (i * 37) % 780, 390 + (i * 13) % 80);
            scene->addChild(s);
            if (i < 10) bounce(s, s->x(), s->x() + 60);
        }
        objects = count(*stage) - 1;
        stage->on(Ev::EnterFrame, "count", [this](Event&) { ++enterFrames; });
        // This point falls on tile 12 (x 256 to 366, y 182 to 242), clear of the glowing tile 7
        // and of the decoration, which starts at y 390.
        stage->pointerMove({300, 200});
        stage->advanceFrames(3);
    }
};

// Built on the first call and shared by the benchmarks, so timelines and tweens go on from where
// the previous run left them.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Arg 1: the pointer rests over the scene (hover is refreshed every frame); 0: it is off the stage.
void BM_LogicFrame(benchmark::State& st) {
    Fixture& f = fixture();
    if (st.range(0)) f.stage->pointerMove({300, 200});
    else f.stage->pointerLeave();
    for (auto _ : st) f.stage->advanceFrames(1);
    // Puts the pointer back after the run with it off the stage, since later benchmarks use the
    // same stage.
    f.stage->pointerMove({300, 200});
    st.counters["objects"] = f.objects;
}
BENCHMARK(BM_LogicFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& st) {
    Fixture& f = fixture();
    int w = int(st.range(0)), h = int(st.range(1));
    std::vector<uint32_t> px(size_t(w) * h);
    Renderer draw;
    // One draw before the loop keeps the renderer's first-time work out of the timing. The stage
    // does not advance here, so each pass draws the same frame.
    draw.toBuffer(*f.stage, px.data(), w, h);
    for (auto _ : st) {
        draw.toBuffer(*f.stage, px.data(), w, h);
        benchmark::DoNotOptimize(px.data());
    }
    st.counters["objects"] = f.objects;
}
BENCHMARK(BM_DrawFrame)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A whole frame as the app runs it: logic, then drawing.
void BM_LogicAndDraw(benchmark::State& st) {
    Fixture& f = fixture();
    int w = int(st.range(0)), h = int(st.range(1));
    std::vector<uint32_t> px(size_t(w) * h);
    Renderer draw;
    for (auto _ : st) {
        // Advancing first means the draw shows the state just computed, and successive passes draw
        // successive frames.
        f.stage->advanceFrames(1);
        draw.toBuffer(*f.stage, px.data(), w, h);
        benchmark::DoNotOptimize(px.data());
    }
}
BENCHMARK(BM_LogicAndDraw)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is an error and ends
    // the run before the fixture is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A screenshot of the fixture scene, to see what is measured.
    if (const char* shot = std::getenv("MH_BENCH_SHOT")) writePng(*fixture().stage, shot, 800, 480);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
