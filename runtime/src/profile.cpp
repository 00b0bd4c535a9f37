// The three presets: the settings that always go together.
#include "room/Profile.h"

namespace room {

// Nine slots at pitch 80 span 720, against 600 for six at 100 in the other presets.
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

// The only preset that turns on pointerState and gameOverFades.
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

// Only this preset writes the three sound switches; the others keep the RuntimeProfile defaults,
// so changing those defaults affects them but not this one.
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

}  // namespace room
