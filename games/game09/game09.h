// Game 9, Chained Boards Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G9), the
// frame code of its pages, scenes and zoom pages, its page lists, drop rules, inspect
// and restore rows, and its content clips as rows of the runtime's families. The art
// (assets/game09) draws the room; the symbol G9Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace room {
struct ZoomTables;
}

namespace game09 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G9Main";

// The 25 objects, by instance name.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Scene numbers of overview page k at index k (index 0 unused).
const std::vector<std::vector<int>>& pageLists();

// Where each content clip stands: its scene, its class (the art symbol) and its
// instance name on the main clip. Targets and boards carry the names the drop rules
// use (anim1 ... anim10) and the close-ups their ZoomCopy names (scrolMc, mboxMc);
// the other clips are named after their class.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the rules tie the clip to this scene
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The eleven drop rules, in the order they are tried.
std::shared_ptr<const room::DropRuleTable> dropRules();
// The inspect rows (bar object -> zoom page) and the close rows of the zoom pages.
std::shared_ptr<const room::ZoomTables> zoomTables();

// Frame code of the overview pages, scenes and zoom pages, by label.
std::map<std::string, room::FrameCode> frameCode();

// Loads the art (common files, then the game's) with the classes registered.
std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);

// Everything the game's RoomRuntime is created with.
room::GameSetup makeSetup(const std::string& assetsDir);

// Builds the main clip in the current scope and shows the start screen.
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game09
