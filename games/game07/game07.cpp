// Game 7's main clip: frame code of its pages, scenes and zoom pages, its art and its
// setup.

#include "game07.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
#include "room/Navigation.h"

namespace game07 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 6; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    for (size_t i = 1; i < hotspotTable().size(); ++i)
        f[hotspotTable()[i].scene] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // The two clue scenes note that they have been seen, before the scene's own code.
    f["p10"] = [](room::RoomRuntime& rt) {
        rt.var().set("check2", true);
        room::nav::scenePage(rt);
    };
    f["p26"] = [](room::RoomRuntime& rt) {
        rt.var().set("check6", true);
        room::nav::scenePage(rt);
    };
    for (const char* z : {"p8", "p18", "p19", "p22"})
        f[z] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt); };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game07", members());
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
    return room::buildGame(assetsDir, kMainSymbol, "game7", makeSetup(assetsDir));
}

}  // namespace game07
