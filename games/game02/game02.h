// Game 2, Emblem Boards Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G2), the
// frame code of its pages and scenes, its navigation and drop-rule tables, and its
// content clips as rows of the runtime's families. The art (assets/game02) draws
// the room; the symbol G2Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace game02 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G2Main";

// The fifteen piece sets, by prefix and size.
const std::vector<std::pair<std::string, int>>& pieceSets();
// The 51 objects, by instance name: the three single objects, then the sets' pieces.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Thumbnail i (1..31) leads to scene zoomScenes()[i]; entry 0 is unused.
const std::vector<int>& zoomScenes();

// The clue scenes and the flag each one sets when it is shown.
const std::vector<std::pair<std::string, std::string>>& clueScenes();

// Where each content clip stands: its page or scene, its class (the art symbol) and
// its instance name on the main clip. Boards and targets are `board`; the other clips
// are named after their class so they can be found.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the drop rules tie the clip to this scene
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The eighteen drop rules, in the order they are tried.
std::shared_ptr<const room::DropRuleTable> dropRules();
std::shared_ptr<const room::NavTables> navTables();

// Frame code of the overview pages and scenes, by label.
std::map<std::string, room::FrameCode> frameCode();

// Loads the art (common files, then the game's, each folder in name order) into a
// library with the runtime's and the game's classes registered.
std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);

// Everything the game's RoomRuntime is created with.
room::GameSetup makeSetup(const std::string& assetsDir);

// Builds the main clip in the current scope (its sounds go to that scope's bank)
// and shows the start screen.
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game02
