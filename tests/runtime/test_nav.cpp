// Navigation on the fixture: page arrows, every scene device, the back routes and
// the location tabs. The fixture's scenes: p1 leads to p11 ... p13, p2 to p14 ... p17,
// p3 to p18 ... p20 (fx_nav.cpp).
#include <gtest/gtest.h>

#include "fixture.h"
#include "fx_items.h"
#include "room/Navigation.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;

// The game's profile, with the fixture's three overview pages and three tabs.
room::RuntimeProfile profileOf(int game) { return fixture::fittedProfile(game); }

bool shown(Harness& h, const std::string& name) {
    mh::DisplayObject* o = h.find(name);
    return o && o->visible();
}

// ---- page arrows ----

class ArrowGame : public ::testing::TestWithParam<int> {};

TEST_P(ArrowGame, ArrowsStepBetweenTheFirstAndTheLastPage) {
    Harness h(profileOf(GetParam()));
    items::startPlay(h);
    ASSERT_EQ(h.label(), "p1");
    h.tap("right_btn");
    EXPECT_EQ(h.label(), "p2");
    h.tap("right_btn");
    EXPECT_EQ(h.label(), "p3");
    EXPECT_FALSE(shown(h, "right_btn"));
    // The button is hidden by now, so its handler is called directly to show that the handler
    // checks the page range itself.
    h.rt().goto_right_fun();
    EXPECT_EQ(h.label(), "p3") << "no page after the last";
    h.tap("left_btn");
    h.tap("left_btn");
    EXPECT_EQ(h.label(), "p1");
    EXPECT_FALSE(shown(h, "left_btn"));
    h.rt().goto_left_fun();
    EXPECT_EQ(h.label(), "p1") << "no page before the first";
    h.rt().jump("p12");
    h.rt().goto_right_fun();
    h.rt().goto_left_fun();
    EXPECT_EQ(h.label(), "p12") << "arrows do nothing on a scene";
}

INSTANTIATE_TEST_SUITE_P(Games, ArrowGame, ::testing::Values(1, 5, 6, 8),
                         [](const auto& info) { return "G" + std::to_string(info.param); });

TEST(FrameContract, ButtonsOfEachKindOfFrame) {
    struct {
        const char* frame;  // "p<k>" overview page k, "scene", "zoom"
        bool back, left, right;
    } rows[] = {
        {"p1", false, false, true}, {"p2", false, true, true}, {"p3", false, true, false},
        {"scene", true, false, false}, {"zoom", false, false, false},
    };
    Harness h(profileOf(1));
    items::startPlay(h);
    for (auto& r : rows) {
        const std::string f = r.frame;
        // Every button starts the other way round.
        h.rt().showPlaced("back_btn", !r.back);
        h.rt().showPlaced("left_btn", !r.left);
        h.rt().showPlaced("right_btn", !r.right);
        // The call has to set all three buttons itself, because the row starts from the opposite
        // of what it expects. The page number comes from the second character of the name, '3' -
        // '0' = 3, so it must be a single digit.
        if (f == "scene") room::nav::scenePage(h.rt());
        else if (f == "zoom") room::nav::zoomPage(h.rt());
        else room::nav::overviewPage(h.rt(), f[1] - '0');
        EXPECT_EQ(shown(h, "back_btn"), r.back) << f;
        EXPECT_EQ(shown(h, "left_btn"), r.left) << f;
        EXPECT_EQ(shown(h, "right_btn"), r.right) << f;
    }
}

TEST(FrameContract, TabGamesLeaveTheArrowsAloneAndMarkTheirTab) {
    Harness h(profileOf(3));
    items::startPlay(h);
    h.rt().showPlaced("left_btn", true);
    h.rt().showPlaced("right_btn", true);
    room::nav::overviewPage(h.rt(), 2);
    EXPECT_TRUE(shown(h, "left_btn"));
    EXPECT_TRUE(shown(h, "right_btn"));
    EXPECT_FALSE(shown(h, "back_btn"));
    EXPECT_DOUBLE_EQ(h.find("bgs2/mc")->alpha(), 0.3);
}

// ---- scene devices and back routes ----

struct Way {
    int game;
    std::string page;
    std::string tile;
    std::string scene;
};

// In these rows a tile numbered 1 to 10 leads to the scene ten higher, pMc5 to p15 or hit8 to p18,
// while a pMc tile numbered above 10 carries the scene's own number, pMc16 to p16.
const Way kWays[] = {
    {1, "p2", "pMc5", "p15"},   // ThumbnailTable, RememberedPage
    {2, "p3", "pMc9", "p19"},
    {1, "p1", "pMc1", "p11"},
    {8, "p2", "pMc16", "p16"},  // ThumbnailNames, PageLists
    {10, "p3", "pMc20", "p20"},
    {3, "p3", "mv9", "p19"},    // HotspotHandlers, LabelLists
    {5, "p1", "mv2", "p12"},
    {7, "p2", "mv7", "p17"},
    {6, "p1", "hit2", "p12"},   // PageHotspots, PageLists
    {6, "p2", "hit5", "p15"},
    {6, "p3", "hit8", "p18"},   // by name
    {6, "p3", "hit10", "p20"},  // one scene for the group
};

// gtest finds this overload through the argument's namespace and prints a failing parameter as
// "pMc5 on p2 in game 1" rather than as the raw bytes of the struct.
void PrintTo(const Way& w, std::ostream* os) {
    *os << w.tile << " on " << w.page << " in game " << w.game;
}

class SceneWay : public ::testing::TestWithParam<Way> {};

TEST_P(SceneWay, LeadsToItsSceneBackLeadsToItsPageAndItWorksAgain) {
    const Way w = GetParam();
    Harness h(profileOf(w.game));
    items::startPlay(h);
    h.rt().jump(w.page);
    // The frame is read before the tap, because the tap leaves the page; the table device has to
    // store exactly this frame in cframe1 as the page to go back to.
    const int pageFrame = h.rt().currentFrame();
    h.tap(w.tile);
    ASSERT_EQ(h.label(), w.scene);
    if (h.rt().profile().sceneDevice == room::SceneDevice::ThumbnailTable) {
        EXPECT_EQ(h.rt().var().num("cframe1"), pageFrame);
    }
    EXPECT_TRUE(shown(h, "back_btn"));
    h.tap("back_btn");
    ASSERT_EQ(h.label(), w.page);
    // The first tap took the tile's handler away, except in game 6, so this one works only if
    // showing the page arms its tiles again.
    h.tap(w.tile);
    EXPECT_EQ(h.label(), w.scene) << "armed again when its page is shown again";
}

TEST_P(SceneWay, DisarmsItselfExceptGame6sHotspots) {
    const Way w = GetParam();
    Harness h(profileOf(w.game));
    items::startPlay(h);
    h.rt().jump(w.page);
    // Moved off the page, the armed tile outlives the jump that its handler makes.
    mh::DisplayObject::Ptr tile = h.find(w.tile)->self();
    h.stage().addChild(tile);
    mh::Event ev;
    // mv tiles react to a full tap and the others to the press, so the type fired is chosen by the
    // prefix; rfind with position 0 tests just the start of the name.
    ev.type = w.tile.rfind("mv", 0) == 0 ? mh::Ev::Tap : mh::Ev::Press;
    tile->fire(ev);
    EXPECT_EQ(h.label(), w.scene);
    EXPECT_EQ(tile->handlerCount() > 0, w.game == 6);
    tile->removeFromParent();
}

// The tile is part of the name because gtest needs unique parameter names and game 6 appears four
// times: G6_hit2, G6_hit5 and so on.
INSTANTIATE_TEST_SUITE_P(Devices, SceneWay, ::testing::ValuesIn(kWays), [](const auto& info) {
    return "G" + std::to_string(info.param.game) + "_" + info.param.tile;
});

TEST(SceneWay, OnlyTheProfilesDeviceIsArmed) {
    struct {
        int game;
        const char* inert[3];
    } rows[] = {
        {1, {"pMc11", "mv1", "hit1"}},
        {8, {"pMc1", "mv1", "hit1"}},
        {3, {"pMc1", "pMc11", "hit1"}},
        {6, {"pMc1", "pMc11", "mv1"}},
    };
    for (auto& r : rows) {
        Harness h(profileOf(r.game));
        items::startPlay(h);
        // These tiles belong to devices that the game's profile does not use. pMc11 is inert in
        // game 1 although pMc1 is live there, since the two thumbnail devices number their tiles
        // differently.
        for (const char* tile : r.inert) {
            h.tap(tile);
            EXPECT_EQ(h.label(), "p1") << "game " << r.game << " " << tile;
        }
    }
}

TEST(SceneWay, ThumbnailTableBuildsItsListOnPage1AndPlayAgainForgetsThePage) {
    Harness h(profileOf(1));
    items::startPlay(h);
    // The list is indexed by tile number, with entry 0 as filler: pMc8 finds 18 and leads to p18.
    EXPECT_EQ(h.rt().zoomArray, (std::vector<int>{0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    h.rt().jump("p3");
    h.tap("pMc8");
    EXPECT_GT(h.rt().var().num("cframe1"), 0);
    // Resetting puts the remembered frame back to 0, which the back handler takes as no page, so
    // it stays on p18 instead of jumping.
    h.rt().var().resetVar();
    EXPECT_EQ(h.rt().var().num("cframe1"), 0);
    h.rt().goto_back_fun();
    EXPECT_EQ(h.label(), "p18") << "no page remembered yet";
}

// Game 1 has no remembered page here, as no tile was tapped; the other games look for p10 in their
// lists and find nothing. Either way, back has to leave the scene as it is.
TEST(BackRoute, LabelThatNoListHoldsStays) {
    for (int game : {1, 3, 6, 8}) {
        Harness h(profileOf(game));
        items::startPlay(h);
        h.tap("toExit");  // the exit scene, reached by a sign and in no list
        ASSERT_EQ(h.label(), "p10");
        h.tap("back_btn");
        EXPECT_EQ(h.label(), "p10") << "game " << game;
    }
}

TEST(BackRoute, SpecialLabelIsTestedFirst) {
    room::RuntimeProfile p = profileOf(10);
    // p12 is normally entered from p1, so reaching p14 shows that the special pair wins over the
    // lists. The second back starts from p14, which is not the pair's first label, and takes the
    // usual route to p2.
    p.backSpecialLabel = std::pair<std::string, std::string>{"p12", "p14"};
    Harness h(p);
    items::startPlay(h);
    h.rt().jump("p12");
    h.tap("back_btn");
    EXPECT_EQ(h.label(), "p14");
    h.tap("back_btn");
    EXPECT_EQ(h.label(), "p2");
}

// ---- location tabs ----

class TabGame : public ::testing::TestWithParam<int> {};

TEST_P(TabGame, SetUpNumbersAndPicturesEveryTab) {
    Harness h(fixture::gameProfile(GetParam()));  // more tabs in the profile than placed
    items::startPlay(h);
    // Both counters follow the profile's tab count and not the three tabs placed, so set-up has to
    // pass over tabs that are not there.
    EXPECT_EQ(h.rt().availBgs, h.rt().profile().tabCount);
    EXPECT_EQ(h.rt().totalBgs, h.rt().profile().tabCount);
    for (int k = 1; k <= 3; ++k) {
        const std::string tab = "bgs" + std::to_string(k);
        mh::DisplayObject* t = h.find(tab);
        EXPECT_EQ(mh::toNumber(t->propOr("num")), k);
        EXPECT_EQ(dynamic_cast<mh::TextField*>(h.find(tab + "/tmc/txt"))->text(), std::to_string(k));
        EXPECT_EQ(dynamic_cast<mh::Clip*>(h.find(tab + "/mc"))->currentFrame(), k);
        EXPECT_TRUE(t->buttonMode());
        EXPECT_FALSE(h.find(tab + "/tmc/txt")->mouseEnabled());
    }
}

TEST_P(TabGame, TabsJumpAndMarkThePageShown) {
    Harness h(profileOf(GetParam()));
    items::startPlay(h);
    // The tab of the page shown is dimmed to 0.3 and cannot be reached by the pointer; moving the
    // mark has to restore the tab marked before.
    auto marked = [&](int k) {
        for (int j = 1; j <= 3; ++j) {
            const std::string tab = "bgs" + std::to_string(j);
            EXPECT_DOUBLE_EQ(h.find(tab + "/mc")->alpha(), j == k ? 0.3 : 1.0) << tab;
            EXPECT_EQ(h.reachable(tab), j != k) << tab;
        }
    };
    marked(1);
    h.tap("bgs2");
    EXPECT_EQ(h.label(), "p2");
    marked(2);
    h.tap("bgs3");
    h.tap("mv10");
    ASSERT_EQ(h.label(), "p20");
    marked(3);  // a scene keeps the marking of the page left behind
    h.tap("bgs1");
    EXPECT_EQ(h.label(), "p1") << "straight from a scene";
    marked(1);
}

TEST_P(TabGame, HoverGlowsAndNothingActsAfterGameOver) {
    Harness h(profileOf(GetParam()));
    items::startPlay(h);
    mh::DisplayObject* tab = h.find("bgs2");
    h.stage().pointerMove(h.centreOf("bgs2"));
    ASSERT_TRUE(tab->glow().has_value());
    EXPECT_EQ(tab->glow()->blurX, 7);
    h.stage().pointerMove({700, 300});
    EXPECT_FALSE(tab->glow().has_value());

    // Game over fades out in these games: the tabs are still there meanwhile.
    h.rt().gover_fun();
    ASSERT_TRUE(h.rt().gameEnd);
    mh::Event ev;
    ev.current = tab;
    // The handlers are called directly, so it is their own refusal after game over that is
    // checked. gover_fun sets gameEnd at once, while the label changes later, within the 1000 ms
    // allowed for the fade.
    h.rt().goto_bgs(ev);
    h.rt().goto_bgs_over(ev);
    EXPECT_EQ(h.label(), "p1");
    EXPECT_FALSE(tab->glow().has_value());
    h.advance(1000);
    EXPECT_EQ(h.label(), "gover");
}

TEST_P(TabGame, NoTabWhileAZoomPageIsOpen) {
    Harness h(profileOf(GetParam()));
    items::startPlay(h);
    // The flag counts at the moment the tab is pressed: clearing it is enough to make the same tab
    // work again, with nothing armed anew.
    ASSERT_TRUE(h.rt().var().set("windowopen", true));
    h.tap("bgs2");
    EXPECT_EQ(h.label(), "p1");
    h.rt().var().set("windowopen", false);
    h.tap("bgs2");
    EXPECT_EQ(h.label(), "p2");
}

INSTANTIATE_TEST_SUITE_P(Games, TabGame, ::testing::Values(3, 4),
                         [](const auto& info) { return "G" + std::to_string(info.param); });

}  // namespace
