/*
 * Drives a display list from a millisecond clock. advance moves the clock to the next due timer or
 * frame and runs it; a frame fires enter-frame handlers, then steps clips and tweens. Pointer
 * calls find the object hit, send events up its parents and compare the hovered path with the last
 * one. Changes reported to noteChange gather as damaged rects until takeDamage hands them out.
 * Timers, tweens and sounds remember the scope they began in: callbacks of timers and tweens run
 * in it again, and teardown uses it to remove what the scope left behind.
 */
#include "mh/stage.h"

#include <algorithm>
#include <cmath>

namespace mh {

namespace {
Stage* gStage = nullptr;

double getProp(DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X: return o.x();
        case Prop::Y: return o.y();
        case Prop::Alpha: return o.alpha();
        case Prop::Width: return o.width();
        case Prop::Height: return o.height();
        case Prop::ScaleX: return o.scaleX();
        case Prop::ScaleY: return o.scaleY();
        case Prop::Rotation: return o.rotation();
    }
    return 0;
}

void setProp(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::X: o.setX(v); break;
        case Prop::Y: o.setY(v); break;
        case Prop::Alpha: o.setAlpha(v); break;
        case Prop::Width: o.setWidth(v); break;
        case Prop::Height: o.setHeight(v); break;
        case Prop::ScaleX: o.setScaleX(v); break;
        case Prop::ScaleY: o.setScaleY(v); break;
        case Prop::Rotation: o.setRotation(v); break;
    }
}

// Appends the subtree depth first, parents before children, without o itself. The strong pointers
// keep the objects alive while a caller runs code that edits the display list.
void collect(DisplayObject* o, std::vector<DisplayObject::Ptr>& out) {
    for (auto& c : o->children()) {
        out.push_back(c);
        collect(c.get(), out);
    }
}

// The per-frame walk: only objects that will run code are held.
void collectActive(DisplayObject* o, std::vector<DisplayObject::Ptr>& listeners,
                   std::vector<std::shared_ptr<Clip>>& playing) {
    for (auto& c : o->children()) {
        if (c->hasAnyHandler(Ev::EnterFrame)) listeners.push_back(c);
        if (Clip* clip = c->asClip(); clip && clip->isPlaying() && clip->totalFrames() > 1)
            playing.push_back(std::static_pointer_cast<Clip>(c));
        collectActive(c.get(), listeners, playing);
    }
}
}  // namespace

// Turns linear progress into eased progress, from 0 at the start to 1 at the end. CircIn at t =
// 0.6 gives 1 - sqrt(0.64) = 0.2.
double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::CircIn: return 1 - std::sqrt(1 - t * t);
        case Ease::BounceOut: {
            const double n = 7.5625, d = 2.75;
            // Four parabolas that meet at height 1: the first gets there at t = 1 / 2.75, and the
            // later ones dip to 0.75, 0.9375 and 0.984375 before they return to 1.
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
            if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
            t -= 2.625 / d;
            return n * t * t + 0.984375;
        }
    }
    return t;
}

Stage::Stage(double width, double height, double fps)
    : w_(width), h_(height), fps_(fps), sound_(std::make_unique<SoundSystem>()) {
    setName("stage");
    gStage = this;
}

Stage::~Stage() {
    // A stage made later may have taken the slot and must keep it.
    if (gStage == this) gStage = nullptr;
    timers_.clear();
    tweens_.clear();
    // Looped over as a copy, because dispose may take a child out of children_.
    std::vector<Ptr> kids = children_;
    for (auto& c : kids) c->dispose();
}

Stage* Stage::instance() { return gStage; }

// ---- time ----

int64_t Stage::nextFrameTime() const { return std::llround(double(frames_ + 1) * 1000.0 / fps_); }

// Runs one timer or frame per pass and then searches again, since a callback may add or clear
// timers; a zero delay set by a callback still runs within this call. Timers due at the same time
// go by seq, the order in which they were scheduled. Negative ms counts as 0.
void Stage::advance(int64_t ms) {
    int64_t target = now_ + std::max<int64_t>(0, ms);
    for (;;) {
        const Timer* next = nullptr;
        for (auto& [id, t] : timers_)
            if (!next || t.due < next->due || (t.due == next->due && t.seq < next->seq)) next = &t;
        // Frame times come from the frame number, so rounding doesn't add up: at 30 fps they are
        // 33, 67 and 100 ms.
        int64_t frameAt = nextFrameTime();
        // A timer due in the same millisecond as a frame runs before it.
        if (next && next->due <= target && next->due <= frameAt) {
            now_ = std::max(now_, next->due);
            runTimer(next->id);
        } else if (frameAt <= target) {
            now_ = frameAt;
            runFrame();
        } else {
            break;
        }
    }
    now_ = target;
    sound_->tick(now_);
}

void Stage::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) advance(nextFrameTime() - now_);
}

TimerId Stage::delay(int64_t ms, std::function<void()> fn) {
    TimerId id = nextTimer_++;
    timers_[id] = Timer{id, now_ + std::max<int64_t>(0, ms), 0, seq_++, std::move(fn), Scope::current()};
    return id;
}

TimerId Stage::interval(int64_t ms, std::function<void()> fn) {
    TimerId id = nextTimer_++;
    // A period of 0 marks a one-shot timer, so an interval needs at least 1.
    int64_t period = std::max<int64_t>(1, ms);
    timers_[id] = Timer{id, now_ + period, period, seq_++, std::move(fn), Scope::current()};
    return id;
}

void Stage::clearTimer(TimerId id) { timers_.erase(id); }
bool Stage::timerPending(TimerId id) const { return timers_.count(id) != 0; }

// Time left until the earliest one-shot timer, or -1 if there is none; intervals don't count.
int64_t Stage::nextDelayIn() const {
    int64_t best = -1;
    for (auto& [_, t] : timers_)
        if (t.period == 0 && (best < 0 || t.due - now_ < best)) best = t.due - now_;
    return best;
}

void Stage::runTimer(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // Copies, because the entry may be erased below, or by fn itself through clearTimer.
    auto fn = it->second.fn;
    auto scope = it->second.scope;
    if (it->second.period > 0) {
        // Rescheduled before the call, so that fn can clear its own interval. Adding to due keeps
        // the beat: a period of 100 started at 0 falls at 100, 200 and 300. The new seq puts it
        // behind timers already waiting for the same time.
        it->second.due += it->second.period;
        it->second.seq = seq_++;
    } else {
        timers_.erase(it);
    }
    {
        Scope::Enter in(scope);
        fn();
    }
    afterEvent();
}

// ---- frames ----

void Stage::runFrame() {
    ++frames_;
    // 1. enter-frame handlers: the stage first, then the display list in depth order.
    // 2. playing clips step; clips made during this frame wait for the next.
    std::vector<Ptr> listeners;
    std::vector<std::shared_ptr<Clip>> playing;
    // Both lists are fixed before the first handler runs. Handlers can still dispose, stop or
    // remove what is in them, so the loops below test each object again.
    collectActive(this, listeners, playing);
    {
        Event ev;
        ev.type = Ev::EnterFrame;
        ev.stagePos = pointer_;
        ev.target = this;
        fire(ev);
        for (auto& o : listeners) {
            if (o->disposed()) continue;
            // Each listener gets its own copy, so what is done to one event doesn't carry over to
            // the next listener.
            Event e2 = ev;
            e2.target = o.get();
            o->fire(e2);
        }
    }
    for (auto& c : playing)
        if (!c->disposed() && c->isPlaying() && c->onStage()) c->step();
    // 3. tweens.
    stepTweens();
    sound_->tick(now_);
    // Objects appear or vanish under a resting pointer only when something changed.
    if (changeSerial_ != hoverSerial_) refreshHover();
    if (frameHook_) frameHook_();
    afterEvent();
}

// ---- damage ----

namespace {

constexpr size_t kMaxDamageRects = 8;
constexpr size_t kMaxChanged = 4096;  // beyond this the whole stage is redrawn

// How far an object's own effects reach beyond its box, in its own units.
double effectPad(const DisplayObject& o) {
    // The effects add up: a glow that reaches 4 with a blur of 5 gives 4 + 2 * 5 + 2 = 16 on each
    // side.
    double pad = 0;
    if (o.glow()) pad += o.glow()->reach();
    // The group is padded by the blur and the copies trail as far again.
    if (o.motionBlur() > 0) pad += 2 * o.motionBlur() + 2;
    return pad;
}

Rect padded(Rect r, double pad) {
    if (!r.valid || pad <= 0) return r;
    return {r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad, true};
}

// What o and its subtree draw, in o's space; `all` counts hidden parts too (a mask
// clips with all of itself).
Rect localExtent(const DisplayObject& o, bool all) {
    Rect r = o.ownBounds();
    for (auto& c : o.children()) {
        if (!all && (!c->visible() || c->alpha() <= 0)) continue;
        r.unite(c->localMatrix().apply(localExtent(*c, all)));
    }
    // Padding comes last, because the effects of o act on its content as a whole, children
    // included.
    return padded(r, effectPad(o));
}

double area(const Rect& r) { return r.w * r.h; }

}  // namespace

// Gives the stage area that o, its subtree and its effects cover. An object off the stage, or
// hidden by itself or by an ancestor, gives an empty result. Inside a mask the visibility test is
// skipped, since hidden parts of a mask still clip.
Rect Stage::drawnExtent(const DisplayObject& o) const {
    if (&o == this) return {0, 0, w_, h_, true};
    bool inMask = false;
    const DisplayObject* top = &o;
    for (; top->parent(); top = top->parent()) inMask = inMask || top->isMask();
    if (top != this) return {};
    if (!inMask)
        for (const DisplayObject* q = &o; q != this; q = q->parent())
            if (!q->visible() || q->alpha() <= 0) return {};
    // Up to the stage, level by level: a glow or blur of an ancestor spreads any
    // change of its content by its reach.
    Rect r = localExtent(o, inMask);
    for (const DisplayObject* q = &o; q != this && r.valid; q = q->parent()) {
        // localExtent has already padded o itself. Ancestors are padded before their matrix is
        // applied, because the reach is in their own units.
        if (q != &o) r = padded(r, effectPad(*q));
        r = q->localMatrix().apply(r);
    }
    return r;
}

// Keeps damage_ within kMaxDamageRects rects, clipped to the stage and with intersecting ones
// joined. Once full damage is set, single rects no longer matter.
void Stage::addDamage(Rect r) {
    if (!r.valid || fullDamage_) return;
    double x0 = std::max(r.x, 0.0), y0 = std::max(r.y, 0.0);
    double x1 = std::min(r.right(), w_), y1 = std::min(r.bottom(), h_);
    if (!(x1 > x0 && y1 > y0)) return;
    r = {x0, y0, x1 - x0, y1 - y0, true};
    // Overlapping rects become one.
    for (size_t i = 0; i < damage_.size();) {
        if (damage_[i].intersects(r)) {
            r.unite(damage_[i]);
            damage_.erase(damage_.begin() + long(i));
            // The grown rect may now intersect ones already passed, so the scan starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(r);
    // Too many: join the pair that grows least.
    while (damage_.size() > kMaxDamageRects) {
        size_t bi = 0, bj = 1;
        double best = 1e300;
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                Rect u = damage_[i];
                u.unite(damage_[j]);
                // The area a join would add: two 10 by 10 rects side by side with a gap of 10
                // become 30 by 10, so grow is 300 - 200 = 100.
                double grow = area(u) - area(damage_[i]) - area(damage_[j]);
                if (grow < best) { best = grow; bi = i; bj = j; }
            }
        Rect u = damage_[bi];
        u.unite(damage_[bj]);
        // bj is greater than bi, so erasing it first leaves bi valid.
        damage_.erase(damage_.begin() + long(bj));
        damage_.erase(damage_.begin() + long(bi));
        // The joined rect can intersect others, so it goes through the merge again. Two rects went
        // out for one coming in, which makes the recursion end.
        addDamage(u);
    }
}

void Stage::noteChange(DisplayObject* o) {
    ++changeSerial_;
    if (fullDamage_) return;
    if (o == this) {
        invalidate();
        return;
    }
    // Only the first change in a round is recorded, as positions passed through between two
    // pictures are never drawn. Marks are compared with the round number, so takeDamage clears
    // them by raising that number, without visiting the objects.
    if (o->damageMark_ == damageRound_) return;
    o->damageMark_ = damageRound_;
    // Where it was drawn now, where it will be drawn when the picture is taken.
    addDamage(drawnExtent(*o));
    if (changed_.size() >= kMaxChanged) {
        invalidate();
        return;
    }
    changed_.push_back(o->weak_from_this());
}

Damage Stage::takeDamage() {
    // Adds the new areas to the old ones stored by noteChange. An object that has died since has
    // only its old area to redraw.
    for (auto& w : changed_)
        if (auto o = w.lock()) addDamage(drawnExtent(*o));
    Damage d;
    d.full = fullDamage_;
    // With full damage the rects stay empty, so a caller has to look at full first.
    if (!d.full) d.rects = std::move(damage_);
    fullDamage_ = false;
    damage_.clear();
    changed_.clear();
    ++damageRound_;
    return d;
}

// ---- tweens ----

TweenId Stage::tween(const DisplayObject::Ptr& obj, TweenSpec how) {
    if (!obj) return 0;
    // A new tween of a property takes over from a running one of the same object.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->obj == obj && !it->blurOnly) {
            auto& ps = it->props;
            ps.erase(std::remove_if(ps.begin(), ps.end(),
                                    [&](const TweenProp& tp) {
                                        for (auto& [p, _] : how.to)
                                            if (p == tp.prop) return true;
                                        return false;
                                    }),
                     ps.end());
            // A tween that has lost its last property is dropped without its onComplete being
            // called. One that keeps other properties runs on and still completes.
            if (ps.empty() && !how.to.empty()) { it = tweens_.erase(it); continue; }
        }
        ++it;
    }
    TweenRec r;
    r.id = nextTween_++;
    r.obj = obj;
    // Start values are the current ones, so a takeover continues from where the old tween had
    // brought the object.
    for (auto& [p, v] : how.to) r.props.push_back({p, getProp(*obj, p), v});
    r.start = now_;
    r.ms = how.ms;
    r.easing = how.easing;
    r.control = how.control;
    r.from = {obj->x(), obj->y()};
    r.onComplete = std::move(how.onComplete);
    r.scope = Scope::current();
    tweens_.push_back(std::move(r));
    return tweens_.back().id;
}

void Stage::motionBlur(const DisplayObject::Ptr& obj, int64_t ms, double strength, int quality, Ease easing) {
    if (!obj) return;
    // Quality scales the strength in thirds: strength 6 at quality 2 gives 4.001.
    const double full = strength * std::clamp(quality, 1, 3) / 3.0 + 0.001;
    TweenRec r;
    r.id = nextTween_++;
    r.obj = obj;
    r.start = now_;
    r.ms = double(ms);
    r.easing = easing;
    r.scope = Scope::current();
    r.blurOnly = true;
    r.blurStrength = full;
    // Set at once, since stepTweens won't reach this record before the next frame.
    obj->setMotionBlur(blurAt(r, 0));
    tweens_.push_back(std::move(r));
}

double Stage::blurAt(const TweenRec& r, double t) {
    if (r.easing == Ease::Linear) return r.blurStrength;
    // The blur follows the speed of the eased motion, relative to the same motion at
    // an even pace, and never exceeds the full strength.
    constexpr double h = 1e-3;
    // At either end the window is cut to one side, so the slope is divided by its real width.
    // QuadOut has speed 0.5 at t = 0.75, which gives half the strength; near t = 0 its speed of
    // about 2 is clamped to full.
    const double lo = std::max(0.0, t - h), hi = std::min(1.0, t + h);
    const double speed = (ease(r.easing, hi) - ease(r.easing, lo)) / (hi - lo);
    return r.blurStrength * std::clamp(speed, 0.0, 1.0);
}

// Ends property tweens where they are, without onComplete. Blur records stay, because they set the
// blur back to 0 when their time is up.
void Stage::killTweensOf(const DisplayObject* obj) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const TweenRec& r) { return r.obj.get() == obj && !r.blurOnly; }),
                  tweens_.end());
}

bool Stage::isTweening(const DisplayObject* obj) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const TweenRec& r) { return r.obj.get() == obj && !r.blurOnly; });
}

int Stage::runningTweens() const { return static_cast<int>(tweens_.size()); }

// Works from a list of ids and looks each one up again, because an onComplete may add or remove
// tweens and so invalidate iterators. Tweens started during the pass aren't in the list and take
// their first step in the next frame.
void Stage::stepTweens() {
    std::vector<TweenId> ids;
    ids.reserve(tweens_.size());
    for (auto& r : tweens_) ids.push_back(r.id);
    for (TweenId id : ids) {
        auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const TweenRec& r) { return r.id == id; });
        if (it == tweens_.end()) continue;
        // A duration of zero or less finishes on the first step.
        double t = it->ms <= 0 ? 1.0 : double(now_ - it->start) / it->ms;
        t = std::clamp(t, 0.0, 1.0);
        DisplayObject& o = *it->obj;
        if (it->blurOnly) {
            if (t >= 1.0) {
                o.setMotionBlur(0);
                tweens_.erase(it);
            } else {
                o.setMotionBlur(blurAt(*it, t));
            }
            continue;
        }
        double e = ease(it->easing, t);
        for (auto& tp : it->props) {
            // QuadOut from 0 to 200 at half time has e = 0.75 and gives 150.
            double v = tp.from + (tp.to - tp.from) * e;
            // With a control point, x and y follow a quadratic Bezier curve. From 0 to 0 with the
            // control at 100, e = 0.5 gives 2 * 0.5 * 0.5 * 100 = 50, so the path bends toward the
            // control point without reaching it.
            if (it->control && (tp.prop == Prop::X || tp.prop == Prop::Y)) {
                double p0 = tp.prop == Prop::X ? it->from.x : it->from.y;
                double c = tp.prop == Prop::X ? it->control->x : it->control->y;
                double u = 1 - e;
                v = u * u * p0 + 2 * u * e * c + e * e * tp.to;
            }
            setProp(o, tp.prop, v);
        }
        if (t >= 1.0) {
            // The record is erased before the callback runs, so the callback finds this tween gone
            // and can start another on the same object.
            auto done = std::move(it->onComplete);
            auto scope = it->scope;
            tweens_.erase(it);
            if (done) {
                Scope::Enter in(scope);
                done();
            }
        }
    }
}

// ---- pointer ----

DisplayObject* Stage::findTarget(DisplayObject* o, Point p, bool allowed, const Matrix& global) const {
    // p stays in stage coordinates down the recursion, while global maps the space of o to the
    // stage. A hidden object, or a point outside the mask, rules out the whole subtree.
    if (!o->visible()) return nullptr;
    if (o->mask() && !o->mask()->hitTestPoint(p)) return nullptr;
    bool canTarget = allowed && o->mouseEnabled();
    bool kidsAllowed = allowed && o->mouseChildren();
    // o is tested as one piece here, and no descendant can become the target.
    if (!kidsAllowed) return canTarget && o->hitTestPointWith(p, global) ? o : nullptr;
    const auto& kids = o->children();
    // Later children lie on top, so the last one is asked first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* c = it->get();
        if (c == o->mask()) continue;
        Matrix cg = global * c->localMatrix();
        if (!c->interactive()) {
            // Drawn shapes are the graphics of their parent.
            if (canTarget && c->hitTestPointWith(p, cg)) return o;
            continue;
        }
        if (DisplayObject* t = findTarget(c, p, kidsAllowed, cg)) return t;
    }
    // The object's own drawing lies beneath its children and is therefore tested after them, in
    // its own space.
    if (canTarget && o->ownBounds().valid && o->hitOwn(global.inverse().apply(p))) return o;
    return nullptr;
}

DisplayObject* Stage::hitTarget(Point p) const {
    DisplayObject* t = findTarget(const_cast<Stage*>(this), p, true, localMatrix());
    // Hitting nothing but the stage counts as no target.
    return t == this ? nullptr : t;
}

void Stage::dispatch(Ev type, DisplayObject* target) {
    // The path is fixed and held by strong pointers before the first handler runs, so handlers may
    // remove or dispose objects along it. Those disposed by the time their turn comes are skipped.
    std::vector<Ptr> chain;
    for (DisplayObject* o = target ? target : this; o; o = o->parent()) {
        // This fails for a stage that no shared_ptr owns; a null entry then stands for the stage.
        auto sp = o->weak_from_this().lock();
        if (sp) chain.push_back(std::move(sp));
        else if (o == this) chain.push_back(nullptr);
    }
    Event ev;
    ev.type = type;
    ev.stagePos = pointer_;
    ev.target = target ? target : this;
    bool stageDone = false;
    for (auto& o : chain) {
        if (ev.stopped) return;
        DisplayObject* obj = o ? o.get() : this;
        if (obj == this) stageDone = true;
        if (obj->disposed()) continue;
        obj->fire(ev);
    }
    // The stage hears every event, also for objects taken off the display list.
    if (!stageDone && !ev.stopped) fire(ev);
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pointerIn_ = true;
    // The pointer can arrive without a move before it, so this lets Enter fire ahead of Press.
    refreshHover();
    down_ = true;
    DisplayObject* t = hitTarget(p);
    pressTarget_ = t ? t->weak_from_this() : std::weak_ptr<DisplayObject>{};
    // An expired pressTarget_ looks the same as an empty one, so a press on the bare stage needs
    // its own flag.
    pressOnStage_ = t == nullptr;
    dispatch(Ev::Press, t);
    refreshHover();
    afterEvent();
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pointerIn_ = true;
    down_ = false;
    DisplayObject* t = hitTarget(p);
    // When the press and release targets match, this strong pointer keeps the object alive through
    // the Release handlers, so that it can still be asked whether it is disposed.
    auto pressed = pressTarget_.lock();
    bool tap = t ? (pressed.get() == t) : pressOnStage_;
    pressTarget_.reset();
    pressOnStage_ = false;
    dispatch(Ev::Release, t);
    if (tap && (!t || !t->disposed())) dispatch(Ev::Tap, t && t->disposed() ? nullptr : t);
    refreshHover();
    afterEvent();
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    pointerIn_ = true;
    if (auto d = drag_.lock()) {
        if (d->disposed()) drag_.reset();
        else {
            // setPos works in the parent's space, hence the conversion. The object moves before
            // the hit test, so Move goes to what lies under the pointer after the drag step.
            Point lp = d->parent() ? d->parent()->globalToLocal(p) : p;
            if (dragLock_) d->setPos(lp.x, lp.y);
            else d->setPos(lp.x + dragOffset_.x, lp.y + dragOffset_.y);
        }
    }
    dispatch(Ev::Move, hitTarget(p));
    refreshHover();
    afterEvent();
}

void Stage::pointerLeave() {
    // Must be cleared before refreshHover, which then finds an empty path and fires Leave on what
    // was hovered.
    pointerIn_ = false;
    down_ = false;
    Event ev;
    ev.type = Ev::StageLeave;
    ev.stagePos = pointer_;
    ev.target = this;
    fire(ev);
    refreshHover();
    afterEvent();
}

void Stage::refreshHover() {
    // Stored before handlers run, so changes they make count as new and lead to another refresh in
    // the next frame.
    hoverSerial_ = changeSerial_;
    std::vector<Ptr> now;
    if (pointerIn_) {
        for (DisplayObject* o = hitTarget(pointer_); o && o != this; o = o->parent())
            if (auto sp = o->weak_from_this().lock()) now.push_back(std::move(sp));
    }
    std::vector<Ptr> old;
    for (auto& w : hover_)
        if (auto sp = w.lock()) old.push_back(std::move(sp));
    // Brought up to date before handlers fire, so a refresh started from within one doesn't send
    // the same events again.
    hover_.clear();
    for (auto& o : now) hover_.push_back(o);
    auto has = [](const std::vector<Ptr>& v, const DisplayObject* o) {
        return std::any_of(v.begin(), v.end(), [&](const Ptr& x) { return x.get() == o; });
    };
    Event ev;
    ev.stagePos = pointer_;
    // Leave runs from the inner object outward, Enter from the outer one inward. Moving between
    // two buttons of one panel fires Leave on the first and Enter on the second; the panel is in
    // both lists and hears neither.
    for (auto& o : old) {
        if (has(now, o.get()) || o->disposed()) continue;
        ev.type = Ev::Leave;
        ev.target = o.get();
        ev.stopped = false;
        o->fire(ev);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (has(old, it->get()) || (*it)->disposed()) continue;
        ev.type = Ev::Enter;
        ev.target = it->get();
        ev.stopped = false;
        (*it)->fire(ev);
    }
}

bool Stage::wantsHand() const {
    for (auto& w : hover_)
        if (auto o = w.lock(); o && o->buttonMode() && o->mouseEnabled()) return true;
    return false;
}

void Stage::startDrag(DisplayObject* obj, bool lockCenter) {
    if (!obj) return;
    drag_ = obj->weak_from_this();
    dragLock_ = lockCenter;
    Point lp = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    // The offset keeps the grabbed point under the pointer: an object at x = 100 grabbed at 130
    // stores -30, and a move to 150 puts it at 120.
    if (lockCenter) obj->setPos(lp.x, lp.y);
    else dragOffset_ = {obj->x() - lp.x, obj->y() - lp.y};
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::afterEvent() {
    if (afterEvent_) afterEvent_();
}

// ---- trace, links ----

void Stage::trace(const std::string& line) {
    traceLines_.push_back(line);
    for (auto& s : traceSinks_) s(now_, line);
}

void Stage::openLink(const std::string& url) {
    if (linkOpener_) linkOpener_(url);
    else trace("link " + url);
}

// ---- scopes ----

void Stage::teardown(const ScopePtr& scope) {
    // The app scope is never torn down; its timers, tweens and sounds stay.
    if (!scope || scope == Scope::app()) return;
    scope->tornDown_ = true;
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->second.scope == scope ? timers_.erase(it) : std::next(it);
    // Holds the removed records until the loop is over, so that releasing the last pointer to an
    // object can't run its destructor while tweens_ is being walked.
    std::vector<TweenRec> gone;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->scope == scope || it->obj->scope() == scope) {
            // The object may belong to another scope and live on, and with this record gone
            // nothing else here would end its blur.
            if (it->blurOnly) it->obj->setMotionBlur(0);
            gone.push_back(std::move(*it));
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
    gone.clear();
    sound_->stopScope(scope.get());
    sound_->forgetScope(scope.get());
    if (drag_.lock() && drag_.lock()->scope() == scope) drag_.reset();
    // Handlers the scope put on others, and the scope's own objects on the list.
    std::vector<Ptr> all;
    collect(this, all);
    removeHandlersOfScope(scope.get());
    std::vector<Ptr> roots;
    for (auto& o : all) {
        if (o->scope() == scope) {
            // Picks only the tops of the scope's subtrees, the objects whose parent belongs to
            // another scope. Collecting them first keeps dispose from changing the list under the
            // loop.
            if (!o->parent() || o->parent()->scope() != scope) roots.push_back(o);
        } else {
            o->removeHandlersOfScope(scope.get());
        }
    }
    for (auto& r : roots) r->dispose();
    // The hovered objects may have just been disposed, so the path is worked out again.
    refreshHover();
}

LiveCounts Stage::live(const ScopePtr& scope) const {
    LiveCounts c;
    if (!scope) return c;
    c.displayObjects = scope->liveDisplayObjects();
    for (auto& [_, t] : timers_)
        if (t.scope == scope) (t.period ? c.intervals : c.delays)++;
    for (auto& t : tweens_)
        if (t.scope == scope) c.tweens++;
    std::vector<Ptr> all;
    collect(const_cast<Stage*>(this), all);
    // Counts handlers the scope has on the stage and on listed objects of other scopes, the same
    // ones teardown removes one by one. Handlers on the scope's own objects are left out.
    c.listeners += handlerCountOfScope(scope.get());
    for (auto& o : all)
        if (o->scope() != scope) c.listeners += o->handlerCountOfScope(scope.get());
    c.sounds = sound_->playing(scope.get());
    return c;
}

}  // namespace mh
