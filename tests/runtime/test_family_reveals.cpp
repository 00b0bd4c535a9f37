// Click doors, press reveals, one-shot animations, switch panels and press buttons.
#include "test_family_util.h"

using famtest::Play;

namespace {

// Drives clips that a press or the page itself starts, and checks their frame, label, flag and
// input lock as they run. The usual path is to show a page, tap, step with frames(n), then call
// revisit(), which builds the clips anew, so whatever they show afterwards was restored from
// flags. Each test gets its own Play and so its own harness, which keeps flags from leaking
// between tests. Frame counts are exact: a clip on frame 2 stepped by 4 must stand on frame 6.
class Reveals : public ::testing::Test, public Play {};

// The flag goes up on the press itself, not at the end of the animation. The tap puts the door on
// frame 2, so input stays off through frame 6, returns on frame 7, and the reward is offered on
// frame 8.
TEST_F(Reveals, ClickDoorOpensOnceWithInputOffAndShowsEndLater) {
    show("p54");
    // Drops the sounds made by showing the page, so that the count below covers the tap alone.
    h.clearSounds();
    h.tap("door1");
    EXPECT_EQ(h.soundCount("click"), 1);
    EXPECT_TRUE(flag("door7_open"));
    EXPECT_EQ(frame("door1"), 2);
    EXPECT_FALSE(inputOn());
    frames(4);  // frame 6
    EXPECT_FALSE(inputOn());
    frames(1);  // frame 7 = end - 1
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("door1"), "end");
    EXPECT_TRUE(offered("door1/gem7"));
    revisit();
    EXPECT_EQ(label("door1"), "end");
    // A door shown as already open must not be armed again, or another press could replay it.
    EXPECT_FALSE(clip("door1")->hasHandler(mh::Ev::Press, "dopen_fun"));
    EXPECT_TRUE(offered("door1/gem7"));
}

TEST_F(Reveals, ClickDoorWithAClueSetsItOnItsLastFrameAndAgainOnReturn) {
    show("p54");
    h.tap("door2");
    EXPECT_FALSE(flag("clueDoor"));
    // 2 + 6 = 8, the door's last frame, where the clue flag is set.
    frames(6);
    EXPECT_TRUE(flag("clueDoor"));
    set("clueDoor", false);
    // The flag was cleared by hand just before, so only the end action running again on the
    // restored door can set it.
    revisit();
    EXPECT_TRUE(flag("clueDoor"));  // the end action runs again, harmlessly
}

// The press target is a child of the clip, and the press leaves the clip on frame 1 instead of
// jumping to 2. Four steps therefore reach frame 5, where input returns, and a fifth reaches
// "end".
TEST_F(Reveals, McFormSetsItsFlagBeforePlayingAndIsNotArmedOnceDone) {
    show("p55");
    ASSERT_TRUE(h.find("drawMc/mc")->hasHandler(mh::Ev::Tap, "clickFunc"));
    h.tap("drawMc/mc");
    EXPECT_TRUE(flag("draw1Click"));
    EXPECT_EQ(frame("drawMc"), 1);  // plays on from frame 1
    frames(1);
    EXPECT_EQ(frame("drawMc"), 2);
    EXPECT_FALSE(inputOn());
    frames(3);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("drawMc"), "end");
    EXPECT_TRUE(offered("drawMc/gem8"));
    revisit();
    EXPECT_EQ(label("drawMc"), "end");
    // The finished frame has no such child at all, so find() gives null and nothing is left to
    // arm.
    EXPECT_EQ(h.find("drawMc/mc"), nullptr);
}

TEST_F(Reveals, HotspotFormStaysArmedOnItsFinishedFrameAndReplays) {
    show("p55");
    h.tap("coverHot/hit1");
    EXPECT_TRUE(flag("hit1"));
    EXPECT_EQ(frame("coverHot"), 2);
    // The hotspot is disarmed while the animation runs, so a second tap cannot restart it midway.
    EXPECT_FALSE(h.find("coverHot/hit1")->hasHandler(mh::Ev::Tap, "hit1fun"));
    frames(4);
    EXPECT_EQ(label("coverHot"), "end");
    // Taking the reward before the return visit separates the two states: the clip must come back
    // finished, yet without its gem.
    pick("coverHot/gem9");
    revisit();
    EXPECT_EQ(label("coverHot"), "end");
    EXPECT_FALSE(visible("coverHot/gem9"));
    ASSERT_TRUE(h.find("coverHot/hit1")->hasHandler(mh::Ev::Tap, "hit1fun"));
    h.tap("coverHot/hit1");
    EXPECT_EQ(frame("coverHot"), 2);  // the opening again
    frames(4);
    EXPECT_EQ(label("coverHot"), "end");
    EXPECT_FALSE(visible("coverHot/gem9"));  // a reward taken stays hidden
}

// The clip is its own press target and leaves input on while it plays. Its last frame is 6,
// reached from frame 2 in four steps.
TEST_F(Reveals, SelfFormTakesNoInputLockAndFinishesOnItsLastFrame) {
    show("p55");
    EXPECT_TRUE(clip("drawSelf")->buttonMode());
    h.tap("drawSelf");
    EXPECT_TRUE(flag("drawopen1"));
    EXPECT_TRUE(inputOn());
    frames(4);
    EXPECT_EQ(frame("drawSelf"), 6);
    EXPECT_TRUE(offered("drawSelf/gem10"));
    // Left in the middle, it shows its finished state on the next visit.
    set("drawopen1", false);
    // With the flag cleared, the clip is rebuilt unopened and can be pressed a second time.
    revisit();
    h.tap("drawSelf");
    // Only frame 3 is reached before the page is left. The flag set by the press is enough to show
    // frame 6 next time.
    frames(1);
    revisit();
    EXPECT_EQ(frame("drawSelf"), 6);
    EXPECT_FALSE(clip("drawSelf")->hasHandler(mh::Ev::Press, "lmfun"));
}

// The flag records that the clue was seen but does not choose the frame on return, unlike the
// forms that restore "end". A press during or after a run goes back to frame 2.
TEST_F(Reveals, SwitchFormReplaysOnEveryPressAndAlwaysStartsOnFrame1) {
    show("p56");
    h.tap("clueSwitch/switch_btn");
    EXPECT_TRUE(flag("colorclueseen"));
    frames(3);
    EXPECT_EQ(frame("clueSwitch"), 5);
    h.tap("clueSwitch/switch_btn");
    EXPECT_EQ(frame("clueSwitch"), 2);
    revisit();
    EXPECT_EQ(frame("clueSwitch"), 1);
}

// The press sets its flag and changes page in one go. The new page reads that flag and starts the
// tv, which sets a second flag at its end, so that a later visit shows it finished.
TEST_F(Reveals, PageJumpFormJumpsAndThePageStartsTheTvOnce) {
    show("p56");
    h.tap("tvSwitch/hit2");
    EXPECT_TRUE(flag("hit2"));
    EXPECT_EQ(h.label(), "p57");
    EXPECT_EQ(frame("tv"), 2);
    EXPECT_TRUE(inputOn());  // the page-started form takes no bracket
    frames(6);
    EXPECT_EQ(label("tv"), "end");
    EXPECT_TRUE(flag("anim_played2"));
    revisit();
    EXPECT_EQ(label("tv"), "end");
    show("p56");
    EXPECT_EQ(label("tvSwitch"), "end");
    EXPECT_TRUE(h.find("tvSwitch/hit2")->hasHandler(mh::Ev::Tap, "hit2fun"));
}

// The flag is set one frame after the page is shown, so leaving at that point already counts as
// played: the return goes straight to frame 8.
TEST_F(Reveals, PageRestoredAnimationSetsItsFlagOnFrame2AndIsShownFinishedLater) {
    show("p57");
    EXPECT_FALSE(flag("fccOpen"));
    frames(1);
    EXPECT_TRUE(flag("fccOpen"));
    EXPECT_EQ(frame("tv"), 1);  // not started: its switch was not pressed
    revisit();
    EXPECT_EQ(frame("fcc"), 8);
    EXPECT_TRUE(offered("fcc/gem11"));
}

TEST_F(Reveals, SelfStartingAnimationPlaysWithInputOffOnceAndShowsEndAfterwards) {
    show("p58");
    EXPECT_EQ(frame("musicBox"), 1);
    frames(1);
    EXPECT_EQ(frame("musicBox"), 2);
    EXPECT_FALSE(inputOn());
    frames(5);
    EXPECT_TRUE(inputOn());
    // On frame 7 input is back but the clip does not yet count as played. The flag waits for the
    // last frame, 8.
    EXPECT_FALSE(flag("anim_played1"));
    frames(1);
    EXPECT_EQ(label("musicBox"), "end");
    EXPECT_TRUE(flag("anim_played1"));
    EXPECT_TRUE(offered("musicBox/gem12"));
    revisit();
    EXPECT_EQ(label("musicBox"), "end");
    EXPECT_TRUE(inputOn());
}

// Because the played flag is set only on the last frame, leaving on frame 4 loses the progress and
// the next visit starts from frame 1.
TEST_F(Reveals, InterruptedOneShotPlaysAgain) {
    show("p58");
    frames(3);
    rt().mouse_enable_fun();  // as if the player left with input on
    revisit();
    EXPECT_FALSE(flag("anim_played1"));
    frames(1);
    EXPECT_EQ(frame("musicBox"), 2);
}

// The last frame sets the taken flag and sends the object to the bar with no pickup by the player.
// That flag must stop the restored "end" frame from handing out a second one.
TEST_F(Reveals, StopAndPlayHandsItsObjectToTheBarOnceAndSetsItsTakenFlag) {
    show("p59");
    frames(1);
    EXPECT_EQ(frame("mboxMc"), 2);
    frames(6);
    EXPECT_EQ(label("mboxMc"), "end");
    EXPECT_TRUE(flag("mstickTaken"));
    // Gives the object time to reach the bar before it is looked up.
    h.advance(600);
    EXPECT_TRUE(inBar("mstick"));
    revisit();
    EXPECT_EQ(label("mboxMc"), "end");
    h.advance(600);
    // A bar with nothing in it already has size 1, so one object makes 2.
    EXPECT_EQ(rt().invArr.size(), 2u);  // one match in the bar, not two
}

// The first stage starts by itself and runs from frame 2 to "end" on frame 7. The second starts at
// "e1" when the gum is dropped on the child hitmc, takes the input lock again and rests on "end1".
TEST_F(Reveals, TwoStageAnimationPullsTheNailThenTakesTheGum) {
    show("p60");
    frames(1);
    EXPECT_FALSE(inputOn());
    frames(4);  // frame 6
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("nailMc"), "end");
    EXPECT_TRUE(flag("nailHitted"));
    pick("holderGum/gum");
    h.advance(600);
    drop("gum", "nailMc", "hitmc");
    EXPECT_TRUE(flag("gumHitted"));
    EXPECT_EQ(label("nailMc"), "e1");
    EXPECT_FALSE(inputOn());
    frames(5);
    EXPECT_EQ(label("nailMc"), "end1");
    EXPECT_TRUE(flag("nailgumTaken"));
    h.advance(600);
    EXPECT_TRUE(inBar("nailgum"));
    revisit();
    EXPECT_EQ(label("nailMc"), "end1");
    h.advance(600);
    // Counted by name, since the array can hold null entries and other objects.
    int nailgums = 0;
    for (auto& it : rt().invArr)
        if (it && it->name() == "nailgum") ++nailgums;
    EXPECT_EQ(nailgums, 1);
}

// Each button starts its own lamp without an input lock, so lamps can be lit in any order.
// Pressing a lit lamp's button again must neither restart nor move it.
TEST_F(Reveals, LampPanelLightsEachLampOnceInAnyOrder) {
    show("p61");
    h.tap("lampPanel/b3");
    EXPECT_TRUE(flag("b3_hitted"));
    EXPECT_TRUE(clip("lampPanel/mc3")->isPlaying());
    EXPECT_TRUE(inputOn());
    frames(5);
    EXPECT_EQ(label("lampPanel/mc3"), "end");
    h.tap("lampPanel/b3");
    EXPECT_EQ(label("lampPanel/mc3"), "end");
    EXPECT_FALSE(clip("lampPanel/mc3")->isPlaying());
    h.tap("lampPanel/b1");
    frames(5);
    revisit();
    EXPECT_EQ(label("lampPanel/mc1"), "end");
    EXPECT_EQ(frame("lampPanel/mc2"), 1);
    EXPECT_EQ(label("lampPanel/mc3"), "end");
    // The lamp not yet lit keeps its button armed after the return.
    EXPECT_TRUE(h.find("lampPanel/b2")->hasHandler(mh::Ev::Press, "fun1"));
}

// A switch runs from frame 2 to 5 and rests there. Later presses, before or after a return, leave
// it turned, and its neighbour's frame and flag stay untouched.
TEST_F(Reveals, TurnPanelTurnsEachSwitchOnceAndShowsItTurnedLater) {
    show("p61");
    h.tap("leverPanel/v1");
    EXPECT_TRUE(flag("lockOpen3"));
    EXPECT_EQ(frame("leverPanel/v1"), 2);
    frames(3);
    EXPECT_EQ(frame("leverPanel/v1"), 5);
    frames(3);
    EXPECT_EQ(frame("leverPanel/v1"), 5);  // rests turned
    h.tap("leverPanel/v1");
    EXPECT_EQ(frame("leverPanel/v1"), 5);
    revisit();
    EXPECT_EQ(frame("leverPanel/v1"), 5);
    EXPECT_EQ(frame("leverPanel/v2"), 1);
    h.tap("leverPanel/v1");
    EXPECT_EQ(frame("leverPanel/v1"), 5);
    EXPECT_FALSE(flag("lockOpen4"));
}

// The lock opens at four presses on the first button and two on the second, in any order. Both
// flags set beforehand bring the clip to frame 2, where the buttons are.
TEST_F(Reveals, PressCountLockOpensOnExactCountsAndStartsAgainOnlyWhenShownAgain) {
    set("circle1Hitted");
    set("circle2Hitted");
    show("p49");
    EXPECT_EQ(frame("circles"), 2);
    // Waits 300 ms, longer than the 250 ms a button stays down, so that each press starts from a
    // raised button.
    auto tapButton = [&](int n) {
        h.tap("circles/mc" + std::to_string(n));
        h.advance(300);
    };
    tapButton(1);
    EXPECT_EQ(frame("circles/mc1"), 1);  // back up after 250 ms
    h.tap("circles/mc1");
    EXPECT_EQ(frame("circles/mc1"), 2);
    // 240 ms is just short of the return and 260 ms just past it, which brackets the 250 ms delay.
    h.advance(240);
    EXPECT_EQ(frame("circles/mc1"), 2);
    h.advance(20);
    EXPECT_EQ(frame("circles/mc1"), 1);
    // One press, the timed one and these three make five. The first count is past four before the
    // second button is touched, so 4 and 2 never hold together.
    for (int i = 0; i < 3; ++i) tapButton(1);  // five on the first button
    tapButton(2);
    tapButton(2);
    EXPECT_FALSE(flag("check11"));
    revisit();
    // The counts start at zero again: this gives three and two, one press short on the first
    // button.
    for (int n : {2, 1, 1, 2, 1}) tapButton(n);
    EXPECT_FALSE(flag("check11"));
    h.clearSounds();
    tapButton(1);
    EXPECT_TRUE(flag("check11"));
    EXPECT_TRUE(inputOn());
    frames(7);
    EXPECT_EQ(label("circles"), "end");
    EXPECT_TRUE(offered("circles/gem5"));
}

// The second count already reads 1, so the trace is written after the press has been counted.
TEST_F(Reveals, PressCountLockWritesItsTrace) {
    set("circle1Hitted");
    set("circle2Hitted");
    show("p49");
    const size_t before = h.stage().traceLines().size();
    h.tap("circles/mc2");
    const auto& t = h.stage().traceLines();
    ASSERT_EQ(t.size(), before + 3);
    EXPECT_EQ(t[before], "sec item");
    EXPECT_EQ(t[before + 1], "count1==0");
    EXPECT_EQ(t[before + 2], "count2==1");
}

// The page is left while the button's 250 ms return is still pending, and the wait of 300 ms lets
// it fall due.
TEST_F(Reveals, PressButtonReturnsEvenWhenItsSceneWasLeft) {
    set("circle1Hitted");
    set("circle2Hitted");
    show("p49");
    h.tap("circles/mc1");
    rt().jump("p40");
    h.advance(300);  // the return acts on a clip no longer shown: nothing breaks
    show("p49");
    EXPECT_EQ(frame("circles/mc1"), 1);
}

}  // namespace
