/*
 * Loads a game's art into a fresh library and builds its named room; the two functions share no
 * state, only the layout of the assets directory.
 */
#include "room/GameModule.h"

#include <filesystem>

#include "mh/stage.h"

namespace room {

std::shared_ptr<mh::Library> loadGameArt(const std::string& assetsDir, const std::string& folder,
                                         const std::vector<fam::Member>& members) {
    // Classes and members are registered before either folder is loaded, and the shared art goes
    // in ahead of the game's own.
    auto lib = std::make_shared<mh::Library>();
    registerRuntimeClasses(*lib);
    fam::registerMembers(*lib, members);
    lib->loadFolder((std::filesystem::path(assetsDir) / "common").string());
    lib->loadFolder((std::filesystem::path(assetsDir) / folder).string());
    return lib;
}

std::shared_ptr<RoomRuntime> buildGame(const std::string& assetsDir, const std::string& mainSymbol,
                                       const std::string& rootName, GameSetup setup) {
    // The module's sounds, found by name in its own bank.
    if (mh::Stage* st = mh::Stage::instance()) {
        const auto sounds = std::filesystem::path(assetsDir) / "sounds";
        // A missing folder is skipped and the room is still built; the sounds go to whichever
        // scope is current during this call.
        if (std::filesystem::is_directory(sounds)) st->sound().addFolder(mh::Scope::current(), sounds.string());
    }
    auto rt = createRoom(mainSymbol, std::move(setup));
    rt->setName(rootName);
    return rt;
}

}  // namespace room
