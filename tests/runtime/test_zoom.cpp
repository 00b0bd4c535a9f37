// Inspect rows and zoom pages on the fixture's desk (fx_zoom.h): the view, consume,
// carry and switched rows inside the press, the closes with their restore rows, the
// frame of return, the bar afterwards, and the tabs refused while a page is shown.
#include <gtest/gtest.h>

#include "fixture.h"
#include "fx_items.h"
#include "fx_zoom.h"
#include "room/DragDrop.h"
#include "room/Inventory.h"
#include "room/zoom.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;
namespace zoomfx = fixture::zoom;

mh::DisplayObject* inBar(Harness& h, const std::string& name) { return items::barItem(h, name); }

// Slot of a bar item (1 = newest), 0 when it is not listed.
int slotOf(Harness& h, const std::string& name) {
    auto& arr = h.rt().invArr;
    const int n = int(arr.size()) - 1;
    for (int i = 1; i <= n; ++i)
        if (arr[i] && arr[i]->name() == name) return n - i + 1;
    return 0;
}

// Oldest first, the reverse of the slot numbers: the last name in the list is the item in slot 1.
// The loop starts at 1 because index 0 holds no item.
std::vector<std::string> barNames(Harness& h) {
    std::vector<std::string> v;
    for (size_t i = 1; i < h.rt().invArr.size(); ++i) v.push_back(h.rt().invArr[i]->name());
    return v;
}


// The play started, the given desk objects in the bar, the desk shown.
void ready(Harness& h, const std::vector<std::string>& objects) {
    // The jump comes after the pick-ups so that each test begins on p80, and the sounds are
    // cleared last so that counts start from zero at the test's own first press.
    items::startPlay(h);
    zoomfx::pickUp(h, objects);
    h.rt().jump("p80");
    h.advance(100);
    h.clearSounds();
}

// The sounds so far, without the stage press's "drag" (the ripple's rules, tested on
// their own).
std::vector<std::string> soundNames(Harness& h) {
    std::vector<std::string> v;
    for (auto& [t, n] : h.sounds())
        if (n != "drag") v.push_back(n);
    return v;
}


// Presses a bar item as a person does: the pointer rests on it for a frame first, so
// the pointer-preset games see it over the bar.
void pressItem(Harness& h, const std::string& name) {
    // The pointer is left down afterwards, so a test that goes on to tap or press something else
    // has to release it first. The item must be a direct child of invMc/mc.
    const std::string path = "invMc/mc/" + name;
    h.stage().pointerMove(h.centreOf(path));
    h.stage().advanceFrames(1);
    h.press(path);
}

// Closes the page as the game's profile arms it.
void closePage(Harness& h) {
    // Two buttons whose names differ in one letter's case: closeBtn acts on the press, closebtn on
    // a tap. The board page p85 uses the tap even in a hybrid profile, so the label has to be
    // tested as well. The release after the press leaves the pointer up for the next step.
    if (h.label() != "p85" && h.rt().profile().hybrid()) {
        h.press("closeBtn");
        h.releaseAt(h.stage().pointer());
    } else {
        h.tap("closebtn");
    }
}

// cframe stores a frame number, not a label, so the expected labels go through this before they
// are compared.
int frameOf(Harness& h, const std::string& label) { return h.rt().frameOfLabel(label); }

// The zoom-form games, with the sounds of a press on an inspect object.
struct Game {
    // Passed to fixture::gameProfile, and also the number in the instance's test name.
    int n;
    // When false, the press and the release of an inspect object are both expected to be silent,
    // and so is a tile's accepted drop. The close button's sound is expected either way.
    bool sounds;
};
const Game kZoomGames[] = {{3, true}, {4, true}, {6, false}, {7, true}, {8, true}, {9, true}};

class ZoomEachGame : public ::testing::TestWithParam<Game> {};

// A view row leaves the object in invArr and in its place, merely invisible. That is why the
// neighbours do not move up and the close has nothing to animate.
TEST_P(ZoomEachGame, ViewRowHidesTheObjectInItsSlotAndItsCloseShowsItThere) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"memo", "coin", "pin"});
    mh::DisplayObject* memo = inBar(h, "memo");
    ASSERT_NE(memo, nullptr);
    // Read before the press, as the reference for both later checks: the gap stays where the
    // object was, and the object reappears there.
    const double vx = room::bar::vx(memo);
    pressItem(h, "memo");
    EXPECT_EQ(h.label(), "p81");
    EXPECT_EQ(h.rt().var().num("cframe"), frameOf(h, "p80"));
    EXPECT_FALSE(memo->visible());
    // Two references to one object: tempMc is let go at the release, while the object stays hidden
    // in the bar until the page closes.
    EXPECT_EQ(h.rt().zomMc.get(), memo);
    EXPECT_EQ(h.rt().tempMc.get(), memo) << "held, so the release settles it";
    EXPECT_TRUE(h.rt().draged);
    // draged is true although the stage drags nothing. The two are separate states, and a change
    // that derives one from the other would break the view row.
    EXPECT_EQ(h.stage().dragged(), nullptr) << "no drag";
    EXPECT_EQ(soundNames(h), g.sounds ? std::vector<std::string>{"catch"} : std::vector<std::string>{});
    for (const char* b : {"back_btn", "left_btn", "right_btn"}) EXPECT_FALSE(h.find(b)->visible()) << b;
    h.clearSounds();
    h.releaseAt(h.stage().pointer());
    EXPECT_EQ(soundNames(h), g.sounds ? std::vector<std::string>{"dropfail"} : std::vector<std::string>{});
    // The release must not hand the object to another parent or show it again; it is the close
    // that makes it visible.
    EXPECT_EQ(memo->parent(), h.find("invMc/mc")) << "parked";
    EXPECT_FALSE(memo->visible()) << "a gap in the bar";
    EXPECT_EQ(memo->x(), vx);
    EXPECT_EQ(h.rt().tempMc, nullptr);
    h.clearSounds();
    closePage(h);
    EXPECT_EQ(soundNames(h), std::vector<std::string>{"button"});
    EXPECT_EQ(h.label(), "p80");
    EXPECT_TRUE(memo->visible());
    EXPECT_EQ(memo->x(), vx) << "in the same slot";
    EXPECT_EQ(barNames(h), (std::vector<std::string>{"memo", "coin", "pin"}));
}

// Unlike a view row, a consume row settles everything within the press: the object leaves the bar,
// tempMc is cleared and draged is false before the pointer comes up.
TEST_P(ZoomEachGame, ConsumeRowTakesTheObjectOutAndItsCloseFliesTheCopyIntoSlot1) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"memo", "coin", "pin"});
    pressItem(h, "coin");
    EXPECT_EQ(h.label(), "p83");
    EXPECT_EQ(h.rt().var().num("cframe"), frameOf(h, "p80"));
    // Both sounds fall inside the press here, whereas a view row plays dropfail at the release.
    EXPECT_EQ(soundNames(h),
              g.sounds ? (std::vector<std::string>{"catch", "dropfail"}) : std::vector<std::string>{});
    EXPECT_EQ(inBar(h, "coin"), nullptr);
    EXPECT_EQ(barNames(h), (std::vector<std::string>{"memo", "pin"}));
    EXPECT_EQ(h.rt().tempMc, nullptr);
    EXPECT_FALSE(h.rt().draged);
    EXPECT_NE(h.find("coinMc"), nullptr) << "the page shows its copy";
    h.clearSounds();
    h.releaseAt(h.stage().pointer());
    // Game 6 must be wholly silent at the release; for the others just dropfail is ruled out.
    if (g.n == 6) {
        EXPECT_TRUE(h.sounds().empty());
    } else {
        EXPECT_EQ(h.soundCount("dropfail"), 0) << "nothing held at the release";
    }
    h.advance(600);  // the gap closes
    // Two items remain, memo then pin, so memo's slot is 2 - 1 + 1 = 2 and its resting place is
    // two pitches along.
    const double pitch = h.rt().profile().slotPitch;
    EXPECT_EQ(slotOf(h, "memo"), 2);
    EXPECT_EQ(room::bar::vx(inBar(h, "memo")), 2 * pitch);
    // Fetched while the page is still up, so that the later comparison proves the very same object
    // ends in the bar rather than a new one.
    mh::DisplayObject* copy = h.find("coinMc");
    closePage(h);
    EXPECT_EQ(h.label(), "p80");
    EXPECT_EQ(copy->parent(), h.find("invMc")) << "flying, out of the page";
    EXPECT_FALSE(h.rt().inputOn());
    // The flight ends between 500 and 501 ms after the close, which pins down the moment when
    // input is unlocked.
    h.advance(500);
    EXPECT_FALSE(h.rt().inputOn()) << "locked until it is parked";
    h.advance(1);
    EXPECT_TRUE(h.rt().inputOn());
    // The item comes back under the copy's name, coinMc, so looking for coin in the bar would find
    // nothing.
    EXPECT_EQ(inBar(h, "coinMc"), copy);
    EXPECT_EQ(slotOf(h, "coinMc"), 1);
    EXPECT_EQ(slotOf(h, "pin"), 2);
    EXPECT_EQ(slotOf(h, "memo"), 3);
    EXPECT_FALSE(h.rt().var().isTrue(h.rt().takenFlag("coinMc"))) << "no taken flag";
    // The copy opens the same page again.
    h.advance(600);
    // Since the bar now holds coinMc, the inspect row has to match this name too, or the object
    // could be looked at just once.
    h.press("invMc/mc/coinMc");
    EXPECT_EQ(h.label(), "p83");
    EXPECT_EQ(inBar(h, "coinMc"), nullptr);
}

TEST_P(ZoomEachGame, CloseReturnsToTheFrameOfThePressAndItsCodeRunsAgain) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"memo"});
    for (const char* from : {"p1", "p80", "p13"}) {
        SCOPED_TRACE(from);
        h.rt().jump(from);
        // The handler is taken off by hand so that finding it again after the close shows that
        // p1's frame code really ran, not merely that the frame number was restored.
        if (std::string(from) == "p1") h.find("toZoom")->off(mh::Ev::Tap, "fx_zoom_fun");
        h.press("invMc/mc/memo");
        h.releaseAt(h.stage().pointer());
        ASSERT_EQ(h.label(), "p81");
        closePage(h);
        // Compared by frame number because that is what the press stored. The back button checks
        // the same return: hidden on p1, visible on the other two.
        EXPECT_EQ(h.rt().currentFrame(), frameOf(h, from));
        EXPECT_EQ(h.find("back_btn")->visible(), std::string(from) != "p1");
        if (std::string(from) == "p1") {
            EXPECT_TRUE(h.find("toZoom")->hasHandler(mh::Ev::Tap, "fx_zoom_fun"));
        }
        EXPECT_TRUE(inBar(h, "memo")->visible());
    }
}

// Scroll's page is opened first, then memo, which has a view row of its own, is pressed while that
// page is up.
TEST_P(ZoomEachGame, NoRowFiresOnAZoomPage) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"memo", "scroll"});
    h.press("invMc/mc/scroll");
    ASSERT_EQ(h.label(), "p84");
    h.releaseAt(h.stage().pointer());
    // If the second press overwrote this value, the close would lead back to the zoom page instead
    // of p80.
    const double cframe = h.rt().var().num("cframe");
    h.press("invMc/mc/memo");
    EXPECT_EQ(h.label(), "p84");
    ASSERT_NE(h.find("memo"), nullptr);
    EXPECT_EQ(h.stage().dragged(), h.find("memo")) << "an ordinary drag, on the top layer";
    EXPECT_TRUE(h.find("memo")->visible());
    EXPECT_EQ(h.rt().var().num("cframe"), cframe);
    h.releaseAt({700, 120});
    EXPECT_TRUE(inBar(h, "memo")->visible());
}

// A carry row changes the page but keeps the drag alive, so one press and one release take the
// tile from the bar into the crate on p85.
TEST_P(ZoomEachGame, CarryRowOpensTheBoardPageWithTheTileStillDragged) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"tile1", "tile2"});
    mh::DisplayObject* tile = inBar(h, "tile1");
    h.press("invMc/mc/tile1");
    EXPECT_EQ(h.label(), "p85");
    EXPECT_EQ(h.rt().var().num("cframe"), frameOf(h, "p80"));
    EXPECT_EQ(h.stage().dragged(), tile);
    EXPECT_EQ(h.rt().tempMc.get(), tile);
    EXPECT_TRUE(tile->visible());
    const mh::Point crate = h.find("tray6/crate")->bounds().centre();
    h.stage().pointerMove(crate);
    // The tile's own origin must land on the pointer after the page change; an offset kept from
    // the press in the bar would show up here.
    EXPECT_EQ(tile->localToGlobal({0, 0}).x, crate.x) << "centred on the pointer";
    h.clearSounds();
    h.releaseAt(crate);
    EXPECT_TRUE(h.rt().var().isTrue(h.rt().usedFlag("tile1")));
    EXPECT_TRUE(h.find("tray6/crate/tile1")->visible());
    EXPECT_EQ(inBar(h, "tile1"), nullptr);
    EXPECT_EQ(h.soundCount("drop"), g.sounds ? 1 : 0);
    h.advance(600);
    // The first close hands out the crate.
    h.tap("closebtn");
    EXPECT_EQ(h.label(), "p80");
    h.advance(501);
    EXPECT_EQ(slotOf(h, "crate"), 1);
    // The next tile takes the crate out of the bar again as its page opens.
    h.advance(100);
    h.press("invMc/mc/tile2");
    EXPECT_EQ(h.label(), "p85");
    EXPECT_EQ(inBar(h, "crate"), nullptr);
    h.advance(600);
    const mh::Point c2 = h.find("tray6/crate")->bounds().centre();
    h.stage().pointerMove(c2);
    h.releaseAt(c2);
    EXPECT_TRUE(h.rt().var().isTrue(h.rt().usedFlag("tile2")));
    // crateFull is not set by the second drop itself but once the tray has finished playing, and
    // the close that follows needs it to set crateTaken.
    h.advance(500);  // the tray plays to its last frame
    EXPECT_TRUE(h.rt().var().isTrue("crateFull"));
    h.tap("closebtn");
    EXPECT_TRUE(h.rt().var().isTrue("crateTaken"));
    h.advance(501);
    // Both tiles are used up and the crate has been handed out again, so it is the sole item left.
    EXPECT_EQ(barNames(h), std::vector<std::string>{"crate"});
}

TEST_P(ZoomEachGame, SwitchedRowConsumesUntilItsFlagHoldsThenViews) {
    const Game g = GetParam();
    Harness h(fixture::gameProfile(g.n));
    ready(h, {"tile1"});
    // The crate comes into the bar by the board page's first close.
    h.press("invMc/mc/tile1");
    // Let go away from the crate, the tile returns to the bar while p85 stays open. The close then
    // adds the crate as the newest item, which puts tile1 in slot 2.
    h.releaseAt({700, 120});
    h.tap("closebtn");
    h.advance(600);
    ASSERT_EQ(slotOf(h, "crate"), 1);
    ASSERT_EQ(slotOf(h, "tile1"), 2);
    // Not full: consumed, and given back by the close.
    h.press("invMc/mc/crate");
    EXPECT_EQ(h.label(), "p85");
    EXPECT_EQ(inBar(h, "crate"), nullptr);
    EXPECT_FALSE(h.rt().draged);
    h.releaseAt(h.stage().pointer());
    h.tap("closebtn");
    h.advance(600);
    ASSERT_EQ(slotOf(h, "crate"), 1);
    EXPECT_FALSE(h.rt().var().isTrue("crateTaken"));
    // Full and taken: looked at only, hidden in its slot and shown again.
    h.rt().var().set("crateFull", true);
    h.rt().var().set("crateTaken", true);
    mh::DisplayObject* crate = inBar(h, "crate");
    h.press("invMc/mc/crate");
    EXPECT_EQ(h.label(), "p85");
    EXPECT_FALSE(crate->visible());
    EXPECT_EQ(h.rt().zomMc.get(), crate);
    EXPECT_EQ(h.rt().tempMc.get(), crate);
    h.releaseAt(h.stage().pointer());
    EXPECT_EQ(inBar(h, "crate"), crate);
    EXPECT_FALSE(crate->visible());
    h.tap("closebtn");
    EXPECT_TRUE(crate->visible());
    h.advance(600);
    // The crate keeps its place as the newest item because it never left the array. Being consumed
    // and returned would give the same order, so the visibility checks above carry the proof.
    EXPECT_EQ(barNames(h), (std::vector<std::string>{"tile1", "crate"}));
}

INSTANTIATE_TEST_SUITE_P(Games, ZoomEachGame, ::testing::ValuesIn(kZoomGames),
                         [](const auto& i) { return "Game" + std::to_string(i.param.n); });

// ---- restore rows that remove ----

TEST(ZoomRestore, ViewObjectWhoseFlagIsSetLeavesTheBarAndTheOthersCloseUp) {
    // The page's button sets the flag, and the close then removes the hidden object instead of
    // showing it. The removal is immediate, but the others need time to slide: memo goes from slot
    // 3 of three to slot 2 of two, hence the 600 ms before its x is read.
    Harness h(fixture::gameProfile(7));
    ready(h, {"memo", "letter", "pin"});
    h.press("invMc/mc/letter");
    h.releaseAt(h.stage().pointer());
    ASSERT_EQ(h.label(), "p82");
    h.tap("burnBtn");
    h.tap("closebtn");
    EXPECT_EQ(inBar(h, "letter"), nullptr);
    EXPECT_EQ(barNames(h), (std::vector<std::string>{"memo", "pin"}));
    h.advance(600);
    EXPECT_EQ(inBar(h, "memo")->x(), 2 * h.rt().profile().slotPitch) << "moved one slot to the left";
}

TEST(ZoomRestore, ConsumedObjectWhoseFlagIsSetDoesNotComeBack) {
    Harness h(fixture::gameProfile(8));
    ready(h, {"coin", "pin"});
    h.press("invMc/mc/coin");
    ASSERT_EQ(h.label(), "p83");
    h.releaseAt(h.stage().pointer());
    h.advance(600);
    h.clearSounds();
    // Pin is used up by this drop and coin left the bar at its press, so with no copy returned the
    // bar ends up empty.
    items::dragTo(h, "pin", h.find("coinMc")->bounds().centre());
    EXPECT_EQ(h.soundCount("drop"), 1) << "the page's own drop rule";
    EXPECT_TRUE(h.rt().var().isTrue("coinSpent"));
    h.advance(600);
    h.tap("closebtn");
    h.advance(600);
    EXPECT_TRUE(barNames(h).empty());
}

TEST(ZoomRestore, APageWithoutARowTakesOnlyTheCommonSteps) {
    Harness h(fixture::gameProfile(9));
    ready(h, {"tile1"});
    // Open the board page by the carry row and close it with close_fun (no row for it).
    h.press("invMc/mc/tile1");
    h.releaseAt({700, 120});
    ASSERT_EQ(h.label(), "p85");
    h.clearSounds();
    {
        mh::Scope::Enter in(h.scope());  // as the game's own code runs
        // Called directly in place of tapping the board's own button, whose close hands out the
        // crate. With close_fun the page still closes with its sound, but the bar holds tile1
        // alone.
        h.rt().close_fun();
    }
    EXPECT_EQ(h.label(), "p80");
    EXPECT_EQ(soundNames(h), std::vector<std::string>{"button"});
    h.advance(600);
    EXPECT_EQ(barNames(h), std::vector<std::string>{"tile1"});
}

// ---- games without zoom pages, guards ----

class ZoomNone : public ::testing::TestWithParam<int> {};

// The counterpart for games with no inspect rows: the same press stays on p80 and starts a stage
// drag, and a failed drop puts coin back in slot 1.
TEST_P(ZoomNone, InspectObjectsAreDraggedAsUsual) {
    Harness h(fixture::gameProfile(GetParam()));
    ready(h, {"memo", "coin"});
    h.press("invMc/mc/coin");
    EXPECT_EQ(h.label(), "p80");
    EXPECT_EQ(h.stage().dragged(), h.find("coin"));
    h.releaseAt({700, 120});
    EXPECT_EQ(slotOf(h, "coin"), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, ZoomNone, ::testing::Values(1, 2, 5, 10));

TEST(ZoomGuard, PressWhileAnItemIsHeldOpensNothing) {
    Harness h(fixture::gameProfile(3));
    ready(h, {"memo", "pin"});
    h.press("invMc/mc/pin");
    ASSERT_TRUE(h.rt().draged);
    // A second press on another bar item while the pin is held.
    mh::Event e;
    e.current = inBar(h, "memo");
    h.rt().press_fun(e);
    EXPECT_EQ(h.label(), "p80");
    EXPECT_TRUE(inBar(h, "memo")->visible());
}

TEST(ZoomPointerState, AnInspectRowNeverMovesTheStateTo4) {
    for (int game : {3, 8}) {
        SCOPED_TRACE(game);
        Harness h(fixture::gameProfile(game));
        ready(h, {"memo", "coin"});
        using namespace room::pointer;
        for (const char* o : {"memo", "coin"}) {
            h.rt().jump("p80");
            h.stage().pointerMove(h.centreOf(std::string("invMc/mc/") + o));
            h.stage().advanceFrames(1);
            // A precondition: without the hover frame before it, the later checks would not show
            // that the press left the state alone.
            ASSERT_EQ(state(h.rt()), kOverBar);
            h.clearSounds();
            h.press(std::string("invMc/mc/") + o);
            EXPECT_EQ(state(h.rt()), kOverBar) << o;
            // Counted on the harness itself, since soundNames filters out exactly this sound.
            EXPECT_EQ(h.soundCount("drag"), 0) << "the stage press did nothing";
            h.releaseAt(h.stage().pointer());
            EXPECT_EQ(state(h.rt()), kOverBar);
            if (h.find("closebtn")) h.tap("closebtn");
            h.advance(600);
        }
    }
}

// ---- location tabs while a zoom page is shown ----

class ZoomTabs : public ::testing::TestWithParam<int> {};

TEST_P(ZoomTabs, TabPressesAreRefusedUntilThePageIsClosed) {
    Harness h(fixture::gameProfile(GetParam()));
    ready(h, {"memo", "coin"});
    h.rt().jump("p1");
    EXPECT_FALSE(h.rt().var().isTrue("windowopen"));
    h.press("invMc/mc/memo");
    h.releaseAt(h.stage().pointer());
    ASSERT_EQ(h.label(), "p81");
    EXPECT_TRUE(h.rt().var().isTrue("windowopen"));
    // Makes sure the refusal below comes from windowopen and not from a tab that is covered or
    // gone. The same tab works once the page is closed.
    ASSERT_TRUE(h.reachable("bgs2")) << "the tab bar stays on the page";
    h.tap("bgs2");
    EXPECT_EQ(h.label(), "p81");
    EXPECT_FALSE(inBar(h, "memo")->visible());
    h.tap("closebtn");
    EXPECT_EQ(h.label(), "p1");
    EXPECT_FALSE(h.rt().var().isTrue("windowopen"));
    EXPECT_TRUE(inBar(h, "memo")->visible());
    h.tap("bgs2");
    EXPECT_EQ(h.label(), "p2");
    // The same for a consume row, and play again starts with it false.
    h.press("invMc/mc/coin");
    ASSERT_EQ(h.label(), "p83");
    EXPECT_TRUE(h.rt().var().isTrue("windowopen"));
    h.releaseAt(h.stage().pointer());
    h.tap("bgs3");
    EXPECT_EQ(h.label(), "p83");
    // Reset while p83 is still open, so no close has run that could have cleared windowopen or
    // cframe.
    h.rt().var().resetVar();
    EXPECT_FALSE(h.rt().var().isTrue("windowopen"));
    EXPECT_EQ(h.rt().var().num("cframe"), 0);
}

INSTANTIATE_TEST_SUITE_P(Games, ZoomTabs, ::testing::Values(3, 4));

// ---- the frame contract ----

TEST(ZoomFrame, ThePageShowsAndArmsItsCloseOnceHoweverOftenItIsShown) {
    // Two ways of showing the page twice are covered: closing and reopening it, and jumping to p81
    // while already there. A second registration would make one tap run the close more than once.
    Harness h(fixture::gameProfile(7));
    ready(h, {"memo"});
    for (int visit = 0; visit < 2; ++visit) {
        h.press("invMc/mc/memo");
        h.releaseAt(h.stage().pointer());
        mh::DisplayObject* b = h.find("closebtn");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->visible());
        EXPECT_TRUE(b->hasHandler(mh::Ev::Tap, "close_fun"));
        EXPECT_EQ(b->handlerCount(), 1);
        h.rt().jump("p81");  // shown again: still one registration
        EXPECT_EQ(h.find("closebtn")->handlerCount(), 1);
        h.tap("closebtn");
    }
}

TEST(ZoomFrame, GameSixsPagesCloseOnAPressOfCloseBtnAndTheBoardOnATap) {
    Harness h(fixture::gameProfile(6));
    ready(h, {"scroll", "tile1"});
    h.press("invMc/mc/scroll");
    ASSERT_EQ(h.label(), "p84");
    EXPECT_TRUE(h.find("closeBtn")->hasHandler(mh::Ev::Press, "close_fun"));
    h.releaseAt(h.stage().pointer());
    // Down and up are sent separately so that the label can be read between them. The up that
    // follows must find nothing to act on, neither a second close nor a held object.
    h.stage().pointerDown(h.centreOf("closeBtn"));
    EXPECT_EQ(h.label(), "p80") << "closed on the press";
    h.stage().pointerUp(h.stage().pointer());
    EXPECT_EQ(h.label(), "p80");
    EXPECT_EQ(h.rt().tempMc, nullptr);
    h.advance(600);
    h.press("invMc/mc/tile1");
    ASSERT_EQ(h.label(), "p85");
    // The board page arms close_fun2 on a tap, where the scroll page arms close_fun on a press.
    // This is the exception that closePage handles.
    EXPECT_TRUE(h.find("closebtn")->hasHandler(mh::Ev::Tap, "close_fun2"));
    h.releaseAt({700, 120});
    h.tap("closebtn");
    EXPECT_EQ(h.label(), "p80");
}

}  // namespace
