// Holders, pictures, targets, boards and exit doors of the families fixture.
#include "test_family_util.h"

using famtest::Play;

namespace {

// Checks clips that change when objects are used on them, from pickup and drop through the
// animation to the reward, and what they show on a later visit. Some tests drag a real bar item,
// while others set the flag and call gotoAndPlay() themselves, the same state a successful drop
// leaves. Flags set before show() or revisit() test restoring; flags set afterwards have no effect
// on a clip already shown until it is started. The exit doors run on to the game-over screen.
class Targets : public ::testing::Test, public Play {};

TEST_F(Targets, HolderOffersItsObjectAndPictureHidesOnceTaken) {
    show("p41");
    EXPECT_TRUE(offered("holderKey/key1"));
    EXPECT_TRUE(visible("picKey"));
    pick("holderKey/key1");
    EXPECT_TRUE(inBar("key1"));
    EXPECT_FALSE(visible("picKey"));  // it goes while shown, as the key is taken
    revisit();
    EXPECT_FALSE(visible("holderKey/key1"));
    EXPECT_FALSE(visible("picKey"));
}

// However its flag comes true while the picture is shown (taken, or set by a rule or a
// press), the picture is gone on the next frame; other changes of Var leave it shown.
TEST_F(Targets, PictureShownHidesOnTheFrameAfterItsFlagComesTrue) {
    const std::string taken = rt().takenFlag("key1");
    for (bool viaPick : {false, true}) {
        SCOPED_TRACE(viaPick ? "taken" : "flag set");
        set(taken, false);
        show("p41");
        frames(3);
        ASSERT_TRUE(visible("picKey"));
        set("coin1Hitted", !flag("coin1Hitted"));
        frames(5);
        EXPECT_TRUE(visible("picKey"));
        if (viaPick) {
            h.tap("holderKey/key1");
            ASSERT_TRUE(flag(taken));
        } else {
            set(taken);
        }
        frames(1);
        EXPECT_FALSE(visible("picKey"));
        rt().jump("p40");
    }
}

// Covers the whole path with a real drag. The drop sets the flag and puts the board on frame 2 at
// once, and input stays off until frame 7, one frame before the reward.
TEST_F(Targets, UseTargetPlaysWithInputOffAndOffersItsRewardOnItsLastFrame) {
    show("p41");
    pick("holderKey/key1");
    h.advance(600);
    // The drag needs input on, so a lock left over from the pickup must stop the test here and not
    // show up as a failed drop.
    ASSERT_TRUE(inputOn());
    drop("key1", "board");
    EXPECT_TRUE(flag("key1Hitted"));
    EXPECT_EQ(frame("board"), 2);
    EXPECT_FALSE(inputOn());
    frames(4);  // frame 6
    EXPECT_EQ(frame("board"), 6);
    EXPECT_FALSE(inputOn());
    frames(1);  // frame 7: input back on, the frame before the end action
    EXPECT_EQ(frame("board"), 7);
    EXPECT_TRUE(inputOn());
    // The reward does not exist before the last frame, so find() gives null, not a hidden object.
    EXPECT_EQ(h.find("board/gem1"), nullptr);
    frames(1);
    EXPECT_EQ(frame("board"), 8);
    EXPECT_TRUE(offered("board/gem1"));
    frames(5);
    EXPECT_EQ(frame("board"), 8);  // it stops there
}

// With the flag set beforehand the board goes straight to "end" without playing or taking the
// input lock. Whether the gem is shown depends on its own taken flag.
TEST_F(Targets, UseTargetShownAgainGoesToEndAndOffersAnUntakenRewardOnly) {
    set("key1Hitted");
    show("p41");
    EXPECT_EQ(label("board"), "end");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(offered("board/gem1"));
    pick("board/gem1");
    EXPECT_TRUE(flag("gem1Taken"));
    revisit();
    EXPECT_EQ(label("board"), "end");
    EXPECT_FALSE(visible("board/gem1"));
}

TEST_F(Targets, ClueTargetSetsItsFlagOnItsLastFrameOnly) {
    show("p41");
    set("coin1Hitted");
    // Starts the animation as a drop would. Three steps reach frame 5 with no clue yet, and the
    // fourth reaches "end", where the flag is set.
    clip("tray")->gotoAndPlay(2);
    frames(3);
    EXPECT_FALSE(flag("clueTray"));
    frames(1);
    EXPECT_EQ(label("tray"), "end");
    EXPECT_TRUE(flag("clueTray"));
    EXPECT_TRUE(inputOn());
}

// Two of three pieces are placed, so the board stays on frame 1 and shows just those two. Dropping
// the third starts the animation: 2 + 7 = 9 brings input back and frame 10 is "end".
TEST_F(Targets, FlagBoardShowsExactlyThePlacedPiecesAndFinishesOnItsLastOne) {
    set("cup1Hitted");
    set("cup3Hitted");
    show("p42");
    EXPECT_EQ(frame("cups"), 1);
    EXPECT_TRUE(visible("cups/cup1"));
    EXPECT_FALSE(visible("cups/cup2"));
    EXPECT_TRUE(visible("cups/cup3"));
    pick("holderCup2/cup2");
    h.advance(600);
    drop("cup2", "cups");
    EXPECT_TRUE(flag("cup2Hitted"));
    EXPECT_EQ(frame("cups"), 2);
    EXPECT_FALSE(inputOn());
    frames(7);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("cups"), "end");
    EXPECT_TRUE(offered("cups/gem2"));
    revisit();
    EXPECT_EQ(label("cups"), "end");
    EXPECT_TRUE(offered("cups/gem2"));
}

// The counter alone decides whether the board is finished, and the flags only choose which markers
// show before that. At 1 it rests on frame 1 with r2 visible.
TEST_F(Targets, CounterBoardFinishesOnItsCounterAloneAndOtherwiseShowsFlaggedMarkers) {
    set("ring2Hitted");
    var().set("hittedNum41", 1.0);
    show("p43");
    EXPECT_EQ(frame("rings"), 1);
    EXPECT_FALSE(visible("rings/r1"));
    EXPECT_TRUE(visible("rings/r2"));
    EXPECT_FALSE(visible("rings/r3"));
    EXPECT_FALSE(visible("rings/hitmc"));  // the drop zone is invisible
    // Only ring2 is flagged, so reaching "end" with a count of 3 proves that the markers are not
    // consulted.
    var().set("hittedNum41", 3.0);
    revisit();
    EXPECT_EQ(label("rings"), "end");  // without looking at the markers' flags
    EXPECT_TRUE(offered("rings/gem3"));
}

// A card of the ring board lights marker k as the board lights its own: by its slot
// flags, as the card is shown and on the frame after a drop while it is shown.
TEST_F(Targets, SlotMarkersLightTheSlotsTheBoardFilled) {
    auto card = [&] {
        std::string s;
        for (int k = 1; k <= 3; ++k) s += std::to_string(frame("ringCard/r" + std::to_string(k)));
        return s;
    };
    auto board = [&] {
        std::string s;
        for (int k = 1; k <= 3; ++k) s += visible("rings/r" + std::to_string(k)) ? "2" : "1";
        return s;
    };
    show("p43");
    EXPECT_EQ(card(), "111");
    EXPECT_EQ(board(), "111");
    pick("holderRing3/ring3");
    drop("ring3", "rings", "hitmc");
    EXPECT_EQ(board(), "211");  // slot 1: the first ring in, whichever it is
    frames(1);
    EXPECT_EQ(card(), "211");
    set("sceneSeen");  // another change of Var leaves the lit slots as they are
    frames(1);
    EXPECT_EQ(card(), "211");
    set("ring3Hitted");
    var().set("hittedNum41", 2.0);
    frames(1);
    EXPECT_EQ(card(), "212");
    revisit();
    EXPECT_EQ(board(), "212");
    EXPECT_EQ(card(), "212");
}

TEST_F(Targets, BoardWithoutAnimationOnlyShowsItsMarkers) {
    set("heart2Hitted");
    show("p44");
    EXPECT_FALSE(visible("hearts/h1"));
    EXPECT_TRUE(visible("hearts/h2"));
    set("heart1Hitted");
    revisit();
    EXPECT_TRUE(visible("hearts/h1"));
    // Even with both hearts placed there is no finished frame to go to.
    EXPECT_EQ(frame("hearts"), 1);
}

TEST_F(Targets, StateMarkerShowsItsFlag) {
    show("p44");
    EXPECT_EQ(frame("marker"), 1);
    set("code_213Hitted");
    revisit();
    EXPECT_EQ(label("marker"), "end");
}

// Each socket follows its own flag, and the owl itself moves to its last frame only when both are
// filled. The stone board restores straight to frame 8 in the same way.
TEST_F(Targets, CompositeBoardsRestoreTheirSocketsAndFinish) {
    set("feather2Hitted");
    show("p45");
    EXPECT_EQ(frame("owl/sock1"), 1);
    EXPECT_EQ(frame("owl/sock2"), 2);
    EXPECT_EQ(frame("owl"), 1);
    set("feather1Hitted");
    revisit();
    EXPECT_EQ(frame("owl"), 2);  // its last frame
    set("orange1Hitted");
    set("orange2Hitted");
    show("p46");
    EXPECT_EQ(frame("stoneBoard"), 8);
    EXPECT_TRUE(offered("stoneBoard/gem4"));
}

// The flags are set after the page is shown, so the board has to be started by hand. 2 + 6 = 8 is
// its last frame, and input stays on throughout.
TEST_F(Targets, StoneBoardPlaysWithoutInputLock) {
    show("p46");
    set("orange1Hitted");
    set("orange2Hitted");
    clip("stoneBoard")->gotoAndPlay(2);
    EXPECT_TRUE(inputOn());
    frames(6);
    EXPECT_EQ(frame("stoneBoard"), 8);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(offered("stoneBoard/gem4"));
}

// The pieces sit one level deeper, inside boxmc, and each is shown by its own flag. The clue flag
// is set on the last frame, 2 + 3 = 5.
TEST_F(Targets, NestedBoardHidesUnplacedPiecesInItsHolderAndSetsItsClue) {
    set("tablet2_hitted");
    show("p47");
    EXPECT_FALSE(visible("board6/boxmc/tablet1"));
    EXPECT_TRUE(visible("board6/boxmc/tablet2"));
    set("tablet1_hitted");
    clip("board6")->gotoAndPlay(2);
    EXPECT_TRUE(inputOn());  // this form takes no bracket
    frames(3);
    EXPECT_EQ(label("board6"), "end");
    EXPECT_TRUE(flag("seen1"));
    revisit();
    EXPECT_EQ(label("board6"), "end");
}

// Both bulbs alone bring the board to frame 2, where it must stand still. The plate's flag belongs
// to a second stage that starts on frame 3 and ends 5 frames later.
TEST_F(Targets, BoardRestingOnFrame2WaitsForItsSecondStage) {
    set("bulb1Hitted");
    set("bulb2Hitted");
    show("p48");
    EXPECT_EQ(frame("bulbs"), 2);
    EXPECT_FALSE(clip("bulbs")->isPlaying());
    set("plate1Hitted");
    clip("bulbs")->gotoAndPlay(3);
    EXPECT_TRUE(inputOn());
    frames(5);
    EXPECT_EQ(label("bulbs"), "end");
    revisit();
    EXPECT_EQ(label("bulbs"), "end");
}

// Stage one runs from frame 2 to "end" on 6, and stage two from "e1" on 7 to "end1" on 12. Each
// takes the input lock and gives it back one frame before its own end.
TEST_F(Targets, TwoStageTargetRestsOnEndBetweenItsStagesAndChainsOnReturn) {
    show("p53");
    set("knifeHitted");
    clip("anim7")->gotoAndPlay(2);
    EXPECT_FALSE(inputOn());
    frames(3);  // frame 5 = end - 1
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("anim7"), "end");
    // Further steps must not let the clip run on from "end" into the second stage.
    frames(3);
    EXPECT_EQ(label("anim7"), "end");
    revisit();
    EXPECT_EQ(label("anim7"), "end");
    set("magHitted");
    clip("anim7")->gotoAndPlay("e1");
    EXPECT_FALSE(inputOn());
    frames(3);  // frame 10
    EXPECT_FALSE(inputOn());
    frames(1);  // frame 11 = end1 - 1
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("anim7"), "end1");
    EXPECT_TRUE(offered("anim7/gem6"));
    pick("anim7/gem6");
    revisit();
    EXPECT_EQ(label("anim7"), "end1");  // through "end"
    EXPECT_FALSE(visible("anim7/gem6"));
}

// The second object is dropped while the clip is still on frame 1. The drop must be refused: no
// flag, no movement, and the object back in the bar.
TEST_F(Targets, TwoStageTargetTakesItsSecondObjectOnlyWhileOnEnd) {
    show("p53");
    pick("holderTool2/mag");
    h.advance(600);
    drop("mag", "anim7", "hitmc");
    EXPECT_FALSE(flag("magHitted"));
    EXPECT_EQ(frame("anim7"), 1);
    EXPECT_TRUE(inBar("mag"));
}

// ---- exit doors ----------------------------------------------------------------

struct ExitCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    int game;
    const char* page;
    const char* door;
    const char* flag;
    // Milliseconds from the door's last frame to the game end.
    int64_t delay;
    // Whether back_btn is hidden as soon as the animation starts.
    bool hidesBack;
    bool inputBackOn;  // before the game end
};

// Has no Play base because the game profile differs by case; the test builds its own from the
// parameter.
class ExitDoors : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitDoors, LastFrameEndsTheGameAfterItsDelay) {
    const ExitCase& c = GetParam();
    Play p(c.game);
    p.show(c.page);
    p.set(c.flag);
    p.clip(c.door)->gotoAndPlay(2);
    EXPECT_FALSE(p.inputOn());
    EXPECT_EQ(p.visible("back_btn"), !c.hidesBack);
    p.frames(5);
    // Frame 7, one before "end". A door with inputBackOn false keeps input off here.
    EXPECT_EQ(p.inputOn(), c.inputBackOn);
    p.frames(1);
    EXPECT_EQ(p.label(c.door), "end");
    const int64_t at = p.h.now();
    // The game end goes to the main object even when the door is no longer shown.
    p.rt().jump("p40");
    // Stops 20 ms short of the delay, where the game must still be running.
    p.h.advance(c.delay - 20);
    EXPECT_FALSE(p.rt().gameEnd);
    ASSERT_TRUE(p.h.advanceUntil("gover", 2000));
    // Only a lower bound, since a profile that fades to the game-over screen shows "gover" some
    // 300 ms after the game end itself.
    EXPECT_GE(p.h.now() - at, c.delay);
}

// exitKeyB runs under games 3 and 6 because the first fades to the game-over screen and the second
// changes at once.
INSTANTIATE_TEST_SUITE_P(
    Families, ExitDoors,
    ::testing::Values(ExitCase{"KeyHidingBack", 9, "p51", "exitKeyA", "xkey1Hitted", 1000, true, false},
                      ExitCase{"Key", 3, "p52", "exitKeyB", "xkey2Hitted", 1500, false, true},
                      ExitCase{"KeyGame6", 6, "p52", "exitKeyB", "xkey2Hitted", 1500, false, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The door has a swap puzzle between its two flags and its opening. It rests on frame 2 until
// three pairs are swapped, then plays on to the game end.
TEST_F(Targets, SwapExitDoorRestsOnItsSwapStageUntilThePairsAreSwapped) {
    show("p50");
    set("shape1Hitted");
    set("shape2Hitted");
    revisit();
    EXPECT_EQ(frame("exitSwap"), 2);
    EXPECT_FALSE(clip("exitSwap")->isPlaying());
    // Two of the three pairs on purpose, so the puzzle must remain unsolved.
    const char* swaps[][2] = {{"b1", "b2"}, {"b3", "b4"}};
    for (auto& s : swaps) {
        h.tap(std::string("exitSwap/") + s[0]);
        h.tap(std::string("exitSwap/") + s[1]);
        h.advance(520);
    }
    EXPECT_FALSE(flag("puzz1Hitted"));
    // Progress inside the stage is not kept: shown again, it starts from its layout.
    revisit();
    EXPECT_EQ(frame("exitSwap"), 2);
    // b1 holds its starting number again, although it was swapped before the page was left.
    EXPECT_EQ(mh::toNumber(h.find("exitSwap/b1")->propOr("num")), 1);
    // Each string names one pair by its two digits, so "12" taps b1 and then b2.
    for (const char* pair : {"12", "34", "56"}) {
        h.advance(30);
        h.tap(std::string("exitSwap/b") + pair[0]);
        h.tap(std::string("exitSwap/b") + pair[1]);
        // By 501 ms after the second tap the swap is complete: the flag is already up once the
        // last pair has had this wait.
        h.advance(501);
    }
    EXPECT_TRUE(flag("puzz1Hitted"));
    // Played on from frame 2 without its set-up: input off on frame 3, on again before "end".
    EXPECT_EQ(frame("exitSwap"), 2);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(frame("exitSwap"), 3);
    EXPECT_FALSE(inputOn());
    // 3 + 8 = 11 brings input back, and one more frame reaches "end" on 12.
    frames(8);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("exitSwap"), "end");
    ASSERT_TRUE(h.advanceUntil("gover", 3000));
}

}  // namespace
