// Game 4's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game04 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::pointerPreset();
    p.takenSuffix = "_taken";
    p.usedSuffix = "_hitted";
    p.itemHandCursor = true;
    p.emptyPressSound = true;
    p.pageDevice = room::PageDevice::LocationTabBar;
    p.tabCount = 4;
    p.sceneDevice = room::SceneDevice::HotspotHandlers;
    p.backRoute = room::BackRoute::LabelLists;
    p.panelKind = room::PanelKind::DropDown;
    p.zoomForm = room::ZoomForm::View;
    p.playAgainFades = true;
    p.endScreenLink = room::EndScreenLink::Press;
    p.initTiming = room::InitTiming::BothLater;
    return p;
}

}  // namespace game04
