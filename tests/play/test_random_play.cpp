// Random play: a seeded player opens each game from the menu and plays it with random
// taps, drags, presses and releases on objects that exist at that moment, waits, the
// pointer leaving the stage, the game's own buttons (pause, mute, walkthrough) and trips
// home and back. Every action is a scenario line run through the real runner, and the
// lines are written to a file as they are played, so a failure (or a crash) leaves a
// script that replays it: `morvelhaven --headless --script FILE`.
//
// It checks that nothing crashes, that every line the player writes runs, that after
// settling the game takes input again, and that the same seed plays the same game.
//
// MH_PLAY_ACTIONS (default 2500) and MH_PLAY_SEED (default: one per game) set the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mh/display.h"
#include "mh/loader.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

using namespace mh;

namespace {

// The line that closes an interstitial, which stands over everything until then.
const char* const kCloseAd = "tap /adLayer/adInterstitial/adClose";

// A small deterministic generator (splitmix64): the same seed gives the same play on
// every machine and library version.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

long envOr(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

bool shown(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible() || o->disposed()) return false;
    return true;
}

// Can the pointer reach the object at all: input on for it and every ancestor.
bool takesInput(const DisplayObject* o) {
    if (!o->mouseEnabled() || !o->interactive()) return false;
    for (const DisplayObject* p = o->parent(); p; p = p->parent())
        if (!p->mouseChildren()) return false;
    return true;
}

bool wantsPress(const DisplayObject* o) {
    return o->buttonMode() || o->hasAnyHandler(Ev::Press) || o->hasAnyHandler(Ev::Release) ||
           o->hasAnyHandler(Ev::Tap);
}

class Player {
public:
    Player(int game, uint64_t seed, const std::string& scriptPath)
        : game_(game), rng_(seed), file_(scriptPath) {
        file_ << "# random play of Game" << game << ", seed " << seed << "\n";
    }

    // Runs one line; false (with the reason in error()) when the runner refused it.
    bool line(const std::string& text) {
        file_ << text << "\n";
        file_.flush();
        lines_.push_back(text);
        Script s = parseScript(text, "random.scn");
        return runner_.run(s) == 0;
    }

    std::string error() const { return err_.str(); }
    const std::vector<std::string>& trace() const { return runner_.trace(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Opens the game from the menu, paging the carousel to its tile: forwards first,
    // then back.
    bool open() {
        const std::string tile = "gameMc/b" + std::to_string(game_);
        for (int step = 0; step < 20; ++step) {
            if (closeInterstitial()) {
                if (!line(kCloseAd)) return false;
                continue;
            }
            if (DisplayObject* t = at(tile); t && aimable(t)) return line("tap " + tile) && line("frames 2");
            if (!line(step < 10 ? "tap gameMc/btn2" : "tap gameMc/btn1") || !line("settle")) return false;
        }
        err_ << "tile b" << game_ << " never showed on the menu\n";
        return false;
    }

    bool start() { return line("load app") && line("tap gameMc/nextbtn") && line("wait 10") && open(); }

    // One random action on what the stage holds now.
    bool act() {
        if (!inGame()) return open();
        if (pressed_ && rng_.chance(60)) {
            pressed_ = false;
            auto targets = named(false);
            if (!targets.empty() && rng_.chance(70)) return line("release " + pick(targets));
            return line("release");
        }
        int roll = rng_.below(100);
        if (roll < 1) return home();
        if (roll < 3) return line("leave");
        if (roll < 16) return line("wait " + std::to_string(rng_.below(1500)));
        if (roll < 24) return line("frames " + std::to_string(1 + rng_.below(20)));
        auto controls = named(true);
        if (controls.empty()) return line("frames 5");
        std::string c = pick(controls);
        if (roll < 64) return line("tap " + c);
        if (roll < 84) {
            // A drag: the press may change the screen, so the drop target is chosen
            // among what is there after it.
            if (!line("press " + c)) return false;
            auto targets = named(false);
            return line(targets.empty() ? std::string("release") : "release " + pick(targets));
        }
        if (roll < 92) {
            pressed_ = true;
            return line("press " + c);
        }
        return line("move " + c);
    }

    // Lets the game settle; its input must then be on.
    bool settleAndCheck() {
        if (pressed_) {
            pressed_ = false;
            if (!line("release")) return false;
        }
        if (!line("settle 30000")) return false;
        DisplayObject* root = runner_.moduleRoot();
        if (inGame() && root && !root->mouseChildren()) {
            err_ << "the game's input is still off after settling (t=" << runner_.stage().now() << ")\n";
            return false;
        }
        return true;
    }

private:
    RunOptions opts() {
        RunOptions o;
        o.out = &out_;
        o.err = &err_;
        return o;
    }
    static AppStarter starter() {
        return [](Stage& stage) -> DisplayObject::Ptr {
            shell::AppOptions o;
            o.probeAddress = "http://127.0.0.1:9/";
            return shell::createApp(stage, o);
        };
    }

    // Home, as a player gets there: an interstitial over the game is closed first
    // (a tap on home under it would hit the interstitial and leave the game open).
    bool home() {
        if (!inGame()) return open();
        for (int i = 0; i < 3 && closeInterstitial(); ++i)
            if (!line(kCloseAd)) return false;
        return line("tap gameMc/home") && line("settle") && open();
    }

    // An interstitial stands over everything until its close button is tapped.
    bool closeInterstitial() {
        DisplayObject* layer = runner_.stage().childByName("adLayer");
        DisplayObject* ad = layer ? layer->childByName("adInterstitial") : nullptr;
        DisplayObject* close = ad ? ad->childByName("adClose") : nullptr;
        return close && aimable(close);
    }

    bool inGame() {
        DisplayObject* h = at("gameMc/home");
        return h && shown(h);
    }

    // The object at a relative path from the shell's main object, resolved as the
    // runner resolves names: the first child of that name.
    DisplayObject* at(const std::string& path) {
        DisplayObject* o = appRoot();
        std::stringstream ss(path);
        std::string seg;
        while (o && std::getline(ss, seg, '/')) o = o->childByName(seg);
        return o;
    }

    DisplayObject* appRoot() {
        for (const auto& c : runner_.stage().children())
            if (c->childByName("gameMc")) return c.get();
        return nullptr;
    }

    bool aimable(const DisplayObject* o) const { return runner_.aimable(o); }

    // The path by which the runner finds exactly this object, or "" when a name on
    // the way is missing or taken by an earlier sibling.
    std::string pathOf(const DisplayObject* o) {
        const DisplayObject* top = appRoot();
        std::vector<std::string> segs;
        const DisplayObject* p = o;
        for (; p && p != top && p != &runner_.stage(); p = p->parent()) {
            if (p->name().empty() || !p->parent() || p->parent()->childByName(p->name()) != p) return "";
            segs.insert(segs.begin(), p->name());
        }
        if (!p) return "";
        std::string s = p == top ? "" : "/";
        for (size_t i = 0; i < segs.size(); ++i) s += (i ? "/" : "") + segs[i];
        return s;
    }

    // Named, aimable objects on the stage: those that take a press (controls), or any
    // (drop and release targets).
    std::vector<std::string> named(bool controlsOnly) {
        std::vector<std::string> out;
        std::vector<const DisplayObject*> todo{&runner_.stage()};
        while (!todo.empty()) {
            const DisplayObject* o = todo.back();
            todo.pop_back();
            if (!o->visible()) continue;
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(it->get());
            if (o == &runner_.stage() || o->name().empty()) continue;
            // The banner leaves the app in a browser; the interstitial's close stays in.
            if (o->name() == "adBanner") continue;
            if (controlsOnly && (!wantsPress(o) || !takesInput(o))) continue;
            if (!aimable(o)) continue;
            std::string p = pathOf(o);
            if (!p.empty()) out.push_back(p);
        }
        return out;
    }

    const std::string& pick(const std::vector<std::string>& v) { return v[static_cast<size_t>(rng_.below(static_cast<int>(v.size())))]; }

    int game_;
    Rng rng_;
    std::ostringstream out_, err_;
    ScenarioRunner runner_{opts(), starter()};
    std::ofstream file_;
    std::vector<std::string> lines_;
    bool pressed_ = false;
};

struct PlayResult {
    bool ok = true;
    std::string why;
    std::vector<std::string> trace;
};

PlayResult play(int game, uint64_t seed, long actions, const std::string& scriptPath) {
    Player p(game, seed, scriptPath);
    PlayResult r;
    auto fail = [&](const std::string& what) {
        r.ok = false;
        r.why = what + "\n" + p.error() + "replay: morvelhaven --headless --script " + scriptPath;
        r.trace = p.trace();
        return r;
    };
    if (!p.start()) return fail("could not open the game");
    for (long i = 1; i <= actions; ++i) {
        if (!p.act()) return fail("action " + std::to_string(i) + " (\"" + p.lines().back() + "\") failed");
        if (i % 40 == 0 && !p.settleAndCheck()) return fail("after action " + std::to_string(i));
    }
    if (!p.settleAndCheck()) return fail("at the end");
    r.trace = p.trace();
    return r;
}

std::string scriptFile(int game, uint64_t seed) {
    std::filesystem::path dir = MH_PLAY_OUT;
    std::filesystem::create_directories(dir);
    return (dir / ("game" + std::to_string(game) + "-seed" + std::to_string(seed) + ".scn")).string();
}

class RandomPlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { configureModules(MH_TEST_MODULES, MH_TEST_ASSETS); }
};

TEST_P(RandomPlay, SurvivesAndTakesInputAgain) {
    int game = GetParam();
    auto seed = static_cast<uint64_t>(envOr("MH_PLAY_SEED", 1000 + game));
    long actions = envOr("MH_PLAY_ACTIONS", 2500);
    PlayResult r = play(game, seed, actions, scriptFile(game, seed));
    ASSERT_TRUE(r.ok) << "Game" << game << " seed " << seed << ": " << r.why;
}

TEST_P(RandomPlay, SameSeedPlaysTheSameGame) {
    int game = GetParam();
    uint64_t seed = 77 + static_cast<uint64_t>(game);
    PlayResult a = play(game, seed, 300, scriptFile(game, seed));
    PlayResult b = play(game, seed, 300, scriptFile(game, seed));
    ASSERT_TRUE(a.ok) << a.why;
    ASSERT_TRUE(b.ok) << b.why;
    EXPECT_EQ(a.trace, b.trace);
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlay, ::testing::Range(1, 11),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

}  // namespace
