// Shared steps of the content clip family tests: the fixture in play, its pages
// p40 ... p72 (tests/fixtures/game/families.cpp), and looks at clips, flags and input.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "fx_items.h"
#include "room/RoomRuntime.h"

namespace famtest {

// One frame of the stage at 30 fps, in ms (frames fall at k * 1000 / 30).
constexpr int64_t kFrameMs = 34;

class Play {
public:
    explicit Play(int game = 9) : h(fixture::gameProfile(game)) { fixture::items::startPlay(h); }

    fixture::Harness h;

    room::RoomRuntime& rt() { return h.rt(); }
    mh::VarRecord& var() { return h.rt().var(); }
    bool flag(const std::string& n) { return var().isTrue(n); }
    void set(const std::string& n, bool v = true) { var().set(n, v); }
    bool inputOn() { return h.rt().inputOn(); }

    // Shows a page as the game's own jump does; its clips are created anew.
    void show(const std::string& page) {
        h.rt().jump(page);
        ASSERT_EQ(h.label(), page);
    }
    // Leaves the page for the index and shows it again (a return visit).
    void revisit() {
        std::string p = h.label();
        h.rt().jump("p40");
        h.rt().jump(p);
    }
    mh::Clip* clip(const std::string& path) { return dynamic_cast<mh::Clip*>(h.find(path)); }
    int frame(const std::string& path) {
        mh::Clip* c = clip(path);
        return c ? c->currentFrame() : -1;
    }
    std::string label(const std::string& path) {
        mh::Clip* c = clip(path);
        return c ? c->currentLabel() : "?";
    }
    bool visible(const std::string& path) {
        mh::DisplayObject* o = h.find(path);
        return o && o->visible();
    }
    // The object stands on its page, shown and armed for pickup.
    bool offered(const std::string& path) {
        mh::DisplayObject* o = h.find(path);
        return o && o->visible() && o->hasHandler(mh::Ev::Press, "taken_fun");
    }
    bool inBar(const std::string& name) { return fixture::items::barItem(h, name) != nullptr; }
    // Picks an object lying at `path` up, and lets it park in the bar.
    void pick(const std::string& path) {
        h.tap(path);
        h.advance(520);
    }
    // Drags a bar item onto the centre of `target` (or its child) and lets it settle.
    void drop(const std::string& item, const std::string& target, const std::string& child = "") {
        fixture::items::dragTo(h, item, fixture::items::centre(h, target, child));
    }
    void frames(int n) { h.stage().advanceFrames(n); }
    void press(const std::string& path) {
        h.press(path);
        h.releaseAt(h.centreOf(path));
    }
};

}  // namespace famtest
