// Game 10's main clip: frame code of its pages and scenes, its art and its setup.
#include "game10.h"
#include "profile.h"
#include "room/GameModule.h"
#include "room/Navigation.h"

namespace game10 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 5; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) {
            room::nav::overviewPage(rt, k);
            // The objects lying on this page, in table order (hidden once taken).
            for (const auto& [page, obj] : pageObjects())
                if (page == k) rt.add_list_fun(rt.placed(obj));
        };
    for (int s = 6; s <= 36; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    // A clue scene notes that its clue has been seen each time it is shown.
    for (const auto& [scene, clue] : clueScenes())
        f[scene] = [clue](room::RoomRuntime& rt) {
            room::nav::scenePage(rt);
            rt.var().set(clue, true);
        };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game10", members());
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = profile();
    setup.var = std::make_shared<mh::VarRecord>();
    declareVar(*setup.var);
    setup.frames = frameCode();
    setup.tables.dropRules = dropRules();
    setup.tables.nav = std::make_shared<room::NavTables>();
    setup.tables.pageLists = pageScenes();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    return room::buildGame(assetsDir, kMainSymbol, "game10", makeSetup(assetsDir));
}

}  // namespace game10
