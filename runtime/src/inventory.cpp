// The inventory bar: set-up and stage hooks, arrow scrolling, hover glow, offering
// and taking objects, the pickup flight, parking and removal.
#include <algorithm>
#include <cmath>
#include <string>

#include "room/DragDrop.h"
#include "room/Inventory.h"
#include "room/RoomRuntime.h"

namespace room {

namespace bar {

// On an item this is its slot position, and on the strip it is the scroll target. Both are kept
// apart from the real x, which may still be moving towards them.
double vx(const mh::DisplayObject* o) { return o ? mh::toNumber(o->propOr("vx")) : 0; }
double vy(const mh::DisplayObject* o) { return o ? mh::toNumber(o->propOr("vy")) : 0; }
void setVx(mh::DisplayObject* o, double v) {
    if (o) o->prop("vx") = v;
}
void setVy(mh::DisplayObject* o, double v) {
    if (o) o->prop("vy") = v;
}

mh::DisplayObject* barClip(const RoomRuntime& rt) { return rt.placed("invMc"); }

mh::DisplayObject* strip(const RoomRuntime& rt) {
    if (rt.invMc1) return rt.invMc1.get();
    auto* b = barClip(rt);
    return b ? b->childByName("mc") : nullptr;
}

// The slot position plus the offset that puts the drawn centre, rather than the clip's origin, on
// the slot's centre.
mh::Point slotPoint(const mh::DisplayObject* item) {
    if (!item) return {};
    return {vx(item) + mh::toNumber(item->propOr("ox")), vy(item) + mh::toNumber(item->propOr("oy"))};
}

void park(RoomRuntime& rt, mh::DisplayObject* item) {
    auto* s = strip(rt);
    if (!item || !s) return;
    s->addChild(item->self());
    // Slot points are in the strip's units, so the position is set once the item is the strip's
    // child.
    const mh::Point at = slotPoint(item);
    item->setPos(at.x, at.y);
}

namespace {

mh::Rect ownBox(const mh::DisplayObject& o) {
    mh::Rect own = o.bounds(&o, true);
    return own.valid ? own : o.bounds(&o);
}

bool sameBox(const mh::Rect& a, const mh::Rect& b) {
    constexpr double e = 1e-6;
    return a.valid == b.valid && std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.w - b.w) < e &&
           std::abs(a.h - b.h) < e;
}

template <class T> bool expired(const std::pair<std::weak_ptr<mh::DisplayObject>, T>& e) { return e.first.expired(); }
bool expired(const BarState::Fit& f) { return f.item.expired(); }

template <class V> void dropExpired(V& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return expired(e); }), v.end());
}

// A fitted item the refit looks at: parked in the strip, shown, not moving to a slot.
bool refittable(RoomRuntime& rt, const mh::DisplayObject* s, mh::DisplayObject& item) {
    return item.parent() == s && item.visible() && !rt.stageRef().isTweening(&item);
}

bool steps(mh::DisplayObject& o) {
    const mh::Clip* c = o.asClip();
    return c && c->isPlaying() && c->totalFrames() > 1;
}

// Can this frame's clip steps or tweens change what the parts of `o` show?
bool partsMayChange(const mh::Stage& st, const mh::DisplayObject& o, bool tweens) {
    for (const auto& c : o.children())
        if (steps(*c) || (tweens && st.isTweening(c.get())) || partsMayChange(st, *c, tweens)) return true;
    return false;
}

// Can a parked item show something by the end of this frame that it was not fitted
// to? Its content changed since it was last looked at, or a clip in it plays on, or
// a tween runs on a part of it.
bool mayShowNew(RoomRuntime& rt, const mh::DisplayObject* s, const BarState::Fit& f) {
    auto item = f.item.lock();
    if (!item || !refittable(rt, s, *item)) return false;
    const mh::Stage& st = rt.stageRef();
    return item->contentVersion() != f.version || steps(*item) || partsMayChange(st, *item, st.runningTweens() > 0);
}

}  // namespace

void fitToSlot(RoomRuntime& rt, mh::DisplayObject* mc) {
    mh::DisplayObject* s = strip(rt);
    if (!mc || !s) return;
    mc->setPos(vx(mc), vy(mc));
    mc->setWidth(kItemSize);
    mc->setHeight(kItemSize);
    // Centred in its slot: the centre of what it shows on the slot's centre.
    mh::Rect box = mc->bounds(s, true);
    if (!box.valid) box = mc->bounds(s);
    const mh::Point c = box.valid ? box.centre() : mh::Point{mc->x(), mc->y()};
    mc->prop("ox") = mc->x() - c.x;
    mc->prop("oy") = mc->y() - c.y;
    const mh::Point at = slotPoint(mc);
    mc->setPos(at.x, at.y);
    if (!rt.barState) return;
    auto& fitted = rt.barState->fitted;
    dropExpired(fitted);
    const mh::Rect own = ownBox(*mc);
    for (auto& f : fitted)
        if (f.item.lock().get() == mc) {
            f.box = own;
            f.version = mc->contentVersion();
            return;
        }
    fitted.push_back({mc->weak_from_this(), own, mc->contentVersion()});
}

void leaveWhen(RoomRuntime& rt, mh::DisplayObject* item, const std::string& flag) {
    if (!item || flag.empty()) return;
    if (!rt.barState) rt.barState = std::make_shared<BarState>();
    auto& leaving = rt.barState->leaving;
    for (const auto& [w, f] : leaving)
        if (w.lock().get() == item && f == flag) return;  // a page closed again
    leaving.emplace_back(item->weak_from_this(), flag);
}

void tendParked(RoomRuntime& rt) {
    if (!rt.barState) return;
    BarState& bs = *rt.barState;
    // Copies whose page's close would now remove them leave; one still flying
    // leaves once it has parked.
    dropExpired(bs.leaving);
    for (size_t i = 0; i < bs.leaving.size();) {
        auto item = bs.leaving[i].first.lock();
        const bool listed = std::find(rt.invArr.begin(), rt.invArr.end(), item) != rt.invArr.end();
        if (listed && rt.var().isTrue(bs.leaving[i].second)) {
            // A held copy is judged by its release first; it leaves on a frame after
            // it was parked again.
            if (rt.tempMc == item) {
                ++i;
                continue;
            }
            bs.leaving.erase(bs.leaving.begin() + long(i));
            rt.re_arrange_fun(item.get());
            continue;
        }
        ++i;
    }
    // Parked clips that play on are fitted again once this frame's clips have
    // stepped and before it is drawn: a tween of no length completes in the frame's
    // tween step, which comes after the clips. A frame in which no parked item can
    // show anything new has none.
    dropExpired(bs.fitted);
    mh::DisplayObject* s = strip(rt);
    if (!s || std::none_of(bs.fitted.begin(), bs.fitted.end(),
                           [&](const BarState::Fit& f) { return mayShowNew(rt, s, f); }))
        return;
    mh::TweenSpec afterStep;
    afterStep.ms = 0;
    std::weak_ptr<mh::DisplayObject> w = rt.weak_from_this();
    afterStep.onComplete = [w, &rt] {
        if (auto keep = w.lock(); keep && !keep->disposed()) refitParked(rt);
    };
    rt.stageRef().tween(s->self(), std::move(afterStep));
}

void refitParked(RoomRuntime& rt) {
    if (!rt.barState) return;
    auto& fitted = rt.barState->fitted;
    mh::DisplayObject* s = strip(rt);
    for (size_t i = 0; i < fitted.size(); ++i) {
        auto item = fitted[i].item.lock();
        if (!item || !refittable(rt, s, *item) || item->contentVersion() == fitted[i].version) continue;
        if (sameBox(ownBox(*item), fitted[i].box)) fitted[i].version = item->contentVersion();
        else fitToSlot(rt, item.get());
    }
}

bool inBar(const RoomRuntime& rt, const mh::DisplayObject* o) {
    const mh::DisplayObject* b = barClip(rt);
    for (; o; o = o->parent()) {
        if (o == b) return true;
        for (size_t i = 1; i < rt.invArr.size(); ++i)
            if (rt.invArr[i].get() == o) return true;
    }
    return false;
}

}  // namespace bar

namespace {

void moveTo(RoomRuntime& rt, mh::DisplayObject* o, mh::Point to, double ms = double(bar::kMoveMs)) {
    mh::TweenSpec t;
    t.to = {{mh::Prop::X, to.x}, {mh::Prop::Y, to.y}};
    t.ms = ms;
    rt.stageRef().tween(o->self(), std::move(t));
}

// The shift from a clip's origin to the centre of what it shows once it is sized to
// a parked item (rotation aside), in its parent's units.
mh::Point centreShift(const mh::DisplayObject& mc) {
    mh::Rect own = mc.bounds(&mc, true);
    if (!own.valid) own = mc.bounds(&mc);
    if (!own.valid || own.w <= 0 || own.h <= 0) return {};
    const mh::Point c = own.centre();
    // For a clip 80 wide drawn rightwards from its origin, the centre is at 40, and the shift
    // comes to half of kItemSize to the left.
    return {-c.x * bar::kItemSize / own.w, -c.y * bar::kItemSize / own.h};
}

// Returns 0 for an item that is not in the bar. Index 0 of invArr is a null placeholder, so it can
// never be a real position.
int indexInBar(const RoomRuntime& rt, const mh::DisplayObject* item) {
    for (size_t i = 1; i < rt.invArr.size(); ++i)
        if (rt.invArr[i].get() == item) return int(i);
    return 0;
}

// Fits the strip's window to the visible slots: from half a pitch left of slot 1
// to half a pitch right of the last visible slot, the strip at its home place.
void fitWindow(const RoomRuntime& rt, mh::DisplayObject& window) {
    const mh::Rect box = window.bounds(&window);
    if (!box.valid || box.w <= 0) return;
    const double pitch = rt.profile().slotPitch;
    const double left = pitch / 2;
    // With a pitch of 60, 5 visible slots and a box 100 wide starting at 0, the scale is 3 and x
    // is 30. The window then covers 30 to 330, around slot centres 60 to 300.
    const double sx = rt.profile().visibleSlots * pitch / box.w;
    window.setScaleX(sx);
    window.setX(left - sx * box.x);
}

}  // namespace

// ---- set-up ----

void RoomRuntime::Main() {
    // On a hybrid profile initFrame has already called Init.
    if (!profile_.hybrid()) Init();
    if (!barState) barState = std::make_shared<BarState>();
    mh::DisplayObject* s = bar::strip(*this);
    if (!invMc1 && s) invMc1 = s->self();
    if (s) {
        s->setX(0);
        // The target is cleared with the position, or eve_fun would ease the strip back to its old
        // scroll.
        bar::setVx(s, 0);
    }
    if (auto* b = bar::barClip(*this)) {
        if (auto* window = b->childByName("window"); window && s) {
            fitWindow(*this, *window);
            s->setMask(window);
        }
        for (auto [name, dir] : {std::pair{"Lbtn", -1.0}, std::pair{"Rbtn", 1.0}}) {
            auto* arrow = b->childByName(name);
            if (!arrow) continue;
            arrow->prop("dir") = dir;
            arrow->setButtonMode(true);
            arm(arrow, mh::Ev::Enter, "over_fun", &RoomRuntime::over_fun);
            arm(arrow, mh::Ev::Leave, "out_fun", &RoomRuntime::out_fun);
        }
    }
    if (profile_.pointerState) showPlaced("hand", false);
    mh::Stage& st = stageRef();
    // removeAllFun takes these four stage listeners off by the same names, so the names must
    // match.
    arm(&st, mh::Ev::Press, "stag_press_fun", &RoomRuntime::stag_press_fun);
    arm(&st, mh::Ev::Release, "reles_fun", &RoomRuntime::reles_fun);
    arm(&st, mh::Ev::StageLeave, "leave_fun", &RoomRuntime::leave_fun);
    arm(&st, mh::Ev::EnterFrame, "eve_fun", &RoomRuntime::eve_fun);
}

// ---- arrows and the per-frame tick ----

void RoomRuntime::over_fun(mh::Event& e) {
    // Only one arrow scrolls at a time. This just records the speed, and eve_fun does the moving
    // while moved is set.
    if (gameEnd || moved || !e.current) return;
    add_glow_fun(e.current);
    speed = bar::kScrollStep * mh::toNumber(e.current->propOr("dir"));
    moved = true;
}

void RoomRuntime::out_fun(mh::Event& e) {
    if (gameEnd || !moved) return;
    remov_glow_fun(e.current);
    // The scroll target is left as it stands, so the strip glides on to it instead of stopping
    // dead.
    moved = false;
}

void RoomRuntime::eve_fun() {
    if (gameEnd) return;
    bar::keepHeldOnTop(*this);
    bar::tendParked(*this);
    pointer::tickStep(*this);
    mh::DisplayObject* s = bar::strip(*this);
    if (!s) return;
    double target = bar::vx(s);
    if (moved) {
        target += speed;
        if (target >= 0) target = 0;
        const int over = std::max(0, int(invArr.size()) - 1 - profile_.visibleSlots);
        const double deepest = -double(over) * profile_.slotPitch;
        if (target <= deepest) target = deepest;
        bar::setVx(s, target);
    }
    // Within half a pixel of its target the strip stands on it: the easing alone
    // would creep on for ever, damaging the bar every frame.
    const double x = s->x() + bar::kScrollEase * (target - s->x());
    s->setX(std::abs(target - x) < 0.5 ? target : x);
}

// ---- glow ----

void RoomRuntime::add_glow_fun(mh::DisplayObject* mc) {
    if (!mc) return;
    mc->setGlow(glowArr.empty() ? glow : glowArr.front());
}

void RoomRuntime::remov_glow_fun(mh::DisplayObject* mc) {
    if (mc) mc->setGlow(std::nullopt);
}

void RoomRuntime::over_fun2(mh::Event& e) {
    if (!gameEnd) add_glow_fun(e.current);
}

void RoomRuntime::out_fun2(mh::Event& e) {
    if (!gameEnd) remov_glow_fun(e.current);
}

// ---- offering and taking ----

void RoomRuntime::add_list_fun(mh::DisplayObject* mc) {
    if (!mc) return;
    // An object already taken is hidden and never armed, so showing its page again does not offer
    // it twice.
    if (var().isTrue(takenFlag(mc->name()))) {
        mc->setVisible(false);
        return;
    }
    // A clip playing on inside the bar (a zoom copy given back) offers nothing there:
    // a press on it opens its page, which offers the object.
    if (bar::inBar(*this, mc)) return;
    if (profile_.itemHandCursor) mc->setButtonMode(true);
    arm(mc, mh::Ev::Press, "taken_fun", &RoomRuntime::taken_fun);
}

void RoomRuntime::taken_fun(mh::Event& e) {
    mh::DisplayObject* mc = e.current;
    if (!mc) return;
    objTouch = true;
    if (profile_.pickupSounds) {
        playSound("click");
        later(50, [this] { playSound("collect"); });
    }
    const std::string key = takenFlag(mc->name());
    // The sounds and objTouch come before this test, so they happen even when the press takes
    // nothing.
    if (!var().isFalse(key)) return;
    // The listener goes and the flag is set before the flight starts, so a second press cannot
    // send the same object twice.
    disarm(mc, mh::Ev::Press, "taken_fun");
    var().set(key, true);
    inv_fun(mc);
}

// ---- the pickup flight ----

namespace {

// An item arriving takes slot 1: the items in the bar and the flights still under
// way move one slot to the right (flights land there in the time they have left).
void makeRoomAtSlotOne(RoomRuntime& rt, mh::DisplayObject& b, mh::DisplayObject& s) {
    const double pitch = rt.profile().slotPitch;
    for (size_t i = 1; i < rt.invArr.size(); ++i) {
        mh::DisplayObject* item = rt.invArr[i].get();
        if (!item) continue;
        bar::setVx(item, bar::vx(item) + pitch);
        // An item held by a drag goes to its new place when it is parked again.
        if (item->parent() == &s) moveTo(rt, item, bar::slotPoint(item));
    }
    mh::Stage& st = rt.stageRef();
    for (const BarState::Flight& f : rt.barState->flights) {
        mh::DisplayObject* other = f.clip.get();
        bar::setVx(other, bar::vx(other) + pitch);
        const mh::Point end = b.globalToLocal(s.localToGlobal(bar::slotPoint(other)));
        const double left = double(bar::kMoveMs - (st.now() - f.start));
        if (left > 0) moveTo(rt, other, end, left);
        else other->setPos(end.x, end.y);
    }
}

// A copy entering the bar offers nothing any more: in the bar it is only the way
// back to its page.
void disarmOffers(RoomRuntime& rt, mh::DisplayObject& mc) {
    rt.disarm(&mc, mh::Ev::Press, "taken_fun");
    for (const auto& c : mc.children()) disarmOffers(rt, *c);
}

// The PickupFlight of `keep` (already on the bar clip b) from `start` to slot 1,
// both in stage coordinates; `shift` centres it on the slot.
void fly(RoomRuntime& rt, mh::DisplayObject& b, const mh::DisplayObject::Ptr& keep, mh::Point start, mh::Point slot1,
         mh::Point shift) {
    mh::Stage& st = rt.stageRef();
    const mh::Point from = b.globalToLocal(start);
    const mh::Point to = b.globalToLocal({slot1.x + shift.x, slot1.y + shift.y});
    const mh::Point control = b.globalToLocal({start.x - (start.x - slot1.x) / 2, start.y - bar::kArcHeight});
    keep->setPos(from.x, from.y);
    st.motionBlur(keep, bar::kMoveMs, 5, 2, mh::Ease::CircIn);
    mh::TweenSpec flight;
    flight.to = {{mh::Prop::X, to.x},
                 {mh::Prop::Y, to.y},
                 {mh::Prop::Width, bar::kItemSize},
                 {mh::Prop::Height, bar::kItemSize},
                 {mh::Prop::Alpha, 0.5}};
    flight.ms = double(bar::kMoveMs);
    flight.easing = mh::Ease::CircIn;
    flight.control = control;
    st.tween(keep, std::move(flight));
}

}  // namespace

void RoomRuntime::inv_fun(mh::DisplayObject* mc) {
    mh::DisplayObject* b = bar::barClip(*this);
    mh::DisplayObject* s = bar::strip(*this);
    if (!mc || !b || !s) return;
    if (!barState) barState = std::make_shared<BarState>();
    mh::Stage& st = stageRef();
    mouse_disable_fun();
    bar::setVx(s, 0);
    s->setX(0);
    const mh::Point start = mc->parent() ? mc->parent()->localToGlobal({mc->x(), mc->y()})
                                         : mh::Point{mc->x(), mc->y()};
    const mh::Point slot1 = s->localToGlobal({double(profile_.slotPitch), 0});
    makeRoomAtSlotOne(*this, *b, *s);
    disarmOffers(*this, *mc);
    mh::DisplayObject::Ptr keep = mc->self();
    st.killTweensOf(mc);
    // A name kept hidden in the item's art (a close-up's) is shown in the bar.
    if (auto* label = mc->childByName(std::string(bar::kLabelName))) label->setVisible(true);
    const mh::Point shift = centreShift(*mc);
    b->addChild(keep);
    bar::setVx(mc, profile_.slotPitch);
    bar::setVy(mc, 0);
    mc->prop("ox") = shift.x;
    mc->prop("oy") = shift.y;
    barState->flights.push_back({keep, st.now()});
    fly(*this, *b, keep, start, slot1, shift);
    const int play = playNumber();
    later(bar::kParkMs, [this, keep, play] {
        auto& fs = barState->flights;
        fs.erase(std::remove_if(fs.begin(), fs.end(), [&](const BarState::Flight& f) { return f.clip == keep; }),
                 fs.end());
        // A flight whose play has ended lands nowhere.
        if (play != playNumber() || gameEnd) {
            keep->removeFromParent();
            return;
        }
        inv_fun1(keep.get());
    });
}

void RoomRuntime::inv_fun1(mh::DisplayObject* mc) {
    mh::DisplayObject* s = bar::strip(*this);
    if (!mc || !s) return;
    mh::DisplayObject::Ptr keep = mc->self();
    mc->setAlpha(1);
    // Input comes back with the last of the flights under way.
    if (!barState || barState->flights.empty()) mouse_enable_fun();
    stageRef().killTweensOf(mc);
    s->addChild(keep);
    // A flight not started by inv_fun parks in slot 1.
    if (bar::vx(mc) <= 0) bar::setVx(mc, profile_.slotPitch);
    bar::setVy(mc, 0);
    mc->setPos(bar::vx(mc), 0);
    if (profile_.pickupResetsRotation) mc->setRotation(0);
    bar::fitToSlot(*this, mc);
    invArr.push_back(keep);
    mc->setButtonMode(true);
    arm(mc, mh::Ev::Enter, "over_fun2", &RoomRuntime::over_fun2);
    arm(mc, mh::Ev::Leave, "out_fun2", &RoomRuntime::out_fun2);
    arm(mc, mh::Ev::Press, "press_fun", &RoomRuntime::press_fun);
}

// ---- removal ----

void RoomRuntime::re_arrange_fun(mh::DisplayObject* rmc) {
    const int i = indexInBar(*this, rmc);
    if (i == 0) return;
    // Keeps the clip alive after both its parent and the array have let go of it.
    mh::DisplayObject::Ptr keep = invArr[i];
    disarm(rmc, mh::Ev::Enter, "over_fun2");
    disarm(rmc, mh::Ev::Leave, "out_fun2");
    disarm(rmc, mh::Ev::Press, "press_fun");
    stageRef().killTweensOf(rmc);
    if (stageRef().dragged() == rmc) stageRef().stopDrag();
    rmc->removeFromParent();
    invArr.erase(invArr.begin() + i);
    mh::DisplayObject* s = bar::strip(*this);
    // Lower indexes are older items, further right, and only they close the gap. With A, B and C
    // at 180, 120 and 60, removing B moves A to 120 and leaves C alone.
    for (int j = i - 1; j >= 1; --j) {
        mh::DisplayObject* item = invArr[j].get();
        if (!item) continue;
        bar::setVx(item, bar::vx(item) - profile_.slotPitch);
        if (s && item->parent() == s) moveTo(*this, item, bar::slotPoint(item));
    }
    // The scroll target is corrected later, after the items have been sent to their new slots.
    later(bar::kParkMs, [this] { re_arrange_fun2(); });
}

void RoomRuntime::re_arrange_fun2() {
    mh::DisplayObject* s = bar::strip(*this);
    if (!s) return;
    const double v = bar::vx(s);
    // One item fewer means one pitch less to scroll: with a pitch of 60, -120 becomes -60. The
    // minimum keeps the target from passing home.
    if (v < 0) bar::setVx(s, std::min(0.0, v + profile_.slotPitch));
}

void RoomRuntime::remove_inv_item(const std::string& strMc) {
    mh::DisplayObject* s = bar::strip(*this);
    if (!s) return;
    for (int i = 1; i < s->numChildren(); ++i) {
        mh::DisplayObject* c = s->childAt(i);
        if (c && c->name() == strMc) {
            // Return at once, since the removal changes the child list this loop is walking. An
            // item whose parent is not the strip at that moment is not found.
            re_arrange_fun(c);
            return;
        }
    }
}

}  // namespace room
