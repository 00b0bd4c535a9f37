// The shared steps of the content clip protocol.
#include <cctype>

#include "room/RoomRuntime.h"
#include "room/families/Protocol.h"

namespace room::fam {

bool Gate::holds(const mh::VarRecord& v) const {
    for (auto& f : flags)
        if (!v.isTrue(f)) return false;
    // A named counter must exist as well as reach the minimum, so an absent one fails even when
    // atLeast is 0. A gate with no flags and no counter holds.
    if (!counter.empty() && !(v.has(counter) && v.num(counter) >= atLeast)) return false;
    return true;
}

int trailingNumber(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    // 0 means no number, so numbered names have to start from 1; a name ending in 12 gives 12.
    if (i == name.size()) return 0;
    return std::stoi(name.substr(i));
}

RoomRuntime* ContentClip::rt() const {
    if (RoomRuntime* r = RoomRuntime::of(const_cast<ContentClip*>(this))) {
        // Remembered weakly, so a clip that can no longer be traced to its runtime still reaches
        // it, and gets null once the runtime is gone.
        if (runtime_.expired()) runtime_ = r->weak_from_this();
        return r;
    }
    return static_cast<RoomRuntime*>(runtime_.lock().get());
}

mh::VarRecord& ContentClip::var() const {
    if (auto* r = rt()) return r->var();
    static mh::VarRecord empty;  // read-only in practice: set() refuses undeclared names
    return empty;
}

bool ContentClip::flag(const std::string& name) const { return var().isTrue(name); }

void ContentClip::setFlag(const std::string& name, bool v) const {
    if (!name.empty()) var().set(name, v);
}

int ContentClip::frameOf(const FrameRef& f) const {
    // A label wins over a number. The result 0 means no such frame, and goTo, playFrom and onFrame
    // then do nothing. In a clip of 40 frames, -1 gives 40 and 41 gives 0.
    if (!f.label.empty()) {
        int n = frameOfLabel(f.label);
        if (n > 0) return n;
        return (f.label == "end" || f.label == "end1") ? totalFrames() : 0;
    }
    if (f.frame == -1) return totalFrames();
    return (f.frame >= 1 && f.frame <= totalFrames()) ? f.frame : 0;
}

void ContentClip::goTo(const FrameRef& f) {
    if (int n = frameOf(f)) gotoAndStop(n);
}

void ContentClip::playFrom(const FrameRef& f) {
    if (int n = frameOf(f)) gotoAndPlay(n);
}

void ContentClip::onFrame(const FrameRef& ref, std::function<void()> fn) {
    int f = frameOf(ref);
    if (f == 0 || !fn) return;
    auto& list = parts_[f];
    list.push_back(std::move(fn));
    // One frame script runs the parts in the order they were added, so only the first part
    // registers it.
    if (list.size() > 1) return;
    addFrameScript(f, [this, f] {
        // Copy: a part may add code to this frame while it runs.
        auto parts = parts_[f];
        for (auto& p : parts) {
            p();
            // A part that discards the clip or moves it to another frame ends the run, and the
            // parts after it are skipped.
            if (disposed() || currentFrame() != f) return;
        }
    });
}

void ContentClip::installBracket(const Bracket& b, int start, int end) {
    // For a stage from 10 to 40 the two markers give off at 10 and on at 39, so input is back
    // before the end frame acts.
    int off = b.off == Bracket::kStageStart ? start : b.off;
    int on = b.on == Bracket::kBeforeEnd ? end - 1 : b.on;
    if (off > 0) onFrame(off, [this] { inputOff(); });
    if (on > 0 && on >= off) onFrame(on, [this] { inputOn(); });
}

void ContentClip::installStage(const AnimStage& s, std::function<void()> before,
                               std::function<void()> after) {
    int start = frameOf(s.start);
    int end = frameOf(s.end);
    if (end == 0) return;
    if (start > 0 && start < end) installBracket(s.bracket, start, end);
    // Added first, so that a later part can still move the clip after the stop.
    onFrame(end, [this] { stop(); });
    if (before) onFrame(end, std::move(before));
    onFrame(end, [this, a = s.action] { runEndAction(a); });
    if (after) onFrame(end, std::move(after));
}

void ContentClip::runEndAction(const EndAction& a) {
    RoomRuntime* r = rt();
    // This also runs when a solved clip is sent straight to its end frame, so it must bear
    // repeating.
    for (auto& f : a.setFlags) setFlag(f);
    if (r) {
        for (auto& name : a.rewards)
            if (auto* c = child(name)) r->add_list_fun(c);
        if (!a.toBar.empty()) {
            std::string tf = a.toBarFlag.empty() ? r->takenFlag(a.toBar) : a.toBarFlag;
            // Handed to the bar once per object: a later showing finds its TakenFlag set.
            if (!flag(tf)) {
                if (auto* c = child(a.toBar)) {
                    r->inv_fun(c);
                    setFlag(tf);
                }
            }
        }
    }
    // Comes last, so that flags and items are settled before the page changes.
    if (!a.page.empty()) jumpMain(a.page);
}

void ContentClip::inputOff() const {
    if (auto* r = rt()) r->mouse_disable_fun();
}

void ContentClip::inputOn() const {
    if (auto* r = rt()) r->mouse_enable_fun();
}

void ContentClip::later(int64_t ms, std::function<void()> fn) {
    // Keeps the clip alive until the delay ends. The wrapper does not test disposed(), so fn has
    // to do so where it matters.
    auto keep = std::static_pointer_cast<ContentClip>(self());
    auto run = [keep, fn = std::move(fn)] { fn(); };
    if (auto* r = rt()) r->later(ms, run);
    else if (auto* s = mh::Stage::instance()) s->delay(ms, run);
}

void ContentClip::trace(const std::string& line) const {
    if (auto* s = mh::Stage::instance()) s->trace(line);
}

void ContentClip::jumpMain(const std::string& label) const {
    if (auto* r = rt()) r->jump(label);
}

}  // namespace room::fam
