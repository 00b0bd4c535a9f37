// Code-wheel locks in every form, the close-up lock with its box, and both
// button-order puzzles.
#include "test_family_util.h"

using famtest::Play;

namespace {

class Locks : public ::testing::Test, public Play {
protected:
    // Presses an element n times (each press one face on).
    void step(const std::string& lock, int element, int n) {
        for (int i = 0; i < n; ++i) h.tap(lock + "/b" + std::to_string(element));
    }
    std::vector<int> faces(const std::string& lock, int n) {
        std::vector<int> f;
        for (int i = 1; i <= n; ++i) f.push_back(frame(lock + "/b" + std::to_string(i)));
        return f;
    }
};

TEST_F(Locks, PlainLockStepsWithoutItsClueAndNeverOpens) {
    show("p62");
    EXPECT_FALSE(h.find("lockPlain/b1")->buttonMode());  // the plain form sets no hand pointer
    step("lockPlain", 1, 1);
    step("lockPlain", 3, 2);
    EXPECT_EQ(faces("lockPlain", 3), (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(flag("code_213Hitted"));
    // The clue now holds, but the faces were set before: the first press after it checks.
    set("clueTray");
    step("lockPlain", 2, 1);
    EXPECT_FALSE(flag("code_213Hitted"));
    step("lockPlain", 2, 8);  // nine faces: the ninth press brings face 1 back
    EXPECT_EQ(frame("lockPlain/b2"), 1);
    EXPECT_TRUE(flag("code_213Hitted"));
    EXPECT_EQ(frame("lockPlain"), 2);
    EXPECT_FALSE(inputOn());
    frames(5);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("lockPlain"), "end");
    EXPECT_TRUE(offered("lockPlain/gem13"));
}

TEST_F(Locks, LockLeftHalfDoneShowsFirstFacesAgainAndSolvedLockArmsNothing) {
    show("p62");
    step("lockGuarded", 1, 2);
    EXPECT_EQ(frame("lockGuarded/b1"), 3);
    revisit();
    EXPECT_EQ(faces("lockGuarded", 3), (std::vector<int>{1, 1, 1}));
    set("check2");
    revisit();
    EXPECT_EQ(label("lockGuarded"), "end");
    EXPECT_FALSE(h.find("lockGuarded/b1")->hasHandler(mh::Ev::Press, "fun1"));
    set("code_213Hitted");
    revisit();
    EXPECT_FALSE(h.find("lockPlain/b1")->hasHandler(mh::Ev::Press, "b_click_func"));
}

TEST_F(Locks, GuardedLockUsesUpItsClueAndIgnoresPressesOnceSolved) {
    show("p62");
    pick("holderNote/note");
    h.advance(600);
    ASSERT_TRUE(inBar("note"));
    EXPECT_TRUE(h.find("lockGuarded/b1")->buttonMode());
    set("clueDoor");
    step("lockGuarded", 1, 2);
    EXPECT_FALSE(flag("check2"));
    step("lockGuarded", 3, 1);
    EXPECT_TRUE(flag("check2"));
    EXPECT_FALSE(inBar("note"));
    frames(7);
    EXPECT_EQ(label("lockGuarded"), "end");
    step("lockGuarded", 1, 1);
    EXPECT_EQ(frame("lockGuarded/b1"), 3);
}

TEST_F(Locks, GuardedLockWithItsGateClosedStepsButNeverOpens) {
    show("p62");
    step("lockGuarded", 1, 2);
    step("lockGuarded", 3, 1);
    EXPECT_EQ(faces("lockGuarded", 3), (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(flag("check2"));
    step("lockGuarded", 2, 1);
    EXPECT_EQ(frame("lockGuarded/b2"), 2);
    EXPECT_TRUE(inputOn());
}

TEST_F(Locks, CloseUpLockWithoutItsClueStaysShut) {
    show("p66");
    step("lockClose", 2, 1);
    step("lockClose", 3, 2);
    step("lockClose", 4, 3);
    EXPECT_FALSE(flag("lockOpen7"));
    EXPECT_EQ(h.label(), "p66");
    set("frameSeen");
    step("lockClose", 4, 8);  // nine faces round: 5 ... 9, 1, 2, 3
    EXPECT_FALSE(flag("lockOpen7"));
    step("lockClose", 4, 1);  // and 4: the first press that finds the answer with the clue
    EXPECT_TRUE(flag("lockOpen7"));
    EXPECT_EQ(h.label(), "p65");
}

TEST_F(Locks, CheckStopsAtTheFirstWrongElement) {
    show("p62");
    set("clueDoor");
    step("lockGuarded", 3, 1);  // 1, 1, 2
    step("lockGuarded", 1, 2);  // 3, 1, 2: opens on this press
    EXPECT_TRUE(flag("check2"));
}

TEST_F(Locks, ColourLockTestsFacesAndGateTogetherAfterEveryPressWithoutInputLock) {
    show("p63");
    pick("holderPaper/paper");
    h.advance(600);
    step("lockColour", 1, 2);
    step("lockColour", 3, 1);  // blue, red, green
    EXPECT_FALSE(flag("coloropen1"));
    set("colorclueseen");
    set("lockOpen3");
    step("lockColour", 2, 3);  // four colours: red, green, blue, yellow...
    EXPECT_FALSE(flag("coloropen1"));
    step("lockColour", 2, 1);  // ... and red again
    EXPECT_TRUE(flag("coloropen1"));
    EXPECT_FALSE(inBar("paper"));
    EXPECT_TRUE(inputOn());
    frames(6);
    EXPECT_EQ(frame("lockColour"), 8);
    EXPECT_TRUE(offered("lockColour/gem15"));
    // Shown again: its last frame, with its elements armed; matching again replays.
    revisit();
    EXPECT_EQ(frame("lockColour"), 8);
    ASSERT_TRUE(h.find("lockColour/b1")->hasHandler(mh::Ev::Press, "colorfun"));
    step("lockColour", 1, 2);
    step("lockColour", 3, 1);
    EXPECT_EQ(frame("lockColour"), 2);
}

TEST_F(Locks, ToggleLockWithoutGateOpensAndShowsItsAnswerWhenShownAgain) {
    show("p63");
    step("lockToggles", 1, 2);  // on, off: a toggle returns to its first face
    EXPECT_EQ(frame("lockToggles/b1"), 1);
    step("lockToggles", 3, 1);
    EXPECT_FALSE(flag("lockOpen21"));
    step("lockToggles", 1, 1);
    EXPECT_TRUE(flag("lockOpen21"));
    frames(7);
    revisit();
    EXPECT_EQ(label("lockToggles"), "end");
    EXPECT_EQ(faces("lockToggles", 4), (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(Locks, RotationLockTurnsWithInputOffAndOpensOnItsAngles) {
    show("p64");
    auto turn = [&](int el, int n) {
        for (int i = 0; i < n; ++i) {
            h.tap("lockRot/b" + std::to_string(el));
            EXPECT_FALSE(inputOn());
            h.advance(340);
            EXPECT_TRUE(inputOn() || flag("lockOpen22"));  // solved: its opening locks input
        }
    };
    // Angles read in -180 .. 180, where 180 and -180 are one turn.
    auto angle = [&](int el) {
        long a = std::lround(h.find("lockRot/b" + std::to_string(el))->rotation());
        return a == -180 ? 180 : a;
    };
    EXPECT_EQ(angle(2), 180);
    EXPECT_EQ(angle(4), 90);
    turn(4, 1);
    EXPECT_EQ(angle(4), 180);
    turn(4, 1);
    EXPECT_EQ(angle(4), -90);
    turn(4, 1);
    EXPECT_EQ(angle(4), 0);
    // Without the clue the angles are never compared.
    turn(1, 2);
    turn(2, 3);
    turn(3, 3);
    EXPECT_FALSE(flag("lockOpen22"));
    pick("holderScroll/scrolMc");
    h.advance(600);
    set("anim_played2");
    turn(4, 4);  // a full circle: the check runs after the last turn
    EXPECT_TRUE(flag("lockOpen22"));
    EXPECT_FALSE(inBar("scrolMc"));
    frames(7);
    EXPECT_EQ(label("lockRot"), "end");
    EXPECT_TRUE(offered("lockRot/gem17"));
}

TEST_F(Locks, CloseUpLockSendsTheGameBackToItsBoxWhichOpensItself) {
    show("p65");
    EXPECT_TRUE(flag("frameSeen"));
    EXPECT_EQ(frame("closeBox"), 1);
    h.tap("closeBox/mc");
    EXPECT_EQ(h.label(), "p66");
    step("lockClose", 2, 1);
    step("lockClose", 3, 2);
    EXPECT_EQ(h.label(), "p66");
    step("lockClose", 4, 3);
    EXPECT_TRUE(flag("lockOpen7"));
    EXPECT_EQ(h.label(), "p65");
    EXPECT_EQ(frame("closeBox"), 2);
    EXPECT_FALSE(inputOn());
    frames(12);
    EXPECT_TRUE(inputOn());  // frame 14
    frames(1);
    EXPECT_EQ(label("closeBox"), "end");
    EXPECT_TRUE(flag("p32End"));
    EXPECT_TRUE(offered("closeBox/gem18"));
    EXPECT_TRUE(offered("closeBox/gem19"));
    // Shown again, the finished box arms its hotspot; the solved lock rests on "end".
    revisit();
    EXPECT_EQ(label("closeBox"), "end");
    h.tap("closeBox/mc");
    EXPECT_EQ(h.label(), "p66");
    EXPECT_EQ(label("lockClose"), "end");
}

TEST_F(Locks, SecondViewOfTheBoxShowsItsFinishedStateOnly) {
    show("p64");
    EXPECT_EQ(frame("boxView"), 1);
    set("lockOpen7");
    revisit();
    EXPECT_EQ(frame("boxView"), 1);  // never played
    set("p32End");
    revisit();
    EXPECT_EQ(label("boxView"), "end");
    EXPECT_TRUE(offered("boxView/gem18"));
}

TEST_F(Locks, OrderPuzzleOpensOnOneToFive) {
    show("p71");
    for (int i = 1; i <= 5; ++i) {
        const std::string b = "order/b" + std::to_string(i);
        h.tap(b);
        EXPECT_FALSE(inputOn());  // the button's own bracket
        // The solving press shows its button pressed at once: the opening holds the lock.
        if (i == 5) {
            EXPECT_EQ(frame(b), dynamic_cast<mh::Clip*>(h.find(b))->totalFrames());
            break;
        }
        EXPECT_EQ(frame(b), 2);
        EXPECT_FALSE(flag("lockOpen8"));
        frames(3);
        EXPECT_TRUE(inputOn());
        frames(1);
    }
    EXPECT_TRUE(flag("lockOpen8"));
    EXPECT_EQ(frame("order"), 2);
    frames(13);
    EXPECT_EQ(label("order"), "end");
    EXPECT_TRUE(offered("order/gem24"));
    EXPECT_TRUE(inputOn());
}

TEST_F(Locks, OrderPuzzleInAnotherOrderStaysDownUntilTheReset) {
    show("p71");
    for (int i : {2, 1, 3, 4, 5}) {
        h.tap("order/b" + std::to_string(i));
        frames(5);
    }
    EXPECT_FALSE(flag("lockOpen8"));
    EXPECT_EQ(frame("order/b1"), 6);
    h.tap("order/b1");  // a pressed button takes no press
    EXPECT_FALSE(flag("lockOpen8"));
    h.tap("order/resetBtn");
    EXPECT_EQ(frame("order"), 1);
    EXPECT_EQ(frame("order/b1"), 1);
    for (int i = 1; i <= 5; ++i) {
        h.tap("order/b" + std::to_string(i));
        frames(5);
    }
    EXPECT_TRUE(flag("lockOpen8"));
}

TEST_F(Locks, StepsRunOnTheClipsOwnFramesAndTheSecondWaitsForItsFlag) {
    show("p72");
    h.tap("steps/mc1");
    EXPECT_EQ(frame("steps"), 2);
    EXPECT_FALSE(visible("steps/green1"));
    EXPECT_TRUE(inputOn());
    frames(5);
    EXPECT_EQ(frame("steps"), 5);
    h.tap("steps/mc2");
    EXPECT_EQ(frame("steps"), 5);
    set("anim_played1");
    h.tap("steps/mc1");  // an earlier button plays again from its own step
    EXPECT_EQ(frame("steps"), 2);
    EXPECT_TRUE(visible("steps/green1"));
    frames(5);
    const int stops[] = {5, 10, 20, 25, 30, 35, 40, 45, 50};
    for (int k = 2; k <= 9; ++k) {
        ASSERT_EQ(frame("steps"), stops[k - 2]);
        h.tap("steps/mc" + std::to_string(k));
        frames(12);
    }
    EXPECT_EQ(frame("steps"), 50);
    EXPECT_TRUE(flag("anim_played5"));
    revisit();
    EXPECT_EQ(label("steps"), "end");
}

}  // namespace
