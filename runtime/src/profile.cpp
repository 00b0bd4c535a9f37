// The three presets and the ten games' profiles, all in one place.
#include <array>
#include <stdexcept>

#include "room/Profile.h"

namespace room {

RuntimeProfile classicPreset() {
    RuntimeProfile p;
    p.preset = Preset::ClassicPreset;
    p.slotPitch = 80;
    p.visibleSlots = 9;
    p.glowBlur = 5;
    p.glowStrength = 2;
    p.glowInner = false;
    p.pointerState = false;
    p.gameOverFades = false;
    return p;
}

RuntimeProfile pointerPreset() {
    RuntimeProfile p;
    p.preset = Preset::PointerPreset;
    p.slotPitch = 100;
    p.visibleSlots = 6;
    p.glowBlur = 7;
    p.glowStrength = 3;
    p.glowInner = false;
    p.pointerState = true;
    p.gameOverFades = true;
    return p;
}

RuntimeProfile hybridPreset() {
    RuntimeProfile p;
    p.preset = Preset::HybridPreset;
    p.slotPitch = 100;
    p.visibleSlots = 6;
    p.glowBlur = 7;
    p.glowStrength = 3;
    p.glowInner = true;
    p.pointerState = false;
    p.gameOverFades = false;
    p.pickupSounds = false;
    p.dragSounds = false;
    p.emptyPressSound = false;
    return p;
}

namespace {

std::array<RuntimeProfile, 10> buildProfiles() {
    std::array<RuntimeProfile, 10> g;

    // Game 1
    {
        RuntimeProfile p = classicPreset();
        p.takenSuffix = "Taken";
        p.usedSuffix = "Hitted";
        p.itemHandCursor = false;
        p.pickupSounds = true;
        p.dragSounds = true;
        p.emptyPressSound = false;
        p.leaveParksItem = true;
        p.pickupResetsRotation = false;
        p.pageDevice = PageDevice::PageArrows;
        p.lastArrowPage = 3;
        p.sceneDevice = SceneDevice::ThumbnailTable;
        p.backRoute = BackRoute::RememberedPage;
        p.panelKind = PanelKind::DropDownWithControls;
        p.zoomForm = ZoomForm::None;
        p.playFades = false;
        p.playAgainFades = false;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Tap;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::AtOnce;
        g[0] = p;
    }
    // Game 2
    {
        RuntimeProfile p = classicPreset();
        p.takenSuffix = "Taken";
        p.usedSuffix = "Hitted";
        p.itemHandCursor = false;
        p.emptyPressSound = true;
        p.pageDevice = PageDevice::PageArrows;
        p.lastArrowPage = 5;
        p.sceneDevice = SceneDevice::ThumbnailTable;
        p.backRoute = BackRoute::RememberedPage;
        p.panelKind = PanelKind::DropDown;
        p.zoomForm = ZoomForm::None;
        p.playFades = false;
        p.playAgainFades = false;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Tap;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::MainLater;
        g[1] = p;
    }
    // Game 3
    {
        RuntimeProfile p = pointerPreset();
        p.takenSuffix = "_taken";
        p.usedSuffix = "_hitted";
        p.itemHandCursor = true;
        p.emptyPressSound = true;
        p.pageDevice = PageDevice::LocationTabBar;
        p.tabCount = 5;
        p.sceneDevice = SceneDevice::HotspotHandlers;
        p.backRoute = BackRoute::LabelLists;
        p.panelKind = PanelKind::DropDownWithControls;
        p.zoomForm = ZoomForm::View;
        p.playFades = false;
        p.playAgainFades = false;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Press;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::BothLater;
        g[2] = p;
    }
    // Game 4
    {
        RuntimeProfile p = pointerPreset();
        p.takenSuffix = "_taken";
        p.usedSuffix = "_hitted";
        p.itemHandCursor = true;
        p.emptyPressSound = true;
        p.pageDevice = PageDevice::LocationTabBar;
        p.tabCount = 4;
        p.sceneDevice = SceneDevice::HotspotHandlers;
        p.backRoute = BackRoute::LabelLists;
        p.panelKind = PanelKind::DropDown;
        p.zoomForm = ZoomForm::View;
        p.playFades = false;
        p.playAgainFades = true;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Press;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::BothLater;
        g[3] = p;
    }
    // Game 5
    {
        RuntimeProfile p = classicPreset();
        p.takenSuffix = "_taken";
        p.usedSuffix = "_hitted";
        p.itemHandCursor = true;
        p.emptyPressSound = true;
        p.pageDevice = PageDevice::PageArrows;
        p.lastArrowPage = 5;
        p.sceneDevice = SceneDevice::HotspotHandlers;
        p.backRoute = BackRoute::LabelLists;
        p.panelKind = PanelKind::DropDown;
        p.zoomForm = ZoomForm::None;
        p.playFades = false;
        p.playAgainFades = true;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Press;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::AtOnce;
        g[4] = p;
    }
    // Game 6: the hybrid variant. Leaving the stage during a drag parks the item
    // like the other games, so a drag never outlives the pointer.
    {
        RuntimeProfile p = hybridPreset();
        p.takenSuffix = "Taken";
        p.usedSuffix = "Hitted";
        p.itemHandCursor = true;
        p.leaveParksItem = true;
        p.pageDevice = PageDevice::PageArrows;
        p.lastArrowPage = 5;
        p.sceneDevice = SceneDevice::PageHotspots;
        p.backRoute = BackRoute::PageLists;
        p.panelKind = PanelKind::DropDownWithControls;
        p.zoomForm = ZoomForm::Consume;
        p.playFades = false;
        p.playAgainFades = false;
        p.endScreenWiring = EndScreenWiring::Inline;
        p.endScreenLink = EndScreenLink::None;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::MainLater;
        g[5] = p;
    }
    // Game 7
    {
        RuntimeProfile p = classicPreset();
        p.takenSuffix = "_taken";
        p.usedSuffix = "_hitted";
        p.itemHandCursor = true;
        p.emptyPressSound = false;
        p.pageDevice = PageDevice::PageArrows;
        p.lastArrowPage = 6;
        p.sceneDevice = SceneDevice::HotspotHandlers;
        p.backRoute = BackRoute::LabelLists;
        p.panelKind = PanelKind::DropDownWithControls;
        p.zoomForm = ZoomForm::View;
        p.playFades = false;
        p.playAgainFades = true;
        p.endScreenWiring = EndScreenWiring::Deferred;
        p.endScreenLink = EndScreenLink::Press;
        p.startWiringDelay = 1;
        p.initTiming = InitTiming::AtOnce;
        g[6] = p;
    }
    // Games 8, 9, 10 share most settings.
    for (int i : {7, 8, 9}) {
        RuntimeProfile p = pointerPreset();
        p.takenSuffix = "Taken";
        p.usedSuffix = "Hitted";
        p.itemHandCursor = true;
        p.emptyPressSound = true;
        p.pickupResetsRotation = true;
        p.pageDevice = PageDevice::PageArrows;
        p.sceneDevice = SceneDevice::ThumbnailNames;
        p.backRoute = BackRoute::PageLists;
        p.panelKind = PanelKind::SlideIn;
        p.playFades = true;
        p.playAgainFades = true;
        p.endScreenLink = EndScreenLink::Press;
        p.startWiringDelay = 0;
        p.initTiming = InitTiming::BothLater;
        g[i] = p;
    }
    g[7].lastArrowPage = 6;
    g[7].zoomForm = ZoomForm::Consume;
    g[7].endScreenWiring = EndScreenWiring::Inline;

    g[8].lastArrowPage = 6;
    g[8].zoomForm = ZoomForm::Consume;
    g[8].endScreenWiring = EndScreenWiring::Deferred;

    g[9].lastArrowPage = 5;
    g[9].zoomForm = ZoomForm::None;
    g[9].endScreenWiring = EndScreenWiring::Inline;
    g[9].backSpecialLabel = std::make_pair(std::string("p33"), std::string("p32"));
    return g;
}

}  // namespace

const RuntimeProfile& gameProfile(int n) {
    static const std::array<RuntimeProfile, 10> profiles = buildProfiles();
    if (n < 1 || n > 10) throw std::out_of_range("no game " + std::to_string(n));
    return profiles[n - 1];
}

}  // namespace room
