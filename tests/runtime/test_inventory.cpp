// The inventory bar on the fixture: offering and taking objects, the pickup flight
// and its timing, scrolling and its clamp, hover glow, removal, and the doors.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "fx_items.h"
#include "room/Inventory.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;
namespace bar = room::bar;

// Parked items are children of this clip, and scrolling moves it as a whole: bar::vx of the strip
// is the target, and its x eases towards that.
mh::DisplayObject* strip(Harness& h) { return h.find("invMc/mc"); }

using items::slotOf;

// pitch is the distance between slot centres in the strip, so slot k is centred at k * pitch;
// visible is how many slots the window shows at once.
struct Preset {
    int game;
    double pitch;
    int visible;
};
const Preset kPresets[] = {{1, 80, 9}, {8, 100, 6}, {6, 100, 6}};

class BarEachPreset : public ::testing::TestWithParam<Preset> {};

// Slots are numbered from the newest item: a pickup takes slot 1 and pushes the others one slot
// on. invArr[0] is not an item; the items follow from index 1, oldest first. With three items in
// game 1 their targets become 80 * (3 - i + 2), that is 320, 240 and 160 for i = 1, 2, 3, which
// leaves 80 free for the newcomer.
TEST_P(BarEachPreset, PickupFliesIntoSlot1WithInputOffUntil501ms) {
    const Preset p = GetParam();
    for (int before : {0, 3}) {
        SCOPED_TRACE("items before: " + std::to_string(before));
        Harness h(fixture::gameProfile(p.game));
        items::startPlay(h);
        items::collectFirst(h, before);
        h.rt().jump("p12");
        ASSERT_TRUE(h.rt().inputOn());
        mh::DisplayObject* obj = h.find("stone1");
        ASSERT_NE(obj, nullptr);
        h.tap("stone1");
        const int64_t t0 = h.now();
        EXPECT_TRUE(h.rt().var().isTrue(h.rt().takenFlag("stone1")));
        EXPECT_FALSE(h.rt().inputOn());
        EXPECT_EQ(obj->parent(), h.find("invMc")) << "flies above the bar";
        // The older items each move one slot on in 0.5 s.
        for (int i = 1; i <= before; ++i)
            EXPECT_EQ(bar::vx(h.rt().invArr[i].get()), p.pitch * (before - i + 2));
        h.advance(500);
        EXPECT_FALSE(h.rt().inputOn()) << "still flying at 500 ms";
        EXPECT_EQ(slotOf(h, "stone1"), 0);
        h.advance(501 - (h.now() - t0));
        EXPECT_TRUE(h.rt().inputOn());
        EXPECT_EQ(obj->parent(), strip(h));
        EXPECT_EQ(slotOf(h, "stone1"), 1);
        // Centred in slot 1, whatever the origin of its art.
        const mh::Point c = obj->bounds(strip(h), true).centre();
        EXPECT_NEAR(c.x, p.pitch, 1e-6);
        EXPECT_NEAR(c.y, 0, 1e-6);
        EXPECT_NEAR(obj->width(), 50, 1e-6);
        EXPECT_NEAR(obj->height(), 50, 1e-6);
        EXPECT_EQ(obj->alpha(), 1);
        EXPECT_TRUE(obj->buttonMode());
        for (auto ev : {mh::Ev::Enter, mh::Ev::Leave, mh::Ev::Press}) EXPECT_TRUE(obj->hasAnyHandler(ev));
        EXPECT_EQ(int(h.rt().invArr.size()), before + 2);
        h.advance(100);  // the moves end on the frame after their 0.5 s
        for (int i = 1; i <= before; ++i)
            EXPECT_DOUBLE_EQ(h.rt().invArr[i]->bounds(strip(h), true).centre().x, p.pitch * (before - i + 2));
    }
}

// Ten items overhang the window by 10 - visible slots, which is how far left the strip may go: -80
// in game 1 and -(10 - 6) * 100 = -400 in games 8 and 6. At 10 units a frame the target gets there
// in 8 or 40 frames, so 200 frames also leave x time to settle.
TEST_P(BarEachPreset, ScrollClampsForTenItems) {
    const Preset p = GetParam();
    Harness h(fixture::gameProfile(p.game));
    items::startPlay(h);
    items::collectFirst(h, 10);
    mh::DisplayObject* s = strip(h);
    const double deepest = -(10 - p.visible) * p.pitch;
    h.stage().pointerMove(h.centreOf("invMc/Lbtn"));
    EXPECT_TRUE(h.find("invMc/Lbtn")->glow().has_value());
    h.stage().advanceFrames(1);
    // The first frame moves the target by the speed of -10 and x by a fifth of the gap, 0.2 * -10
    // = -2.
    EXPECT_EQ(bar::vx(s), -10);
    EXPECT_NEAR(s->x(), -2, 1e-9) << "x follows at 0.2 of the distance";
    h.stage().advanceFrames(200);
    EXPECT_EQ(bar::vx(s), deepest);
    EXPECT_NEAR(s->x(), deepest, 0.01);
    h.stage().pointerMove({400, 200});
    EXPECT_FALSE(h.find("invMc/Lbtn")->glow().has_value());
    h.stage().pointerMove(h.centreOf("invMc/Rbtn"));
    h.stage().advanceFrames(200);
    EXPECT_EQ(bar::vx(s), 0);
    EXPECT_NEAR(s->x(), 0, 0.01);
}

// With n equal to visible the overhang is 0, so both scroll limits are the same point. With no
// items it would be negative, and the strip must still stay at 0.
TEST_P(BarEachPreset, NoScrollWithAWindowfulOrLess) {
    const Preset p = GetParam();
    for (int n : {0, p.visible}) {
        Harness h(fixture::gameProfile(p.game));
        items::startPlay(h);
        items::collectFirst(h, n);
        h.stage().pointerMove(h.centreOf("invMc/Lbtn"));
        h.stage().advanceFrames(30);
        EXPECT_EQ(bar::vx(strip(h)), 0) << n << " items";
        EXPECT_TRUE(h.find("invMc/Lbtn")->glow().has_value()) << "the arrow glows all the same";
    }
}

TEST_P(BarEachPreset, PickupWhileScrolledHomesTheStripAtOnce) {
    const Preset p = GetParam();
    Harness h(fixture::gameProfile(p.game));
    items::startPlay(h);
    items::collectFirst(h, 10);
    h.stage().pointerMove(h.centreOf("invMc/Lbtn"));
    h.stage().advanceFrames(60);
    h.stage().pointerMove({400, 200});
    ASSERT_LT(strip(h)->x(), -10);
    h.rt().jump("p12");
    h.tap("heart1");
    // Both the position and its target are reset by the press; resetting x alone would let it ease
    // back to the old target, and resetting vx alone would leave it gliding home during the
    // flight.
    EXPECT_EQ(strip(h)->x(), 0);
    EXPECT_EQ(bar::vx(strip(h)), 0);
}

TEST_P(BarEachPreset, RemovingTheNewestMovesTheOthersRemovingTheOldestNone) {
    const Preset p = GetParam();
    Harness h(fixture::gameProfile(p.game));
    items::startPlay(h);
    items::collect(h, {"key1", "plate", "bulb1", "bulb2"});  // bulb2 newest, key1 oldest
    // Before this the slots are bulb2 1, bulb1 2, plate 3 and key1 4. The slot numbers and the
    // targets change at once, so key1 is already bound for 3 * pitch, 240 in game 1, while its
    // picture takes another half second to arrive.
    h.rt().remove_inv_item("bulb2");
    EXPECT_EQ(items::barItem(h, "bulb2"), nullptr);
    EXPECT_EQ(slotOf(h, "bulb1"), 1);
    EXPECT_EQ(slotOf(h, "key1"), 3);
    for (auto [name, slot] : {std::pair{"bulb1", 1}, std::pair{"plate", 2}, std::pair{"key1", 3}})
        EXPECT_EQ(bar::vx(items::barItem(h, name)), slot * p.pitch) << name;
    h.advance(600);
    EXPECT_DOUBLE_EQ(items::barItem(h, "key1")->x(), 3 * p.pitch);

    h.rt().remove_inv_item("key1");
    // One millisecond on, a half-second move begun by the removal would still be running, so
    // isTweening shows that items keeping their slot are not set moving at all.
    h.advance(1);
    for (auto [name, slot] : {std::pair{"bulb1", 1}, std::pair{"plate", 2}}) {
        EXPECT_EQ(bar::vx(items::barItem(h, name)), slot * p.pitch) << name;
        EXPECT_FALSE(h.stage().isTweening(items::barItem(h, name))) << name;
    }
    EXPECT_EQ(int(h.rt().invArr.size()), 3);
}

TEST_P(BarEachPreset, RemovalStepsTheStripBackAfter501ms) {
    const Preset p = GetParam();
    // A removal takes one pitch off the scroll, stopping at 0. From the deepest position game 8
    // goes from -400 to -300, the limit for nine items; -40 is less than one pitch, so it ends at
    // 0; a strip at 0 stays.
    struct {
        double scrolled;  // vx before the removal
        double after;     // vx 501 ms after it
    } rows[] = {{-(10 - p.visible) * p.pitch, -(10 - p.visible - 1) * p.pitch}, {-40, 0}, {0, 0}};
    for (auto r : rows) {
        Harness h(fixture::gameProfile(p.game));
        items::startPlay(h);
        items::collectFirst(h, 10);
        bar::setVx(strip(h), r.scrolled);
        h.rt().remove_inv_item("key1");
        h.advance(500);
        EXPECT_EQ(bar::vx(strip(h)), r.scrolled);
        h.advance(1);
        EXPECT_EQ(bar::vx(strip(h)), r.after) << "from " << r.scrolled;
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, BarEachPreset, ::testing::ValuesIn(kPresets),
                         [](const auto& info) { return "G" + std::to_string(info.param.game); });

TEST(Pickup, SoundsClickThenCollectAfter50ms) {
    struct {
        int game;
        bool sounds;
    } rows[] = {{1, true}, {8, true}, {6, false}};
    for (auto r : rows) {
        Harness h(fixture::gameProfile(r.game));
        items::startPlay(h);
        h.rt().jump("p11");
        h.clearSounds();
        const int64_t t = h.now();
        h.tap("key1");
        h.advance(100);
        std::vector<std::pair<int64_t, std::string>> expect;
        if (r.sounds) expect = {{t, "click"}, {t + 50, "collect"}};
        std::vector<std::pair<int64_t, std::string>> got;
        for (auto& s : h.sounds())
            if (s.second == "click" || s.second == "collect") got.push_back(s);
        EXPECT_EQ(got, expect) << "game " << r.game;
    }
}

TEST(Pickup, FlightFollowsTheArcFromTheObjectsStagePoint) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    h.rt().jump("p12");
    h.tap("door1");
    h.advance(400);
    mh::DisplayObject* knife = h.find("door1/knife");
    ASSERT_NE(knife, nullptr);
    // The start is read before the tap, since the tap moves the knife out of the door and its x
    // and y then count in another parent, the bar.
    const mh::Point start = knife->parent()->localToGlobal({knife->x(), knife->y()});
    h.tap("door1/knife");
    EXPECT_NEAR(knife->x(), start.x, 1e-9);
    EXPECT_NEAR(knife->y(), start.y, 1e-9);
    EXPECT_NEAR(knife->motionBlur(), 0, 0.01) << "the blur eases in with the flight's speed";
    const mh::Point end = strip(h)->localToGlobal({80, 0});
    const mh::Point control{start.x - (start.x - end.x) / 2, start.y - 200};
    // About halfway, on a frame, along the circular-in eased quadratic bezier.
    const int64_t t0 = h.now();
    while (h.now() - t0 < 230) h.advance(h.stage().nextFrameTime() - h.now());
    // Flight time runs from 0 to 1 over 500 ms. If the loop stops at 240 ms, t = 0.48 and e = 1 -
    // sqrt(1 - 0.2304), about 0.12: nearly halfway in time, the knife has used only an eighth of
    // the curve's parameter.
    const double t = double(h.now() - t0) / 500.0;
    const double e = 1 - std::sqrt(1 - t * t);
    const double u = 1 - e;
    EXPECT_NEAR(knife->x(), u * u * start.x + 2 * u * e * control.x + e * e * end.x, 0.5);
    EXPECT_NEAR(knife->y(), u * u * start.y + 2 * u * e * control.y + e * e * end.y, 0.5);
    // The blur (strength 5, quality 2) follows the circular-in speed, t / sqrt(1 - t^2).
    const double full = 5 * 2 / 3.0;
    // This speed is the derivative of e. At t = 0.48 it is 0.48 / 0.877, about 0.55, so the blur
    // is near 3.33 * 0.55 = 1.8. The factor grows without bound as t nears 1, so the formula suits
    // a check only well before the landing.
    EXPECT_NEAR(knife->motionBlur(), full * t / std::sqrt(1 - t * t), 0.02);
    EXPECT_LT(knife->alpha(), 1);
    h.advance(501 - (h.now() - t0));
    EXPECT_EQ(knife->parent(), strip(h));
    h.advance(40);
    EXPECT_EQ(knife->motionBlur(), 0);
}

TEST(Pickup, RotationResetOnlyWhereTheProfileSaysSo) {
    for (int game : {1, 8}) {
        Harness h(fixture::gameProfile(game));
        items::startPlay(h);
        h.rt().jump("p11");
        h.find("mag")->setRotation(30);
        h.tap("mag");
        h.advance(501);
        EXPECT_NEAR(items::barItem(h, "mag")->rotation(), game == 8 ? 0 : 30, 1e-9) << game;
    }
}

TEST(Offering, TakenObjectIsHiddenOnTheNextVisitAndTakesNoPress) {
    Harness h(fixture::gameProfile(3));
    items::startPlay(h);
    items::collect(h, {"key1"});
    EXPECT_TRUE(h.rt().var().isTrue("key1_taken"));
    // Leaving the page and coming back offers its objects again, and it is then that the flag
    // hides key1 and keeps it from being armed. plate, not taken, shows that the page still offers
    // its other objects.
    h.rt().jump("p12");
    h.rt().jump("p11");
    mh::DisplayObject* copy = h.find("key1");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->visible());
    EXPECT_FALSE(copy->hasHandler(mh::Ev::Press, "taken_fun"));
    EXPECT_TRUE(h.find("plate")->hasHandler(mh::Ev::Press, "taken_fun"));
    EXPECT_TRUE(h.find("plate")->buttonMode());
}

TEST(Pickup, AHiddenBarLabelShowsFromTheFlightOn) {
    Harness h(fixture::gameProfile(8));
    items::startPlay(h);
    h.rt().jump("p12");
    mh::DisplayObject* obj = h.find("stone1");
    ASSERT_NE(obj, nullptr);
    auto label = std::make_shared<mh::TextField>();
    label->setName(std::string(bar::kLabelName));
    label->setText("stone");
    label->setVisible(false);
    obj->addChild(label);
    auto other = std::make_shared<mh::TextField>();  // any other hidden child stays hidden
    other->setName("note");
    other->setVisible(false);
    obj->addChild(other);
    h.tap("stone1");
    EXPECT_TRUE(label->visible()) << "named in the bar from the flight on";
    h.advance(501);
    EXPECT_EQ(obj->parent(), strip(h));
    EXPECT_TRUE(label->visible());
    EXPECT_FALSE(other->visible());
    // Centred and sized with its label, like an item whose art shows its name.
    EXPECT_NEAR(obj->width(), 50, 1e-6);
    EXPECT_NEAR(obj->bounds(strip(h), true).centre().x, h.rt().profile().slotPitch, 1e-6);
}

TEST(Offering, HandPointerOnlyWithTheProfilesSetting) {
    for (int game : {1, 5}) {
        Harness h(fixture::gameProfile(game));
        items::startPlay(h);
        h.rt().jump("p11");
        EXPECT_EQ(h.find("plate")->buttonMode(), game == 5) << game;
    }
}

TEST(Offering, SecondCopyOfATakenObjectSoundsButTakesNothing) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    h.rt().jump("p11");
    mh::DisplayObject* copy = h.find("plate");
    // The flag is set while the copy is already armed, so the press handler has to look at the
    // flag itself: the click sounds, but input is not locked, the object stays where it is and
    // invArr keeps its single entry, the one that is not an item.
    h.rt().var().set(h.rt().takenFlag("plate"), true);  // the other copy was taken
    h.clearSounds();
    h.tap("plate");
    EXPECT_EQ(h.soundCount("click"), 1);
    EXPECT_TRUE(h.rt().inputOn());
    EXPECT_EQ(copy->parent(), &h.rt());
    EXPECT_TRUE(copy->visible());
    EXPECT_TRUE(copy->hasHandler(mh::Ev::Press, "taken_fun"));
    EXPECT_EQ(int(h.rt().invArr.size()), 1);
}

// A dragged item and a flying one are not children of the strip, so removing them by name does
// nothing and the array keeps its size: 3 for two items, 4 once bulb1 has landed.
TEST(Removal, ByNameFindsOnlyParkedItems) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    items::collect(h, {"key1", "plate"});
    h.rt().remove_inv_item("nothing");
    EXPECT_EQ(int(h.rt().invArr.size()), 3);
    // Held by a drag: not in the strip, not found.
    h.press("invMc/mc/key1");
    h.rt().remove_inv_item("key1");
    EXPECT_EQ(int(h.rt().invArr.size()), 3);
    h.releaseAt({700, 120});
    // Still flying: not found either.
    h.rt().jump("p11");
    h.tap("bulb1");
    h.rt().remove_inv_item("bulb1");
    h.advance(501);
    EXPECT_NE(items::barItem(h, "bulb1"), nullptr);
    EXPECT_EQ(int(h.rt().invArr.size()), 4);
}

TEST(Removal, ItemHeldByADragGoesToItsNewPlaceWhenParked) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    items::collect(h, {"key1", "plate", "bulb1"});
    h.press("invMc/mc/key1");  // oldest, slot 3
    h.rt().remove_inv_item("bulb1");
    mh::DisplayObject* key = h.rt().tempMc.get();
    ASSERT_NE(key, nullptr);
    // Removing bulb1 from slot 1 brings key1 from slot 3 to slot 2, 2 * 80 = 160. A held item gets
    // just the new target, as a tween would pull at the x that the drag is moving.
    EXPECT_EQ(bar::vx(key), 160);
    EXPECT_FALSE(h.stage().isTweening(key));
    h.releaseAt({700, 120});
    EXPECT_EQ(key->x(), 160);
}

TEST(Hover, ItemsGlowWithTheProfilesGlow) {
    struct {
        int game;
        double blur, strength;
        bool inner;
    } rows[] = {{1, 5, 2, false}, {8, 7, 3, false}, {6, 7, 3, true}};
    for (auto r : rows) {
        Harness h(fixture::gameProfile(r.game));
        items::startPlay(h);
        items::collect(h, {"key1"});
        mh::DisplayObject* key = items::barItem(h, "key1");
        h.stage().pointerMove(h.centreOf("invMc/mc/key1"));
        ASSERT_TRUE(key->glow().has_value());
        EXPECT_EQ(key->glow()->color, 0xFFFFFFu);
        EXPECT_EQ(key->glow()->blurX, r.blur);
        EXPECT_EQ(key->glow()->strength, r.strength);
        EXPECT_EQ(key->glow()->inner, r.inner);
        h.stage().pointerMove({400, 200});
        EXPECT_FALSE(key->glow().has_value());
    }
}

TEST(Hover, SecondArrowWhileTheFirstIsHoveredDoesNothing) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    // A pointer cannot be over two separate arrows at once, so the handlers are called directly
    // with current set by hand. Until the first arrow's out call, the second arrow changes neither
    // the speed nor its own glow.
    mh::Event ev;
    ev.current = h.find("invMc/Lbtn");
    h.rt().over_fun(ev);
    ev.current = h.find("invMc/Rbtn");
    h.rt().over_fun(ev);
    EXPECT_EQ(h.rt().speed, -10);
    EXPECT_FALSE(h.find("invMc/Rbtn")->glow().has_value());
    ev.current = h.find("invMc/Lbtn");
    h.rt().out_fun(ev);
    EXPECT_FALSE(h.rt().moved);
    EXPECT_FALSE(h.find("invMc/Lbtn")->glow().has_value());
}

TEST(Bar, WindowShowsTheVisibleSlots) {
    for (const Preset& p : kPresets) {
        Harness h(fixture::gameProfile(p.game));
        items::startPlay(h);
        mh::DisplayObject* window = h.find("invMc/window");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(strip(h)->mask(), window);
        const mh::Rect r = window->bounds();
        // Slot 1 is centred at one pitch and so begins half a pitch earlier. Game 1's window runs
        // from 40 to 40 + 9 * 80 = 760, the outer edges of slots 1 and 9.
        EXPECT_NEAR(r.x, p.pitch / 2, 1e-6);
        EXPECT_NEAR(r.w, p.visible * p.pitch, 1e-6);
    }
}

// ---- click-open doors ----

TEST(Doors, FirstPressOpensAndLaterVisitsShowItOpen) {
    Harness h(fixture::gameProfile(1));
    items::startPlay(h);
    h.rt().jump("p12");
    auto* door = dynamic_cast<mh::Clip*>(h.find("door1"));
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->buttonMode());
    h.clearSounds();
    h.tap("door1");
    EXPECT_EQ(h.soundCount("click"), 1);
    EXPECT_TRUE(h.rt().var().isTrue("door1_open"));
    EXPECT_EQ(door->currentFrame(), 2);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_FALSE(door->hasHandler(mh::Ev::Press, "dopen_fun"));
    EXPECT_FALSE(h.rt().inputOn()) << "the door locks input while it opens";
    h.advance(400);
    EXPECT_EQ(door->currentLabel(), "end");
    EXPECT_TRUE(h.rt().inputOn());
    EXPECT_TRUE(h.find("door1/knife")->hasHandler(mh::Ev::Press, "taken_fun"));

    h.rt().jump("p11");
    h.rt().jump("p12");
    // The door is looked up again after the jumps instead of relying on the old pointer. With
    // door1_open set, it stands straight on its end frame, stopped and without a handler.
    door = dynamic_cast<mh::Clip*>(h.find("door1"));
    EXPECT_EQ(door->currentLabel(), "end");
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FALSE(door->hasHandler(mh::Ev::Press, "dopen_fun"));
    EXPECT_FALSE(door->buttonMode());
    EXPECT_TRUE(h.find("door1/knife")->visible());
    h.clearSounds();
    h.tap("door1/knife");
    h.advance(501);
    EXPECT_NE(items::barItem(h, "knife"), nullptr);
    h.rt().jump("p11");
    h.rt().jump("p12");
    EXPECT_FALSE(h.find("door1/knife")->visible()) << "taken meanwhile";

    // Clearing the variables takes back door1_open, so the next visit arms the door on frame 1 as
    // on the first.
    h.rt().var().resetVar();
    h.rt().jump("p11");
    h.rt().jump("p12");
    door = dynamic_cast<mh::Clip*>(h.find("door1"));
    EXPECT_EQ(door->currentFrame(), 1);
    EXPECT_TRUE(door->hasHandler(mh::Ev::Press, "dopen_fun"));
}

TEST(Doors, PressSetsObjTouchBeforeTheStagePress) {
    Harness h(fixture::gameProfile(2));
    items::startPlay(h);
    h.rt().jump("p12");
    // The press bubbles through the main clip before it reaches the stage.
    bool seen = false;
    h.rt().on(mh::Ev::Press, "test_probe", [&](mh::Event&) { seen = h.rt().objTouch; });
    h.press("door1");
    EXPECT_TRUE(seen);
    // The probe refers to the local seen, which is destroyed before h, so it is taken off while
    // seen still exists.
    h.rt().off(mh::Ev::Press, "test_probe");
}

}  // namespace

namespace {

// Three things are pending when the runtime is unloaded: the strip's step back 501 ms after the
// removal, the collect sound 50 ms after the tap, and the landing at 501 ms. None of them may run
// once its objects are gone.
TEST(Pickup, UnloadedMidFlightNothingLandsOrRuns) {
    Harness h(fixture::gameProfile(8));
    items::startPlay(h);
    items::collect(h, {"key1"});
    h.rt().remove_inv_item("key1");  // its step back is pending too
    h.rt().jump("p11");
    h.tap("plate");
    // A flying object is a child of invMc, hence the path. A weak pointer keeps the test from
    // holding the plate alive itself, so expired() shows that nothing else still owns it.
    std::weak_ptr<mh::DisplayObject> plate = h.find("invMc/plate")->weak_from_this();
    h.unload();
    const mh::LiveCounts live = h.stage().live(h.scope());
    EXPECT_TRUE(live.allZero()) << live.displayObjects << " objects, " << live.delays << " delays, "
                                << live.tweens << " tweens, " << live.listeners << " listeners";
    EXPECT_TRUE(plate.expired());
    const size_t sounds = h.sounds().size();
    h.advance(1000);
    EXPECT_EQ(h.sounds().size(), sounds) << "no collect, no landing";
}

}  // namespace
