// Game 6's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game06 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::hybridPreset();
    p.itemHandCursor = true;
    // A drag never outlives the pointer leaving the stage, as in the other games.
    p.leaveParksItem = true;
    p.lastArrowPage = 5;
    p.sceneDevice = room::SceneDevice::PageHotspots;
    p.backRoute = room::BackRoute::PageLists;
    p.panelKind = room::PanelKind::DropDownWithControls;
    p.zoomForm = room::ZoomForm::Consume;
    p.endScreenWiring = room::EndScreenWiring::Inline;
    p.endScreenLink = room::EndScreenLink::None;
    p.initTiming = room::InitTiming::MainLater;
    // The names under which its frame code and clips know runtime operations.
    p.names = {
        {"goto_back_fun", "backFunc"},
        {"goto_right_fun", "rightfunc"},
        {"goto_left_fun", "leftfuncc"},
        {"goto_walk_fun", "walkFunc"},
        {"close_box_fun", "close_fun2"},
    };
    return p;
}

}  // namespace game06
