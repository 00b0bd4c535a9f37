// Game 3, Seven Balls Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: tabs and hotspots, the close-ups, wrong-scene
// and wrong-set drops, the two-stage light board, lock gates, the button panel and
// the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "game03.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"
#include "room/Navigation.h"

namespace {

// Each test starts from a freshly started game and drives it by tapping, dragging and advancing
// time, then reads flags, labels and clip frames. The helpers build on one another: play reaches
// p1, goScene walks on from an overview page or a scene, and give fills the bar without solving
// the puzzle that would hand out the object. An ASSERT inside a helper leaves that helper but not
// the calling test, so an early failure can bring later ones with it.
class Game3 : public RoomGameTest {
protected:
    void SetUp() override { start(game03::build, "Game3"); }


    // Drags a bar item to a stage point and lets go there.
    void drag(const std::string& item, mh::Point to) { dragTo(item, to); }
    // The target is looked up by name on the scene now showing, so the scene or close-up must be
    // open before this is called.
    void dropOnTarget(const std::string& item) { drag(item, centre("door1")); }

    void play() {
        advance(10);
        tap("playbtn");
        // The tap lands on init first. The 100 ms that follow let the main clip run on to p1,
        // where goScene can start.
        ASSERT_EQ(label(), "init");
        advance(100);
        ASSERT_EQ(label(), "p1");
    }
    // The overview page whose hotspot leads to scene label s, and that hotspot.
    static std::pair<int, int> hotspotOf(const std::string& s) {
        // hs refers into the object nav points at, so nav stays in a local for as long as hs is
        // read.
        const auto nav = game03::navTables();
        const auto& hs = nav->hotspots;
        // Entry 0 is skipped because the index doubles as the number in the hotspot's name: entry
        // 7 is the clip mv7. Page 0 in the result therefore means that nothing was found.
        for (size_t k = 1; k < hs.size(); ++k)
            if (hs[k].scene == s) return {hs[k].page, int(k)};
        return {0, 0};
    }
    // Walks to a scene as a player does: its page's tab, then its hotspot.
    void goScene(const std::string& s) {
        auto [page, mv] = hotspotOf(s);
        ASSERT_NE(page, 0) << "no hotspot leads to " << s;
        // The tab is pressed only if its page is not already showing. From a scene, the tab of the
        // page left behind takes no press, so a test that returns to a scene of the same page must
        // tap back_btn first.
        if (label() != "p" + std::to_string(page)) tap("bgs" + std::to_string(page));
        ASSERT_EQ(label(), "p" + std::to_string(page));
        tap("mv" + std::to_string(mv));
        ASSERT_EQ(label(), s);
        advance(100);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        // These objects have symbols that the general rule below does not produce: paper1 uses
        // G3Paper, without the digit.
        static const std::map<std::string, std::string> named = {
            {"note", "G3Note"}, {"paper1", "G3Paper"}, {"eraser", "G3Eraser"}, {"lens", "G3Lens"},
            {"hammer", "G3Hammer"}, {"knife", "G3Knife"}, {"plate", "G3Plate"}};
        std::string sym;
        if (auto it = named.find(object); it != named.end()) sym = it->second;
        else {
            sym = "G3" + object;
            // Index 2 is the first letter after the G3 prefix, so key1 becomes G3key1 and then
            // G3Key1.
            sym[2] = static_cast<char>(std::toupper(sym[2]));
        }
        giveAs(sym, object, object + "_taken");
    }
    // Turns each wheel of a lock from face 1 on to the given faces, b1 first.
    void setWheels(const std::string& lock, const std::vector<int>& faces) {
        // Presses are counted from face 1, so the lock must be untouched since its scene was
        // shown. Faces {4, 2, 1} give three taps on b1, one on b2 and none on b3.
        for (size_t i = 0; i < faces.size(); ++i)
            for (int k = 1; k < faces[i]; ++k) tap(lock + "/b" + std::to_string(i + 1));
    }

};

// ---- tables against the art ----

TEST_F(Game3, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 4 runtime members, 21 taken flags, 19 used flags, 4 buttons, 5 locks, 3 reveals.
    EXPECT_EQ(var().names().size(), 56u);
    // gameScore and cframe hold numbers, not flags, so they are left out of the check for false.
    for (const auto& n : var().names())
        if (n != "gameScore" && n != "cframe") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    EXPECT_TRUE(var().isFalse("windowopen"));
    // The note and paper1 have a taken flag but no used flag. They leave the bar when the lock
    // they belong to opens, not through a drop.
    EXPECT_FALSE(var().has("note_hitted"));
    EXPECT_FALSE(var().has("paper1_hitted"));
    // One flag and one number are changed, so the reset is checked for both kinds of value.
    var().set("plate_hitted", true);
    var().set("cframe", 31.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("plate_hitted"));
    EXPECT_EQ(var().num("cframe"), 0);
}

TEST_F(Game3, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 68);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 13);
    EXPECT_EQ(rt().frameOfLabel("gover"), 68);
    // The offset of 16 puts p1 on frame 17 and p32 on frame 48. The close-up test depends on it
    // when it expects cframe to be 31 for p15.
    for (int p = 1; p <= 32; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), p + 16) << p;
}

TEST_F(Game3, EveryContentClipStandsOnItsSceneUnderItsName) {
    play();
    std::set<std::string> locks;
    for (const auto& pl : game03::placements()) {
        SCOPED_TRACE(std::string(pl.scene) + " " + pl.cls);
        rt().jump(pl.scene);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        // The comparison works both ways: a clip named door1 must be marked as fixed by the rules,
        // and a clip under another name must not be.
        EXPECT_EQ(std::string(pl.instance) == "door1", pl.fixedByRules);
    }
    // The clips that the drop rules tie to their scenes, as targets named door1.
    for (const char* s : {"p8", "p9", "p12", "p14", "p17", "p19", "p27", "p31", "p32"}) {
        // This list is written out by hand instead of being read from the placements, so a target
        // that vanished from both table and stage would still be noticed.
        rt().jump(s);
        EXPECT_NE(find("door1"), nullptr) << s;
    }
}

struct ClipFrames {
    const char* symbol;
    int frames;
};

class Game3Frames : public Game3, public ::testing::WithParamInterface<ClipFrames> {};

// The family rows address "end" on the last frame and their bracket frames below it.
TEST_P(Game3Frames, EndStandsOnTheLastFrame) {
    // The clip is built straight from the library without entering a scene, so play is not needed.
    // The cast yields null for a symbol that is not a clip, and the assertion stops the test
    // before it is used.
    auto c = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(GetParam().symbol));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), GetParam().frames);
    EXPECT_EQ(c->frameOfLabel("end"), GetParam().frames);
}

// The symbol doubles as the test's name, so it must be unique in the list and hold only characters
// that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    Clips, Game3Frames,
    ::testing::Values(ClipFrames{"Symbol7_75", 20}, ClipFrames{"Symbol3copy7_194", 40}, ClipFrames{"Symbol15_151", 54},
                      ClipFrames{"Symbol10_147", 15}, ClipFrames{"Symbol48_19", 28}, ClipFrames{"Symbol52_23", 20},
                      ClipFrames{"Symbol46_89", 30}, ClipFrames{"Symbol64_185", 8}, ClipFrames{"Symbol35_169", 29},
                      ClipFrames{"Symbol20_113", 7}, ClipFrames{"Symbol79_124", 6}, ClipFrames{"Symbol23_202", 6},
                      ClipFrames{"Symbol28copy3_162", 20}, ClipFrames{"Symbol29_166", 25},
                      ClipFrames{"Symbol31_167", 20}, ClipFrames{"Symbol32_168", 15},
                      ClipFrames{"Symbol13copy2_82", 8}, ClipFrames{"Symbol19_12", 8}, ClipFrames{"Symbol75_138", 8},
                      ClipFrames{"Symbol62_118", 8}, ClipFrames{"Symbol54_97", 8}),
    [](const auto& info) { return std::string(info.param.symbol); });

// A lock's answer faces show the digits its clue gives.
TEST_F(Game3, AnswerFacesShowTheCluesDigits) {
    for (const auto& row : game03::members()) {
        const auto* lock = std::get_if<room::fam::CodeWheelLock>(&row.params);
        // The member table mixes several parameter types. get_if returns null for a row that is
        // not a wheel lock, and such rows are passed over.
        if (!lock) continue;
        SCOPED_TRACE(row.symbol);
        auto box = rt().library()->create(row.symbol);
        for (size_t i = 0; i < lock->answer.size(); ++i) {
            auto* el = box->childAs<mh::Clip>("b" + std::to_string(i + 1));
            ASSERT_NE(el, nullptr);
            // Nine faces also mean that nine presses bring a wheel back to where it was, which the
            // gate test uses.
            EXPECT_EQ(el->totalFrames(), 9);
            el->gotoAndStop(lock->answer[i]);
            std::string shown;
            for (int k = 0; k < el->numChildren(); ++k)
                if (auto* t = dynamic_cast<mh::TextField*>(el->childAt(k))) shown = t->text();
            // Here the face number and the digit shown are the same, so an answer can be read
            // directly as the code: face 5 shows 5.
            EXPECT_EQ(shown, std::to_string(lock->answer[i]));
        }
    }
}

// ---- navigation ----

TEST_F(Game3, EachHotspotLeadsToItsSceneAndBackToItsPageWithItsTabDimmed) {
    play();
    const auto nav = game03::navTables();
    const auto& hs = nav->hotspots;
    // 26 entries stand for 25 hotspots, since entry 0 is not used.
    ASSERT_EQ(hs.size(), 26u);
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE("mv" + std::to_string(k));
        const std::string page = "p" + std::to_string(hs[k].page);
        // Another page is opened first so that the tab under test is pressed from elsewhere. Tab 1
        // serves for this, except when page 1 itself is tested, where tab 2 takes its place.
        tap("bgs" + std::to_string(hs[k].page == 1 ? 2 : 1));
        tap("bgs" + std::to_string(hs[k].page));
        ASSERT_EQ(label(), page);
        tap("mv" + std::to_string(k));
        EXPECT_EQ(label(), hs[k].scene);
        EXPECT_TRUE(find("back_btn")->visible());
        // The tab of the page left behind stays dimmed and takes no press.
        tap("bgs" + std::to_string(hs[k].page));
        EXPECT_EQ(label(), hs[k].scene);
        tap("back_btn");
        EXPECT_EQ(label(), page);
        EXPECT_FALSE(find("back_btn")->visible());
    }
}

TEST_F(Game3, ACloseUpRefusesTabsAndReturnsToTheFrameItWasOpenedFrom) {
    play();
    give("note");
    goScene("p15");
    tap("invMc/mc/note");
    ASSERT_EQ(label(), "p9");
    // p15 stands on frame 15 + 16 = 31. This is the frame that closebtn returns to, so it has to
    // be noted before the jump to p9.
    EXPECT_EQ(var().num("cframe"), 31);
    EXPECT_TRUE(var().isTrue("windowopen"));
    // The note is hidden in the bar while its own close-up is open and comes back when that
    // closes.
    EXPECT_FALSE(find("invMc/mc/note")->visible());
    tap("bgs2");
    EXPECT_EQ(label(), "p9");
    tap("closebtn");
    EXPECT_EQ(label(), "p15");
    EXPECT_TRUE(find("back_btn")->visible());
    EXPECT_TRUE(find("invMc/mc/note")->visible());
    EXPECT_TRUE(var().isFalse("windowopen"));
    // From an overview page it returns to that page.
    tap("back_btn");
    ASSERT_EQ(label(), "p4");
    tap("invMc/mc/note");
    ASSERT_EQ(label(), "p9");
    tap("closebtn");
    EXPECT_EQ(label(), "p4");
    // The back button follows the place returned to: visible again on scene p15, still hidden on
    // overview page p4.
    EXPECT_FALSE(find("back_btn")->visible());
}

TEST_F(Game3, TheNotePressedOnThePapersCloseUpIsDraggedNotOpened) {
    play();
    give("note");
    give("paper1");
    tap("invMc/mc/paper1");
    ASSERT_EQ(label(), "p22");
    // The release of the press that opened the page ends as a failed drop.
    EXPECT_EQ(count("dropfail"), 1);
    // A press on the note would normally open p9. With the paper's close-up already open the same
    // press starts a drag, and letting go away from a target adds the second failed drop.
    drag("note", {400, 200});
    EXPECT_EQ(label(), "p22");
    EXPECT_EQ(count("dropfail"), 2);
    EXPECT_TRUE(find("invMc/mc/note")->visible());
}

// ---- drops ----

struct DropCase {
    const char* name;
    const char* object;
    const char* scene;
    bool hit;
};

class Game3Drops : public Game3, public ::testing::WithParamInterface<DropCase> {};

// A hit and a miss are exact opposites here. key1 on p8 counts one drop, sets key1_hitted and
// leaves the bar; key2 on p8 counts one dropfail, keeps its flag false and stays in the bar.
TEST_P(Game3Drops, OnlyTheRightObjectOnItsOwnTargetHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    dropOnTarget(c.object);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "_hitted"), c.hit);
    EXPECT_EQ(find(std::string("invMc/mc/") + c.object) != nullptr, !c.hit);
}

// The misses cover a wrong scene, a wrong object for the scene, and a right object too early: the
// plate belongs to p19 but is refused while the bulbs are missing. The target on p9 has its own
// test below, which reaches it through the note.
INSTANTIATE_TEST_SUITE_P(
    Rules, Game3Drops,
    ::testing::Values(DropCase{"Key1OnTheDrawers", "key1", "p8", true},
                      DropCase{"Key2OnTheDrawers", "key2", "p8", false},
                      DropCase{"LensOnTheTinyPrint", "lens", "p12", true},
                      DropCase{"HammerOnTheJar", "hammer", "p17", true},
                      DropCase{"KnifeOnTheJar", "knife", "p17", false},
                      DropCase{"KnifeOnTheParcel", "knife", "p27", true},
                      DropCase{"Key2OnTheTinBox", "key2", "p14", true},
                      DropCase{"BulbOnTheLightBoard", "bulb2", "p19", true},
                      DropCase{"BallOnTheLightBoard", "ball2", "p19", false},
                      DropCase{"PlateBeforeTheBulbs", "plate", "p19", false},
                      DropCase{"BallOnTheBallBoard", "ball6", "p31", true},
                      DropCase{"BulbOnTheBallBoard", "bulb1", "p31", false},
                      DropCase{"Key3OnTheBallBoard", "key3", "p31", false},
                      DropCase{"Key3OnTheExit", "key3", "p32", true},
                      DropCase{"BallOnTheExit", "ball1", "p32", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game3, TheEraserWorksOnlyOnTheNotesCloseUp) {
    play();
    give("eraser");
    give("note");
    // p8 has a door1 target of its own, so this drop lands on a real target and is still refused.
    goScene("p8");
    dropOnTarget("eraser");
    EXPECT_TRUE(var().isFalse("eraser_hitted"));
    tap("invMc/mc/note");
    ASSERT_EQ(label(), "p9");
    dropOnTarget("eraser");
    EXPECT_TRUE(var().isTrue("eraser_hitted"));
    advance(2000);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
}

TEST_F(Game3, TheLightBoardWaitsForThePlateOnEveryVisitUntilItIsPlaced) {
    play();
    for (const char* b : {"bulb1", "bulb2", "bulb3", "bulb4", "plate"}) give(b);
    goScene("p19");
    for (const char* b : {"bulb3", "bulb1", "bulb4"}) dropOnTarget(b);
    // Three of four bulbs leave the board on frame 1, whatever their order. The fourth moves it to
    // frame 2, where it waits for the plate.
    EXPECT_EQ(clip("door1")->currentFrame(), 1);
    EXPECT_TRUE(find("door1/bulb3")->visible());
    EXPECT_FALSE(find("door1/bulb2")->visible());
    dropOnTarget("bulb2");
    EXPECT_EQ(clip("door1")->currentFrame(), 2);
    // Left and shown again: still waiting.
    tap("back_btn");
    goScene("p19");
    EXPECT_EQ(clip("door1")->currentFrame(), 2);
    dropOnTarget("plate");
    EXPECT_TRUE(var().isTrue("plate_hitted"));
    advance(1500);
    // From frame 2 to 29 is 27 frames, about 900 ms at 30 fps. The 1500 ms allow for more than
    // that, so the check also shows that the clip stops there.
    EXPECT_EQ(clip("door1")->currentFrame(), 29);
    tap("back_btn");
    goScene("p19");
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
}

TEST_F(Game3, ARewardLeftBehindIsOfferedAgainAndATakenOneStaysHidden) {
    play();
    give("key1");
    goScene("p8");
    dropOnTarget("key1");
    advance(1000);
    ASSERT_EQ(clip("door1")->currentLabel(), "end");
    // The scene is left with the eraser still lying there, so the next visit has to offer it again
    // from the state of the flags.
    tap("back_btn");
    goScene("p8");
    ASSERT_TRUE(find("door1/eraser")->visible());
    tap("door1/eraser");
    // The pick-up needs some time to finish before the taken flag is read.
    advance(600);
    EXPECT_TRUE(var().isTrue("eraser_taken"));
    tap("back_btn");
    goScene("p8");
    EXPECT_FALSE(find("door1/eraser")->visible());
}

// ---- locks and the panel ----

struct GateCase {
    const char* lock;
    const char* scene;
    std::vector<int> answer;
    std::vector<std::string> gate;
    const char* solved;
    const char* clue;
};

class Game3Gates : public Game3, public ::testing::WithParamInterface<GateCase> {};

// Before its gate a lock turns but never opens, even on the answer; once the gate
// holds, the next press that leaves the answer shown opens it and takes its clue.
TEST_P(Game3Gates, ALockOpensOnlyOnAPressAfterItsGateHolds) {
    const GateCase& c = GetParam();
    play();
    if (*c.clue) give(c.clue);
    goScene(c.scene);
    // The full answer is shown while the gate is still closed, so the lock must stay shut on frame
    // 1.
    setWheels(c.lock, c.answer);
    EXPECT_TRUE(var().isFalse(c.solved));
    EXPECT_EQ(clip(c.lock)->currentFrame(), 1);
    // The gate flags are written directly instead of being earned by play. Setting them does not
    // open the lock by itself, because the answer is looked at on a press.
    for (const auto& f : c.gate) var().set(f, true);
    EXPECT_TRUE(var().isFalse(c.solved));
    // The last wheel once round: back on its answer after nine presses.
    const std::string last = std::string(c.lock) + "/b" + std::to_string(c.answer.size());
    // With the answer 9 5 4 2 the last wheel goes from 2 up to 9 in seven taps and to 1 on the
    // eighth, so the lock stays shut. The ninth tap shows 2 again and opens it.
    for (int k = 0; k < 8; ++k) tap(last);
    EXPECT_TRUE(var().isFalse(c.solved));
    tap(last);
    EXPECT_TRUE(var().isTrue(c.solved));
    if (*c.clue) {
        EXPECT_EQ(find(std::string("invMc/mc/") + c.clue), nullptr);
    }
    advance(1000);
    EXPECT_EQ(clip(c.lock)->currentLabel(), "end");
    // Shown again: open at once.
    tap("back_btn");
    goScene(c.scene);
    // goScene runs just 100 ms, about three frames, and these lock clips have eight. Standing on
    // end already means the lock went there directly instead of playing again.
    EXPECT_EQ(clip(c.lock)->currentLabel(), "end");
}

// The gate flags are the ones other tests earn by play: the eraser on p9, the plate on p19, the
// cuckoo clock on p24 and the four panel buttons on p29.
INSTANTIATE_TEST_SUITE_P(
    Locks, Game3Gates,
    ::testing::Values(GateCase{"Symbol13copy2_82", "p10", {9, 5, 4, 2}, {"eraser_hitted"}, "check1", "note"},
                      GateCase{"Symbol19_12", "p16", {5, 3, 2}, {"lens_hitted"}, "check2", ""},
                      GateCase{"Symbol75_138", "p28", {1, 4, 2, 3}, {"plate_hitted"}, "check3", ""},
                      GateCase{"Symbol62_118", "p25", {5, 6, 7}, {"anim_played1"}, "check4", "paper1"},
                      GateCase{"Symbol54_97", "p30", {3, 4, 3, 2},
                               {"b1_hitted", "b2_hitted", "b3_hitted", "b4_hitted"}, "check5", ""}),
    [](const auto& info) { return std::string(info.param.lock); });

// A half-set code is not kept between visits. setWheels depends on this, since it counts its
// presses from face 1.
TEST_F(Game3, LeavingALockPutsItsWheelsBackOnFaceOne) {
    play();
    goScene("p16");
    setWheels("Symbol19_12", {4, 2, 1});
    EXPECT_EQ(clip("Symbol19_12/b1")->currentFrame(), 4);
    tap("back_btn");
    goScene("p16");
    EXPECT_EQ(clip("Symbol19_12/b1")->currentFrame(), 1);
}

TEST_F(Game3, EveryPanelButtonCountsOnceInAnyOrderAndItsLampPlaysOnce) {
    play();
    goScene("p29");
    tap("Symbol24_157/b3");
    EXPECT_TRUE(var().isTrue("b3_hitted"));
    advance(1000);
    EXPECT_EQ(clip("Symbol24_157/mc3")->currentLabel(), "end");
    // The second press must not restart the lamp. The 100 ms give a restarted one time to move off
    // its end frame.
    tap("Symbol24_157/b3");
    advance(100);
    EXPECT_EQ(clip("Symbol24_157/mc3")->currentLabel(), "end");
    for (const char* b : {"b4", "b1"}) tap(std::string("Symbol24_157/") + b);
    EXPECT_TRUE(var().isFalse("b2_hitted"));
    tap("Symbol24_157/b2");
    for (int b = 1; b <= 4; ++b) EXPECT_TRUE(var().isTrue("b" + std::to_string(b) + "_hitted"));
    advance(1000);
    tap("back_btn");
    goScene("p29");
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(clip("Symbol24_157/mc" + std::to_string(m))->currentLabel(), "end");
}

TEST_F(Game3, TheCuckooClockSetsItsFlagOnceSeenAndRestsOnItsEndAfterwards) {
    play();
    goScene("p24");
    // goScene has already run 100 ms, about half of this six-frame clip at 30 fps, so the flag is
    // not set merely by entering the scene.
    EXPECT_TRUE(var().isFalse("anim_played1"));
    advance(1000);
    EXPECT_TRUE(var().isTrue("anim_played1"));
    tap("back_btn");
    goScene("p24");
    EXPECT_EQ(clip("Symbol23_202")->currentLabel(), "end");
}

// ---- the game end ----

TEST_F(Game3, TheExitEndsTheGame1500msAfterItsLastFrameEvenWhenLeftAndOnlyOnce) {
    play();
    give("key3");
    goScene("p32");
    dropOnTarget("key3");
    advance(400);  // 30 frames at 30 fps from the drop
    ASSERT_EQ(clip("door1")->currentFrame(), 30);
    // The scene is left while the delay is running, so the game end must not depend on the door
    // still being on the stage.
    tap("back_btn");
    tap("bgs5");
    // 1200 ms is short of the 1500 ms delay, so p5 must still be showing. The next 3000 ms carry
    // the time well past it.
    advance(1200);
    EXPECT_EQ(label(), "p5");
    advance(3000);
    EXPECT_EQ(label(), "gover");
    const double score = var().num("gameScore");
    EXPECT_GT(score, 0);
    // A second game end would show up as a changed score, so the score is compared again after
    // five more seconds.
    advance(5000);
    EXPECT_EQ(var().num("gameScore"), score);
    tap("playAgain");
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(var().isFalse("key3_hitted"));
    EXPECT_EQ(var().num("gameScore"), 0);
}

}  // namespace
