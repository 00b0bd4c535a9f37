// Game 8's main clip: frame code of its pages, scenes and zoom pages, its art and its
// setup.
#include "game08.h"
#include "profile.h"
#include "room/GameModule.h"
#include "room/Navigation.h"
#include "room/zoom.h"

namespace game08 {

namespace {

// Pictures of loose objects on the overview pages, hidden once the object is taken.
const std::vector<room::nav::PagePicture> kPictures = {
    {2, "inkk", "ink"}, {2, "scr2", "scrol2"}, {2, "scre", "screw"}, {5, "ke1", "key1"}, {5, "bal8", "ball8"},
};

// Objects lying loose in a scene, offered by the scene's frame.
const room::nav::LooseObject kLoose[] = {
    {"p14", "key1"}, {"p21", "ink"}, {"p26", "scrol2"}, {"p30", "screw"}, {"p34", "ball8"},
};

constexpr const char* kZoomPages[] = {"p10", "p12", "p19", "p27"};

}  // namespace

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 6; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::pageWithPictures(rt, k, kPictures); };
    for (int s = 7; s <= 38; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    for (const auto& o : kLoose)
        f[o.scene] = [obj = std::string(o.object)](room::RoomRuntime& rt) { room::nav::sceneWithObject(rt, obj); };
    // The code 7 1 4 is written on the wall of "p8".
    f["p8"] = [](room::RoomRuntime& rt) {
        rt.var().set("number714Seen", true);
        room::nav::scenePage(rt);
    };
    for (const char* z : kZoomPages) f[z] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt); };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game08", members());
}

room::GameSetup makeSetup(const std::string& assetsDir) {
    room::GameSetup setup;
    setup.profile = profile();
    setup.var = std::make_shared<mh::VarRecord>();
    declareVar(*setup.var);
    setup.frames = frameCode();
    setup.tables.dropRules = dropRules();
    setup.tables.nav = std::make_shared<room::NavTables>();
    setup.tables.zoom = zoomTables();
    setup.tables.pageLists = pageLists();
    setup.library = loadArt(assetsDir);
    return setup;
}

std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir) {
    return room::buildGame(assetsDir, kMainSymbol, "game8", makeSetup(assetsDir));
}

}  // namespace game08
