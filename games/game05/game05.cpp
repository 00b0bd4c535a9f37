// Game 5's main clip: frame code of its pages and scenes, its art and its setup.
#include <algorithm>
#include <filesystem>

#include "game05.h"
#include "mh/stage.h"
#include "room/Navigation.h"

namespace game05 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 5; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    // Page 1 also starts the television once its switch is on, until it has played through.
    f["p1"] = [](room::RoomRuntime& rt) {
        room::nav::overviewPage(rt, 1);
        if (rt.var().isTrue("hit1") && !rt.var().isTrue("anim_played1"))
            if (auto* tv = rt.placedClip("tv")) tv->gotoAndPlay(2);
    };
    for (int s = 6; s <= 38; ++s) {
        const std::string label = "p" + std::to_string(s);
        auto clue = clueScenes().find(label);
        if (clue == clueScenes().end()) {
            f[label] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
            continue;
        }
        // A clue scene notes that it has been seen.
        f[label] = [flag = clue->second](room::RoomRuntime& rt) {
            room::nav::scenePage(rt);
            rt.var().set(flag, true);
        };
    }
    return f;
}

namespace {

void loadFolder(mh::Library& lib, const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) return;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    for (auto& f : files) lib.load(f);
}

}  // namespace

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    auto lib = std::make_shared<mh::Library>();
    room::registerRuntimeClasses(*lib);
    room::fam::registerMembers(*lib, members());
    loadFolder(*lib, std::filesystem::path(assetsDir) / "common");
    loadFolder(*lib, std::filesystem::path(assetsDir) / "game05");
    return lib;
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = room::gameProfile(5);
    setup.var = std::make_shared<mh::VarRecord>();
    declareVar(*setup.var);
    setup.frames = frameCode();
    setup.tables.dropRules = dropRules();
    setup.tables.nav = navTables();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    // The module's sounds, found by name in its own bank.
    if (mh::Stage* st = mh::Stage::instance()) {
        const auto sounds = std::filesystem::path(assetsDir) / "sounds";
        if (std::filesystem::is_directory(sounds)) st->sound().addFolder(mh::Scope::current(), sounds.string());
    }
    auto rt = room::createRoom(kMainSymbol, makeSetup(assetsDir));
    rt->setName("game5");
    return rt;
}

}  // namespace game05
