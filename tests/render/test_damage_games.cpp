// Drawing only what changed gives the picture a full redraw gives: real games,
// played by their scenario scripts (taps, drags, waits) from the menu, are drawn
// after every frame both ways and compared pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
        renderRectsToBuffer(stage, kept.data(), w, h, rects);
        renderToBuffer(stage, full.data(), w, h);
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

INSTANTIATE_TEST_SUITE_P(Games, DamagedMatchesFull,
                         ::testing::Values(GameCase{"game01_play.scn", 800, 480}, GameCase{"game04_play.scn", 1280, 800},
                                           GameCase{"game06_play.scn", 800, 480}, GameCase{"game09_play.scn", 1280, 800},
                                           GameCase{"shell_games.scn", 800, 480}));

}  // namespace
