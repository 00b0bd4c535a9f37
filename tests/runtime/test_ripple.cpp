// The stage press on the fixture: the ripple where the pointer went down, the "drag"
// sound of a press that took nothing, and the pointer state of the pointer-preset
// games with its bar line at y 380.
#include <gtest/gtest.h>

#include "fixture.h"
#include "mh/art.h"
#include "mh/stage.h"
#include "fx_items.h"
#include "fx_zoom.h"
#include "room/DragDrop.h"
#include "room/ripple.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;
using namespace room::pointer;

// The y values matter as much as the emptiness: 330 and 90 lie above the bar line at 380 and 440
// lies below it, so the same press counts differently in the pointer-preset games.
const mh::Point kEmpty{480, 330};    // nothing on p1 there but the backdrop
const mh::Point kOnBar{480, 440};    // the bar's own art, no item
const mh::Point kEmpty2{650, 90};

// Gives null when effect_mc is missing or is no Clip. The callers use the result without a check,
// so it is meant for a harness already in play.
mh::Clip* ripple(Harness& h) { return dynamic_cast<mh::Clip*>(h.find("effect_mc")); }

// The pointer rests at p for a frame, so the tick has seen it.
void rest(Harness& h, mh::Point p) {
    // The move alone does not update the pointer state; the frame after it does. A test that wants
    // a stale state calls pointerMove without this helper.
    h.stage().pointerMove(p);
    h.stage().advanceFrames(1);
}

// A press at p; the ripple is moved off its place first so that a new one shows.
bool pressShowsRipple(Harness& h, mh::Point p) {
    // Parking the ripple on its last frame and off the stage keeps a ripple left by an earlier
    // press from passing as a new one. True means that this press moved it to p and set it playing
    // from frame 2. The pointer is still down on return, so the caller has to release it.
    mh::Clip* r = ripple(h);
    r->gotoAndStop(r->totalFrames());
    r->setPos(-100, -100);
    h.stage().pointerDown(p);
    return r->x() == p.x && r->y() == p.y && r->currentFrame() == 2 && r->isPlaying();
}

// Ends with the sound list empty, so the counts in a test start after the clicks and page changes
// of getting there.
void play(Harness& h) {
    items::startPlay(h);
    h.rt().jump("p1");
    h.clearSounds();
}

// ---- every game ----

class RippleEachGame : public ::testing::TestWithParam<int> {};

TEST_P(RippleEachGame, AnEmptyPressShowsTheRippleAndPlaysDragWhereTheProfileSays) {
    const room::RuntimeProfile& p = fixture::gameProfile(GetParam());
    Harness h(p);
    play(h);
    rest(h, kEmpty);
    EXPECT_TRUE(pressShowsRipple(h, kEmpty));
    // By the profile table this is 1 for games 2, 3, 4, 5, 8, 9 and 10, and 0 for games 1, 6 and
    // 7. The ripple itself does not depend on that setting.
    EXPECT_EQ(h.soundCount("drag"), p.emptyPressSound ? 1 : 0);
    EXPECT_FALSE(h.rt().objTouch);
    if (p.pointerState) {
        EXPECT_EQ(state(h.rt()), kPressed);
    }
    h.stage().pointerUp(kEmpty);
    if (p.pointerState) {
        EXPECT_EQ(state(h.rt()), kFree);
    }
    // A second press restarts the ripple at its own point.
    h.advance(100);
    h.clearSounds();
    rest(h, kEmpty2);
    // Pressed directly and not through pressShowsRipple, so the ripple is not parked first. It has
    // been running for 100 ms, and frame 2 shows that the press starts it over.
    h.stage().pointerDown(kEmpty2);
    EXPECT_EQ(ripple(h)->x(), kEmpty2.x);
    EXPECT_EQ(ripple(h)->y(), kEmpty2.y);
    EXPECT_EQ(ripple(h)->currentFrame(), 2);
    EXPECT_EQ(h.soundCount("drag"), p.emptyPressSound ? 1 : 0);
    h.stage().pointerUp(kEmpty2);
}

TEST_P(RippleEachGame, APressThatTakesAnObjectShowsTheRippleWithoutDrag) {
    const room::RuntimeProfile& p = fixture::gameProfile(GetParam());
    Harness h(p);
    play(h);
    h.rt().jump("p80");
    // Measured after the jump to p80, since the pin is looked up on the page that is showing.
    const mh::Point pin = h.centreOf("pin");
    rest(h, pin);
    h.clearSounds();
    EXPECT_TRUE(pressShowsRipple(h, pin));
    EXPECT_EQ(h.soundCount("drag"), 0);
    // The object's own press comes first and sets objTouch; the stage press then finds it set,
    // leaves out "drag" and clears it. Were it left set, the next empty press would be silent too.
    EXPECT_FALSE(h.rt().objTouch) << "read and cleared by the stage press";
    h.stage().pointerUp(pin);
}

TEST_P(RippleEachGame, TheRippleIsBlindAndPlaysToItsLastFrame) {
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    mh::Clip* r = ripple(h);
    // The ripple appears right under the pointer, so both flags must be off. Otherwise it could
    // take the release meant for the control below, and the tap would be lost.
    EXPECT_FALSE(r->mouseEnabled());
    EXPECT_FALSE(r->mouseChildren());
    // A press on the exit sign: the ripple appears over it and the sign still takes it.
    const mh::Point sign = h.centreOf("toExit");
    rest(h, sign);
    h.stage().pointerDown(sign);
    h.stage().pointerUp(sign);
    EXPECT_EQ(r->x(), sign.x);
    EXPECT_EQ(h.label(), "p10");
    // Two frames more than the clip has: a clip that looped would be back near its start by now,
    // while this one must stand on its last frame.
    h.stage().advanceFrames(r->totalFrames() + 2);
    EXPECT_EQ(r->currentFrame(), r->totalFrames());
    EXPECT_FALSE(r->isPlaying());
}

// Range leaves out its end value, so this runs games 1 to 10.
INSTANTIATE_TEST_SUITE_P(Games, RippleEachGame, ::testing::Range(1, 11),
                         [](const auto& i) { return "Game" + std::to_string(i.param); });

// ---- presses beside the game's own input ----

TEST(Ripple, GamesTwoAndFiveABarItemPlaysCatchThenDragWithTheRippleUnderIt) {
    // Both games sound on an empty press and have no pointer state, so the bar line does not hold
    // back the ripple. A bar item does not count as a taken object, which is why "drag" still
    // follows its "catch".
    for (int game : {2, 5}) {
        SCOPED_TRACE(game);
        Harness h(fixture::gameProfile(game));
        play(h);
        fixture::zoom::pickUp(h, {"pin"});
        const mh::Point at = h.centreOf("invMc/mc/pin");
        rest(h, at);
        h.clearSounds();
        EXPECT_TRUE(pressShowsRipple(h, at));
        ASSERT_EQ(h.sounds().size(), 2u);
        EXPECT_EQ(h.sounds()[0].second, "catch");
        EXPECT_EQ(h.sounds()[1].second, "drag");
        h.stage().pointerUp(at);
    }
}

TEST(Ripple, PressesWhileTheGamesInputIsOffStillRippleAndSound) {
    Harness h(fixture::gameProfile(2));
    play(h);
    h.rt().jump("p80");
    h.tap("pin");  // its flight locks the game's input
    // Guards the premise: if the pin's flight were already over, the input would be on again and
    // the press below would prove nothing about locked input.
    ASSERT_FALSE(h.rt().inputOn());
    h.clearSounds();
    EXPECT_TRUE(pressShowsRipple(h, kEmpty));
    EXPECT_EQ(h.soundCount("drag"), 1);
    h.stage().pointerUp(kEmpty);
}

TEST(Ripple, APressOnTheThumbReachesTheStagePress) {
    Harness h(fixture::gameProfile(2));
    play(h);
    // Puts the scroller in place at once, without the walkthrough button and its slide, so the
    // thumb can be reached.
    h.find("walk")->setX(0);
    const mh::Point thumb = h.centreOf("walk/thumb");
    rest(h, thumb);
    EXPECT_TRUE(pressShowsRipple(h, thumb));
    EXPECT_EQ(h.soundCount("drag"), 1);
    h.stage().pointerUp(thumb);
}

TEST(Ripple, NothingAfterTheGameHasEnded) {
    // One game without the pointer state and one with it. In game 9 the state must also stay free,
    // which shows that the press is dropped before it changes anything.
    for (int game : {2, 9}) {
        SCOPED_TRACE(game);
        Harness h(fixture::gameProfile(game));
        play(h);
        rest(h, kEmpty);
        h.rt().gameEnd = true;
        EXPECT_FALSE(pressShowsRipple(h, kEmpty));
        EXPECT_EQ(h.soundCount("drag"), 0);
        if (game == 9) {
            EXPECT_EQ(state(h.rt()), kFree);
        }
        h.rt().gameEnd = false;
        h.stage().pointerUp(kEmpty);
    }
}

// ---- the pointer state ----

class PointerGames : public ::testing::TestWithParam<int> {};

TEST_P(PointerGames, TheBarLineIsAtY380) {
    struct Row {
        double y;
        bool overBar;
    };
    // The line itself belongs to the bar: 379 is free and 380 is over it.
    for (const Row r : {Row{379, false}, Row{380, true}, Row{440, true}}) {
        SCOPED_TRACE(r.y);
        Harness h(fixture::gameProfile(GetParam()));
        play(h);
        const mh::Point at{480, r.y};
        rest(h, at);
        EXPECT_EQ(state(h.rt()), r.overBar ? kOverBar : kFree);
        // The flag is set by hand to show whether the press was handled. At 379 the press ripples,
        // reads the flag, plays no "drag" and clears it; at 380 it does nothing and the flag is
        // still set.
        h.rt().objTouch = true;
        EXPECT_EQ(pressShowsRipple(h, at), !r.overBar);
        EXPECT_EQ(h.soundCount("drag"), 0);
        EXPECT_EQ(h.rt().objTouch, r.overBar) << "left alone when nothing happens";
        h.stage().pointerUp(at);
    }
}

TEST_P(PointerGames, APressBeforeAnyTickSawTheBarCountsAsFree) {
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    rest(h, kEmpty);
    // No frame follows this move, so the state is still the free one of the last tick although the
    // pointer is at y 440. The press goes by the state and not by the pointer's y; the next tick
    // corrects it to over the bar.
    h.stage().pointerMove(kOnBar);
    EXPECT_TRUE(pressShowsRipple(h, kOnBar));
    EXPECT_EQ(h.soundCount("drag"), 1);
    EXPECT_EQ(state(h.rt()), kPressed);
    h.stage().advanceFrames(1);
    EXPECT_EQ(state(h.rt()), kOverBar);
    h.stage().pointerUp(kOnBar);
    EXPECT_EQ(state(h.rt()), kOverBar);
    rest(h, kEmpty);
    EXPECT_EQ(state(h.rt()), kFree);
}

TEST_P(PointerGames, AnObjectTakenOverTheBarKeepsObjTouchForTheNextFreePress) {
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    h.rt().jump("p80");
    const mh::Point pin = h.centreOf("pin");
    rest(h, pin);
    setState(h.rt(), kOverBar);  // as if a tick had just seen the pointer on the bar
    h.stage().pointerDown(pin);
    // With the state over the bar the stage press does nothing, so nobody clears the flag that the
    // pin's press has set. It waits for the next press made in the free state.
    EXPECT_TRUE(h.rt().objTouch);
    h.stage().pointerUp(pin);
    h.advance(600);
    rest(h, kEmpty);
    ASSERT_EQ(state(h.rt()), kFree);
    h.clearSounds();
    EXPECT_TRUE(pressShowsRipple(h, kEmpty));
    EXPECT_EQ(h.soundCount("drag"), 0) << "the object's press still counts";
    EXPECT_FALSE(h.rt().objTouch);
    h.stage().pointerUp(kEmpty);
    // The second empty press finds the flag cleared by the first, so it sounds again. The silence
    // lasts for one press only.
    h.stage().pointerDown(kEmpty);
    EXPECT_EQ(h.soundCount("drag"), 1);
    h.stage().pointerUp(kEmpty);
}

// Every state under every step, while the game runs.
TEST_P(PointerGames, TheTransitionTable) {
    // The order is part of the table: a step's value indexes both names and the columns, so a new
    // step must go at the same place in all three.
    enum Step { Press, TickBelow, TickAbove, TickAboveHeld, DragStart, Release };
    const char* names[] = {"press", "tick below", "tick above", "tick above, held", "drag start", "release"};
    // Rows are states 1 to 4, columns are steps. Drag start only changes the state over the bar,
    // to dragging. A tick above the line frees the pointer from over the bar or from dragging,
    // unless something is held, and leaves a press pressed. A release ends free from the first two
    // states and over the bar from the last two.
    const int table[4][6] = {
        // press    below     above    above held  drag start  release
        {kPressed, kOverBar, kFree, kFree, kFree, kFree},                 // from 1
        {kPressed, kOverBar, kPressed, kPressed, kPressed, kFree},        // from 2
        {kOverBar, kOverBar, kFree, kOverBar, kDragging, kOverBar},       // from 3
        {kDragging, kDragging, kFree, kDragging, kDragging, kOverBar},    // from 4
    };
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    for (int from = 1; from <= 4; ++from)
        for (int s = Press; s <= Release; ++s) {
            SCOPED_TRACE(std::string("from ") + std::to_string(from) + ", " + names[s]);
            // A tick step has to cross the line, so the pointer first rests on the other side: on
            // empty ground for a tick below, on the bar for the rest. This must come before
            // setState, because the frame inside rest would change a state already set.
            rest(h, s == TickBelow ? kEmpty : kOnBar);
            setState(h.rt(), from);
            switch (s) {
                case Press:
                    h.stage().pointerDown(kEmpty);
                    break;
                case TickBelow:
                    rest(h, kOnBar);
                    break;
                case TickAbove:
                    rest(h, kEmpty);
                    break;
                case TickAboveHeld:
                    // Held for this one tick only. Left on, it would turn the following "tick
                    // above" cases into held ones.
                    h.rt().draged = true;
                    rest(h, kEmpty);
                    h.rt().draged = false;
                    break;
                case DragStart:
                    dragStartStep(h.rt());
                    break;
                case Release:
                    h.stage().pointerUp(h.stage().pointer());
                    break;
            }
            EXPECT_EQ(state(h.rt()), table[from - 1][s]);
            // Only the press step leaves the pointer down. It is released after the check, so that
            // the release cannot alter the state being checked and the next pair starts with the
            // pointer up.
            if (h.stage().pointerIsDown()) h.stage().pointerUp(h.stage().pointer());
        }
}

TEST_P(PointerGames, APressDraggedDownOntoTheBarStaysOverItUntilThePointerIsAbove) {
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    rest(h, kEmpty);
    h.stage().pointerDown(kEmpty);
    EXPECT_EQ(state(h.rt()), kPressed);
    // The pointer is still down during this frame, so the tick alone turns a press into over the
    // bar. The release at the bar then leaves it so.
    rest(h, kOnBar);
    EXPECT_EQ(state(h.rt()), kOverBar);
    h.stage().pointerUp(kOnBar);
    EXPECT_EQ(state(h.rt()), kOverBar);
    rest(h, kEmpty);
    EXPECT_EQ(state(h.rt()), kFree);
}

TEST_P(PointerGames, ThePointerStateClipIsHiddenAndBlind) {
    Harness h(fixture::gameProfile(GetParam()));
    play(h);
    auto* hand = dynamic_cast<room::PointerState*>(h.find("hand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->visible());
    EXPECT_FALSE(hand->mouseEnabled());
    EXPECT_FALSE(hand->mouseChildren());
    // The states run from 1 to 4, so the clip needs at least four frames to have one for each. A
    // game's own art may have more.
    EXPECT_GE(hand->totalFrames(), 4);
}

// These are the games whose row in the profile table has the pointer preset. A game that changes
// its preset has to be added or removed here as well.
INSTANTIATE_TEST_SUITE_P(Games, PointerGames, ::testing::Values(3, 4, 8, 9, 10),
                         [](const auto& i) { return "Game" + std::to_string(i.param); });

// ---- the common art ----

TEST(RippleCommonArt, TheRippleAndThePointerStateAreBlindAndRestOnTheirFrames) {
    mh::Stage st;
    mh::Library lib;
    room::registerRuntimeClasses(lib);
    for (const char* f : {"ripple", "pointer"}) lib.load(std::string(MH_TEST_ASSETS) + "/common/" + f + ".json");
    auto r = lib.createAs<room::PressRipple>("PressRipple");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->totalFrames(), 14);
    EXPECT_FALSE(r->isPlaying());
    EXPECT_FALSE(r->mouseEnabled());
    EXPECT_FALSE(r->mouseChildren());
    EXPECT_FALSE(r->bounds(nullptr, true).valid) << "frame 1 shows nothing";
    st.addChild(r);
    // Frame 1 is the empty resting frame, so a press starts at 2. From there to 14 takes 12
    // frames; the 20 advanced below leave 8 in which a looping clip would show itself.
    r->gotoAndPlay(2);
    st.advanceFrames(20);
    EXPECT_EQ(r->currentFrame(), 14);
    EXPECT_FALSE(r->isPlaying());
    auto hand = lib.createAs<room::PointerState>("PointerState");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->totalFrames(), 4);
    EXPECT_FALSE(hand->mouseEnabled());
    hand->gotoAndStop(3);
    EXPECT_EQ(hand->currentFrame(), 3);
}

}  // namespace
