// The three presets and the ten games' profiles, all in one place.
#include <array>
#include <stdexcept>

#include "room/Profile.h"

namespace room {

// Builds the settings that the rest of the runtime reads to tell the ten games apart. A preset
// function gives the shared look and pointer behaviour, a GameRow adds one game's own choices, and
// buildProfiles merges the two and then patches the few exceptions. gameProfile does this once, on
// the first call, and afterwards hands out references to the stored result. The order matters: the
// row is written over the preset, so for a field found in both the row wins.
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

// With pointerState on, stag_press_fun ignores a press while another is held or the pointer is
// over the bar, and emptyPressSound has no say in the "drag" sound.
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
    // No row field covers the pickup and drag sounds, so these two values reach the finished
    // profile unchanged.
    p.pickupSounds = false;
    p.dragSounds = false;
    // buildProfiles overwrites this one with the row's emptyPress.
    p.emptyPressSound = false;
    return p;
}

namespace {

// One game's settings beyond its preset, in the order of the profile's fields.
struct GameRow {
    // A function rather than a value, so each game starts from its own fresh copy of the preset.
    RuntimeProfile (*preset)();
    const char* taken;
    // The drop rules append this suffix when a row brings none of its own.
    const char* used;
    // The rows are filled by position, and neighbours of the same type can be swapped without a
    // compile error, so a new field must be added at the same place in all ten rows.
    bool handCursor, emptyPress, resetsRotation;
    PageDevice pages;
    // Only one of the two is in use per row: tab games have 0 arrow pages, which keeps
    // goto_right_fun and goto_left_fun still, and arrow games have 0 tabs, which leaves
    // main_bgs_fun nothing to arm.
    int lastArrowPage, tabs;
    SceneDevice scenes;
    BackRoute back;
    PanelKind panel;
    ZoomForm zoom;
    bool playFades, againFades;
    EndScreenWiring wiring;
    EndScreenLink link;
    int startDelay;
    InitTiming timing;
};

using PD = PageDevice;
using SD = SceneDevice;
using BR = BackRoute;
using PK = PanelKind;
using ZF = ZoomForm;
using EW = EndScreenWiring;
using EL = EndScreenLink;
using IT = InitTiming;

// Games 1 to 10.
const GameRow kGames[10] = {
    {classicPreset, "Taken", "Hitted", false, false, false, PD::PageArrows, 3, 0, SD::ThumbnailTable,
     BR::RememberedPage, PK::DropDownWithControls, ZF::None, false, false, EW::Deferred, EL::Tap, 1, IT::AtOnce},
    {classicPreset, "Taken", "Hitted", false, true, false, PD::PageArrows, 5, 0, SD::ThumbnailTable,
     BR::RememberedPage, PK::DropDown, ZF::None, false, false, EW::Deferred, EL::Tap, 1, IT::MainLater},
    {pointerPreset, "_taken", "_hitted", true, true, false, PD::LocationTabBar, 0, 5, SD::HotspotHandlers,
     BR::LabelLists, PK::DropDownWithControls, ZF::View, false, false, EW::Deferred, EL::Press, 1, IT::BothLater},
    {pointerPreset, "_taken", "_hitted", true, true, false, PD::LocationTabBar, 0, 4, SD::HotspotHandlers,
     BR::LabelLists, PK::DropDown, ZF::View, false, true, EW::Deferred, EL::Press, 1, IT::BothLater},
    {classicPreset, "_taken", "_hitted", true, true, false, PD::PageArrows, 5, 0, SD::HotspotHandlers,
     BR::LabelLists, PK::DropDown, ZF::None, false, true, EW::Deferred, EL::Press, 1, IT::AtOnce},
    {hybridPreset, "Taken", "Hitted", true, false, false, PD::PageArrows, 5, 0, SD::PageHotspots,
     BR::PageLists, PK::DropDownWithControls, ZF::Consume, false, false, EW::Inline, EL::None, 1, IT::MainLater},
    {classicPreset, "_taken", "_hitted", true, false, false, PD::PageArrows, 6, 0, SD::HotspotHandlers,
     BR::LabelLists, PK::DropDownWithControls, ZF::View, false, true, EW::Deferred, EL::Press, 1, IT::AtOnce},
    {pointerPreset, "Taken", "Hitted", true, true, true, PD::PageArrows, 6, 0, SD::ThumbnailNames,
     BR::PageLists, PK::SlideIn, ZF::Consume, true, true, EW::Inline, EL::Press, 0, IT::BothLater},
    {pointerPreset, "Taken", "Hitted", true, true, true, PD::PageArrows, 6, 0, SD::ThumbnailNames,
     BR::PageLists, PK::SlideIn, ZF::Consume, true, true, EW::Deferred, EL::Press, 0, IT::BothLater},
    {pointerPreset, "Taken", "Hitted", true, true, true, PD::PageArrows, 5, 0, SD::ThumbnailNames,
     BR::PageLists, PK::SlideIn, ZF::None, true, true, EW::Inline, EL::Press, 0, IT::BothLater},
};

std::array<RuntimeProfile, 10> buildProfiles() {
    std::array<RuntimeProfile, 10> out;
    for (size_t i = 0; i < out.size(); ++i) {
        const GameRow& g = kGames[i];
        // The preset must come first, as the assignments below replace parts of it.
        RuntimeProfile p = g.preset();
        p.takenSuffix = g.taken;
        p.usedSuffix = g.used;
        p.itemHandCursor = g.handCursor;
        p.emptyPressSound = g.emptyPress;  // pickup and drag sounds come with the preset
        // Game 6 parks a dragged item when the pointer leaves the stage, like the
        // others, so a drag never outlives the pointer.
        p.leaveParksItem = true;
        p.pickupResetsRotation = g.resetsRotation;
        p.pageDevice = g.pages;
        p.lastArrowPage = g.lastArrowPage;
        p.tabCount = g.tabs;
        p.sceneDevice = g.scenes;
        p.backRoute = g.back;
        p.panelKind = g.panel;
        p.zoomForm = g.zoom;
        p.playFades = g.playFades;
        p.playAgainFades = g.againFades;
        p.endScreenWiring = g.wiring;
        p.endScreenLink = g.link;
        p.startWiringDelay = g.startDelay;
        p.initTiming = g.timing;
        out[i] = p;
    }
    // Indexes are one below the game number, so this is games 1 and 2: there a successful
    // SingleItemRule drop also hides the dragged item.
    out[0].singleRuleHidesItem = out[1].singleRuleHidesItem = true;
    // In game 10 the back button on "p33" leads to "p32", ahead of the page lists.
    out[9].backSpecialLabel = std::make_pair(std::string("p33"), std::string("p32"));
    return out;
}

}  // namespace

// Takes the game number from 1 to 10 and throws for anything else. The table is a local static, so
// the returned reference stays valid while the program runs.
const RuntimeProfile& gameProfile(int n) {
    static const std::array<RuntimeProfile, 10> profiles = buildProfiles();
    if (n < 1 || n > 10) throw std::out_of_range("no game " + std::to_string(n));
    return profiles[n - 1];
}

}  // namespace room
