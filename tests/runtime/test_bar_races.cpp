// Races around the bar on the fixture: flights that overlap, copies that enter the
// bar while they still offer or play, a copy that hands out an object from the bar,
// and puzzle completions that land after their clip was discarded.
#include <cmath>

#include "fx_zoom.h"
#include "room/Inventory.h"
#include "test_family_util.h"

using famtest::Play;

namespace {

class BarRaces : public ::testing::Test, public Play {
protected:
    // A holder clip offering key1, standing on the main clip as a page's copy does.
    mh::DisplayObject* holder() {
        auto o = rt().library()->create("FamHolder_key1");
        o->setName("keyHolder");
        o->setPos(300, 200);
        rt().addChild(o);
        rt().add_list_fun(o->childByName("key1"));
        h.advance(40);
        return o.get();
    }
    // The stage box of what a bar item shows.
    mh::Rect box(const mh::DisplayObject* o) { return o->bounds(h.find("invMc/mc"), true); }
    void expectParked(const mh::DisplayObject* o) {
        const mh::Rect b = box(o);
        EXPECT_NEAR(b.w, room::bar::kItemSize, 0.01);
        EXPECT_NEAR(b.h, room::bar::kItemSize, 0.01);
        EXPECT_NEAR(b.centre().x, room::bar::vx(o), 0.01);
        EXPECT_NEAR(b.centre().y, room::bar::vy(o), 0.01);
    }
};

TEST_F(BarRaces, FromAFlightsStartToTheLastParkingInputIsOffWhateverTurnsItOn) {
    fixture::items::collect(h, {"key1"});
    h.rt().jump("p11");
    h.advance(40);
    ASSERT_TRUE(inputOn());
    const int64_t t0 = h.stage().now();
    h.tap("plate");
    h.advance(200);
    h.tap("bulb1");  // no press gets through while the first one flies
    rt().inv_fun(h.find("bulb1"));  // a second flight, 200 ms into the first
    var().set("bulb1Taken", true);
    while (h.stage().now() < t0 + 700) {
        rt().mouse_enable_fun();  // as a clip's own input bracket would
        EXPECT_FALSE(inputOn()) << "input on " << h.stage().now() - t0 << " ms after the first flight's start";
        h.advance(20);
    }
    h.advance(t0 + 702 - h.stage().now());
    EXPECT_TRUE(inputOn()) << "the last parking turns it on";
    // Each flight landed in a slot of its own, the newest in slot 1.
    EXPECT_EQ(fixture::items::slotOf(h, "bulb1"), 1);
    EXPECT_EQ(fixture::items::slotOf(h, "plate"), 2);
    EXPECT_EQ(fixture::items::slotOf(h, "key1"), 3);
}

TEST_F(BarRaces, GameOverDuringAFlightLeavesInputOnForTheEndScreen) {
    h.rt().jump("p11");
    h.tap("plate");
    h.advance(100);
    rt().gover_fun();
    h.advance(2000);
    EXPECT_EQ(h.label(), "gover");
    EXPECT_TRUE(inputOn());
}

TEST_F(BarRaces, ACopyEnteringTheBarDisarmsWhatItOffered) {
    mh::DisplayObject* copy = holder();
    mh::DisplayObject* key = copy->childByName("key1");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->hasHandler(mh::Ev::Press, "taken_fun")) << "the holder offers its key";
    rt().inv_fun(copy);
    EXPECT_FALSE(key->hasHandler(mh::Ev::Press, "taken_fun")) << "disarmed as it enters the bar";
    h.advance(600);
    // In the bar it is only a way back: showing its frame again offers nothing.
    rt().add_list_fun(key);
    EXPECT_FALSE(key->hasHandler(mh::Ev::Press, "taken_fun"));
    h.tap("invMc/mc/keyHolder/key1");
    h.advance(600);
    EXPECT_FALSE(flag("key1Taken"));
    EXPECT_FALSE(inBar("key1"));
}

TEST_F(BarRaces, AParkedItemStaysFiftySquareOnItsSlotWhateverItsClipDoes) {
    mh::DisplayObject* copy = holder();
    rt().inv_fun(copy);
    h.advance(600);
    ASSERT_EQ(copy->parent(), h.find("invMc/mc"));
    expectParked(copy);
    // Its clip plays on after parking: what it shows grows and moves.
    mh::DisplayObject* key = copy->childByName("key1");
    key->setScaleX(2);
    key->setScaleY(0.6);
    key->setX(key->x() + 15);
    frames(1);
    expectParked(copy);
}

// A copy given back to the bar by a close whose restore row would have removed it
// had its flag held: setting the flag from the bar (as a copy handing out its object
// does) makes it leave, and the gap closes.
TEST_F(BarRaces, ACopyThatSetsItsRemovalFlagFromTheBarLeavesIt) {
    rt().jump("p80");
    fixture::zoom::pickUp(h, {"coin", "memo"});
    h.press("invMc/mc/coin");
    h.releaseAt(h.stage().pointer());
    ASSERT_EQ(h.label(), "p83");
    h.tap("closebtn");
    ASSERT_TRUE(h.find("invMc/coinMc")) << "given back, flying";
    h.advance(200);
    set("coinSpent");  // mid-flight: it leaves once it has parked
    h.advance(400);
    h.advance(600);
    EXPECT_FALSE(inBar("coinMc"));
    EXPECT_EQ(fixture::items::slotOf(h, "memo"), 1) << "the gap closed";
    EXPECT_TRUE(inputOn());
}

TEST_F(BarRaces, ACopyGivenBackUnderARowThatNeverRemovesItStays) {
    rt().jump("p80");
    fixture::zoom::pickUp(h, {"scroll"});
    h.press("invMc/mc/scroll");
    h.releaseAt(h.stage().pointer());
    ASSERT_EQ(h.label(), "p84");
    h.tap("closebtn");
    h.advance(600);
    set("coinSpent");
    h.advance(600);
    EXPECT_TRUE(inBar("scrollMc"));
}

}  // namespace
