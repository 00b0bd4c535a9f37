// mh_layout: the layout check over one game, played inside the shell by its play
// scenario. Every screen the scenario shows is checked once it has settled; each
// problem is printed once, as "GAME SCREEN PATH RULE DETAIL", with the screen where
// it was first seen. Exit 0 when nothing is left after the exceptions, 1 when
// something is, 2 when the game cannot be played through.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "check.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"

namespace {

const char* kUsage =
    "usage: mh_layout GAME --script FILE [--exceptions FILE] [--report FILE] [--modules DIR] [--assets DIR]\n"
    "  GAME is the game's number (1..10); the script plays it from the menu.\n";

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

}  // namespace

int main(int argc, char** argv) {
    int game = 0;
    std::string script, exceptions, report, modules = MH_DEFAULT_MODULES, assets = MH_DEFAULT_ASSETS;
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
    std::ostringstream trace;
    mh::RunOptions opt;
    opt.out = &trace;
    opt.shotsDir = "";
    shell::AppOptions appOpt;
    mh::ScenarioRunner runner(opt, [&](mh::Stage& st) -> mh::DisplayObject::Ptr {
        return shell::createApp(st, appOpt);
    });

    std::vector<layout::Finding> found;
    std::set<std::string> seen;  // path + rule
    std::set<std::string> checkedScreens;
    std::string lastSig;
    bool pending = false;
    std::map<std::string, std::string> shotOf;  // screen signature -> screenshot taken there
    std::string prefix;                          // path of the game's container
    int screens = 0;
    // Checks the screen shown now if it is new and has settled. It runs before each
    // command that acts, so screenshots taken of the screen are known by then.
    auto checkNow = [&] {
        mh::DisplayObject* root = runner.moduleRoot();
        if (!root || !pending || !settled(runner.stage(), root)) return;
        pending = false;
        std::string sig = signature(root);
        if (!checkedScreens.insert(sig).second) return;
        ++screens;
        layout::Screen s;
        s.stage = &runner.stage();
        s.game = root;
        s.home = findHome(&runner.stage(), root);
        auto* clip = dynamic_cast<mh::Clip*>(root);
        s.name = clip ? clip->currentLabel() : "?";
        if (auto it = shotOf.find(sig); it != shotOf.end()) s.name += "@" + it->second.substr(0, it->second.size() - 4);
        if (root->parent()) prefix = layout::objectPath(root->parent()) + "/";
        for (auto& f : layout::checkScreen(s))
            if (seen.insert(f.path + " " + f.rule).second) found.push_back(f);
    };
    for (const mh::Command& c : sc.commands) {
        bool acts = c.op != "shot" && c.op.rfind("expect ", 0) != 0;
        if (acts) checkNow();
        // Screenshots are left out: the check looks at the screen itself.
        if (c.op == "shot") {
            if (auto* root = runner.moduleRoot()) shotOf.emplace(signature(root), c.args[0]);
            continue;
        }
        mh::Script one{sc.file, {c}};
        if (runner.run(one) != 0) return 2;
        if (!acts) continue;
        if (mh::DisplayObject* root = runner.moduleRoot()) {
            std::string sig = signature(root);
            if (sig != lastSig) {
                pending = true;
                lastSig = sig;
            }
        }
    }
    checkNow();

    // Paths are shown from the game's own clip down.
    std::ostringstream lines;
    int failing = 0, waived = 0;
    for (auto& f : found) {
        std::string path = f.path.rfind(prefix, 0) == 0 ? f.path.substr(prefix.size()) : f.path;
        layout::Finding g = f;
        g.path = path;
        bool ok = layout::excused(ex, id, g);
        (ok ? waived : failing) += 1;
        lines << (ok ? "excused " : "") << id << " " << g.screen << " " << path << " " << g.rule << " " << g.detail
              << "\n";
    }
    std::string summary = id + ": " + std::to_string(screens) + " screens checked, " + std::to_string(failing) +
                          " problems, " + std::to_string(waived) + " excused\n";
    std::cout << lines.str() << summary;
    if (!report.empty()) {
        std::ofstream r(report);
        r << lines.str() << summary;
    }
    return failing ? 1 : 0;
}
