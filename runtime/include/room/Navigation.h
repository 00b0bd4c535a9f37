// Navigation between overview pages, scenes and back: the game's tables for each
// device, and the frame-contract helpers that a page's or scene's frame code calls.
//
// Devices (the profile picks one of each kind):
//   page change  PageArrows (left_btn/right_btn) or LocationTabBar (bgs1 ...)
//   scene access ThumbnailTable (pMc<i>, zoomArray), ThumbnailNames (pMc<scene>),
//                HotspotHandlers (mv<k>, each with its handler mv<k>fun),
//                PageHotspots (hit<k>, one handler per group)
//   back         RememberedPage (cframe1 of Var), LabelLists, PageLists (bgArrays)
// Every move is an immediate jump of the main clip.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace room {

class RoomRuntime;

// One group of scene hotspots served by one handler (its name is the game's own),
// armed on its hotspots by the frame of overview page `page` (0: once, by the set-up
// frame of a hybrid game).
struct HotspotGroup {
    std::string handler;
    int page = 0;
    std::vector<std::string> hotspots;
    bool byName = false;  // scenes by whole instance name, not by the number after "hit"
    std::map<std::string, std::string> scenes;  // "7" or "hit23" -> scene label
    std::string always;   // when set, every hotspot of the group leads here

    // The scene by the hotspot's number ("hit7" gives 7).
    static HotspotGroup byNumber(std::string handler, int page, std::vector<std::string> hotspots,
                                 const std::map<int, std::string>& scenes);
    // The scene by the hotspot's whole name.
    static HotspotGroup byNames(std::string handler, int page, std::vector<std::string> hotspots,
                                std::map<std::string, std::string> scenes);
    // One scene for every hotspot of the group.
    static HotspotGroup fixed(std::string handler, int page, std::vector<std::string> hotspots,
                              std::string scene);
};

// A scene hotspot mv<k>: the page that arms it and the scene it leads to.
struct Hotspot {
    int page = 0;
    std::string scene;
};

struct NavTables {
    // ThumbnailTable: zoomScenes[i] is the scene number thumbnail pMc<i> leads to
    // (index 0 unused); thumbPages[k] = {first, last} thumbnails of overview page k.
    std::vector<int> zoomScenes{0};
    std::vector<std::pair<int, int>> thumbPages{{0, -1}};
    // HotspotHandlers: hotspots[k] is mv<k> (index 0 unused).
    std::vector<Hotspot> hotspots{Hotspot{}};
    // PageHotspots.
    std::vector<HotspotGroup> groups;
    // LabelLists: backLists[k] holds the scene labels whose back leads to page k.
    std::vector<std::vector<std::string>> backLists{{}};
};

// The navigation part of a frame's code, one call per kind of frame. Each stops the
// main clip on its frame and sets the navigation buttons as the frame contract says.
namespace nav {
// Overview page k: back hidden, arrows by the page's place (left hidden on page 1,
// right on the last), the page's thumbnails or hotspots armed (page 1 of a
// ThumbnailTable game builds zoomArray first), the tab of page k marked.
void overviewPage(RoomRuntime& rt, int k);
// A scene: back shown, arrows hidden, the tabs keep their marking.
void scenePage(RoomRuntime& rt);
// A zoom page's navigation part: back and arrows hidden (its close button is the
// zoom area's).
void zoomPage(RoomRuntime& rt);
// The scene-access part of overview page k alone: its thumbnails or hotspots armed
// (page 1 of a ThumbnailTable game builds zoomArray first).
void armPageScenes(RoomRuntime& rt, int k);
// Arms the hotspots of the page-hotspot groups that page k arms.
void armPageHotspots(RoomRuntime& rt, int k);

// Objects lying loose in a room: each is offered by its scene's frame and drawn as a
// picture on an overview page, which is hidden once the object is taken.
struct PagePicture {
    int page;
    const char* picture;
    const char* object;
};
struct LooseObject {
    const char* scene;
    const char* object;
};
// Overview page k's code (overviewPage) plus hiding the pictures of taken objects.
void pageWithPictures(RoomRuntime& rt, int k, const std::vector<PagePicture>& pictures);
// A scene's code (scenePage) plus offering the object lying on it.
void sceneWithObject(RoomRuntime& rt, const std::string& object);
}  // namespace nav

}  // namespace room
