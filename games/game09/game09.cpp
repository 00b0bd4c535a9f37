// Game 9's main clip: frame code of its pages, scenes and zoom pages, its art and its
// setup.

#include "game09.h"
#include "profile.h"
#include "mh/stage.h"
#include "room/GameModule.h"
#include "room/Navigation.h"
#include "room/zoom.h"

namespace game09 {

namespace {

// Pictures of loose objects on the overview pages, hidden once the object is taken.
const std::vector<room::nav::PagePicture> kPictures = {
    {2, "mir", "mirror"}, {2, "rou4", "round4"}, {3, "bal5", "ball5"}, {3, "hea1", "heart1"},
    {4, "hea2", "heart2"}, {4, "magg", "mag"},   {4, "rou5", "round5"},
};

// Objects lying loose in a scene, offered by the scene's frame.
const room::nav::LooseObject kLoose[] = {
    {"p7", "mirror"}, {"p16", "ball5"}, {"p20", "heart1"}, {"p21", "heart2"},
    {"p30", "mag"},   {"p33", "round4"}, {"p34", "round5"},
};

constexpr const char* kZoomPages[] = {"p11", "p26"};

}  // namespace

std::map<std::string, room::FrameCode> frameCode() {
    std::map<std::string, room::FrameCode> f;
    for (int k = 1; k <= 6; ++k)
        f["p" + std::to_string(k)] = [k](room::RoomRuntime& rt) { room::nav::pageWithPictures(rt, k, kPictures); };
    for (int s = 7; s <= 36; ++s) f["p" + std::to_string(s)] = [](room::RoomRuntime& rt) { room::nav::scenePage(rt); };
    for (const auto& o : kLoose)
        f[o.scene] = [obj = std::string(o.object)](room::RoomRuntime& rt) { room::nav::sceneWithObject(rt, obj); };
    // The punched card on "p13" is the clue of the nine-element lock.
    f["p13"] = [](room::RoomRuntime& rt) {
        rt.var().set("punchSeen", true);
        room::nav::scenePage(rt);
    };
    for (const char* z : kZoomPages) f[z] = [](room::RoomRuntime& rt) { room::zoom::zoomPage(rt); };
    return f;
}

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir) {
    return room::loadGameArt(assetsDir, "game09", members());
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
    return room::buildGame(assetsDir, kMainSymbol, "game9", makeSetup(assetsDir));
}

}  // namespace game09
