// Races around the bar on the fixture: flights that overlap, copies that enter the
// bar while they still offer or play, a copy that hands out an object from the bar,
// and puzzle completions that land after their clip was discarded.
#include <algorithm>
#include <cmath>
#include <memory>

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
    // A holder copy given to the bar and parked in slot 1.
    mh::DisplayObject::Ptr parkedHolder() {
        mh::DisplayObject::Ptr copy = holder()->self();
        rt().inv_fun(copy.get());
        h.advance(600);
        EXPECT_EQ(copy->parent(), h.find("invMc/mc"));
        return copy;
    }
    bool listed(const mh::DisplayObject::Ptr& o) {
        return std::find(rt().invArr.begin(), rt().invArr.end(), o) != rt().invArr.end();
    }
    // Counts the frames in which the bar's refit is scheduled: seen from an
    // enter-frame listener, which runs after the bar's frame rule and before the
    // frame's tweens step.
    std::shared_ptr<int> countRefits() {
        auto n = std::make_shared<int>(0);
        probe_ = std::make_shared<mh::Clip>();
        h.stage().addChild(probe_);
        mh::Stage* st = &h.stage();
        mh::DisplayObject* strip = h.find("invMc/mc");
        probe_->on(mh::Ev::EnterFrame, "probe", [n, st, strip](mh::Event&) {
            if (st->isTweening(strip)) ++*n;
        });
        return n;
    }
    void TearDown() override {
        if (probe_) probe_->removeFromParent();
    }
    mh::DisplayObject::Ptr probe_;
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

// A bar at rest costs nothing per frame: no refit is scheduled and nothing is drawn,
// however many frames pass. A change to what a parked item shows is fitted in the
// next frame, once.
TEST_F(BarRaces, AStillBarSchedulesNoRefitAndDrawsNothing) {
    fixture::items::collect(h, {"bulb1", "plate"});
    mh::DisplayObject::Ptr copy = parkedHolder();
    h.advance(1000);
    auto refits = countRefits();
    frames(1);
    *refits = 0;
    h.stage().takeDamage();
    // The clock ticks on elsewhere; nothing of the bar is drawn again.
    const mh::Rect bar = h.find("invMc")->bounds();
    int barDrawn = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const mh::Damage d = h.stage().takeDamage();
        if (d.full || std::any_of(d.rects.begin(), d.rects.end(), [&](const mh::Rect& r) { return r.intersects(bar); }))
            ++barDrawn;
    }
    EXPECT_EQ(*refits, 0) << "refits scheduled in 60 frames of a still bar";
    EXPECT_EQ(barDrawn, 0) << "frames of a still bar that draw some of it";
    mh::DisplayObject* key = copy->childByName("key1");
    key->setScaleX(1.5);
    frames(1);
    EXPECT_EQ(*refits, 1);
    expectParked(copy.get());
    frames(60);
    EXPECT_EQ(*refits, 1) << "at rest again once fitted";
}

// A clip playing inside a parked item changes what the item shows in the frame's clip
// step; the item is fitted in that same frame, before it is drawn, and once the clip
// stops the bar is at rest.
TEST_F(BarRaces, AParkedItemWhoseInnerClipPlaysIsFittedInEachFrameItSteps) {
    mh::DisplayObject::Ptr copy = parkedHolder();
    // Four frames on which a bar grows out to the right.
    auto tl = std::make_shared<mh::Timeline>();
    tl->totalFrames = 4;
    mh::Placement p;
    p.name = "grow";
    p.first = 1;
    p.last = 4;
    p.make = [] {
        auto s = std::make_shared<mh::Shape>();
        mh::ShapeItem r;
        r.w = 10;
        r.h = 10;
        r.fill = mh::Paint::solid(0x3b2a1a);
        s->add(r);
        return s;
    };
    for (int f = 1; f <= 4; ++f) {
        mh::Keyframe k;
        k.frame = f;
        k.x = 20;
        k.scaleX = 2.0 * f;
        p.keys.push_back(k);
    }
    tl->placements.push_back(p);
    auto inner = std::make_shared<mh::Clip>(tl);
    inner->start();
    copy->childByName("key1")->addChild(inner);
    frames(1);
    auto refits = countRefits();
    for (int i = 0; i < 8; ++i) {
        const int before = inner->currentFrame();
        frames(1);
        ASSERT_NE(inner->currentFrame(), before) << "the inner clip plays";
        expectParked(copy.get());
        if (HasFailure()) break;
    }
    EXPECT_EQ(*refits, 8);
    inner->stop();
    frames(1);
    *refits = 0;
    frames(30);
    EXPECT_EQ(*refits, 0) << "its clip stopped, the item is at rest";
}

// A held copy whose flag comes true is judged by its release first: while held it
// stays listed, and it leaves in a frame after it is parked again.
TEST_F(BarRaces, AHeldCopyWhoseFlagComesTrueLeavesOnceParkedAgain) {
    fixture::items::collect(h, {"plate"});
    mh::DisplayObject::Ptr copy = parkedHolder();
    var().declare("holderGone", false);
    room::bar::leaveWhen(rt(), copy.get(), "holderGone");
    h.press("invMc/mc/keyHolder");
    ASSERT_EQ(rt().tempMc, copy) << "held";
    const mh::Point away{400, 200};
    h.stage().pointerMove(away);
    set("holderGone");
    frames(5);
    EXPECT_EQ(rt().tempMc, copy) << "still held";
    EXPECT_TRUE(listed(copy)) << "a held copy does not leave";
    h.releaseAt(away);
    ASSERT_EQ(copy->parent(), h.find("invMc/mc")) << "parked again on release";
    frames(1);
    EXPECT_FALSE(listed(copy)) << "it leaves once parked again";
    EXPECT_EQ(copy->parent(), nullptr);
    h.advance(600);
    EXPECT_EQ(fixture::items::slotOf(h, "plate"), 1) << "the gap closed";
}

// A pending solve waits for a copy of its puzzle shown on a page: a copy in the bar
// showing its puzzle frame again neither finishes nor uses it up.
TEST_F(BarRaces, ACopyInTheBarLeavesAPendingSolveToTheShownCopy) {
    mh::DisplayObject::Ptr copy = parkedHolder();
    rt().solveLate("puzzleSolved", nullptr);
    ASSERT_TRUE(rt().solvePending("puzzleSolved"));
    int barFinished = 0, shownFinished = 0;
    rt().showPuzzle("puzzleSolved", *copy->childByName("key1"), [&] { ++barFinished; });
    EXPECT_EQ(barFinished, 0);
    EXPECT_TRUE(rt().solvePending("puzzleSolved")) << "the bar's copy does not use it up";
    auto shown = std::make_shared<mh::Clip>();
    rt().addChild(shown);
    rt().showPuzzle("puzzleSolved", *shown, [&] { ++shownFinished; });
    EXPECT_EQ(shownFinished, 1) << "the shown copy takes it";
    EXPECT_EQ(barFinished, 0);
    EXPECT_FALSE(rt().solvePending("puzzleSolved"));
    shown->removeFromParent();
}

// A page closed again lists its copy again under the same flag: the copy is listed
// once, so it leaves once; given to the bar again later it stays, and nothing else
// leaves.
TEST_F(BarRaces, ACopyListedTwiceUnderOneFlagLeavesOnce) {
    fixture::items::collect(h, {"bulb1", "plate"});
    mh::DisplayObject::Ptr copy = parkedHolder();
    var().declare("holderGone", false);
    room::bar::leaveWhen(rt(), copy.get(), "holderGone");
    room::bar::leaveWhen(rt(), copy.get(), "holderGone");
    set("holderGone");
    h.advance(600);
    EXPECT_FALSE(listed(copy));
    EXPECT_EQ(fixture::items::slotOf(h, "plate"), 1);
    EXPECT_EQ(fixture::items::slotOf(h, "bulb1"), 2);
    rt().inv_fun(copy.get());
    h.advance(600);
    h.advance(600);
    EXPECT_TRUE(listed(copy)) << "left once already; nothing lists it again";
    EXPECT_EQ(fixture::items::slotOf(h, "keyHolder"), 1);
    EXPECT_EQ(fixture::items::slotOf(h, "plate"), 2);
    EXPECT_EQ(fixture::items::slotOf(h, "bulb1"), 3);
}

}  // namespace
