// Game 5's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game05 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::classicPreset();
    p.takenSuffix = "_taken";
    p.usedSuffix = "_hitted";
    p.itemHandCursor = true;
    p.emptyPressSound = true;
    p.lastArrowPage = 5;
    p.sceneDevice = room::SceneDevice::HotspotHandlers;
    p.backRoute = room::BackRoute::LabelLists;
    p.panelKind = room::PanelKind::DropDown;
    p.playAgainFades = true;
    p.endScreenLink = room::EndScreenLink::Press;
    p.initTiming = room::InitTiming::AtOnce;
    return p;
}

}  // namespace game05
