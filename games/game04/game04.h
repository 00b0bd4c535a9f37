// Game 4, Biscuit Plate Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G4), the
// frame code of its pages, scenes and zoom page, its navigation, zoom and drop-rule
// tables, and its content clips as rows of the runtime's families. The art
// (assets/game04) draws the room; the symbol G4Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/Navigation.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace game04 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G4Main";

// The 19 objects, by instance name.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Scene hotspot mv<k> (1..28): the page that arms it and its scene.
const std::vector<room::Hotspot>& hotspots();
// The scenes whose back button leads to page k (index 0 unused).
const std::vector<std::vector<std::string>>& backLists();
// The scenes that note a visit, with the flag each sets.
const std::map<std::string, std::string>& visitFlags();

// Where each content clip stands: its frame label, its class (the art symbol) and its
// instance name on the main clip. Targets are `door1`; the other clips are named
// after their class.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the drop rules (or the zoom page) tie the clip to this frame
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The four drop rules, in the order they are tried.
std::shared_ptr<const room::DropRuleTable> dropRules();
std::shared_ptr<const room::NavTables> navTables();
std::shared_ptr<const room::ZoomTables> zoomTables();

// Frame code of the overview pages, scenes and the zoom page, by label.
std::map<std::string, room::FrameCode> frameCode();

// Loads the art (common files, then the game's, each folder in name order) into a
// library with the runtime's and the game's classes registered.
std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);

// Everything the game's RoomRuntime is created with.
room::GameSetup makeSetup(const std::string& assetsDir);

// Builds the main clip in the current scope (its sounds go to that scope's bank)
// and shows the start screen.
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game04
