// The stage's damage tracker: what changed on screen since the picture was last
// taken, as a few stage rectangles covering where the changed objects were drawn
// and where they are drawn now.
#include <algorithm>

#include "mh/stage.h"

namespace mh {

namespace {

constexpr size_t kMaxDamageRects = 8;
constexpr size_t kMaxChanged = 4096;  // beyond this the whole stage is redrawn

// How far an object's own effects reach beyond its box, in its own units: the
// group the renderer draws them in, and the blur's copies trail as far again.
double effectPad(const DisplayObject& o) {
    double blur = std::max(0.0, o.motionBlur());
    if (!o.glow() && blur <= 0) return 0;
    return effectSpread(o.glow() ? &*o.glow() : nullptr, blur) + blur;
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
    return padded(r, effectPad(o));
}

double area(const Rect& r) { return r.w * r.h; }

}  // namespace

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
        if (q != &o) r = padded(r, effectPad(*q));
        r = q->localMatrix().apply(r);
    }
    return r;
}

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
                double grow = area(u) - area(damage_[i]) - area(damage_[j]);
                if (grow < best) { best = grow; bi = i; bj = j; }
            }
        Rect u = damage_[bi];
        u.unite(damage_[bj]);
        damage_.erase(damage_.begin() + long(bj));
        damage_.erase(damage_.begin() + long(bi));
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

void Stage::noteMove(DisplayObject* o) {
    // A move between frames first shows after the next one.
    o->moveFrame_ = inFrame_ ? frames_ : frames_ + 1;
    if (o->inMotionList_) return;
    o->inMotionList_ = true;
    moving_.push_back(o->weak_from_this());
}

// An object that went a whole frame without moving has come to rest: it is drawn
// once more, at its exact place.
void Stage::settleMotion() {
    size_t kept = 0;
    for (size_t i = 0; i < moving_.size(); ++i) {
        auto o = moving_[i].lock();
        if (!o) continue;
        if (movingSince(o->moveFrame_)) {
            if (kept != i) moving_[kept] = std::move(moving_[i]);
            ++kept;
            continue;
        }
        o->inMotionList_ = false;
        noteChange(o.get());
    }
    moving_.resize(kept);
}

Damage Stage::takeDamage() {
    settleMotion();
    for (auto& w : changed_)
        if (auto o = w.lock()) addDamage(drawnExtent(*o));
    Damage d;
    d.full = fullDamage_;
    if (!d.full) d.rects = std::move(damage_);
    fullDamage_ = false;
    damage_.clear();
    changed_.clear();
    ++damageRound_;
    return d;
}


}  // namespace mh
