// mh_layout: the layout check over one game, played inside the shell by its play
// scenario. Every screen the scenario shows is checked once it has settled; each
// problem is printed once, as "GAME SCREEN PATH RULE DETAIL", with the screen where
// it was first seen. Exit 0 when nothing is left after the exceptions, 1 when
// something is, 2 when the game cannot be played through.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "check.h"
#include "mh/file.h"
#include "mh/limits.h"
#include "mh/render.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

namespace {

const char* kUsage =
    "usage: mh_layout GAME --script FILE [--exceptions FILE] [--codes FILE] [--report FILE]\n"
    "                 [--shots DIR] [--modules DIR] [--assets DIR]\n"
    "  GAME is the game's number (1..10); the script plays it from the menu. --codes lists\n"
    "  the games' codes and their clue screens, --report writes the problems found, --shots\n"
    "  a picture of every screen checked.\n";

struct Options {
    int game = 0;
    std::string script, exceptions, codes, report, shots;
    std::string modules = MH_DEFAULT_MODULES, assets = MH_DEFAULT_ASSETS;
};

// Reads the flags; false on a mistake.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--script") ok = value(o.script);
        else if (a == "--exceptions") ok = value(o.exceptions);
        else if (a == "--codes") ok = value(o.codes);
        else if (a == "--report") ok = value(o.report);
        else if (a == "--shots") ok = value(o.shots);
        else if (a == "--modules") ok = value(o.modules);
        else if (a == "--assets") ok = value(o.assets);
        else if (!a.empty() && a[0] != '-' && o.game == 0) o.game = std::atoi(a.c_str());
        else ok = false;
        if (!ok) return false;
    }
    return o.game >= 1 && o.game <= 10 && !o.script.empty();
}

std::string gameId(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "game%02d", n);
    return b;
}

// The script, read as the runner reads one (a FIFO cannot hang the tool).
std::optional<mh::Script> readScript(const std::string& path) {
    mh::FileRead f = mh::readRegularFile(path, mh::kMaxScriptBytes, /*allowDevices=*/true);
    if (!f.ok()) {
        std::cerr << path << ": cannot read the script: " << f.error << "\n";
        return std::nullopt;
    }
    try {
        return mh::parseScript(f.bytes, path);
    } catch (const mh::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return std::nullopt;
    }
}

// The shell's home button: the object named "home" outside the game.
mh::DisplayObject* findHome(mh::DisplayObject* o, const mh::DisplayObject* game) {
    if (o == game) return nullptr;
    if (o->name() == "home") return o;
    for (auto& c : o->children())
        if (auto* h = findHome(c.get(), game)) return h;
    return nullptr;
}

// The runtime's inventory bar: invMc with its strip mc and the arrows Lbtn, Rbtn.
layout::Bar findBar(mh::DisplayObject* game) {
    layout::Bar b;
    mh::DisplayObject* inv = game->childByName("invMc");
    if (!inv) return b;
    b.strip = inv->childByName("mc");
    b.left = inv->childByName("Lbtn");
    b.right = inv->childByName("Rbtn");
    return b;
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

std::string label(mh::DisplayObject* game) {
    auto* c = dynamic_cast<mh::Clip*>(game);
    return c ? c->currentLabel() : "";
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
    std::vector<layout::Code> codes;    // this game's codes
    std::string prefix;                 // path of the game's container
    std::string shotsDir;               // when set, a PNG of every screen checked
    mh::Renderer shots;                 // keeps its images from one screen to the next
    int screens = 0;

    void add(const std::vector<layout::Finding>& fs) {
        for (auto& f : fs)
            if (seen.insert(f.path + " " + f.rule).second) found.push_back(f);
    }

    layout::Screen screen(mh::Stage& st, mh::DisplayObject* root, const std::string& name) {
        layout::Screen s;
        s.stage = &st;
        s.game = root;
        s.home = findHome(&st, root);
        s.bar = findBar(root);
        s.name = name;
        if (root->parent()) prefix = layout::objectPath(root->parent()) + "/";
        return s;
    }

    void check(mh::Stage& st, mh::DisplayObject* root, const std::string& name, const std::string& sig) {
        if (!screensSeen.insert(sig).second) return;
        ++screens;
        if (!shotsDir.empty()) {
            std::string file = name;
            for (char& ch : file)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '@' && ch != '-' && ch != '_') ch = '_';
            shots.writePng(st, shotsDir + "/" + std::to_string(screens) + "_" + file + ".png", 800, 480);
        }
        add(layout::checkScreen(screen(st, root, name)));
    }

    // The codes any text of the screen spells, read on every screen at the start of
    // play; the walkthrough's text (the scroller `walk`) tells them all and is not read.
    void checkCodes(mh::Stage& st, mh::DisplayObject* root, const std::string& name) {
        add(layout::checkCodes(screen(st, root, name), codes, label(root), root->childByName("walk")));
    }
};

// The app with the game in it, driven by scenario commands.
class Session {
public:
    explicit Session(Checker& ck)
        : ck_(ck), runner_(options(trace_), [](mh::Stage& st) -> mh::DisplayObject::Ptr {
              return shell::createApp(st, shell::AppOptions{});
          }) {}

    std::string label() const { return ::label(runner_.moduleRoot()); }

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
        return runner_.moduleRoot() && !runner_.stage().pointerIsDown() && !runner_.stage().dragged() &&
               runner_.settled();
    }

    void checkNow() {
        mh::DisplayObject* root = runner_.moduleRoot();
        if (!root || !pending_ || !runner_.settled()) return;
        pending_ = false;
        std::string sig = signature(root);
        std::string name = label();
        if (auto it = shotOf_.find(sig); it != shotOf_.end()) name += "@" + it->second.substr(0, it->second.size() - 4);
        ck_.check(runner_.stage(), root, name, sig);
    }

    // Every page, as the game's own jumps show it. With `start` (on entering the
    // room) it also opens on each page the walkthrough's drop-down panel, its text
    // and the pause screen, and reads every screen but the walkthrough text for codes.
    void sweep(const std::string& state, bool start) {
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
            const std::string at = page + "@" + state;
            here(at, start);
            if (start) overlays(at, root);
        }
    }

private:
    static mh::RunOptions options(std::ostringstream& trace) {
        mh::RunOptions o;
        o.out = &trace;
        return o;
    }

    // The drop-down panel, the walkthrough text and the pause screen over the page.
    void overlays(const std::string& at, mh::DisplayObject* root) {
        if (tap("walkthrough")) {
            here(at + "-menu", true);
            if (tap("walkBg/textBtn")) here(at + "-walkthrough", false);  // it tells every code
            closeOverlays();
        }
        // The pause button sits in the drop-down panel or on the page.
        bool inPanel = mh::findPath(root, "walkBg/pauseBtn") != nullptr;
        if (inPanel ? tap("walkthrough") && tap("walkBg/pauseBtn") : tap("pauseBtn")) here(at + "-paused", true);
        closeOverlays();
    }

    void here(const std::string& name, bool readCodes) {
        mh::DisplayObject* root = runner_.moduleRoot();
        if (!root || !runner_.settled()) return;
        ck_.check(runner_.stage(), root, name, signature(root));
        if (readCodes) ck_.checkCodes(runner_.stage(), root, name);
    }

    void settle() {
        mh::Stage& st = runner_.stage();
        int64_t end = st.now() + 5000;
        while (!runner_.settled() && st.nextFrameTime() <= end) st.advanceFrames(1);
    }

    // Taps the game's object at `path` when the pointer can aim at it, then lets the
    // screen settle.
    bool tap(const std::string& path) {
        mh::DisplayObject* root = runner_.moduleRoot();
        mh::DisplayObject* o = root ? mh::findPath(root, path) : nullptr;
        if (!o || !runner_.aimable(o)) return false;
        mh::Stage& st = runner_.stage();
        mh::Point p = o->bounds(nullptr, true).centre();
        st.pointerMove(p);
        st.pointerDown(p);
        st.pointerUp(p);
        settle();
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

// 1. The play scenario, every screen it shows. Returns the commands after which a
// page stands settled (where the sweeps start from), or nothing when it cannot be played.
std::optional<std::vector<size_t>> playThrough(Checker& ck, const mh::Script& sc) {
    std::vector<size_t> calm;
    Session play(ck);
    bool over = false;
    for (size_t i = 0; i < sc.commands.size(); ++i) {
        if (!play.step(sc, sc.commands[i], true)) return std::nullopt;
        std::string l = play.label();
        over = over || l == "gover";
        if (!over && isPage(l) && play.calm()) calm.push_back(i);
    }
    play.checkNow();
    return calm;
}

// 2. Every page of the game's main clip in three states of play: on entering the
// room (with each overlay on every page, and the codes read), half-way, and with
// everything solved just before the room is left. The overlays themselves are the
// same in every state; what they cover is out of play while they are up.
bool sweepStates(Checker& ck, const mh::Script& sc, const std::vector<size_t>& calm) {
    if (calm.empty()) return true;
    std::vector<std::pair<size_t, std::string>> states = {
        {calm.front(), "start"}, {calm[calm.size() / 2], "half"}, {calm.back(), "solved"}};
    for (auto& [upTo, state] : states) {
        Session s(ck);
        for (size_t i = 0; i <= upTo; ++i)
            if (!s.step(sc, sc.commands[i], false)) return false;
        s.sweep(state, state == "start");
    }
    return true;
}

// The findings, paths shown from the game's own clip down; returns how many fail.
int report(const Checker& ck, const std::string& id, const std::vector<layout::Exception>& ex,
           const std::string& file) {
    std::ostringstream lines;
    int failing = 0, waived = 0;
    for (auto& f : ck.found) {
        layout::Finding g = f;
        if (g.path.rfind(ck.prefix, 0) == 0) g.path = g.path.substr(ck.prefix.size());
        for (size_t at; !ck.prefix.empty() && (at = g.detail.find(ck.prefix)) != std::string::npos;)
            g.detail.erase(at, ck.prefix.size());
        bool ok = layout::excused(ex, id, g);
        (ok ? waived : failing) += 1;
        lines << (ok ? "excused " : "") << id << " " << g.screen << " " << g.path << " " << g.rule << " " << g.detail
              << "\n";
    }
    std::string summary = id + ": " + std::to_string(ck.screens) + " screens checked, " + std::to_string(failing) +
                          " problems, " + std::to_string(waived) + " excused\n";
    std::cout << lines.str() << summary;
    if (!file.empty()) {
        std::ofstream r(file);
        r << lines.str() << summary;
    }
    return failing;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string id = gameId(o.game);
    std::string err;
    std::vector<layout::Exception> ex;
    if (!o.exceptions.empty()) ex = layout::loadExceptions(o.exceptions, err);
    Checker ck;
    if (err.empty() && !o.codes.empty()) ck.codes = layout::codesOf(layout::loadCodes(o.codes, err), id);
    if (!err.empty()) {
        std::cerr << err << "\n";
        return 2;
    }
    std::optional<mh::Script> sc = readScript(o.script);
    if (!sc) return 2;

    mh::configureModules(o.modules, o.assets);
    if (!o.shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.shots, ec);
        ck.shotsDir = o.shots;
    }
    std::optional<std::vector<size_t>> calm = playThrough(ck, *sc);
    if (!calm || !sweepStates(ck, *sc, *calm)) return 2;
    return report(ck, id, ex, o.report) ? 1 : 0;
}
