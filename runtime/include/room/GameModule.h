// What every game module does the same way to come up: its art library (the
// runtime's classes, the game's member rows, the common art, then its own folder),
// its sounds, and its main clip built from its setup.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace room {

// The art of a game: the runtime's clip classes and the game's members registered,
// then assets/common/*.json and assets/<folder>/*.json loaded in name order.
// Throws mh::ArtError for a refused file.
std::shared_ptr<mh::Library> loadGameArt(const std::string& assetsDir, const std::string& folder,
                                         const std::vector<fam::Member>& members);

// Puts assets/sounds in the current scope's sound bank, builds the main clip from
// `mainSymbol` with `setup` and names it `rootName` (the module root's instance name).
std::shared_ptr<RoomRuntime> buildGame(const std::string& assetsDir, const std::string& mainSymbol,
                                       const std::string& rootName, GameSetup setup);

}  // namespace room
