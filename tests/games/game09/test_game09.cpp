// Game 9, Chained Boards Room: its tables against its art, and its rules played
// through the real runtime on a headless stage: back routes, wrong-scene and
// wrong-stage drops, boards by count and by own number, lock gates, the rotation
// lock, the zoom pages and the game end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "game09.h"
#include "mh/scope.h"
#include "mh/sound.h"
#include "mh/stage.h"
#include "room/Rules.h"

namespace {

class Game9 : public ::testing::Test {
protected:
    void SetUp() override {
        stage_ = std::make_unique<mh::Stage>();
        stage_->sound().setOutput(std::make_unique<mh::RecordingOutput>());
        stage_->sound().onPlay([this](const std::string& n) { sounds_.push_back(n); });
        scope_ = std::make_shared<mh::Scope>("Game9");
        mh::Scope::Enter in(scope_);
        rt_ = game09::build(MH_TEST_ASSETS);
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
    void tap(const std::string& path) {
        mh::Point p = centre(path);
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
    void dropOn(const std::string& item, const std::string& target) { drag(item, centre(target + "/hitmc")); }
    bool inBar(const std::string& item) const { return find("invMc/mc/" + item) != nullptr; }
    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
    }

    void play() {
        advance(10);
        tap("playbtn");
        advance(2000);
        ASSERT_EQ(label(), "p1");
    }
    static int pageOf(int scene) {
        const auto& lists = game09::pageLists();
        for (size_t k = 1; k < lists.size(); ++k)
            if (std::find(lists[k].begin(), lists[k].end(), scene) != lists[k].end()) return static_cast<int>(k);
        return 0;
    }
    // Goes to a scene through its page's thumbnail, moving with the arrows.
    void go(int scene) {
        if (label() != "p1" && find("back_btn") && find("back_btn")->visible()) {
            tap("back_btn");
            advance(50);
        }
        int page = pageOf(scene);
        int now = std::stoi(label().substr(1));
        while (now < page) { tap("right_btn"); advance(50); ++now; }
        while (now > page) { tap("left_btn"); advance(50); --now; }
        ASSERT_EQ(label(), "p" + std::to_string(page));
        tap("pMc" + std::to_string(scene));
        advance(50);
        ASSERT_EQ(label(), "p" + std::to_string(scene));
    }
    // Gives the bar an object as a clip's reward would (offered in its scene, then taken).
    void take(const std::string& path) {
        tap(path);
        advance(1500);
    }
    // Puts objects straight into the bar, as if they had been picked up.
    void give(const std::vector<std::string>& objects) {
        for (const auto& object : objects) {
            auto o = rt_->library()->create("O_" + object);
            o->setName(object);
            rt_->addChild(o);
            rt_->inv_fun(o.get());
            var().set(object + "Taken", true);
        }
        advance(600);
    }

    std::unique_ptr<mh::Stage> stage_;
    mh::ScopePtr scope_;
    std::shared_ptr<room::RoomRuntime> rt_;
    std::vector<std::string> sounds_;
};

TEST_F(Game9, StartsOnItsStartScreen) {
    EXPECT_EQ(label(), "start");
    play();
    EXPECT_FALSE(find("back_btn")->visible());
    EXPECT_TRUE(find("right_btn")->visible());
}

}  // namespace
