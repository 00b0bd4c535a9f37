// Game 5, Collector Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G5), the
// frame code of its pages and scenes, its navigation and drop-rule tables, and its
// content clips as rows of the runtime's families. The art (assets/game05) draws
// the room; the symbol G5Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace game05 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G5Main";

// The 59 objects, by instance name: the 17 numbered sets, then the four single objects.
const std::vector<std::string>& objects();

// A numbered set of pieces: prefix1 ... prefixN.
struct PieceSet {
    const char* prefix;
    int n;
};
const std::vector<PieceSet>& pieceSets();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// The clue scenes and the flag each sets when it is shown.
const std::map<std::string, std::string>& clueScenes();

// Where each content clip stands: its scene, its class (the art symbol) and its
// instance name on the main clip. Drop targets are `door1`; the other clips are named
// after their class so they can be found.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the drop rules tie the clip to this scene
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The 21 drop rules, in the order they are tried.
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

}  // namespace game05
