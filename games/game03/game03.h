// Game 3, Seven Balls Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G3), the
// frame code of its pages, scenes and zoom pages, its navigation, inspect and
// drop-rule tables, and its content clips as rows of the runtime's families. The art
// (assets/game03) draws the room; the symbol G3Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace game03 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G3Main";

// The 21 objects, by instance name.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Where each content clip stands: its scene (or zoom page), its class (the art
// symbol) and its instance name on the main clip. Targets are `door1`; the other
// clips are named after their class.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the drop rules tie the clip to this scene
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The ten drop rules, in the order they are tried.
std::shared_ptr<const room::DropRuleTable> dropRules();
// Hotspots mv1 ... mv25 and the back lists of the five overview pages.
std::shared_ptr<const room::NavTables> navTables();
// The inspect rows of the note and the paper and their restore row.
std::shared_ptr<const room::ZoomTables> zoomTables();

// Frame code of the overview pages, scenes and zoom pages, by label.
std::map<std::string, room::FrameCode> frameCode();

// Loads the art (common files, then the game's, each folder in name order) into a
// library with the runtime's and the game's classes registered.
std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);

// Everything the game's RoomRuntime is created with.
room::GameSetup makeSetup(const std::string& assetsDir);

// Builds the main clip in the current scope (its sounds go to that scope's bank)
// and shows the start screen.
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game03
