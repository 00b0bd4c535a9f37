// RuntimeProfile: the settings in which the games' copies of the room runtime
// differ. A game module builds its profile from one of the presets below, sets the
// rest itself and hands it to its RoomRuntime when that is created; nothing changes
// it afterwards.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace room {

enum class Preset { ClassicPreset, PointerPreset, HybridPreset };
enum class PageDevice { PageArrows, LocationTabBar };
enum class SceneDevice { ThumbnailTable, ThumbnailNames, HotspotHandlers, PageHotspots };
enum class BackRoute { RememberedPage, LabelLists, PageLists };
enum class PanelKind { DropDownWithControls, DropDown, SlideIn };
enum class ZoomForm { None, View, Consume };
enum class EndScreenWiring { Deferred, Inline };
enum class EndScreenLink { Tap, Press, None };
enum class InitTiming { AtOnce, MainLater, BothLater };

struct RuntimeProfile {
    Preset preset = Preset::ClassicPreset;

    // Fixed by the preset.
    int slotPitch = 80;        // px between inventory slots; slot 1 at x = slotPitch
    int visibleSlots = 9;      // items shown before the strip may scroll
    int glowBlur = 5;          // hover glow blur, both axes
    int glowStrength = 2;
    bool glowInner = false;    // glow drawn inside the outline
    bool pointerState = false; // the hidden `hand` clip gates stage presses
    bool gameOverFades = false;

    // Object flags: instance name + suffix.
    std::string takenSuffix = "Taken";
    std::string usedSuffix = "Hitted";

    // Pickup and drag.
    bool itemHandCursor = false;
    bool pickupSounds = true;
    bool dragSounds = true;
    bool emptyPressSound = false;
    bool leaveParksItem = true;
    bool pickupResetsRotation = false;
    bool singleRuleHidesItem = false;  // a single-object rule's hit hides the object at once

    // Navigation.
    PageDevice pageDevice = PageDevice::PageArrows;
    int lastArrowPage = 0;  // PageArrows only
    int tabCount = 0;       // LocationTabBar only
    SceneDevice sceneDevice = SceneDevice::ThumbnailTable;
    BackRoute backRoute = BackRoute::RememberedPage;
    // One scene whose back leads to another frame than its overview page: {scene, target}.
    std::optional<std::pair<std::string, std::string>> backSpecialLabel;

    // Walkthrough panel (and where mute and pause sit), zoom pages.
    PanelKind panelKind = PanelKind::DropDownWithControls;
    ZoomForm zoomForm = ZoomForm::None;

    // Screen flow.
    bool playFades = false;
    bool playAgainFades = false;
    EndScreenWiring endScreenWiring = EndScreenWiring::Deferred;
    EndScreenLink endScreenLink = EndScreenLink::Tap;
    int startWiringDelay = 1;  // ms
    InitTiming initTiming = InitTiming::AtOnce;

    // The game's own handler names for runtime operations: operation -> name (for
    // instance "goto_back_fun" -> "back_fun"). An operation not listed is armed
    // under its own name.
    std::map<std::string, std::string> names;
    std::string nameOf(const std::string& op) const {
        auto it = names.find(op);
        return it == names.end() ? op : it->second;
    }

    // The hybrid variant: arrows and back armed by the set-up frame, silence.
    bool hybrid() const { return preset == Preset::HybridPreset; }
    // Whether `mute` and `pauseBtn` are children of the drop-down panel `walkBg`.
    bool controlsInPanel() const { return panelKind == PanelKind::DropDownWithControls; }

    bool operator==(const RuntimeProfile&) const = default;
};

// The presets: the settings each fixes, the others at their defaults.
RuntimeProfile classicPreset();
RuntimeProfile pointerPreset();
RuntimeProfile hybridPreset();


}  // namespace room
