// What every game's tests share: the game built on a fresh headless stage in a
// scope of its own, and a player's pointer (taps, bar drags) aimed at objects by
// their instance-name paths from the main clip.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"
#include "room/RoomRuntime.h"

class RoomGameTest : public ::testing::Test {
protected:
    using Build = std::shared_ptr<room::RoomRuntime> (*)(const std::string& assetsDir);

    // Builds the game from the source tree's assets and puts it on the stage.
    void start(Build build, const std::string& name) {
        stage_ = std::make_unique<mh::Stage>();
        stage_->sound().setOutput(std::make_unique<mh::RecordingOutput>());
        stage_->sound().onPlay([this](const std::string& n) { sounds_.push_back(n); });
        scope_ = std::make_shared<mh::Scope>(name);
        mh::Scope::Enter in(scope_);
        rt_ = build(MH_TEST_ASSETS);
        stage_->addChild(rt_);
    }
    void TearDown() override {
        if (stage_) stage_->teardown(scope_);
        rt_.reset();
        stage_.reset();
    }

    room::RoomRuntime& rt() { return *rt_; }
    mh::VarRecord& var() { return rt_->var(); }
    std::string label() const { return rt_->currentLabel(); }
    void advance(int64_t ms) { stage_->advance(ms); }
    // Runs frames one by one until the clip at `path` shows frame `f` (at most `limit`).
    bool untilFrame(const std::string& path, int f, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (frame(path) == f) return true;
            stage_->advanceFrames(1);
        }
        return frame(path) == f;
    }

    // A descendant of the main clip by instance names joined with '/'.
    mh::DisplayObject* find(const std::string& path) const {
        mh::DisplayObject* o = rt_.get();
        std::stringstream ss(path);
        std::string part;
        while (o && std::getline(ss, part, '/')) o = o->childByName(part);
        return o;
    }
    mh::Clip* clip(const std::string& path) const { return dynamic_cast<mh::Clip*>(find(path)); }
    int frame(const std::string& path) const {
        mh::Clip* c = clip(path);
        return c ? c->currentFrame() : -1;
    }
    // Centre of what a person sees of the object.
    mh::Point centre(const std::string& path) const {
        mh::DisplayObject* o = find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return o->bounds(nullptr, true).centre();
    }

    void press(const std::string& path) {
        mh::Point p = centre(path);
        stage_->pointerMove(p);
        stage_->pointerDown(p);
    }
    void release() { stage_->pointerUp(stage_->pointer()); }
    void tapAt(mh::Point p) {
        stage_->pointerMove(p);
        stage_->pointerDown(p);
        stage_->pointerUp(p);
    }
    void tap(const std::string& path, int times = 1) {
        for (int i = 0; i < times; ++i) tapAt(centre(path));
    }
    // Drags a bar item to a stage point, lets go there and lets the bar settle.
    void dragTo(const std::string& item, mh::Point to) {
        press("invMc/mc/" + item);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        advance(600);
    }
    // Puts `object`, made from the art symbol `symbol`, into the bar as a pickup
    // does, with its taken flag set, and lets the bar settle.
    void giveAs(const std::string& symbol, const std::string& object, const std::string& takenFlag) {
        auto o = rt_->library()->create(symbol);
        ASSERT_NE(o, nullptr) << "no symbol " << symbol;
        o->setName(object);
        rt_->addChild(o);
        rt_->inv_fun(o.get());
        var().set(takenFlag, true);
        advance(600);
    }
    // Turns a page list to `page` with right_btn and left_btn; `shown` tells the
    // page shown now. A list that does not turn fails the test instead of hanging it.
    void turnToPage(int page, const std::function<int()>& shown) {
        for (int i = 0; i < 40 && shown() != page; ++i) tap(shown() < page ? "right_btn" : "left_btn");
        ASSERT_EQ(shown(), page) << "the page list did not turn to page " << page;
    }
    bool showing(const std::string& path) const {
        mh::DisplayObject* o = find(path);
        return o && o->onStage() && o->visible();
    }
    // Shows scene p<n> of a game whose pages of thumbnails lead to its scenes
    // (thumbnail pMc<k> to p<thumbs[k]>, entry 0 unused), as a player gets there:
    // back to the pages, the first page, then on until the thumbnail shows.
    void goThumb(const std::vector<int>& thumbs, int n) {
        int thumb = 0;
        for (size_t i = 1; i < thumbs.size(); ++i)
            if (thumbs[i] == n) thumb = int(i);
        ASSERT_NE(thumb, 0) << "no thumbnail leads to p" << n;
        if (showing("back_btn")) tap("back_btn");
        const std::string t = "pMc" + std::to_string(thumb);
        for (int i = 0; i < 20 && showing("left_btn"); ++i) tap("left_btn");
        for (int i = 0; i < 20 && !showing(t) && showing("right_btn"); ++i) tap("right_btn");
        ASSERT_TRUE(showing(t)) << "no page shows " << t;
        tap(t);
        ASSERT_EQ(label(), "p" + std::to_string(n));
    }
    // Parked bar items in slot order (slot 1 first), by their slot positions vx.
    std::vector<std::pair<double, std::string>> slots() const {
        std::vector<std::pair<double, std::string>> out;
        for (size_t i = 1; i < rt_->invArr.size(); ++i)
            if (auto& item = rt_->invArr[i]) out.emplace_back(mh::toNumber(item->propOr("vx")), item->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Game over through the faded change to a game-over screen that turns input on
    // itself, then play again: a press while the curtain is still drawn starts
    // nothing, one curtain runs at a time, and input comes back only once the curtain
    // shown has cleared (each curtain: 300 ms to black, 100 ms held, 300 ms back).
    void playAgainThroughOneCurtain() {
        mh::DisplayObject* curtain = find("black_mc");
        ASSERT_NE(curtain, nullptr);
        const int64_t t0 = stage_->now();
        rt().gover_fun();
        advance(320);
        ASSERT_EQ(label(), "gover");
        EXPECT_GT(curtain->alpha(), 0.5);
        EXPECT_FALSE(rt().inputOn()) << "input on under an opaque curtain";
        tap("playAgain");
        advance(t0 + 699 - stage_->now());
        EXPECT_EQ(label(), "gover") << "a press under the curtain started play again";
        EXPECT_FALSE(rt().inputOn());
        advance(2);
        EXPECT_TRUE(rt().inputOn());
        EXPECT_EQ(curtain->alpha(), 0);
        tap("playAgain");
        const int64_t t1 = stage_->now();
        double peak = 0;
        while (stage_->now() < t1 + 690) {
            advance(10);
            const double a = curtain->alpha();
            const int64_t t = stage_->now() - t1;
            if (t <= 300) {
                EXPECT_GE(a + 1e-9, peak) << "the curtain snapped back at " << t << " ms";
            }
            peak = std::max(peak, a);
            EXPECT_FALSE(rt().inputOn()) << "input on at " << t << " ms";
        }
        advance(t1 + 701 - stage_->now());
        EXPECT_EQ(label(), "start");
        EXPECT_EQ(curtain->alpha(), 0);
        EXPECT_TRUE(rt().inputOn());
    }
    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
    }

    // From the start screen to the first page (games whose play does not fade).
    void play() {
        advance(10);
        tap("playbtn");
        advance(100);
        ASSERT_EQ(label(), "p1");
    }

    std::unique_ptr<mh::Stage> stage_;
    mh::ScopePtr scope_;
    std::shared_ptr<room::RoomRuntime> rt_;
    std::vector<std::string> sounds_;
};
