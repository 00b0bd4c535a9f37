// What the set-up frame and Init prepare for a play, under each game's profile:
// the controls armed and under which handler names, the hover glow, the page lists.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using fixture::Harness;

// ASSERT_TRUE returns from this helper only. If p1 is not reached, the failure is recorded but the
// calling test goes on.
void play(Harness& h) {
    h.advance(1);
    h.tap("playbtn");
    ASSERT_TRUE(h.advanceUntil("p1", 1000));
    h.advance(1);
}

// Some games carry mute and pauseBtn inside the walkthrough panel instead of on the main clip, so
// both places are tried. Null if neither has the control.
mh::DisplayObject* control(Harness& h, const std::string& name) {
    return h.find(name) ? h.find(name) : h.find("walkBg/" + name);
}

class SetUp : public ::testing::TestWithParam<int> {};

TEST_P(SetUp, ArmsTheControlsOfThePlayUnderTheGamesNames) {
    const int game = GetParam();
    const bool six = game == 6;
    const bool arrows = game != 3 && game != 4;
    Harness h(fixture::gameProfile(game));
    play(h);
    auto* right = h.find("right_btn");
    auto* left = h.find("left_btn");
    auto* back = h.find("back_btn");
    ASSERT_TRUE(right && left && back);
    EXPECT_EQ(right->hasHandler(mh::Ev::Tap, "goto_right_fun"), arrows && !six);
    EXPECT_EQ(left->hasHandler(mh::Ev::Tap, "goto_left_fun"), arrows && !six);
    EXPECT_EQ(back->hasHandler(mh::Ev::Tap, "goto_back_fun"), !six);
    EXPECT_EQ(right->hasHandler(mh::Ev::Tap, "rightfunc"), six);
    EXPECT_EQ(left->hasHandler(mh::Ev::Tap, "leftfuncc"), six);
    EXPECT_EQ(back->hasHandler(mh::Ev::Tap, "backFunc"), six);
    if (six) {
        for (auto* b : {right, left, back}) EXPECT_TRUE(b->buttonMode());
    }

    ASSERT_NE(control(h, "mute"), nullptr);
    EXPECT_TRUE(control(h, "mute")->hasHandler(mh::Ev::Press, "mute_fun"));
    EXPECT_TRUE(control(h, "pauseBtn")->hasHandler(mh::Ev::Tap, "pause_fun"));
    EXPECT_TRUE(h.find("pauseMc/btn")->hasHandler(mh::Ev::Tap, "pause_fun"));
    EXPECT_EQ(h.find("walkthrough")->hasHandler(mh::Ev::Tap, "goto_walk_fun"), !six);
    EXPECT_EQ(h.find("walkthrough")->hasHandler(mh::Ev::Tap, "walkFunc"), six);
    EXPECT_FALSE(h.find("pauseMc")->visible());

    // The hover glow: white, alpha 1, quality 1, blur and strength of the preset.
    const room::RuntimeProfile& p = h.rt().profile();
    ASSERT_EQ(h.rt().glowArr.size(), 1u);
    const mh::Glow& g = h.rt().glowArr[0];
    EXPECT_EQ(g.color, 0xFFFFFFu);
    EXPECT_EQ(g.alpha, 1.0);
    EXPECT_EQ(g.quality, 1);
    EXPECT_EQ(g.blurX, p.glowBlur);
    EXPECT_EQ(g.blurY, p.glowBlur);
    EXPECT_EQ(g.strength, p.glowStrength);
    EXPECT_EQ(g.inner, six);

    // The four stage hooks of the play.
    mh::Stage& st = h.stage();
    EXPECT_TRUE(st.hasHandler(mh::Ev::Press, "stag_press_fun"));
    EXPECT_TRUE(st.hasHandler(mh::Ev::Release, "reles_fun"));
    EXPECT_TRUE(st.hasHandler(mh::Ev::StageLeave, "leave_fun"));
    EXPECT_TRUE(st.hasHandler(mh::Ev::EnterFrame, "eve_fun"));
    EXPECT_EQ(h.rt().invMc1.get(), h.find("invMc/mc"));
}

INSTANTIATE_TEST_SUITE_P(Games, SetUp, ::testing::Range(1, 11),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

TEST(SetUpPageLists, PageListGamesCopyTheirListsEverySetUp) {
    for (int game : {1, 8}) {
        fixture::Options opt;
        opt.profile = fixture::gameProfile(game);
        opt.adjust = [](room::GameSetup& s) { s.tables.pageLists = {{}, {6, 7}, {8}}; };
        Harness h(opt);
        play(h);
        if (game == 1) {
            EXPECT_TRUE(h.rt().bgArrays.empty()) << "no page lists without the PageLists route";
            continue;
        }
        EXPECT_EQ(h.rt().bgArray(1), (std::vector<int>{0, 6, 7}));
        EXPECT_EQ(h.rt().bgArray(2), (std::vector<int>{0, 8}));
        h.rt().bgArray(1).push_back(99);  // a play's change does not outlive the play
        h.rt().gover_fun();
        h.advance(701);
        h.tap("playAgain");
        h.advance(701);
        play(h);
        h.advance(700);
        EXPECT_EQ(h.rt().bgArray(1), (std::vector<int>{0, 6, 7}));
    }
}

TEST(SetUpGameSix, ArmsTheHotspotsOfNoPageAndRunsTheGamesSetUpCodeAfterItsOwn) {
    fixture::Options opt;
    opt.profile = fixture::gameProfile(6);
    // The game's code for the set-up frame finds the runtime's set-up done.
    std::vector<std::string> seen;
    opt.adjust = [&seen](room::GameSetup& s) {
        s.frames["init"] = [&seen](room::RoomRuntime& rt) {
            seen.push_back(rt.currentLabel() + (rt.gameEnd ? " ended" : " playing"));
        };
    };
    Harness h(opt);
    h.advance(1);
    h.tap("playbtn");
    ASSERT_EQ(h.label(), "p1");
    EXPECT_EQ(seen, (std::vector<std::string>{"p1 playing"}));
    // The group of no page is armed by the set-up frame under the game's name for it.
    EXPECT_TRUE(h.find("hit1")->hasHandler(mh::Ev::Press, "hitfuns"));
}

}  // namespace
