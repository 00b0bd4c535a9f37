// Game 3's main clip: frame code of its pages, scenes and zoom pages, its art and its
// setup.
#include "game03.h"
#include "profile.h"
#include "room/GameModule.h"
#include "room/Navigation.h"
#include "room/zoom.h"

namespace game03 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 5; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::overviewPage(rt, k); };
    for (int s = 6; s <= 32; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // The note's and the paper's close-ups.
    for (const char* z : {"p9", "p22"}) f[z] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt); };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game03", members());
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
    return room::buildGame(assetsDir, kMainSymbol, "game3", makeSetup(assetsDir));
}

}  // namespace game03
