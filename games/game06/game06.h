// Game 6, Owl and Stones Room: the game's data and its main clip.
//
// The module is data for the room runtime (HybridPreset, column G6): its Var, the
// frame code of its pages, scenes and zoom pages, its navigation, drop, inspect and
// restore tables, and its content clips as rows of the runtime's families. The art
// (assets/game06) draws the room; the symbol G6Main is the main clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/var.h"
#include "room/RoomRuntime.h"
#include "room/families/Families.h"

namespace game06 {

inline constexpr const char* kMainSymbol = "G6Main";

// The 22 objects offered with add_list_fun, by instance name.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Scenes of each overview page (page k at index k, index 0 unused).
const std::vector<std::vector<int>>& pageScenes();

// Where each content clip stands: its scene, its class (art symbol) and its instance
// name on the main clip. Clips the rules tie to a scene carry the rules' names; the
// others are named after their class.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;
};
const std::vector<Placement>& placements();

// Objects lying loose on a scene, offered by that scene's frame: {scene, object}.
const std::vector<std::pair<std::string, std::string>>& lyingObjects();
// Page pictures of those objects: {page, object}.
const std::vector<std::pair<int, std::string>>& pagePictures();

const std::vector<room::fam::Member>& members();

std::shared_ptr<const room::DropRuleTable> dropRules();
std::shared_ptr<const room::NavTables> navTables();
std::shared_ptr<const room::ZoomTables> zoomTables();

std::map<std::string, room::FrameCode> frameCode();

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);
room::GameSetup makeSetup(const std::string& assetsDir);
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game06
