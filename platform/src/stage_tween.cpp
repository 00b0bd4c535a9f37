// The stage's tweens: properties eased from where they stand to an end value over
// virtual time (straight or along a quadratic bezier), and motion blur that follows
// an eased motion's speed.
#include <algorithm>
#include <cmath>

#include "mh/stage.h"

namespace mh {

namespace {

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
    // Reached only by a value outside the enumerators; every named property returns from the
    // switch.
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

// A tween's value stays between its ends (a bezier's within its three points), and
// finite: where the plain formula overflows (ends near the limits of a double, whose
// difference is infinite) the value is taken as a weighted mean, which cannot.
double finiteBetween(double v, double e, double from, double to, double lo, double hi) {
    // An infinite or NaN result of the plain formula fails this test. For ends -1e308 and 1e308
    // the difference overflows, while the mean below gives 0 at e = 0.5. A curve's control point
    // plays no part in that mean.
    if (std::isfinite(v)) return v;
    v = from * (1 - e) + to * e;
    // An infinite end weighted by zero gives NaN; the finite end is then taken, the target first,
    // and 0 if neither is finite.
    if (std::isnan(v)) return std::isfinite(to) ? to : std::isfinite(from) ? from : 0;
    return std::clamp(v, lo, hi);
}

}  // namespace

// Maps the share of time elapsed to the share of the way covered; t outside 0..1 is clamped, so
// each curve starts at 0 and ends at 1.
double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::CircIn: return 1 - std::sqrt(1 - t * t);
        // Four parabolas of one steepness, each shifted to its own low point; they meet at 1. For
        // t = 0.5 the second applies: t becomes about -0.045, and the result is 0.0156 + 0.75 =
        // 0.7656.
        case Ease::BounceOut: {
            const double n = 7.5625, d = 2.75;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
            if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
            t -= 2.625 / d;
            return n * t * t + 0.984375;
        }
    }
    return t;
}

// ---- tweens ----

TweenId Stage::tween(const DisplayObject::Ptr& obj, TweenSpec how) {
    if (!obj) return 0;
    // A new tween of a property takes over from a running one of the same object.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        // Blur records carry no properties and run on beside any new tween.
        if (it->obj == obj && !it->blurOnly) {
            auto& ps = it->props;
            ps.erase(std::remove_if(ps.begin(), ps.end(),
                                    [&](const TweenProp& tp) {
                                        for (auto& [p, _] : how.to)
                                            if (p == tp.prop) return true;
                                        return false;
                                    }),
                     ps.end());
            // A tween stripped of its last property goes without its onComplete being run. One
            // that moved x and y and loses x to the new tween keeps y, its timing and its
            // callback.
            if (ps.empty() && !how.to.empty()) { it = tweens_.erase(it); continue; }
        }
        ++it;
    }
    TweenRec r;
    r.id = nextTween_++;
    r.obj = obj;
    // Start values are read as the object stands now, so taking over in mid-motion causes no jump.
    for (auto& [p, v] : how.to) r.props.push_back({p, getProp(*obj, p), v});
    r.start = now_;
    r.ms = how.ms;
    r.easing = how.easing;
    r.control = how.control;
    r.from = {obj->x(), obj->y()};
    r.onComplete = std::move(how.onComplete);
    // Kept so that onComplete later runs in the scope that started the tween.
    r.scope = Scope::current();
    tweens_.push_back(std::move(r));
    return tweens_.back().id;
}

void Stage::motionBlur(const DisplayObject::Ptr& obj, int64_t ms, double strength, int quality, Ease easing) {
    if (!obj) return;
    // Quality scales the strength in thirds: strength 6 at quality 2 gives 4.001. The small addend
    // keeps the blur above zero even at strength 0.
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
    // Set at once, so the blur does not wait for the next stepTweens.
    obj->setMotionBlur(blurAt(r, 0));
    tweens_.push_back(std::move(r));
}

double Stage::blurAt(const TweenRec& r, double t) {
    if (r.easing == Ease::Linear) return r.blurStrength;
    // The blur follows the speed of the eased motion, relative to the same motion at
    // an even pace, and never exceeds the full strength.
    constexpr double h = 1e-3;
    // The sampling window is cut at both ends of the run, hence the division by its real width.
    // QuadOut at t = 0.75 has speed 0.5 and gets half the blur; a bounce moving backwards gets
    // none.
    const double lo = std::max(0.0, t - h), hi = std::min(1.0, t + h);
    const double speed = (ease(r.easing, hi) - ease(r.easing, lo)) / (hi - lo);
    return r.blurStrength * std::clamp(speed, 0.0, 1.0);
}

// Drops the object's tweens where they stand, without running onComplete; its motion blur runs out
// by itself.
void Stage::killTweensOf(const DisplayObject* obj) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const TweenRec& r) { return r.obj.get() == obj && !r.blurOnly; }),
                  tweens_.end());
}

bool Stage::isTweening(const DisplayObject* obj) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const TweenRec& r) { return r.obj.get() == obj && !r.blurOnly; });
}

// Counts blur records too, unlike isTweening.
int Stage::runningTweens() const { return static_cast<int>(tweens_.size()); }

void Stage::stepTweens() {
    // A completion callback may start or kill tweens, which invalidates iterators into tweens_.
    // Hence the pass goes by ids and looks each up again: killed ones are skipped, new ones wait
    // for the next pass.
    std::vector<TweenId> ids;
    ids.reserve(tweens_.size());
    for (auto& r : tweens_) ids.push_back(r.id);
    for (TweenId id : ids) {
        auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const TweenRec& r) { return r.id == id; });
        if (it == tweens_.end()) continue;
        // A duration of zero or less completes on the first step.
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
            double lo = std::min(tp.from, tp.to), hi = std::max(tp.from, tp.to);
            double v = tp.from + (tp.to - tp.from) * e;
            if (it->control && (tp.prop == Prop::X || tp.prop == Prop::Y)) {
                double p0 = tp.prop == Prop::X ? it->from.x : it->from.y;
                double c = tp.prop == Prop::X ? it->control->x : it->control->y;
                double u = 1 - e;
                // Passes through the start at e = 0 and the end at e = 1, and is only pulled
                // towards the control: 0, control 100, end 0 gives 50 halfway.
                v = u * u * p0 + 2 * u * e * c + e * e * tp.to;
                lo = std::min({p0, c, tp.to});
                hi = std::max({p0, c, tp.to});
            }
            v = finiteBetween(v, e, tp.from, tp.to, lo, hi);
            setProp(o, tp.prop, v);
        }
        if (t >= 1.0) {
            // The callback and scope are taken out and the record erased before the call, so the
            // callback already sees this tween as finished and can start another on the same
            // object.
            auto done = std::move(it->onComplete);
            auto scope = it->scope;
            tweens_.erase(it);
            if (done) Scope::run(scope, done);
        }
    }
}

}  // namespace mh
