#include <algorithm>
#include <cmath>

#include "mh/display.h"

namespace mh {

namespace {
TimelinePtr singleFrame() {
    // One default timeline is shared by the clips that come without their own, so both
    // constructors leave timeline_ non-null.
    static TimelinePtr t = std::make_shared<Timeline>();
    return t;
}
}  // namespace

Clip::Clip() : timeline_(singleFrame()) {}
Clip::Clip(TimelinePtr tl) : timeline_(tl ? std::move(tl) : singleFrame()) {}
Clip::~Clip() = default;

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    // Picks the label with the highest frame not past the current one. With labels on frames 1 and
    // 10, frame 9 gives the first and frame 12 the second; before the first label the result is
    // empty.
    for (auto& [label, f] : timeline_->labels) {
        if (f <= frame_ && f > bestFrame) {
            bestFrame = f;
            best = label;
        }
    }
    return best;
}

std::string Clip::currentFrameLabel() const {
    for (auto& [label, f] : timeline_->labels)
        if (f == frame_) return label;
    return "";
}

int Clip::frameOfLabel(const std::string& label) const {
    auto it = timeline_->labels.find(label);
    // Frames count from 1, so 0 can stand for an unknown label; callers test for f > 0.
    return it == timeline_->labels.end() ? 0 : it->second;
}

int Clip::resolve(const std::string& label) const { return frameOfLabel(label); }

void Clip::gotoAndStop(int f) {
    playing_ = false;
    f = std::clamp(f, 1, totalFrames());
    // The built_ test matters: before the first build, frame_ can already equal f while no
    // children exist yet.
    if (built_ && f == frame_) return;
    enter(f, true);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = resolve(label);
    // An unknown label still stops the clip where it stands, whereas gotoAndPlay() with an unknown
    // label changes nothing.
    if (f > 0) gotoAndStop(f);
    else playing_ = false;
}

void Clip::gotoAndPlay(int f) {
    f = std::clamp(f, 1, totalFrames());
    playing_ = true;
    if (built_ && f == frame_) return;
    enter(f, true);
    // Frame code of the target frame may have stopped the clip; otherwise it plays on.
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = resolve(label);
    if (f > 0) gotoAndPlay(f);
}

void Clip::nextFrame() {
    if (frame_ < totalFrames()) gotoAndStop(frame_ + 1);
    else playing_ = false;
}

void Clip::prevFrame() {
    if (frame_ > 1) gotoAndStop(frame_ - 1);
    else playing_ = false;
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) scripts_[frame] = std::move(fn);
    else scripts_.erase(frame);
}

void Clip::addFrameScript(const std::string& label, std::function<void()> fn) {
    int f = resolve(label);
    if (f > 0) addFrameScript(f, std::move(fn));
}

void Clip::start() {
    if (!built_) enter(1, true);
}

void Clip::step() {
    if (!playing_ || disposed() || totalFrames() <= 1) return;
    // After the last frame comes frame 1 again. Single-frame clips returned above, so their frame
    // code is not repeated on each step.
    int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    enter(next, true);
}

void Clip::dispose() {
    if (disposed()) return;
    scripts_.clear();
    pendingFresh_.clear();
    slots_.clear();
    playing_ = false;
    DisplayObject::dispose();
}

void Clip::applyKeys(DisplayObject& c, const Placement& p, int frame) const {
    if (p.keys.empty()) return;
    // State at the last keyframe at or before `frame`, values carried forward.
    Keyframe state;
    size_t k = 0;
    for (; k < p.keys.size() && p.keys[k].frame <= frame; ++k) {
        const Keyframe& key = p.keys[k];
        if (key.x) state.x = key.x;
        if (key.y) state.y = key.y;
        if (key.scaleX) state.scaleX = key.scaleX;
        if (key.scaleY) state.scaleY = key.scaleY;
        if (key.rotation) state.rotation = key.rotation;
        if (key.alpha) state.alpha = key.alpha;
        if (key.visible) state.visible = key.visible;
        state.tween = key.tween;
        state.frame = key.frame;
    }
    if (k == 0) return;
    if (state.tween && k < p.keys.size()) {
        const Keyframe& nk = p.keys[k];
        double t = double(frame - state.frame) / double(nk.frame - state.frame);
        auto lerp = [t](std::optional<double>& a, const std::optional<double>& b) {
            if (!a || !b) return;
            double v = *a + (*b - *a) * t;
            // Ends near the limits of a double overflow the plain formula (their
            // difference is infinite); the weighted mean cannot.
            a = std::isfinite(v) ? v : *a * (1 - t) + *b * t;
        };
        lerp(state.x, nk.x);
        lerp(state.y, nk.y);
        lerp(state.scaleX, nk.scaleX);
        lerp(state.scaleY, nk.scaleY);
        lerp(state.rotation, nk.rotation);
        lerp(state.alpha, nk.alpha);
    }
    if (state.x) c.setX(*state.x);
    if (state.y) c.setY(*state.y);
    if (state.scaleX) c.setScaleX(*state.scaleX);
    if (state.scaleY) c.setScaleY(*state.scaleY);
    if (state.rotation) c.setRotation(*state.rotation);
    if (state.alpha) c.setAlpha(*state.alpha);
    if (state.visible) c.setVisible(*state.visible);
}

void Clip::buildFrame(int f, std::vector<std::shared_ptr<Clip>>& fresh) {
    const auto& places = timeline_->placements;
    slots_.resize(places.size());
    // Children whose span ended leave and are discarded.
    for (size_t i = 0; i < places.size(); ++i) {
        auto c = slots_[i].lock();
        if (!c) continue;
        if (f < places[i].first || f > places[i].last) {
            slots_[i].reset();
            if (c->parent() == this && c->timelineSlot_ == int(i)) {
                removeChild(c.get());
                c->dispose();
            }
        }
    }
    // Children whose span starts are created at their own frame 1; children that
    // stay are the same objects, following their keyframes. A new child goes just
    // above the timeline siblings of lower slots: `below` is one past the highest
    // of them among the children as they stood, and every child added so far lies
    // below that point (it was added in a lower slot).
    std::vector<int> highest(places.size(), -1);  // per slot, its highest child
    auto survey = [&] {
        std::fill(highest.begin(), highest.end(), -1);
        for (int k = 0; k < numChildren(); ++k) {
            int s = children_[k]->timelineSlot_;
            if (s >= 0 && size_t(s) < places.size()) highest[size_t(s)] = k;
        }
    };
    survey();
    int below = 0, added = 0, expected = numChildren();
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0) below = std::max(below, highest[i - 1] + 1);
        const Placement& p = places[i];
        if (f < p.first || f > p.last) continue;
        if (auto c = slots_[i].lock()) {
            if (p.keys.size() > 1 && c->parent() == this) applyKeys(*c, p, f);
            continue;
        }
        if (!p.make) continue;
        DisplayObject::Ptr obj;
        Scope::run(scope(), [&] { obj = p.make(); });
        if (!obj) continue;
        if (!p.name.empty()) obj->setName(p.name);
        if (numChildren() != expected) {
            // Something built on the way changed the children: look at them afresh.
            survey();
            below = added = 0;
            for (size_t s = 0; s < i; ++s) below = std::max(below, highest[s] + 1);
            expected = numChildren();
        }
        addChildAt(obj, below + added);
        ++added;
        ++expected;
        obj->timelineSlot_ = int(i);
        applyKeys(*obj, p, f);
        slots_[i] = obj;
        if (auto clip = std::dynamic_pointer_cast<Clip>(obj)) {
            clip->enter(1, false);
            fresh.push_back(clip);
        }
    }
}

void Clip::enter(int f, bool runCode) {
    // Frame code may drop the last outside reference to this clip; keep holds it until the call
    // returns.
    auto keep = std::static_pointer_cast<Clip>(weak_from_this().lock());
    f = std::clamp(f, 1, totalFrames());
    frame_ = f;
    ++jumpGen_;
    // A discarded clip keeps its own values but builds and runs nothing.
    if (disposed()) return;
    std::vector<std::shared_ptr<Clip>> fresh;
    buildFrame(f, fresh);
    built_ = true;
    if (runCode) runCode_(std::move(fresh));
    else pendingFresh_ = std::move(fresh);
}

void Clip::runInitial() {
    auto keep = std::static_pointer_cast<Clip>(weak_from_this().lock());
    // The list is moved out first, so a nested call finds nothing left to run twice.
    auto fresh = std::move(pendingFresh_);
    pendingFresh_.clear();
    runCode_(std::move(fresh));
}

// The new children's frame-1 code (children first, in depth order), then this
// frame's own code. A jump made by any of it ends this round: the frame it
// belonged to is gone.
void Clip::runCode_(std::vector<std::shared_ptr<Clip>> fresh) {
    uint64_t gen = jumpGen_;
    for (auto& c : fresh) {
        if (jumpGen_ != gen || disposed()) return;
        if (!c->disposed() && c->parent() == this) c->runInitial();
    }
    if (jumpGen_ != gen || disposed()) return;
    const auto& stops = timeline_->stops;
    if (std::find(stops.begin(), stops.end(), frame_) != stops.end()) playing_ = false;
    auto it = scripts_.find(frame_);
    if (it != scripts_.end()) {
        auto fn = it->second;  // the script may replace itself or dispose the clip
        Scope::run(scope(), fn);
    }
}

}  // namespace mh
