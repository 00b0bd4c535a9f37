// Game 2's main clip: frame code of its pages and scenes, its art and its setup.
#include <algorithm>
#include <filesystem>

#include "game02.h"
#include "mh/stage.h"
#include "room/Navigation.h"

namespace game02 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 5; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    for (int s = 6; s <= 36; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // The clue scenes note that their code has been seen, before the scene's own code.
    for (const auto& [scene, clue] : clueScenes())
        f[scene] = [clue](room::RoomRuntime& rt) {
            rt.var().set(clue, true);
            room::nav::scenePage(rt);
        };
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
    loadFolder(*lib, std::filesystem::path(assetsDir) / "game02");
    return lib;
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = room::gameProfile(2);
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
    rt->setName("game2");
    return rt;
}

}  // namespace game02
