// Game 10, Eight Locks Room: the game's data and its main clip.
//
// The module is data for the room runtime (PointerPreset, column G10): its Var, the
// frame code of its pages and scenes, its page lists, its drop rules and its content
// clips as rows of the runtime's families. The art (assets/game10) draws the room;
// the symbol G10Main is the main clip.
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

namespace game10 {

inline constexpr const char* kMainSymbol = "G10Main";

// The thirteen piece sets by prefix and size, in tray order (anim2 ... anim14).
struct PieceSet {
    const char* prefix;
    int n;
    const char* marker;
    const char* scene;
};
const std::vector<PieceSet>& pieceSets();

// The 46 objects, by instance name: the sets' pieces, then punch1 and key.
const std::vector<std::string>& objects();

// Declares every member of the game's Var with its start value.
void declareVar(mh::VarRecord& v);

// Scenes of each overview page (page k at index k, index 0 unused).
const std::vector<std::vector<int>>& pageScenes();

// Objects lying on the overview pages, offered by the page frames: {page, object}.
const std::vector<std::pair<int, std::string>>& pageObjects();

// The clue scenes and the flag each sets when it is shown.
const std::vector<std::pair<std::string, std::string>>& clueScenes();

// Where each content clip stands: its scene, its class (art symbol) and its instance
// name on the main clip. The trays and the box carry the rules' names; the clips
// whose scene is free are named after their class.
struct Placement {
    const char* scene;
    const char* cls;
    const char* instance;
    bool fixedByRules;
};
const std::vector<Placement>& placements();

const std::vector<room::fam::Member>& members();

// The fifteen drop rules, in chain order.
std::shared_ptr<const room::DropRuleTable> dropRules();

std::map<std::string, room::FrameCode> frameCode();

std::shared_ptr<mh::Library> loadArt(const std::string& assetsDir);
room::GameSetup makeSetup(const std::string& assetsDir);
std::shared_ptr<room::RoomRuntime> build(const std::string& assetsDir);

}  // namespace game10
