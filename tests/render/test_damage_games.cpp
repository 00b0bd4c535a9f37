// Drawing only what changed gives the picture a full redraw gives: real games,
// played by their scenario scripts (taps, drags, waits) from the menu, are drawn
// after every frame both ways and compared pixel for pixel. And what moves comes
// to rest: on every screen of those plays, once the motion has ended, nothing but
// the clock is damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mh/render.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

using namespace mh;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps a picture up to date from the stage's damage alone, and checks it against
// a full redraw after every frame.
struct Comparer {
    Stage& stage;
    int w, h;
    std::vector<uint32_t> kept, full;
    Renderer keptR, fullR;  // each with caches of its own
    int frames = 0, drawn = 0, mismatches = 0;
    double damagedShare = 0;  // of the pixels, summed over drawn frames
    std::string firstMismatch;

    Comparer(Stage& s, int width, int height)
        : stage(s), w(width), h(height), kept(size_t(w) * h), full(size_t(w) * h) {}

    void frame() {
        ++frames;
        std::vector<PixelRect> rects = damagePixels(stage, stage.takeDamage(), w, h);
        if (!rects.empty()) {
            ++drawn;
            double px = 0;
            for (auto& r : rects) px += double(r.w) * r.h;
            damagedShare += px / (double(w) * h);
        }
        keptR.rectsToBuffer(stage, kept.data(), w, h, rects);
        fullR.toBuffer(stage, full.data(), w, h);
        if (kept == full) return;
        ++mismatches;
        if (firstMismatch.empty()) {
            int n = 0, fx = -1, fy = -1;
            for (int i = 0; i < w * h; ++i)
                if (kept[size_t(i)] != full[size_t(i)]) {
                    if (fx < 0) { fx = i % w; fy = i / w; }
                    ++n;
                }
            firstMismatch = "frame " + std::to_string(frames) + " at t=" + std::to_string(stage.now()) + ": " +
                            std::to_string(n) + " pixels differ, first at " + std::to_string(fx) + "," +
                            std::to_string(fy);
        }
        kept = full;  // go on from the right picture
    }
};

struct GameCase {
    const char* script;
    int w, h;
};

class DamagedMatchesFull : public ::testing::TestWithParam<GameCase> {};

TEST_P(DamagedMatchesFull, AfterEveryFrameOfAPlay) {
    const GameCase& c = GetParam();
    configureModules(MH_TEST_MODULES, MH_TEST_ASSETS);
    std::string path = std::string(MH_TEST_SOURCE) + "/scenarios/" + c.script;
    Script script = parseScript(readFile(path), path);
    std::ostringstream out, err;
    RunOptions opt;
    opt.out = &out;
    opt.err = &err;
    opt.shotsDir = ::testing::TempDir();
    ScenarioRunner runner(opt, [](Stage& st) { return shell::createApp(st); });
    Comparer cmp(runner.stage(), c.w, c.h);
    runner.stage().setFrameHook([&] { cmp.frame(); });
    ASSERT_EQ(runner.run(script), 0) << err.str();
    EXPECT_EQ(cmp.mismatches, 0) << cmp.firstMismatch << " (" << cmp.frames << " frames)";
    // Partial redraws: far fewer pixels than a full redraw every frame.
    EXPECT_GT(cmp.frames, 100);
    EXPECT_LT(cmp.damagedShare, 0.5 * cmp.frames);
    std::printf("%s %dx%d: %d frames, %d drawn, %.1f full-frame equivalents\n", c.script, c.w, c.h, cmp.frames,
                cmp.drawn, cmp.damagedShare);
}

// Every play at the stage's own size and at an odd size (where no edge falls on
// whole pixels), and some at 1280x800.
std::vector<GameCase> allPlays() {
    std::vector<GameCase> out;
    for (const char* s : {"game01_play.scn", "game02_play.scn", "game03_play.scn", "game04_play.scn", "game05_play.scn",
                          "game06_play.scn", "game07_play.scn", "game08_play.scn", "game09_play.scn", "game10_play.scn"}) {
        out.push_back(GameCase{s, 800, 480});
        out.push_back(GameCase{s, 801, 481});
    }
    out.push_back(GameCase{"shell_games.scn", 800, 480});
    for (const char* s : {"game04_play.scn", "game09_play.scn", "game10_play.scn"}) out.push_back(GameCase{s, 1280, 800});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Games, DamagedMatchesFull, ::testing::ValuesIn(allPlays()));

// ---- coming to rest ----

void clocksIn(Stage& stage, const DisplayObject& o, Rect& out) {
    for (auto& c : o.children()) {
        if (c->name() == "time_txt") out.unite(stage.drawnExtent(*c));
        clocksIn(stage, *c, out);
    }
}

bool inside(const Rect& r, const Rect& area) {
    const double e = 1;  // anti-aliased edges
    return area.valid && r.x >= area.x - e && r.y >= area.y - e && r.right() <= area.right() + e &&
           r.bottom() <= area.bottom() + e;
}

DisplayObject* named(DisplayObject& o, const std::string& name) {
    for (auto& c : o.children()) {
        if (c->name() == name) return c.get();
        if (DisplayObject* d = named(*c, name)) return d;
    }
    return nullptr;
}

// The screen shown: the menu clip's frame and the shown module's label.
std::string screenOf(ScenarioRunner& runner) {
    std::string key;
    if (auto* menu = dynamic_cast<Clip*>(named(runner.stage(), "gameMc"))) key = std::to_string(menu->currentFrame());
    if (auto* root = dynamic_cast<Clip*>(runner.moduleRoot())) key += "/" + root->currentLabel();
    return key;
}

std::string describe(const Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

// From where the play stands: lets what is under way end (the runner's settle,
// then until no tween runs and nothing is scheduled once), then watches ten
// seconds of frames; from the first second on only the clock may be damaged. A
// screen that turns into another by itself meanwhile (an intro, a door whose
// opening ends the game) is followed to the next one. "" when the screen came to
// rest, else what it damaged.
// Where the bar's arrow `name` can be pointed at on this screen (none when the
// screen has no bar or something covers the arrow).
std::optional<Point> arrowAt(ScenarioRunner& runner, const std::string& name) {
    DisplayObject* inv = runner.moduleRoot() ? named(*runner.moduleRoot(), "invMc") : nullptr;
    DisplayObject* arrow = inv ? named(*inv, name) : nullptr;
    if (!arrow || !arrow->onStage()) return std::nullopt;
    Point c = arrow->bounds(nullptr, true).centre();
    for (DisplayObject* t = runner.stage().hitTarget(c); t; t = t->parent())
        if (t == arrow) return c;
    return std::nullopt;
}

// Scrolls the bar to its far end and back to its start with the arrows, as a
// player does, then takes the pointer off the stage. False when the screen shows
// no arrows to point at.
bool scrollBarAndBack(ScenarioRunner& runner) {
    Stage& stage = runner.stage();
    auto right = arrowAt(runner, "Rbtn"), left = arrowAt(runner, "Lbtn");
    if (!right || !left) return false;
    stage.pointerMove(*right);
    stage.advance(2000);
    stage.pointerMove(*left);
    stage.advance(4000);
    stage.pointerLeave();
    return true;
}

std::string restProbe(ScenarioRunner& runner, const std::string& file) {
    Stage& stage = runner.stage();
    constexpr int kFps = 30;
    for (int screens = 0; screens < 5; ++screens) {
        if (runner.run(parseScript("settle\n", file)) != 0) return "settle failed";
        for (int f = 0; f < 60 * kFps && (stage.runningTweens() > 0 || stage.nextDelayIn() >= 0); ++f)
            stage.advanceFrames(1);
        const std::string screen = screenOf(runner);
        std::string bad;
        bool turned = false;
        for (int f = 0; f < 10 * kFps && !turned; ++f) {
            stage.advanceFrames(1);
            Damage d = stage.takeDamage();
            turned = screenOf(runner) != screen;
            if (f < kFps || !bad.empty()) continue;
            Rect clock;
            clocksIn(stage, stage, clock);
            if (d.full) bad = "the whole stage";
            for (const Rect& r : d.rects)
                if (bad.empty() && !inside(r, clock)) bad = describe(r);
            if (!bad.empty()) bad += " at " + std::to_string(f * 1000 / kFps) + " ms after the motion ended";
        }
        if (!turned) return bad;
    }
    return "the screen never stayed";
}

class ComesToRest : public ::testing::TestWithParam<const char*> {};

// At every screen the play photographs, its motion (bar scroll, carousel, flight,
// fade, ripple, walkthrough slide) ends and leaves only the clock changing.
TEST_P(ComesToRest, OnEveryScreenOfAPlay) {
    configureModules(MH_TEST_MODULES, MH_TEST_ASSETS);
    std::string path = std::string(MH_TEST_SOURCE) + "/scenarios/" + GetParam();
    Script script = parseScript(readFile(path), path);
    // Each screen is probed in a play of its own, replayed up to it (shots left out).
    Script upTo{path, {}};
    int screens = 0, scrolls = 0;
    for (const Command& c : script.commands) {
        if (c.op != "shot") {
            upTo.commands.push_back(c);
            continue;
        }
        ++screens;
        std::ostringstream out, err;
        RunOptions opt;
        opt.out = &out;
        opt.err = &err;
        ScenarioRunner runner(opt, [](Stage& st) { return shell::createApp(st); });
        ASSERT_EQ(runner.run(upTo), 0) << err.str();
        if (runner.run(parseScript("settle\n", path)) != 0) continue;
        const bool scrolled = scrollBarAndBack(runner);
        scrolls += scrolled;
        EXPECT_EQ(restProbe(runner, path), "")
            << "screen " << c.args[0] << " (line " << c.line << ")" << (scrolled ? " after a bar scroll" : "");
    }
    EXPECT_GT(screens, 0);
    if (std::string(GetParam()).rfind("game", 0) == 0) {
        EXPECT_GT(scrolls, 0) << "the bar was never scrolled";
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, ComesToRest,
                         ::testing::Values("game01_play.scn", "game02_play.scn", "game03_play.scn", "game04_play.scn",
                                           "game05_play.scn", "game06_play.scn", "game07_play.scn", "game08_play.scn",
                                           "game09_play.scn", "game10_play.scn", "shell_games.scn", "shell_start.scn"));

}  // namespace
