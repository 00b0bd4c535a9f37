// Game 4's main clip: frame code of its pages, scenes and zoom page, its art and its
// setup.
#include "game04.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
#include "room/Navigation.h"
#include "room/zoom.h"

namespace game04 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 4; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    for (int s = 5; s <= 33; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // Seven scenes note each visit before the scene's own code.
    for (const auto& [scene, flag] : visitFlags())
        f[scene] = [flag = flag](room::RoomRuntime& rt) {
            rt.var().set(flag, true);
            room::nav::scenePage(rt);
        };
    f["p10"] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt, room::CloseButton::Tap); };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game04", members());
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = profile();
    setup.var = std::make_shared<mh::VarRecord>();
    declareVar(*setup.var);
    setup.frames = frameCode();
    setup.tables.dropRules = dropRules();
    setup.tables.nav = navTables();
    setup.tables.zoom = zoomTables();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    return room::buildGame(assetsDir, kMainSymbol, "game4", makeSetup(assetsDir));
}

}  // namespace game04
