// Game 1's main clip: frame code of its pages and scenes, its art and its setup.

#include "game01.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
#include "room/Navigation.h"

namespace game01 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 3; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    for (int s = 4; s <= 29; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // The two clue scenes note that their code has been seen, before the scene's own code.
    f["p13"] = [](room::RoomRuntime& rt) {
        rt.var().set("code_213", true);
        room::nav::scenePage(rt);
    };
    f["p24"] = [](room::RoomRuntime& rt) {
        rt.var().set("code_143807", true);
        room::nav::scenePage(rt);
    };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game01", members());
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
    return room::buildGame(assetsDir, kMainSymbol, "game1", makeSetup(assetsDir));
}

}  // namespace game01
