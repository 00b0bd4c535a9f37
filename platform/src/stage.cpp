/*
 * Runs the display tree on a millisecond clock that advance moves, mixing due timers and frames in
 * time order. A frame fires enter-frame handlers, steps clips, then steps tweens. Pointer calls
 * store the position, hit-test the tree, dispatch the event up through the parents and bring the
 * hover list up to date. Handlers can change the tree at any point, so walks work on lists of
 * shared pointers taken beforehand and skip disposed objects. Timers keep the scope they were made
 * in, which lets teardown find them.
 */
#include "mh/stage.h"

#include <algorithm>
#include <cmath>

namespace mh {

namespace {
Stage* gStage = nullptr;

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
        // A clip with a single frame has nothing to step to, so it is left out.
        if (Clip* clip = c->asClip(); clip && clip->isPlaying() && clip->totalFrames() > 1)
            playing.push_back(std::static_pointer_cast<Clip>(c));
        collectActive(c.get(), listeners, playing);
    }
}
}  // namespace

Stage::Stage(double width, double height, double fps)
    : w_(width), h_(height), fps_(fps), sound_(std::make_unique<SoundSystem>()) {
    setName("stage");
    gStage = this;
}

Stage::~Stage() {
    // A later Stage may have taken over as the instance; it must not be cleared here.
    if (gStage == this) gStage = nullptr;
    timers_.clear();
    tweens_.clear();
    // A copy keeps the loop valid if disposing a child changes children_.
    std::vector<Ptr> kids = children_;
    for (auto& c : kids) c->dispose();
}

Stage* Stage::instance() { return gStage; }

// ---- time ----

int64_t Stage::nextFrameTime() const { return std::llround(double(frames_ + 1) * 1000.0 / fps_); }

void Stage::advance(int64_t ms) {
    int64_t target = now_ + std::max<int64_t>(0, ms);
    for (;;) {
        // Searched afresh on each turn, since a callback may add or clear timers. Equal due times
        // run in seq order.
        const Timer* next = nullptr;
        for (auto& [id, t] : timers_)
            if (!next || t.due < next->due || (t.due == next->due && t.seq < next->seq)) next = &t;
        int64_t frameAt = nextFrameTime();
        // A timer due at the same millisecond as a frame runs before it.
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
    // A delay of 0 is due at once but still runs from advance, never from this call. Set inside a
    // callback, it runs within the same advance.
    timers_[id] = Timer{id, now_ + std::max<int64_t>(0, ms), 0, seq_++, std::move(fn), Scope::current()};
    return id;
}

TimerId Stage::interval(int64_t ms, std::function<void()> fn) {
    TimerId id = nextTimer_++;
    // At least 1 ms: with a period of 0 the due time would never pass the target and advance would
    // not end.
    int64_t period = std::max<int64_t>(1, ms);
    timers_[id] = Timer{id, now_ + period, period, seq_++, std::move(fn), Scope::current()};
    return id;
}

void Stage::clearTimer(TimerId id) { timers_.erase(id); }
bool Stage::timerPending(TimerId id) const { return timers_.count(id) != 0; }

// Time to the nearest one-shot timer, or -1 when there is none. Intervals are left out.
int64_t Stage::nextDelayIn() const {
    int64_t best = -1;
    for (auto& [_, t] : timers_)
        if (t.period == 0 && (best < 0 || t.due - now_ < best)) best = t.due - now_;
    return best;
}

void Stage::runTimer(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // Copied out, because a one-shot is erased before it runs and an interval may clear itself
    // from its own callback.
    auto fn = it->second.fn;
    auto scope = it->second.scope;
    if (it->second.period > 0) {
        // Counted from the due time, not from now, so intervals do not drift. The new seq puts it
        // behind timers already waiting for the same moment.
        it->second.due += it->second.period;
        it->second.seq = seq_++;
    } else {
        timers_.erase(it);
    }
    Scope::run(scope, fn);
    afterEvent();
}

// ---- frames ----

void Stage::runFrame() {
    ++frames_;
    // A guard object, so the flag is reset even when a handler throws.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    // 1. enter-frame handlers: the stage first, then the display list in depth order.
    // 2. playing clips step; clips made during this frame wait for the next.
    std::vector<Ptr> listeners;
    std::vector<std::shared_ptr<Clip>> playing;
    // Both lists are complete before any handler runs. The checks on disposed, playing and
    // on-stage below are needed because handlers can change all of these in between.
    collectActive(this, listeners, playing);
    {
        Event ev;
        ev.type = Ev::EnterFrame;
        ev.stagePos = pointer_;
        ev.target = this;
        fire(ev);
        for (auto& o : listeners) {
            if (o->disposed()) continue;
            // Each listener gets its own copy, so what one does to its event does not reach the
            // next.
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
    settleMotion();
    if (frameHook_) frameHook_();
    afterEvent();
}

// ---- pointer ----

DisplayObject* Stage::findTarget(DisplayObject* o, Point p, bool allowed, const Matrix& global) const {
    if (!o->visible()) return nullptr;
    if (o->mask() && !o->mask()->hitTestPoint(p)) return nullptr;
    bool canTarget = allowed && o->mouseEnabled();
    bool kidsAllowed = allowed && o->mouseChildren();
    // With children shut out, a hit anywhere on the object or its contents counts as the object
    // itself.
    if (!kidsAllowed) return canTarget && o->hitTestPointWith(p, global) ? o : nullptr;
    const auto& kids = o->children();
    // Later children are drawn on top, so they are tested first; the object's own drawing lies
    // beneath them and comes last.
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
    if (canTarget && o->ownBounds().valid && o->hitOwn(global.inverse().apply(p))) return o;
    return nullptr;
}

DisplayObject* Stage::hitTarget(Point p) const {
    DisplayObject* t = findTarget(const_cast<Stage*>(this), p, true, localMatrix());
    // A hit on the stage itself is reported as null, which the pointer methods pass on as "the
    // stage".
    return t == this ? nullptr : t;
}

void Stage::dispatch(Ev type, DisplayObject* target) {
    // The route is fixed and held before the first handler runs, so moving or removing objects on
    // the way does not change it. A null entry stands for a stage that no shared pointer owns.
    std::vector<Ptr> chain;
    for (DisplayObject* o = target ? target : this; o; o = o->parent()) {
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
    // Enter handlers run before the press, even if no move came first. The target is looked up
    // after them, as they may change the tree.
    refreshHover();
    down_ = true;
    DisplayObject* t = hitTarget(p);
    pressTarget_ = t ? t->weak_from_this() : std::weak_ptr<DisplayObject>{};
    // Tells a press on the bare stage from one whose object has since died; the weak pointer locks
    // to null in both cases.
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
    auto pressed = pressTarget_.lock();
    bool tap = t ? (pressed.get() == t) : pressOnStage_;
    pressTarget_.reset();
    pressOnStage_ = false;
    dispatch(Ev::Release, t);
    // For a tap on an object, pressed is that same object and keeps it alive through the release
    // handlers, so t can still be asked here.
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
            // Positions are in the parent's space. The object moves before the hit test below, so
            // Move goes to what lies under the pointer afterwards.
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
    pointerIn_ = false;
    down_ = false;
    Event ev;
    ev.type = Ev::StageLeave;
    ev.stagePos = pointer_;
    ev.target = this;
    fire(ev);
    // With pointerIn_ false the new hover list is empty, so each object still hovered gets its
    // Leave.
    refreshHover();
    afterEvent();
}

void Stage::refreshHover() {
    // Noted before handlers fire: a change they cause leaves the serials unequal, and the next
    // frame refreshes again.
    hoverSerial_ = changeSerial_;
    std::vector<Ptr> now;
    if (pointerIn_) {
        for (DisplayObject* o = hitTarget(pointer_); o && o != this; o = o->parent())
            if (auto sp = o->weak_from_this().lock()) now.push_back(std::move(sp));
    }
    std::vector<Ptr> old;
    for (auto& w : hover_)
        if (auto sp = w.lock()) old.push_back(std::move(sp));
    // The new list is stored before any event fires, so a refresh started by a handler compares
    // against it.
    hover_.clear();
    for (auto& o : now) hover_.push_back(o);
    auto has = [](const std::vector<Ptr>& v, const DisplayObject* o) {
        return std::any_of(v.begin(), v.end(), [&](const Ptr& x) { return x.get() == o; });
    };
    Event ev;
    ev.stagePos = pointer_;
    // Leave runs from the innermost object outwards, Enter from the outermost inwards. Going from
    // one child to its sibling, the shared parent gets neither.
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
    // Centred, the object jumps to the pointer now. Otherwise the gap is kept: x 50 with the
    // pointer at 42 stores 8, and a move to 60 sets x to 68.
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
    if (!scope || scope == Scope::app()) return;
    scope->tornDown_ = true;
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->second.scope == scope ? timers_.erase(it) : std::next(it);
    // Records are moved here and destroyed after the loop, so nothing they own is released while
    // tweens_ is being walked.
    std::vector<TweenRec> gone;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        // A tween goes if the scope started it or owns the object it moves.
        if (it->scope == scope || it->obj->scope() == scope) {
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
            // Only the topmost objects of the scope are disposed directly; those under a parent of
            // the same scope are left to that parent's dispose.
            if (!o->parent() || o->parent()->scope() != scope) roots.push_back(o);
        } else {
            o->removeHandlersOfScope(scope.get());
        }
    }
    for (auto& r : roots) r->dispose();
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
    c.listeners += handlerCountOfScope(scope.get());
    // Handlers on the scope's own objects are not counted, just those it put on the stage and on
    // objects of other scopes.
    for (auto& o : all)
        if (o->scope() != scope) c.listeners += o->handlerCountOfScope(scope.get());
    c.sounds = sound_->playing(scope.get());
    return c;
}

}  // namespace mh
