// Game 6's main clip: frame code of its pages, scenes and zoom pages, its art and
// its setup.
#include "game06.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
#include "room/Navigation.h"
#include "room/zoom.h"

namespace game06 {

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 5; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) {
            room::nav::overviewPage(rt, k);
            // Pictures of objects lying in this page's scenes go once taken; they
            // never take the pointer, so a press reaches the hotspot beneath.
            for (const auto& [page, obj] : pagePictures()) {
                if (page != k) continue;
                if (auto* pic = rt.placed(obj)) {
                    pic->setMouseEnabled(false);
                    pic->setMouseChildren(false);
                    pic->setVisible(!rt.var().isTrue(rt.takenFlag(obj)));
                }
            }
        };
    for (int s = 6; s <= 31; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    for (const auto& [scene, obj] : lyingObjects())
        f[scene] = [o = obj](room::RoomRuntime& rt) {
            room::nav::scenePage(rt);
            rt.add_list_fun(rt.placed(o));
        };
    f["p32"] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt, room::CloseButton::Press); };
    f["p33"] = [](room::RoomRuntime& rt) {
        room::zoom::zoomPage(rt, room::CloseButton::Press);
        // The box opened on an earlier visit stands open at once.
        if (rt.var().isTrue("lockOpen7"))
            if (auto* box = rt.placedClip("fcc")) box->gotoAndStop(box->totalFrames());
    };
    f["p34"] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt, room::CloseButton::Board); };
    // 50 ms after the set-up the first page's buttons are set once more (gb); a
    // scene shown meanwhile keeps its own.
    f["init"] = [](room::RoomRuntime& rt) {
        rt.later(50, [&rt] {
            if (rt.currentLabel() != "p1") return;
            rt.showPlaced("back_btn", false);
            rt.showPlaced("left_btn", false);
            rt.showPlaced("right_btn", true);
        });
    };
    f["p35"] = [](room::RoomRuntime& rt) {
        room::zoom::zoomPage(rt, room::CloseButton::Press);
        rt.var().set("lockOpen8", true);
    };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game06", members());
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
    setup.tables.pageLists = pageScenes();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    return room::buildGame(assetsDir, kMainSymbol, "game6", makeSetup(assetsDir));
}

}  // namespace game06
