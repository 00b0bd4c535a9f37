// Game 5's main clip: frame code of its pages and scenes, its art and its setup.

#include "game05.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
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

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game05", members());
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
    return room::buildGame(assetsDir, kMainSymbol, "game5", makeSetup(assetsDir));
}

}  // namespace game05
