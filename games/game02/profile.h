// Game 2's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game02 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::classicPreset();
    p.emptyPressSound = true;
    p.singleRuleHidesItem = true;
    p.lastArrowPage = 5;
    p.sceneDevice = room::SceneDevice::ThumbnailTable;
    p.backRoute = room::BackRoute::RememberedPage;
    p.panelKind = room::PanelKind::DropDown;
    p.endScreenLink = room::EndScreenLink::Tap;
    p.initTiming = room::InitTiming::MainLater;
    return p;
}

}  // namespace game02
