// Game 2's main clip: frame code of its pages and scenes, its art and its setup.

#include "game02.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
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

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game02", members());
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = profile();
    setup.var = std::make_shared<mh::VarRecord>();
    declareVar(*setup.var);
    setup.frames = frameCode();
    setup.tables.dropRules = dropRules();
    setup.tables.nav = navTables();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    return room::buildGame(assetsDir, kMainSymbol, "game2", makeSetup(assetsDir));
}

}  // namespace game02
