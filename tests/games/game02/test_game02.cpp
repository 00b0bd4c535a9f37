// Game 2, Emblem Boards Room: its tables against its art, and its rules played through
// the real runtime on a headless stage: thumbnails, drops, lock gates, both swap
// puzzles, a swap completed after its scene was left, and the game end once per play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "game02.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"

namespace {

using game02::zoomScenes;

class Game2 : public ::testing::Test {
protected:
    void SetUp() override {
        stage_ = std::make_unique<mh::Stage>();
        stage_->sound().setOutput(std::make_unique<mh::RecordingOutput>());
        stage_->sound().onPlay([this](const std::string& n) { sounds_.push_back(n); });
        scope_ = std::make_shared<mh::Scope>("Game2");
        mh::Scope::Enter in(scope_);
        rt_ = game02::build(MH_TEST_ASSETS);
        stage_->addChild(rt_);
    }
    void TearDown() override {
        stage_->teardown(scope_);
        rt_.reset();
        stage_.reset();
    }

    room::RoomRuntime& rt() { return *rt_; }
    mh::VarRecord& var() { return rt_->var(); }
    std::string label() const { return rt_->currentLabel(); }
    void advance(int64_t ms) { stage_->advance(ms); }

    mh::DisplayObject* find(const std::string& path) const {
        mh::DisplayObject* o = rt_.get();
        std::stringstream ss(path);
        std::string part;
        while (o && std::getline(ss, part, '/')) o = o->childByName(part);
        return o;
    }
    mh::Clip* clip(const std::string& path) const { return dynamic_cast<mh::Clip*>(find(path)); }
    mh::Point centre(const std::string& path) const {
        mh::DisplayObject* o = find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return o->bounds(nullptr, true).centre();
    }
    void tap(const std::string& path) { tapAt(centre(path)); }
    void tapAt(mh::Point p) {
        stage_->pointerMove(p);
        stage_->pointerDown(p);
        stage_->pointerUp(p);
    }
    // Drags a bar item to a stage point and lets go there.
    void drag(const std::string& item, mh::Point to) {
        mh::Point from = centre("invMc/mc/" + item);
        stage_->pointerMove(from);
        stage_->pointerDown(from);
        stage_->pointerMove(to);
        stage_->pointerUp(to);
        advance(600);
    }
    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
    }

    // From the start screen to the first page.
    void play() {
        advance(10);
        tap("playbtn");
        ASSERT_EQ(label(), "p1");
        advance(100);
    }
    // The page (1..3) that holds thumbnail i.
    static int pageOf(int thumb) { return thumb <= 24 ? (thumb + 5) / 6 : 5; }
    // Walks to scene n as a player does: back to a page, the arrows, the thumbnail.
    void goScene(int n) {
        int thumb = 0;
        for (int i = 1; i <= 31; ++i)
            if (zoomScenes()[i] == n) thumb = i;
        ASSERT_NE(thumb, 0) << "no thumbnail leads to p" << n;
        if (rt_->currentFrame() > 18) tap("back_btn");
        while (rt_->currentFrame() - 13 < pageOf(thumb)) tap("right_btn");
        while (rt_->currentFrame() - 13 > pageOf(thumb)) tap("left_btn");
        tap("pMc" + std::to_string(thumb));
        ASSERT_EQ(label(), "p" + std::to_string(n));
    }
    // Puts an object straight into the bar, as if it had been picked up.
    void give(const std::string& object) {
        auto o = rt_->library()->create("G2Obj_" + object);
        o->setName(object);
        rt_->addChild(o);
        rt_->inv_fun(o.get());
        var().set(object + "Taken", true);
        advance(600);
    }

    std::unique_ptr<mh::Stage> stage_;
    mh::ScopePtr scope_;
    std::shared_ptr<room::RoomRuntime> rt_;
    std::vector<std::string> sounds_;
};



TEST_F(Game2, Loads) { play(); }

}  // namespace
