// Game 8's RuntimeProfile: its preset and the settings it sets beyond it.
#pragma once
#include "room/Profile.h"

namespace game08 {

// Copies the pointer preset and overwrites single fields, so any setting not assigned here keeps
// the preset's value and follows later changes to it.
inline room::RuntimeProfile profile() {
    room::RuntimeProfile p = room::pointerPreset();
    p.itemHandCursor = true;
    p.emptyPressSound = true;
    p.pickupResetsRotation = true;
    p.lastArrowPage = 6;
    p.sceneDevice = room::SceneDevice::ThumbnailNames;
    p.backRoute = room::BackRoute::PageLists;
    p.panelKind = room::PanelKind::SlideIn;
    p.zoomForm = room::ZoomForm::Consume;
    p.playFades = true;
    p.playAgainFades = true;
    p.endScreenWiring = room::EndScreenWiring::Inline;
    p.endScreenLink = room::EndScreenLink::Press;
    // Assigned explicitly, so the zero holds whatever delay the preset carries.
    p.startWiringDelay = 0;
    p.initTiming = room::InitTiming::BothLater;
    return p;
}

}  // namespace game08
