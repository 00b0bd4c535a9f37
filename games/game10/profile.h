// Game 10's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game10 {

inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::pointerPreset();
    p.itemHandCursor = true;
    p.emptyPressSound = true;
    p.pickupResetsRotation = true;
    p.lastArrowPage = 5;
    p.sceneDevice = room::SceneDevice::ThumbnailNames;
    p.backRoute = room::BackRoute::PageLists;
    // The one scene whose back leads elsewhere than its overview page.
    p.backSpecialLabel = std::make_pair(std::string("p33"), std::string("p32"));
    p.panelKind = room::PanelKind::SlideIn;
    p.zoomForm = room::ZoomForm::None;
    p.playFades = true;
    p.playAgainFades = true;
    p.endScreenWiring = room::EndScreenWiring::Inline;
    p.endScreenLink = room::EndScreenLink::Press;
    p.startWiringDelay = 0;
    p.initTiming = room::InitTiming::BothLater;
    return p;
}

}  // namespace game10
