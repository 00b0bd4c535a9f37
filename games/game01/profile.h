// Game 1's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game01 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::classicPreset();
    p.singleRuleHidesItem = true;
    p.lastArrowPage = 3;
    p.sceneDevice = room::SceneDevice::ThumbnailTable;
    p.backRoute = room::BackRoute::RememberedPage;
    p.panelKind = room::PanelKind::DropDownWithControls;
    p.endScreenLink = room::EndScreenLink::Tap;
    p.initTiming = room::InitTiming::AtOnce;
    return p;
}

}  // namespace game01
