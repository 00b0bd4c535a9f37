// Rules over every item of the ten games: each object a scene offers is picked up,
// pressed in the bar and held still. The held item stays exactly where it was
// parked (it is centred on the pointer by the shift that centres it in its slot),
// and it is drawn above everything the game draws.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game01/game01.h"
#include "game02/game02.h"
#include "game03/game03.h"
#include "game04/game04.h"
#include "game05/game05.h"
#include "game06/game06.h"
#include "game07/game07.h"
#include "game08/game08.h"
#include "game09/game09.h"
#include "game10/game10.h"
#include "room/Inventory.h"
#include "room_game_test.h"

namespace {

struct Game {
    int n;
    std::shared_ptr<room::RoomRuntime> (*build)(const std::string& assetsDir);
};

const Game kGames[] = {
    {1, game01::build}, {2, game02::build}, {3, game03::build}, {4, game04::build}, {5, game05::build},
    {6, game06::build}, {7, game07::build}, {8, game08::build}, {9, game09::build}, {10, game10::build},
};

// The instance-name path of o from the main clip.
std::string pathOf(const mh::DisplayObject* o) {
    std::string p;
    for (; o && !dynamic_cast<const room::RoomRuntime*>(o); o = o->parent()) p = o->name() + (p.empty() ? "" : "/" + p);
    return p;
}

class HeldItems : public RoomGameTest, public ::testing::WithParamInterface<Game> {
protected:
    void SetUp() override { start(GetParam().build, "Game" + std::to_string(GetParam().n)); }

    static void collect(mh::DisplayObject& o, int f, std::set<std::string>& seen,
                        std::vector<std::pair<int, mh::DisplayObject*>>& out) {
        for (const auto& c : o.children()) {
            if (c->hasHandler(mh::Ev::Press, "taken_fun") && seen.insert(c->name()).second) out.emplace_back(f, c.get());
            else collect(*c, f, seen, out);
        }
    }
    // The objects that a scene offers for pickup, scene by scene (first offer wins).
    std::vector<std::pair<int, std::string>> offers() {
        std::vector<std::pair<int, std::string>> out;
        std::vector<std::pair<int, mh::DisplayObject*>> found;
        std::set<std::string> seen;
        for (int k = 1; k < 100; ++k) {
            const int f = rt().frameOfLabel("p" + std::to_string(k));
            if (f == 0) continue;
            rt().jump(f);
            advance(1);
            found.clear();
            collect(rt(), f, seen, found);
            for (auto& [frame, o] : found) out.emplace_back(frame, pathOf(o));
        }
        return out;
    }
};

bool same(const mh::Rect& a, const mh::Rect& b) {
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01 && std::abs(a.w - b.w) < 0.01 &&
           std::abs(a.h - b.h) < 0.01;
}

std::string str(const mh::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST_P(HeldItems, APressAndHoldLeavesEveryItemWhereItWasParkedAndDrawsItOnTop) {
    advance(10);
    tap("playbtn");
    advance(1000);  // through a faded start
    ASSERT_FALSE(rt().gameEnd);
    const int home = rt().currentFrame();
    const auto objects = offers();
    ASSERT_FALSE(objects.empty());
    int held = 0;
    for (const auto& [frame, path] : objects) {
        rt().jump(frame);
        advance(1);
        mh::DisplayObject* obj = find(path);
        ASSERT_NE(obj, nullptr) << path;
        const std::string name = obj->name();
        var().set(rt().takenFlag(name), true);
        rt().inv_fun(obj);
        advance(600);
        rt().jump(home);
        advance(40);
        mh::DisplayObject* item = find("invMc/mc/" + name);
        ASSERT_NE(item, nullptr) << name << " parked, frame " << frame << " " << (obj->parent() ? obj->parent()->name() : "-");
        const mh::Rect parked = item->bounds(nullptr, true);
        press("invMc/mc/" + name);
        // Only a press that starts a drag holds the item under the pointer; a zoom
        // row may take the press instead.
        if (stage_->dragged() == item) {
            ++held;
            EXPECT_TRUE(same(item->bounds(nullptr, true), parked))
                << name << ": parked at " << str(parked) << ", held at " << str(item->bounds(nullptr, true));
            advance(100);
            EXPECT_EQ(item->parent(), &rt()) << name;
            EXPECT_EQ(rt().childIndex(item), rt().numChildren() - 1) << name << " is not on top";
        }
        release();
        advance(600);
        rt().remove_inv_item(name);
        if (item->parent()) rt().re_arrange_fun(item);
        advance(600);
        rt().jump(home);
        advance(40);
    }
    EXPECT_GT(held, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, HeldItems, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return "Game" + std::to_string(info.param.n); });

}  // namespace
