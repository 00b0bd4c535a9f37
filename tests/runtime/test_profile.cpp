// The ten games' profiles, as their modules build them: each game's preset values,
// and the settings that no screen-flow test reaches (flags, pickup, navigation, zoom
// pages).
#include <gtest/gtest.h>

#include "profiles.h"
#include "room/Profile.h"

namespace {

using namespace room;

// One row of settings per game, compared field by field in HoldsTheGamesSettings. Settings that
// follow from the preset or from the taken suffix have no column here; the test derives them. A
// row with the tab bar has lastArrowPage 0, and a row with page arrows has tabs 0.
struct Expected {
    int game;
    Preset preset;
    const char* taken;
    bool handCursor, pickupSounds, emptyPress, resetsRotation;
    PageDevice pages;
    int lastArrowPage, tabs;
    SceneDevice scenes;
    BackRoute back;
    ZoomForm zoom;
};

// The rows are filled by position, so a field added to Expected in the middle shifts the values
// after it. The game number picks the profile and also forms the test's name, so it must stay
// unique.
const Expected kGames[] = {
    {1, Preset::ClassicPreset, "Taken", false, true, false, false, PageDevice::PageArrows, 3, 0,
     SceneDevice::ThumbnailTable, BackRoute::RememberedPage, ZoomForm::None},
    {2, Preset::ClassicPreset, "Taken", false, true, true, false, PageDevice::PageArrows, 5, 0,
     SceneDevice::ThumbnailTable, BackRoute::RememberedPage, ZoomForm::None},
    {3, Preset::PointerPreset, "_taken", true, true, true, false, PageDevice::LocationTabBar, 0, 5,
     SceneDevice::HotspotHandlers, BackRoute::LabelLists, ZoomForm::View},
    {4, Preset::PointerPreset, "_taken", true, true, true, false, PageDevice::LocationTabBar, 0, 4,
     SceneDevice::HotspotHandlers, BackRoute::LabelLists, ZoomForm::View},
    {5, Preset::ClassicPreset, "_taken", true, true, true, false, PageDevice::PageArrows, 5, 0,
     SceneDevice::HotspotHandlers, BackRoute::LabelLists, ZoomForm::None},
    {6, Preset::HybridPreset, "Taken", true, false, false, false, PageDevice::PageArrows, 5, 0,
     SceneDevice::PageHotspots, BackRoute::PageLists, ZoomForm::Consume},
    {7, Preset::ClassicPreset, "_taken", true, true, false, false, PageDevice::PageArrows, 6, 0,
     SceneDevice::HotspotHandlers, BackRoute::LabelLists, ZoomForm::View},
    {8, Preset::PointerPreset, "Taken", true, true, true, true, PageDevice::PageArrows, 6, 0,
     SceneDevice::ThumbnailNames, BackRoute::PageLists, ZoomForm::Consume},
    {9, Preset::PointerPreset, "Taken", true, true, true, true, PageDevice::PageArrows, 6, 0,
     SceneDevice::ThumbnailNames, BackRoute::PageLists, ZoomForm::Consume},
    {10, Preset::PointerPreset, "Taken", true, true, true, true, PageDevice::PageArrows, 5, 0,
     SceneDevice::ThumbnailNames, BackRoute::PageLists, ZoomForm::None},
};

class GameProfile : public ::testing::TestWithParam<Expected> {};

TEST_P(GameProfile, HoldsTheGamesSettings) {
    const Expected e = GetParam();
    const RuntimeProfile& p = fixture::gameProfile(e.game);
    EXPECT_EQ(p.preset, e.preset);
    // The preset decides two sets of numbers: classic has 9 slots at pitch 80, the other two have
    // 6 at pitch 100. Hybrid shares its sizes with the pointer preset and differs from it in the
    // inner glow, the pointer state and the game-over fade.
    const bool classic = e.preset == Preset::ClassicPreset;
    EXPECT_EQ(p.slotPitch, classic ? 80 : 100);
    EXPECT_EQ(p.visibleSlots, classic ? 9 : 6);
    EXPECT_EQ(p.glowBlur, classic ? 5 : 7);
    EXPECT_EQ(p.glowStrength, classic ? 2 : 3);
    EXPECT_EQ(p.glowInner, e.preset == Preset::HybridPreset);
    EXPECT_EQ(p.pointerState, e.preset == Preset::PointerPreset);
    EXPECT_EQ(p.gameOverFades, e.preset == Preset::PointerPreset);

    EXPECT_EQ(p.takenSuffix, e.taken);
    // The two suffixes go in pairs: "Taken" with "Hitted", "_taken" with "_hitted". The
    // std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    EXPECT_EQ(p.usedSuffix, std::string(e.taken) == "Taken" ? "Hitted" : "_hitted");
    EXPECT_EQ(p.itemHandCursor, e.handCursor);
    EXPECT_EQ(p.pickupSounds, e.pickupSounds);
    // Drag sounds are held to the pickup column, so game 6 must have both off and the other games
    // both on.
    EXPECT_EQ(p.dragSounds, e.pickupSounds);
    EXPECT_EQ(p.emptyPressSound, e.emptyPress);
    EXPECT_TRUE(p.leaveParksItem);
    EXPECT_EQ(p.pickupResetsRotation, e.resetsRotation);
    EXPECT_EQ(p.pageDevice, e.pages);
    EXPECT_EQ(p.lastArrowPage, e.lastArrowPage);
    EXPECT_EQ(p.tabCount, e.tabs);
    EXPECT_EQ(p.sceneDevice, e.scenes);
    EXPECT_EQ(p.backRoute, e.back);
    EXPECT_EQ(p.zoomForm, e.zoom);
    // Game 10 must have the special back label and the other nine must have none, so a label set
    // in a shared preset would fail here.
    EXPECT_EQ(p.backSpecialLabel.has_value(), e.game == 10);
    if (e.game == 10) {
        EXPECT_EQ(p.backSpecialLabel->first, "p33");
        EXPECT_EQ(p.backSpecialLabel->second, "p32");
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GameProfile, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return "Game" + std::to_string(info.param.game); });

TEST(GameProfile, OnlyGamesOneToTen) {
    EXPECT_THROW(fixture::gameProfile(0), std::out_of_range);
    EXPECT_THROW(fixture::gameProfile(11), std::out_of_range);
    // This compares addresses, not values: a second call must give the same object, so a reference
    // kept by a test stays good.
    EXPECT_EQ(&fixture::gameProfile(3), &fixture::gameProfile(3)) << "one profile per game for the module's life";
}

}  // namespace
