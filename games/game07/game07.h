// Game 7, Eight Pieces Room: the game's data and its main clip.
//
// The module is data for the room runtime: its Var, its profile (column G7), the
// frame code of its pages, scenes and zoom pages, its navigation, inspect, restore and
// drop-rule tables, and its content clips as rows of the runtime's families. The art
// (assets/game07) draws the room; the symbol G7Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"
#include "room/zoom.h"

namespace game07 {

// The main clip's symbol in the art.
inline constexpr const char* kMainSymbol = "G7Main";

// The 24 objects, by instance name.
const std::vector<std::string>& objects();
// The 20 objects that a drop rule takes (each has a used flag).
const std::vector<std::string>& usedObjects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Scene hotspot mv<k> (1..26): the overview page that arms it and its scene label.
struct HotspotRow {
    int page;
    const char* scene;
};
const std::vector<HotspotRow>& hotspotTable();  // entry 0 unused
// The overview page (1..6) whose hotspot leads to the scene, 0 when none does.
int pageOfScene(const std::string& scene);

// Where each content clip stands: its page, scene or zoom page, its class (the art
// symbol) and its instance name on the main clip. Targets are `door1`; the other
// clips are named after their class.
struct Placement {
    const char* label;
    const char* cls;
    const char* instance;
    bool fixedByRules;  // the drop rules or the zoom pages tie the clip to this frame
};
const std::vector<Placement>& placements();

// The content clips as family rows.
const std::vector<room::fam::Member>& members();

// The seven drop rules, in the order they are tried.
std::shared_ptr<const room::DropRuleTable> dropRules();
std::shared_ptr<const room::NavTables> navTables();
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

}  // namespace game07
