// mh_layout: the layout check over one game, played inside the shell by its play
// scenario. Every screen the scenario shows is checked once it has settled; each
// problem is printed once, as "GAME SCREEN PATH RULE DETAIL", with the screen where
// it was first seen. Exit 0 when nothing is left after the exceptions, 1 when
// something is, 2 when the game cannot be played through.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "check.h"
#include "mh/render.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

namespace {

const char* kUsage =
    "usage: mh_layout GAME --script FILE [--exceptions FILE] [--report FILE] [--shots DIR]\n"
    "                 [--modules DIR] [--assets DIR]\n"
    "  GAME is the game's number (1..10); the script plays it from the menu. --report writes\n"
    "  the problems found, --shots a picture of every screen checked.\n";

std::string gameId(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "game%02d", n);
    return b;
}

// The shell's home button: the object named "home" outside the game.
mh::DisplayObject* findHome(mh::DisplayObject* o, const mh::DisplayObject* game) {
    if (o == game) return nullptr;
    if (o->name() == "home") return o;
    for (auto& c : o->children())
        if (auto* h = findHome(c.get(), game)) return h;
    return nullptr;
}

// What tells one screen from another: the game's label and which of its parts show.
std::string signature(mh::DisplayObject* game) {
    std::string s;
    if (auto* c = dynamic_cast<mh::Clip*>(game)) s = c->currentLabel();
    std::function<void(mh::DisplayObject*, int)> walk = [&](mh::DisplayObject* o, int depth) {
        for (auto& k : o->children()) {
            if (!k->visible() || k->alpha() <= 0) continue;
            s += "|" + k->name() + ":" + k->symbolName();
            if (depth == 0) s += "(" + std::to_string(int(k->x())) + "," + std::to_string(int(k->y())) + ")";
            if (auto* kc = k->asClip()) s += "@" + std::to_string(kc->currentFrame());
            if (depth < 2) walk(k.get(), depth + 1);
        }
    };
    walk(game, 0);
    return s;
}

bool settled(mh::Stage& st, mh::DisplayObject* game) {
    if (!game || !game->mouseChildren()) return false;
    if (st.runningTweens() > 0) return false;
    int64_t d = st.nextDelayIn();
    return d < 0 || d >= 1600;
}


bool isPage(const std::string& label) {
    if (label.size() < 2 || label[0] != 'p') return false;
    for (size_t i = 1; i < label.size(); ++i)
        if (label[i] < '0' || label[i] > '9') return false;
    return true;
}

// What every session found, each problem once (by object and rule).
struct Checker {
    std::vector<layout::Finding> found;
    std::set<std::string> seen;
    std::set<std::string> screensSeen;  // signatures already checked
    std::string prefix;                 // path of the game's container
    std::string shotsDir;               // when set, a PNG of every screen checked
    int screens = 0;

    void check(mh::Stage& st, mh::DisplayObject* root, const std::string& name, const std::string& sig) {
        if (!screensSeen.insert(sig).second) return;
        ++screens;
        layout::Screen s;
        s.stage = &st;
        s.game = root;
        s.home = findHome(&st, root);
        s.name = name;
        if (root->parent()) prefix = layout::objectPath(root->parent()) + "/";
        if (!shotsDir.empty()) {
            std::string file = name;
            for (char& ch : file)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '@' && ch != '-' && ch != '_') ch = '_';
            mh::writePng(st, shotsDir + "/" + std::to_string(screens) + "_" + file + ".png", 800, 480);
        }
        for (auto& f : layout::checkScreen(s))
            if (seen.insert(f.path + " " + f.rule).second) found.push_back(f);
    }
};

// The app with the game in it, driven by scenario commands.
class Session {
public:
    explicit Session(Checker& ck)
        : ck_(ck), runner_(options(trace_), [](mh::Stage& st) -> mh::DisplayObject::Ptr {
              return shell::createApp(st, shell::AppOptions{});
          }) {}

    std::string label() const {
        auto* c = dynamic_cast<mh::Clip*>(runner_.moduleRoot());
        return c ? c->currentLabel() : "";
    }

    // Runs one command; with `checking`, the screen is checked once it settles
    // (before the next command that acts, so screenshots of it are known by then).
    bool step(const mh::Script& sc, const mh::Command& c, bool checking) {
        bool acts = c.op != "shot" && c.op.rfind("expect ", 0) != 0;
        if (acts && checking) checkNow();
        if (c.op == "shot") {  // the check looks at the screen itself
            if (auto* root = runner_.moduleRoot()) shotOf_.emplace(signature(root), c.args[0]);
            return true;
        }
        mh::Script one{sc.file, {c}};
        if (runner_.run(one) != 0) return false;
        if (!acts) return true;
        if (mh::DisplayObject* root = runner_.moduleRoot()) {
            std::string sig = signature(root);
            if (sig != lastSig_) {
                pending_ = true;
                lastSig_ = sig;
            }
        }
        return true;
    }

    // Settled, and no pointer held down.
    bool calm() {
        mh::DisplayObject* root = runner_.moduleRoot();
        return root && !runner_.stage().pointerIsDown() && !runner_.stage().dragged() && settled(runner_.stage(), root);
    }

    void checkNow() {
        mh::DisplayObject* root = runner_.moduleRoot();
        if (!root || !pending_ || !settled(runner_.stage(), root)) return;
        pending_ = false;
        std::string sig = signature(root);
        std::string name = label();
        if (auto it = shotOf_.find(sig); it != shotOf_.end()) name += "@" + it->second.substr(0, it->second.size() - 4);
        ck_.check(runner_.stage(), root, name, sig);
    }

    // Every page, as the game's own jumps show it, and with `overlays` on each the
    // walkthrough's drop-down panel, its text and the pause screen.
    void sweep(const std::string& state, bool overlays) {
        auto* root = dynamic_cast<mh::Clip*>(runner_.moduleRoot());
        if (!root) return;
        std::vector<std::pair<int, std::string>> pages;
        for (auto& [l, f] : root->timeline().labels)
            if (isPage(l)) pages.push_back({f, l});
        std::sort(pages.begin(), pages.end());
        for (auto& [f, page] : pages) {
            root = dynamic_cast<mh::Clip*>(runner_.moduleRoot());
            if (!root) return;
            closeOverlays();
            root->gotoAndStop(page);
            settle();
            here(page + "@" + state);
            if (!overlays) continue;
            if (tap("walkthrough")) {
                here(page + "@" + state + "-menu");
                if (tap("walkBg/textBtn")) here(page + "@" + state + "-walkthrough");
                closeOverlays();
            }
            // The pause button sits in the drop-down panel or on the page.
            bool inPanel = mh::findPath(root, "walkBg/pauseBtn") != nullptr;
            if (inPanel ? tap("walkthrough") && tap("walkBg/pauseBtn") : tap("pauseBtn"))
                here(page + "@" + state + "-paused");
            closeOverlays();
        }
    }

private:
    static mh::RunOptions options(std::ostringstream& trace) {
        mh::RunOptions o;
        o.out = &trace;
        return o;
    }

    void here(const std::string& name) {
        mh::DisplayObject* root = runner_.moduleRoot();
        if (!root || !settled(runner_.stage(), root)) return;
        ck_.check(runner_.stage(), root, name, signature(root));
    }

    void settle() {
        mh::Stage& st = runner_.stage();
        int64_t end = st.now() + 5000;
        while (!settled(st, runner_.moduleRoot()) && st.nextFrameTime() <= end) st.advanceFrames(1);
    }

    // Taps the game's object at `path` when it shows, then lets the screen settle.
    bool tap(const std::string& path) {
        mh::DisplayObject* root = runner_.moduleRoot();
        mh::DisplayObject* o = root ? mh::findPath(root, path) : nullptr;
        if (!o || !shownOnStage(o)) return false;
        mh::Rect r = o->bounds(nullptr, true);
        if (!r.valid) return false;
        mh::Stage& st = runner_.stage();
        mh::Point p = r.centre();
        st.pointerMove(p);
        st.pointerDown(p);
        st.pointerUp(p);
        settle();
        return true;
    }

    static bool shownOnStage(const mh::DisplayObject* o) {
        if (!o->onStage()) return false;
        mh::Rect r = o->bounds(nullptr, true);
        if (!r.valid || r.right() < 0 || r.x > 800 || r.bottom() < 0 || r.y > 480) return false;
        for (; o; o = o->parent())
            if (!o->visible()) return false;
        return true;
    }

    // Puts away the pause screen, the walkthrough text and the drop-down panel.
    void closeOverlays() {
        tap("pauseMc/btn");
        tap("walk/closeBtn");
        tap("walkBg/closeBtn");
    }

    Checker& ck_;
    std::ostringstream trace_;
    mh::ScenarioRunner runner_;
    std::map<std::string, std::string> shotOf_;  // screen signature -> screenshot taken there
    std::string lastSig_;
    bool pending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int game = 0;
    std::string script, exceptions, report, shots, modules = MH_DEFAULT_MODULES, assets = MH_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--script") ok = value(script);
        else if (a == "--exceptions") ok = value(exceptions);
        else if (a == "--report") ok = value(report);
        else if (a == "--shots") ok = value(shots);
        else if (a == "--modules") ok = value(modules);
        else if (a == "--assets") ok = value(assets);
        else if (!a.empty() && a[0] != '-' && game == 0) game = std::atoi(a.c_str());
        else ok = false;
        if (!ok) {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (game < 1 || game > 10 || script.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string id = gameId(game);

    std::vector<layout::Exception> ex;
    if (!exceptions.empty()) {
        std::string err;
        ex = layout::loadExceptions(exceptions, err);
        if (!err.empty()) {
            std::cerr << err << "\n";
            return 2;
        }
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << script << ": cannot read the script\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    mh::Script sc;
    try {
        sc = mh::parseScript(text.str(), script);
    } catch (const mh::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }

    mh::configureModules(modules, assets);
    Checker ck;
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        ck.shotsDir = shots;
    }

    // 1. The play scenario, every screen it shows.
    // Where the sweeps below start from: commands after which a page stands settled.
    std::vector<size_t> calm;
    {
        Session play(ck);
        bool over = false;
        for (size_t i = 0; i < sc.commands.size(); ++i) {
            if (!play.step(sc, sc.commands[i], true)) return 2;
            std::string label = play.label();
            over = over || label == "gover";
            if (!over && isPage(label) && play.calm()) calm.push_back(i);
        }
        play.checkNow();
    }
    // 2. Every page of the game's main clip in three states of play: on entering the
    // room (with each overlay on every page), half-way, and with everything solved
    // just before the room is left. The overlays themselves are the same in every
    // state; what they cover is out of play while they are up.
    if (!calm.empty()) {
        std::vector<std::pair<size_t, std::string>> states = {
            {calm.front(), "start"}, {calm[calm.size() / 2], "half"}, {calm.back(), "solved"}};
        for (auto& [upTo, state] : states) {
            Session s(ck);
            bool ok = true;
            for (size_t i = 0; i <= upTo && ok; ++i) ok = s.step(sc, sc.commands[i], false);
            if (!ok) return 2;
            s.sweep(state, state == "start");
        }
    }

    // Paths are shown from the game's own clip down.
    std::ostringstream lines;
    int failing = 0, waived = 0;
    for (auto& f : ck.found) {
        std::string path = f.path.rfind(ck.prefix, 0) == 0 ? f.path.substr(ck.prefix.size()) : f.path;
        layout::Finding g = f;
        g.path = path;
        for (size_t at; !ck.prefix.empty() && (at = g.detail.find(ck.prefix)) != std::string::npos;)
            g.detail.erase(at, ck.prefix.size());
        bool ok = layout::excused(ex, id, g);
        (ok ? waived : failing) += 1;
        lines << (ok ? "excused " : "") << id << " " << g.screen << " " << path << " " << g.rule << " " << g.detail
              << "\n";
    }
    std::string summary = id + ": " + std::to_string(ck.screens) + " screens checked, " + std::to_string(failing) +
                          " problems, " + std::to_string(waived) + " excused\n";
    std::cout << lines.str() << summary;
    if (!report.empty()) {
        std::ofstream r(report);
        r << lines.str() << summary;
    }
    return failing ? 1 : 0;
}
