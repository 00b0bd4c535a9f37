// The RoomRuntime object itself: built from a game's art with its setup, its frame
// code attached by label, reached from content clips through the parent link.
#include <gtest/gtest.h>

#include "mh/stage.h"
#include "profiles.h"
#include "room/RoomRuntime.h"

namespace {

// The smallest main clip a runtime can be tested with. The box is placed on frames 3 and 4, which
// are p1 and p2, so it is absent at the start. TinyMain names no class of its own, so a plain
// create gives a simple clip and only createRoom makes it a runtime.
const char* kArt = R"({
  "symbols": {
    "Box": {"children": [{"name": "inner", "clip": {"children": [
      {"name": "deep", "shape": {"rect": [0, 0, 10, 10], "fill": "red"}}]}}]},
    "TinyMain": {
      "labels": {"start": 1, "init": 2, "p1": 3, "p2": 4, "gover": 5},
      "children": [
        {"name": "playbtn", "on": "start", "shape": {"rect": [0, 0, 100, 40], "fill": "green"}},
        {"name": "box", "on": [3, 4], "symbol": "Box"},
        {"name": "black_mc", "symbol": "FadeOverlay"}
      ]
    },
    "FadeOverlay": {"class": "FadeOverlay", "children": [{"shape": {"rect": [0, 0, 800, 480], "fill": "black"}}]}
  }
})";

TEST(Room, CreatedFromArtWithItsSetupAndFrameCode) {
    mh::Stage stage;
    auto scope = std::make_shared<mh::Scope>("Tiny");
    // Entered before the library and the runtime are made; the same scope is handed to the stage's
    // teardown at the end.
    mh::Scope::Enter in(scope);
    auto lib = std::make_shared<mh::Library>();
    room::registerRuntimeClasses(*lib);
    lib->loadText(kArt, "tiny.json");

    int p1Shown = 0;
    room::GameSetup setup;
    setup.profile = fixture::gameProfile(1);
    setup.var = std::make_shared<mh::VarRecord>();
    setup.var->declare("gameScore", 0.0);
    setup.frames["p1"] = [&](room::RoomRuntime& rt) {
        ++p1Shown;
        EXPECT_NE(rt.placed("box"), nullptr) << "content is built before the frame code runs";
    };
    setup.library = lib;
    // Taken before setup is moved away, and weak, so the test can watch the Var without keeping it
    // alive.
    std::weak_ptr<mh::VarRecord> var = setup.var;
    auto rt = room::createRoom("TinyMain", std::move(setup));
    ASSERT_NE(rt, nullptr);
    stage.addChild(rt);
    EXPECT_EQ(rt->currentLabel(), "start");
    EXPECT_FALSE(rt->isPlaying()) << "the main clip never plays on by itself";
    EXPECT_EQ(rt->library(), lib.get());
    auto* curtain = rt->placed("black_mc");
    ASSERT_NE(curtain, nullptr);
    // The art draws the overlay in solid black, so it is the set-up that makes it clear. It must
    // be blind as well, since it covers the whole 800 by 480 stage and could take the presses
    // meant for the game.
    EXPECT_EQ(curtain->alpha(), 0.0);
    EXPECT_FALSE(curtain->mouseEnabled());

    rt->jump("p1");
    rt->jump("p2");
    rt->jump("p1");
    // Two arrivals at p1 give 2: frame code runs on every arrival and not just on the first. The
    // jump to p2 between them has no code attached and adds nothing.
    EXPECT_EQ(p1Shown, 2);
    EXPECT_EQ(&rt->vars(), &rt->var()) << "the host sees the game's Var";

    // Content clips find the runtime through their parents, at any depth.
    auto* deep = rt->placed("box")->childByName("inner")->childByName("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(room::RoomRuntime::of(deep), rt.get());
    EXPECT_EQ(room::RoomRuntime::of(&stage), nullptr);

    // The library keeps nothing of this runtime's setup: later builds are plain clips.
    auto other = lib->create("TinyMain");
    EXPECT_EQ(std::dynamic_pointer_cast<room::RoomRuntime>(other), nullptr);
    // The order matters for the last check: the stage and then both local pointers let go first.
    // The library is still alive at that point, so an expired Var also shows that the library does
    // not hold it.
    stage.teardown(scope);
    rt.reset();
    other.reset();
    EXPECT_TRUE(var.expired()) << "the Var lives and dies with its runtime";
}

TEST(Room, FlagNamesFollowTheProfile) {
    mh::Stage stage;
    room::GameSetup a;
    a.profile = fixture::gameProfile(2);
    room::GameSetup b;
    b.profile = fixture::gameProfile(3);
    // Built straight from a setup with only a profile, without art: the flag names need nothing
    // else.
    room::RoomRuntime g2(std::move(a)), g3(std::move(b));
    EXPECT_EQ(g2.takenFlag("key1"), "key1Taken");
    EXPECT_EQ(g3.takenFlag("key1"), "key1_taken");
    EXPECT_EQ(g2.usedFlag("cup2"), "cup2Hitted");
    EXPECT_EQ(g3.usedFlag("cup2"), "cup2_hitted");
}

}  // namespace
