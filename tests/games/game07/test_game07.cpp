// Game 7, Eight Pieces Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: hotspots and the back route, drops on the
// wrong scene or of the wrong set, slot doors, lock gates set before and after the
// wheels were turned, the cards taken out of the bar, the letter's close, the press
// sequence's gated step, and the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <variant>

#include "game07.h"
#include "room_game_test.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

using game07::hotspotTable;
using game07::pageOfScene;

class Game7 : public RoomGameTest {
protected:
    void SetUp() override { start(game07::build, "Game7"); }


    // Drags a bar item onto the centre of a scene object and lets go there.
    void drag(const std::string& item, const std::string& onto = "door1") {
        // Both points are worked out before the button goes down, so neither depends on what the
        // press or the drag moves.
        mh::Point from = centre("invMc/mc/" + item);
        mh::Point to = centre(onto);
        stage_->pointerMove(from);
        stage_->pointerDown(from);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        // Lets what the drop set going finish, so a caller can look at the bar or the door
        // straight afterwards.
        advance(600);
    }
    // Tells whether the item exists in the bar, not whether it shows: an object opened as a zoom
    // page is hidden there but still counts as in the bar.
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }

    void play() {
        advance(10);
        tap("playbtn");
        ASSERT_EQ(label(), "p1");
        advance(100);
    }
    int hotspotOf(const std::string& scene) const {
        for (size_t i = 1; i < hotspotTable().size(); ++i)
            if (scene == hotspotTable()[i].scene) return int(i);
        return 0;
    }
    // Walks to a scene as a player does: back to a page, the arrows, the hotspot.
    void goScene(const std::string& scene) {
        const int k = hotspotOf(scene);
        ASSERT_NE(k, 0) << "no hotspot leads to " << scene;
        if (rt_->currentFrame() > 22) tap("back_btn");
        turnToPage(hotspotTable()[k].page, [this] { return rt_->currentFrame() - 16; });
        tap("mv" + std::to_string(k));
        ASSERT_EQ(label(), scene);
        advance(100);
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        std::string sym = object;
        sym[0] = static_cast<char>(std::toupper(sym[0]));
        giveAs("Obj" + sym, object, object + "_taken");
    }
    // Turns wheel i of a lock on by `presses` faces.
    void turn(const std::string& lock, int wheel, int presses) {
        for (int p = 0; p < presses; ++p) tap(lock + "/b" + std::to_string(wheel));
    }
    // Sets a lock to its answer faces, wheel by wheel from face 1.
    void setCode(const std::string& lock, const std::vector<int>& faces) {
        for (size_t i = 0; i < faces.size(); ++i) turn(lock, int(i) + 1, faces[i] - 1);
    }

};

// ---- tables against the art ----

TEST_F(Game7, VarHoldsEveryMemberAtItsStartValueAndResetRestoresThem) {
    // 3 runtime members, 24 taken flags, 20 used flags, 9 checks, 6 hits, 5 animations.
    EXPECT_EQ(var().names().size(), 67u);
    // The two members left out hold numbers, not flags; their start value of 0 is checked after
    // the reset below.
    for (const auto& n : var().names())
        if (n != "gameScore" && n != "cframe") {
            EXPECT_TRUE(var().isFalse(n)) << n;
        }
    // Not every object has a used flag: clue1 and the letter are opened from the bar and not spent
    // on a door, so no such name may exist for them.
    EXPECT_FALSE(var().has("clue1_hitted"));
    EXPECT_FALSE(var().has("letter_hitted"));
    EXPECT_FALSE(var().has("cframe1"));
    // A flag and both numbers are moved off their start values first, or the reset would have
    // nothing to undo and the checks would pass without it.
    var().set("anim_played5", true);
    var().set("cframe", 24.0);
    var().set("gameScore", 900.0);
    var().resetVar();
    EXPECT_TRUE(var().isFalse("anim_played5"));
    EXPECT_EQ(var().num("cframe"), 0);
    EXPECT_EQ(var().num("gameScore"), 0);
}

// The page arithmetic in goScene() and the limit of 22 in the zoom test rest on this layout: p1 is
// frame 17, p6 is frame 22 and p36 is frame 52.
TEST_F(Game7, MainClipCarriesTheScreensOnTheirFrames) {
    EXPECT_EQ(rt().totalFrames(), 68);
    EXPECT_EQ(rt().frameOfLabel("start"), 1);
    EXPECT_EQ(rt().frameOfLabel("init"), 13);
    EXPECT_EQ(rt().frameOfLabel("gover"), 68);
    for (int p = 1; p <= 36; ++p) EXPECT_EQ(rt().frameOfLabel("p" + std::to_string(p)), p + 16) << p;
}

TEST_F(Game7, EveryContentClipStandsOnItsFrameUnderItsName) {
    play();
    std::set<std::string> classes;
    for (const auto& pl : game07::placements()) {
        SCOPED_TRACE(std::string(pl.label) + " " + pl.cls);
        EXPECT_TRUE(classes.insert(pl.cls).second) << "placed twice";
        rt().jump(pl.label);
        mh::DisplayObject* c = find(pl.instance);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->symbolName(), pl.cls);
        if (std::string(pl.instance) == "door1") {
            EXPECT_TRUE(pl.fixedByRules);
        }
    }
    // Every member of the family table stands somewhere: the state markers inside the
    // overview cards, the others where the placements put them.
    size_t markers = 0;
    for (const auto& m : game07::members()) markers += std::holds_alternative<room::fam::StateMarker>(m.params);
    EXPECT_EQ(classes.size() + markers, game07::members().size());
}

// One row of the frame check: a library symbol and the number of its last frame, which must also
// carry the label "end".
struct ClipFrames {
    const char* symbol;
    int frames;
};

class Game7Frames : public Game7, public ::testing::WithParamInterface<ClipFrames> {};

// The family rows address "end" on the last frame and their bracket frames below it.
TEST_P(Game7Frames, EndStandsOnTheLastFrame) {
    // The cast gives null when the symbol isn't built as a clip, and the ASSERT then ends the test
    // before the pointer is used.
    auto c = std::dynamic_pointer_cast<mh::Clip>(rt().library()->build(GetParam().symbol));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), GetParam().frames);
    EXPECT_EQ(c->frameOfLabel("end"), GetParam().frames);
}

// The symbol serves as the test's name suffix, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Clips, Game7Frames,
    ::testing::Values(ClipFrames{"Symbol42_23", 7}, ClipFrames{"Symbol26_12", 8}, ClipFrames{"Symbol11_108", 6},
                      ClipFrames{"Symbol28copy3_110", 8}, ClipFrames{"Symbol62_134", 7},
                      ClipFrames{"Symbol63_104", 10}, ClipFrames{"Symbol7_169", 7}, ClipFrames{"Clue1Animation", 6},
                      ClipFrames{"Symbol23_171", 8}, ClipFrames{"feferrr_175", 6}, ClipFrames{"Symbol20_67", 15},
                      ClipFrames{"Symbol48_26", 28}, ClipFrames{"Symbol56_130", 25}, ClipFrames{"Symbol55_30", 8},
                      ClipFrames{"Symbol58_76", 8}, ClipFrames{"Symbol39copy_143", 10},
                      ClipFrames{"Symbol60_85", 38}, ClipFrames{"Symbol12copy_70", 8}, ClipFrames{"Symbol9_145", 9},
                      ClipFrames{"Symbol37_16", 8}, ClipFrames{"Symbol40_152", 8}, ClipFrames{"Symbol50_113", 8},
                      ClipFrames{"Symbol51_137", 8}, ClipFrames{"Symbol59_79", 8}, ClipFrames{"Symbol18_91", 50}),
    [](const auto& info) { return std::string(info.param.symbol); });

// A lock's wheels show on their answer faces the digits its clue shows.
TEST_F(Game7, AnswerFacesReadAsTheCluesRead) {
    const std::vector<std::pair<const char*, const char*>> clues = {
        {"Symbol12copy_70", "4213"}, {"Symbol9_145", "562"},    {"Symbol37_16", "433"},  {"Symbol40_152", "1234"},
        {"Symbol50_113", "211243"},  {"Symbol51_137", "123"}, {"Symbol59_79", "359"}};
    for (const auto& [lockName, clue] : clues) {
        SCOPED_TRACE(lockName);
        const auto& m = game07::members();
        auto row = std::find_if(m.begin(), m.end(), [&](const auto& r) { return r.symbol == lockName; });
        ASSERT_NE(row, m.end());
        const auto& lock = std::get<room::fam::CodeWheelLock>(row->params);
        ASSERT_EQ(lock.answer.size(), std::string(clue).size());
        auto box = rt().library()->create(lockName);
        for (size_t i = 0; i < lock.answer.size(); ++i) {
            auto* el = box->childAs<mh::Clip>("b" + std::to_string(i + 1));
            ASSERT_NE(el, nullptr);
            el->gotoAndStop(lock.answer[i]);
            std::string shown;
            for (int k = 0; k < el->numChildren(); ++k)
                if (auto* t = dynamic_cast<mh::TextField*>(el->childAt(k))) shown = t->text();
            EXPECT_EQ(shown, std::string(1, clue[i])) << "wheel b" << i + 1;
        }
    }
}

// ---- navigation ----

TEST_F(Game7, EachHotspotLeadsToItsSceneAndBackToItsPage) {
    // Each hotspot is used twice, once through goScene() and once straight after coming back,
    // since a page that failed to arm its hotspots again would pass a single visit.
    play();
    for (size_t k = 1; k < hotspotTable().size(); ++k) {
        const auto& h = hotspotTable()[k];
        SCOPED_TRACE("mv" + std::to_string(k));
        goScene(h.scene);
        advance(1000);  // a scene's animation holds input while it plays
        EXPECT_TRUE(find("back_btn")->visible());
        EXPECT_FALSE(find("left_btn")->visible());
        EXPECT_FALSE(find("right_btn")->visible());
        tap("back_btn");
        EXPECT_EQ(label(), "p" + std::to_string(h.page));
        EXPECT_FALSE(find("back_btn")->visible());
        // The arrows stop at the ends: page 1 has no left arrow and page 6 no right one.
        EXPECT_EQ(find("left_btn")->visible(), h.page > 1);
        EXPECT_EQ(find("right_btn")->visible(), h.page < 6);
        // Returning to the page arms its hotspot again.
        tap("mv" + std::to_string(k));
        EXPECT_EQ(label(), h.scene);
        advance(1000);
        tap("back_btn");
    }
    // A zoom page is opened from the bar and not by a hotspot, so it belongs to no page and gives
    // 0.
    EXPECT_EQ(pageOfScene("p8"), 0);
}

// One zoom page: the bar object that opens it, the label it must show and the place it is opened
// from.
struct ZoomCase {
    const char* object;
    const char* page;
    const char* from;  // where it is opened: a page or a scene
};

class Game7Zoom : public Game7, public ::testing::WithParamInterface<ZoomCase> {};

// A zoom page opened from the bar returns to the frame it was opened on, with that
// frame's contract; the object stays in the bar and is shown again.
TEST_P(Game7Zoom, ClosingReturnsToTheFrameOfThePress) {
    const auto& c = GetParam();
    play();
    give(c.object);
    // play() already leaves the game on p1, and goScene() would fail there because no hotspot
    // leads to a page.
    if (std::string(c.from) != "p1") goScene(c.from);
    const int frame = rt().currentFrame();
    tap(std::string("invMc/mc/") + c.object);
    EXPECT_EQ(label(), c.page);
    EXPECT_EQ(count("dropfail"), 1);
    // The frame to return to is kept in cframe. For clue2, opened in p17, that is 17 + 16 = 33.
    EXPECT_EQ(var().num("cframe"), frame);
    EXPECT_FALSE(find("back_btn")->visible());
    EXPECT_FALSE(find("left_btn")->visible());
    EXPECT_FALSE(find("right_btn")->visible());
    EXPECT_FALSE(find(std::string("invMc/mc/") + c.object)->visible());
    advance(1000);
    tap("closebtn");
    EXPECT_EQ(count("button"), 1);
    EXPECT_EQ(rt().currentFrame(), frame);
    ASSERT_TRUE(inBar(c.object));
    EXPECT_TRUE(find(std::string("invMc/mc/") + c.object)->visible());
    // The back button belongs to scenes alone, so it must come back only for a frame above 22.
    EXPECT_EQ(find("back_btn")->visible(), frame > 22);
    // On a page the hotspots must work again after the close; mv1 is pressed because the page
    // cases here were opened on p1.
    if (frame <= 22) {
        tap("mv1");
        EXPECT_EQ(label(), "p7");
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Game7Zoom,
                         ::testing::Values(ZoomCase{"clue1", "p8", "p1"}, ZoomCase{"clue2", "p19", "p17"},
                                           ZoomCase{"clue3", "p22", "p34"}, ZoomCase{"letter", "p18", "p1"}),
                         [](const auto& info) { return std::string(info.param.object); });

TEST_F(Game7, TheLetterLeavesTheBarOnTheFirstCloseAfterItsCardIsTaken) {
    play();
    give("letter");
    tap("invMc/mc/letter");
    ASSERT_EQ(label(), "p18");
    advance(1000);
    // The card is offered; closing before taking it keeps the letter.
    EXPECT_TRUE(var().isTrue("anim_played2"));
    // The first close comes while clue2 is still in the letter. Had the letter gone now, the card
    // could no longer be reached.
    tap("closebtn");
    EXPECT_TRUE(inBar("letter"));
    tap("invMc/mc/letter");
    ASSERT_EQ(label(), "p18");
    advance(100);
    // On the second showing the animation already stands at its end, so the card can be pressed
    // after only a short wait.
    EXPECT_EQ(clip("Symbol7_169")->currentLabel(), "end");
    tap("Symbol7_169/clue2");
    advance(600);
    ASSERT_TRUE(var().isTrue("clue2_taken"));
    // A press on the card while the letter is read drags it; no second zoom page.
    const int fails = count("dropfail");
    // The count is compared with the one taken just before, because opening the letter has already
    // added failed drops of its own.
    tap("invMc/mc/clue2");
    EXPECT_EQ(label(), "p18");
    EXPECT_EQ(count("dropfail"), fails + 1);
    // With clue2_taken set, the same button now also removes the letter, while the card taken from
    // it stays.
    tap("closebtn");
    advance(600);
    EXPECT_EQ(label(), "p1");
    EXPECT_FALSE(inBar("letter"));
    EXPECT_TRUE(inBar("clue2"));
}

// ---- drops ----

struct DropCase {
    // The first field only names the test; the others give the object, the scene, whether the drop
    // must count, and the clip it is let go over.
    const char* name;
    const char* object;
    const char* scene;
    bool hit;
    const char* onto = "door1";
};

class Game7Drops : public Game7, public ::testing::WithParamInterface<DropCase> {};

// A hit and a miss differ in four ways, all checked: the sound, the other sound staying silent,
// the object's used flag, and whether the object leaves the bar or returns to it.
TEST_P(Game7Drops, OnlyTheRightObjectOnItsOwnDoorHits) {
    const DropCase& c = GetParam();
    play();
    give(c.object);
    goScene(c.scene);
    drag(c.object, c.onto);
    EXPECT_EQ(count("drop"), c.hit ? 1 : 0);
    EXPECT_EQ(count("dropfail"), c.hit ? 0 : 1);
    EXPECT_EQ(var().isTrue(std::string(c.object) + "_hitted"), c.hit);
    EXPECT_EQ(inBar(c.object), !c.hit);
}

// Doors are tried with an object they accept and with one that belongs elsewhere, so a rule that
// takes anything fails as surely as one that takes nothing. The last row lets go over a clue
// scene's clip, not over a door.
INSTANTIATE_TEST_SUITE_P(
    Rules, Game7Drops,
    ::testing::Values(DropCase{"StarOnTheStarDoor", "star2", "p16", true},
                      DropCase{"StarOnTheBallDoor", "star2", "p28", false},
                      DropCase{"BallOnTheStarDoor", "ball1", "p16", false},
                      DropCase{"BallOnTheBallDoor", "ball3", "p28", true},
                      DropCase{"PieceOnThePieceDoor", "piece8", "p35", true},
                      DropCase{"PieceOnTheBallDoor", "piece2", "p28", false},
                      DropCase{"KeyOneOnTheCabinet", "key1", "p13", true},
                      DropCase{"KeyTwoOnTheCabinet", "key2", "p13", false},
                      DropCase{"KeyOneOnTheChest", "key1", "p27", false},
                      DropCase{"KeyTwoOnTheChest", "key2", "p27", true},
                      DropCase{"HammerOnTheGlassBox", "hammer", "p14", true},
                      DropCase{"HammerOnTheCabinet", "hammer", "p13", false},
                      DropCase{"KeyThreeOnTheExit", "key3", "p36", true},
                      DropCase{"KeyThreeOnThePieceDoor", "key3", "p35", false},
                      DropCase{"StarInAClueScene", "star1", "p10", false, "Symbol79_178"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game7, ADropBesideTheDoorMisses) {
    play();
    give("star1");
    goScene("p16");
    mh::Point from = centre("invMc/mc/star1");
    stage_->pointerMove(from);
    stage_->pointerDown(from);
    // A fixed stage point away from the door replaces drag(), which can only aim at the centre of
    // an object.
    stage_->pointerMove({60, 60});
    stage_->pointerUp({60, 60});
    advance(600);
    EXPECT_EQ(count("dropfail"), 1);
    EXPECT_TRUE(var().isFalse("star1_hitted"));
}

TEST_F(Game7, TheStarDoorOpensOnlyWithTheFourthStarAndKeepsItsRewardTaken) {
    play();
    for (const char* s : {"star1", "star2", "star3", "star4"}) give(s);
    goScene("p16");
    // Three stars in mixed order must leave the door on frame 1. Each one placed shows inside the
    // door under its own name, so star3 is visible there while star2 is not.
    for (const char* s : {"star3", "star1", "star4"}) drag(s);
    EXPECT_EQ(clip("door1")->currentFrame(), 1);
    EXPECT_TRUE(find("door1/star3")->visible());
    EXPECT_FALSE(find("door1/star2")->visible());
    drag("star2");
    advance(1000);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    tap("door1/piece1");
    advance(600);
    EXPECT_TRUE(var().isTrue("piece1_taken"));
    EXPECT_TRUE(inBar("piece1"));
    // Shown again: finished at once, the reward taken stays hidden; a drop there misses.
    goScene("p28");
    // Going to p28 and back makes the door scene show anew, which is where the saved flags have to
    // put the finished state back.
    goScene("p16");
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    EXPECT_FALSE(find("door1/piece1")->visible());
}

// The pieces go in out of order, and after each of the first seven the door must still stand on
// frame 1. This catches a door that opens on a certain piece instead of on the full set.
TEST_F(Game7, ThePieceDoorPlaysOnTheEighthPieceInAnyOrder) {
    play();
    const std::vector<int> order = {8, 2, 6, 4, 1, 7, 3, 5};
    for (int n : order) give("piece" + std::to_string(n));
    goScene("p35");
    for (size_t i = 0; i < order.size(); ++i) {
        drag("piece" + std::to_string(order[i]));
        if (i + 1 < order.size()) {
            EXPECT_EQ(clip("door1")->currentFrame(), 1) << i;
        }
    }
    advance(1000);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    tap("door1/key3");
    advance(600);
    EXPECT_TRUE(var().isTrue("key3_taken"));
}

TEST_F(Game7, KeyDoorAndHammerHandOutTheirObjects) {
    play();
    give("key1");
    // Only key1 is given. The hammer comes out of the p13 door and is then used on p14, so this
    // also shows that an object picked up by a press can be dropped like one put in by give().
    goScene("p13");
    drag("key1");
    advance(1000);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    tap("door1/hammer");
    advance(600);
    goScene("p14");
    drag("hammer");
    advance(1500);
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    tap("door1/star3");
    advance(600);
    EXPECT_TRUE(var().isTrue("star3_taken"));
    EXPECT_TRUE(inBar("star3"));
    EXPECT_FALSE(inBar("hammer"));
}

// ---- pictures and reveals ----

TEST_F(Game7, APictureHidesOnceItsObjectIsTaken) {
    play();
    EXPECT_TRUE(find("dfh_103")->visible());
    // piece4 is taken in a scene reached from p1, and the picture on p1 must follow its flag when
    // the page is shown again. The second picture stays, so hiding is tied to the one object.
    goScene("p32");
    tap("Symbol75_176/piece4");
    advance(600);
    tap("back_btn");
    EXPECT_EQ(label(), "p1");
    EXPECT_FALSE(find("dfh_103")->visible());
    EXPECT_TRUE(find("fgjy_102")->visible());
}

TEST_F(Game7, ARevealShownAtItsEndPlaysAgainButItsTakenRewardStaysHidden) {
    play();
    goScene("p12");
    tap("Symbol42_23/hit1");
    EXPECT_TRUE(var().isTrue("hit1"));
    advance(1000);
    EXPECT_EQ(clip("Symbol42_23")->currentLabel(), "end");
    tap("Symbol42_23/clue1");
    advance(600);
    goScene("p20");
    goScene("p12");
    EXPECT_EQ(clip("Symbol42_23")->currentLabel(), "end");
    EXPECT_FALSE(find("Symbol42_23/clue1")->visible());
    // Pressing the hit area again replays the clip from its finished state. The replay passes the
    // frames that show clue1, so the taken flag has to keep it hidden there too.
    tap("Symbol42_23/hit1");
    advance(1000);
    EXPECT_EQ(clip("Symbol42_23")->currentLabel(), "end");
    EXPECT_FALSE(find("Symbol42_23/clue1")->visible());
}

// ---- locks ----

TEST_F(Game7, TheP10LockIgnoresItsCodeUntilTheSceneIsSeenThenOpensOnTheCompletingPress) {
    play();
    goScene("p29");
    // The right code is dialled while check2 is still off, so the lock must stay on frame 1.
    // Visiting p10 is what turns check2 on.
    setCode("Symbol9_145", {5, 6, 2});
    EXPECT_TRUE(var().isFalse("check3"));
    EXPECT_EQ(clip("Symbol9_145")->currentFrame(), 1);
    goScene("p10");
    EXPECT_TRUE(var().isTrue("check2"));
    goScene("p29");
    EXPECT_EQ(clip("Symbol9_145/b1")->currentFrame(), 1);
    // The wheels are back on face 1, so 4, 5 and 1 presses give 5, 6 and 2. The code is complete
    // only with the press on the third wheel, and check3 must not change before it.
    turn("Symbol9_145", 1, 4);
    turn("Symbol9_145", 2, 5);
    EXPECT_TRUE(var().isFalse("check3"));
    turn("Symbol9_145", 3, 1);
    EXPECT_TRUE(var().isTrue("check3"));
    advance(1000);
    EXPECT_EQ(clip("Symbol9_145")->currentLabel(), "end");
    tap("Symbol9_145/star2");
    advance(600);
    EXPECT_TRUE(var().isTrue("star2_taken"));
}

TEST_F(Game7, AGateSetWhileTheLockIsShownCountsFromTheNextPress) {
    play();
    goScene("p21");
    setCode("Symbol51_137", {1, 2, 3});
    // The wheels already stand on the code when the gate opens, but the lock compares them only on
    // a press, so nothing happens yet.
    var().set("check7", true);
    EXPECT_TRUE(var().isFalse("check8"));
    // The next press moves a wheel off the code first.
    turn("Symbol51_137", 3, 1);
    EXPECT_TRUE(var().isFalse("check8"));
    // Wheel 3 stands on face 4 after the press above. Eight more presses take it through 9 and 1
    // and back to 3, nine in all for a full round.
    turn("Symbol51_137", 3, 8);  // round the nine faces back to 3
    EXPECT_TRUE(var().isTrue("check8"));
}

// One card lock: its clip and scene, the card it takes from the bar, the flag that must hold
// first, the faces that open it and the flag set once it is solved.
struct CardLock {
    const char* lock;
    const char* scene;
    const char* card;
    const char* gate;
    std::vector<int> code;
    const char* solved;
};

class Game7CardLocks : public Game7, public ::testing::WithParamInterface<CardLock> {};

// A card lock opens on its code once its gate holds and takes its card out of the bar,
// the objects to its right moving one slot left.
TEST_P(Game7CardLocks, OpeningTakesTheCardOutOfTheBar) {
    const auto& c = GetParam();
    play();
    // The card is put in between two other objects. ball4, given first, stands to its right and so
    // is the one that must move when the card goes.
    give("ball4");
    give(c.card);
    give("star4");
    var().set(c.gate, true);
    goScene(c.scene);
    // Read before the code is dialled, because the opening itself moves the bar.
    const double ballX = find("invMc/mc/ball4")->x();
    setCode(c.lock, c.code);
    EXPECT_TRUE(var().isTrue(c.solved));
    advance(1200);
    EXPECT_FALSE(inBar(c.card));
    EXPECT_LT(find("invMc/mc/ball4")->x(), ballX);
    // Solved, a wheel no longer turns.
    goScene("p7");
    goScene(c.scene);
    EXPECT_EQ(clip(c.lock)->currentLabel(), "end");
}

// The codes are wheel faces, given from b1 onwards. The gates are set directly in the test, which
// saves playing the scenes that would set them.
INSTANTIATE_TEST_SUITE_P(
    Cards, Game7CardLocks,
    ::testing::Values(CardLock{"Symbol12copy_70", "p20", "clue1", "anim_played1", {4, 2, 1, 3}, "check1"},
                      CardLock{"Symbol37_16", "p17", "clue2", "anim_played3", {4, 3, 3}, "check4"},
                      CardLock{"Symbol40_152", "p34", "clue3", "anim_played5", {1, 2, 3, 4}, "check5"}),
    [](const auto& info) { return std::string(info.param.card); });

TEST_F(Game7, ACardLockOpensAllTheSameWhenItsCardIsGone) {
    play();
    goScene("p20");
    setCode("Symbol12copy_70", {4, 2, 1, 3});
    EXPECT_TRUE(var().isFalse("check1"));
    // The flag is set after the failed try, and the detour through p12 puts the wheels back on
    // face 1, as setCode() needs. No card was ever given, so opening mustn't depend on finding one
    // in the bar.
    var().set("anim_played1", true);
    goScene("p12");
    goScene("p20");
    setCode("Symbol12copy_70", {4, 2, 1, 3});
    EXPECT_TRUE(var().isTrue("check1"));
}

TEST_F(Game7, TheUngatedLockOpensOnItsCodeAndWheelsStartOverOnEveryShowing) {
    play();
    goScene("p25");
    // Two presses take the wheel from face 1 to face 3. A lock left half dialled must not keep
    // that on the next visit.
    turn("Symbol59_79", 1, 2);
    EXPECT_EQ(clip("Symbol59_79/b1")->currentFrame(), 3);
    goScene("p11");
    goScene("p25");
    EXPECT_EQ(clip("Symbol59_79/b1")->currentFrame(), 1);
    setCode("Symbol59_79", {3, 5, 9});
    EXPECT_TRUE(var().isTrue("check9"));
}

// ---- the press sequence ----

TEST_F(Game7, TheSecondStepWaitsForTheClockAndTheLightShowsFromTheNextPass) {
    play();
    goScene("p30");
    auto* seq = clip("Symbol18_91");
    // The first step needs no gate and stops on frame 5. The second is refused there until
    // anim_played4 is set, so the clip must not move on the first press of mc2.
    tap("Symbol18_91/mc1");
    advance(500);
    EXPECT_EQ(seq->currentFrame(), 5);
    EXPECT_FALSE(find("Symbol18_91/green1")->visible());
    tap("Symbol18_91/mc2");
    advance(500);
    EXPECT_EQ(seq->currentFrame(), 5);
    // The clock strikes elsewhere; the wait on frame 5 goes on with the light off.
    var().set("anim_played4", true);
    tap("Symbol18_91/mc2");
    advance(500);
    EXPECT_EQ(seq->currentFrame(), 10);
    EXPECT_FALSE(find("Symbol18_91/green1")->visible());
    // Leaving mid-sequence loses the steps done.
    goScene("p34");
    goScene("p30");
    // The scene has been shown again, so the clip is looked up anew instead of using the pointer
    // from the earlier visit.
    seq = clip("Symbol18_91");
    EXPECT_EQ(seq->currentFrame(), 1);
    // Steps count only in order: from frame 1, mc3 must do nothing.
    tap("Symbol18_91/mc3");
    advance(500);
    EXPECT_EQ(seq->currentFrame(), 1);
    tap("Symbol18_91/mc1");
    advance(500);
    // This time anim_played4 was already set when the step was played, so the light is on as the
    // clip reaches its stop.
    EXPECT_TRUE(find("Symbol18_91/green1")->visible());
    for (int k = 2; k <= 9; ++k) {
        tap("Symbol18_91/mc" + std::to_string(k));
        advance(500);
    }
    EXPECT_EQ(seq->currentFrame(), 50);
    // The last step sets the flag that gates the card lock of p34. Unlike a half-done sequence, a
    // finished one comes back on its last frame.
    EXPECT_TRUE(var().isTrue("anim_played5"));
    goScene("p34");
    goScene("p30");
    EXPECT_EQ(clip("Symbol18_91")->currentFrame(), 50);
}

TEST_F(Game7, TheClockStrikesByItselfOnceAndStandsAtItsEndAfterwards) {
    play();
    goScene("p24");
    // goScene() has let only about 100 ms pass, too little for the animation to end, so the flag
    // must still be off. Nothing is pressed before the second check: time alone sets it.
    EXPECT_TRUE(var().isFalse("anim_played4"));
    advance(1000);
    EXPECT_TRUE(var().isTrue("anim_played4"));
    goScene("p11");
    goScene("p24");
    EXPECT_EQ(clip("feferrr_175")->currentLabel(), "end");
}

// ---- the game end ----

TEST_F(Game7, TheExitEndsTheGameOncePerPlayEvenWhenTheSceneIsLeft) {
    // The second round starts from what playAgain leaves behind, so flags, score or a pending end
    // carried over from the first would show up in it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play();
        give("key3");
        goScene("p36");
        // The drag is spelled out because drag() also lets 600 ms pass, which would blur the
        // moment when the door reaches its end and the delay begins.
        mh::Point from = centre("invMc/mc/key3");
        mh::Point to = centre("door1");
        stage_->pointerMove(from);
        stage_->pointerDown(from);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        EXPECT_TRUE(var().isTrue("key3_hitted"));
        // Frame by frame to the door's last frame: the end is due 1500 ms later.
        for (int i = 0; i < 3000 && clip("door1")->currentLabel() != "end"; ++i) advance(1);
        ASSERT_EQ(clip("door1")->currentLabel(), "end");
        advance(34);  // its input comes back on with the last frame's code
        tap("back_btn");
        EXPECT_EQ(label(), "p2");
        // The waits add up to 34 + 1400 = 1434 ms, short of the 1500, so the player is still on
        // p2. The next 100 make 1534, and the end must come although the exit scene has been left.
        advance(1400);
        EXPECT_EQ(label(), "p2");
        advance(100);
        ASSERT_EQ(label(), "gover");
        advance(10);
        const double score = var().num("gameScore");
        EXPECT_GT(score, 0);
        // Long enough for another end to fire if one were pending. An unchanged score shows that
        // the end ran once.
        advance(5000);
        EXPECT_EQ(label(), "gover");
        EXPECT_EQ(var().num("gameScore"), score);
        tap("playAgain");
        advance(1000);
        ASSERT_EQ(label(), "start");
        // Starting again must clear the flags of the finished play as well as the score, or the
        // key would count as used in the next one.
        EXPECT_TRUE(var().isFalse("key3_hitted"));
        EXPECT_TRUE(var().isFalse("key3_taken"));
        EXPECT_EQ(var().num("gameScore"), 0);
    }
}

// The door shown again during the delay schedules a second end; it neither ends the
// game twice nor reaches into the next play.
TEST_F(Game7, ASecondShowingOfTheOpenExitDoesNotEndTheNextPlay) {
    play();
    give("key3");
    goScene("p36");
    drag("key3");
    advance(1000);
    ASSERT_EQ(clip("door1")->currentLabel(), "end");
    tap("back_btn");
    // Coming back after 300 ms falls inside the 1500 ms delay, so the first end is still pending
    // when the open door is shown a second time.
    advance(300);
    tap("mv12");
    ASSERT_EQ(label(), "p36");
    EXPECT_EQ(clip("door1")->currentLabel(), "end");
    // Advances in single steps to catch the game end as soon as it arrives, leaving as much as
    // possible of the second delay to run into the next play.
    for (int i = 0; i < 3000 && label() != "gover"; ++i) advance(1);
    ASSERT_EQ(label(), "gover");
    advance(10);
    tap("playAgain");
    advance(800);
    ASSERT_EQ(label(), "start");
    advance(10);
    tap("playbtn");
    ASSERT_EQ(label(), "p1");
    // Outlasts the 1500 ms delay, so an end left over from the last play would have moved the game
    // off p1 by now or given it a score.
    advance(3000);
    EXPECT_EQ(label(), "p1");
    EXPECT_EQ(var().num("gameScore"), 0);
}

}  // namespace
