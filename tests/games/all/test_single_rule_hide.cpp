// A drop rule that takes one object hides that object at once, in every game that
// has such rules: the object dragged from the bar onto its place is not left
// showing while the bar settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game01/game01.h"
#include "game02/game02.h"
#include "room_game_test.h"

namespace {

struct HideCase {
    const char* game;
    std::shared_ptr<room::RoomRuntime> (*build)(const std::string& assetsDir);
    const std::vector<int>& (*thumbs)();
    const char* symbol;  // the object's art symbol
    const char* object;  // its instance name, and the prefix of its flags
    int scene;           // where its rule takes it
    const char* dropOn;  // what it is dropped on there ("" for the stage point)
    mh::Point at;
};

void PrintTo(const HideCase& c, std::ostream* os) { *os << c.game << " " << c.object; }

class SingleRuleHide : public RoomGameTest, public ::testing::WithParamInterface<HideCase> {
protected:
    void SetUp() override { start(GetParam().build, GetParam().game); }
};

TEST_P(SingleRuleHide, TheObjectTakenIsHiddenAtOnce) {
    const HideCase& c = GetParam();
    play();
    giveAs(c.symbol, c.object, std::string(c.object) + "Taken");
    goThumb(c.thumbs(), c.scene);
    const mh::DisplayObject::Ptr item = find(std::string("invMc/mc/") + c.object)->self();
    dragTo(c.object, *c.dropOn ? centre(c.dropOn) : c.at);
    ASSERT_TRUE(var().isTrue(std::string(c.object) + "Hitted"));
    EXPECT_FALSE(item->visible());
}

INSTANTIATE_TEST_SUITE_P(
    Games, SingleRuleHide,
    ::testing::Values(HideCase{"Game1", game01::build, game01::zoomScenes, "ObjKnife", "knife", 18, "", {400, 230}},
                      HideCase{"Game2", game02::build, game02::zoomScenes, "G2Obj_horn1", "horn1", 10, "board", {}}),
    [](const ::testing::TestParamInfo<HideCase>& i) { return std::string(i.param.game); });

}  // namespace
