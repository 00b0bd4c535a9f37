/*
 * Prepares a game's art and builds its root object. loadGameArt registers the runtime classes and
 * family members in a new library, then loads the shared JSON files followed by the game's own.
 * buildGame adds the sound folder to the current scope's bank before it creates and names the
 * room. A missing art or sound folder is passed over, and without a stage the room is built with
 * no sounds added.
 */
#include "room/GameModule.h"

#include <algorithm>
#include <filesystem>

#include "mh/stage.h"

namespace room {

namespace {
void loadFolder(mh::Library& lib, const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) return;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory iteration has no specified order, so sorting keeps the load order the same
    // everywhere.
    std::sort(files.begin(), files.end());
    for (auto& f : files) lib.load(f);
}
}  // namespace

std::shared_ptr<mh::Library> loadGameArt(const std::string& assetsDir, const std::string& folder,
                                         const std::vector<fam::Member>& members) {
    auto lib = std::make_shared<mh::Library>();
    registerRuntimeClasses(*lib);
    fam::registerMembers(*lib, members);
    loadFolder(*lib, std::filesystem::path(assetsDir) / "common");
    loadFolder(*lib, std::filesystem::path(assetsDir) / folder);
    return lib;
}

std::shared_ptr<RoomRuntime> buildGame(const std::string& assetsDir, const std::string& mainSymbol,
                                       const std::string& rootName, GameSetup setup) {
    // The module's sounds, found by name in its own bank.
    if (mh::Stage* st = mh::Stage::instance()) {
        const auto sounds = std::filesystem::path(assetsDir) / "sounds";
        if (std::filesystem::is_directory(sounds)) st->sound().addFolder(mh::Scope::current(), sounds.string());
    }
    auto rt = createRoom(mainSymbol, std::move(setup));
    rt->setName(rootName);
    return rt;
}

}  // namespace room
