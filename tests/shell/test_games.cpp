// Opening and closing games from the menu: the banner per opening, the container
// and home button, failed modules, and a hundred loads and unloads at every stage
// of a module's life with nothing of it left behind.
#include <filesystem>

#include "mh/module.h"
#include "shell_test.h"

namespace shelltest {
namespace {

const std::vector<std::string> kBannerCalls = {"destroyBanner", "refreshBanner", "showBanner banner center top"};

struct BannerCase {
    mh::StandInMode mode;
    bool calls;
    bool shows;
};

class BannerPerGame : public ShellTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPerGame, EachOpeningRequestsOneBannerAndHomeLeavesItUp) {
    const BannerCase& c = GetParam();
    shell::AppOptions o;
    o.ads = c.mode;
    startWithTiles("Demo", o);
    toMenu();
    for (int tile : {1, 3, 3, 10}) {
        size_t from = ads->calls().size();
        openTile(tile);
        EXPECT_EQ(adCallsSince(from), c.calls ? kBannerCalls : std::vector<std::string>{}) << "tile " << tile;
        stage->advance(mh::StandInAds::kLatencyMs);
        EXPECT_EQ(ads->bannerShown(), c.shows);
        if (c.shows) {
            // The standard 320 x 50 banner, centred at the top.
            mh::DisplayObject* b = mh::findPath(stage.get(), "adLayer/adBanner");
            EXPECT_DOUBLE_EQ(b->x(), (stage->stageWidth() - 320) / 2);
            EXPECT_DOUBLE_EQ(b->y(), 0);
        }
        from = ads->calls().size();
        tap("gameMc/home");
        EXPECT_EQ(menu().currentLabel(), "start");
        stage->advance(mh::StandInAds::kLatencyMs);
        EXPECT_TRUE(adCallsSince(from).empty());
        EXPECT_EQ(ads->bannerShown(), c.shows);  // stays up over the menu
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BannerPerGame,
                         ::testing::Values(BannerCase{mh::StandInMode::Unsupported, false, false},
                                           BannerCase{mh::StandInMode::Failing, true, false},
                                           BannerCase{mh::StandInMode::Succeeding, true, true}));

// ---- the container ----

TEST_F(ShellTest, AModuleShowsInM1AtTheStageOriginAndStartsOnItsStartScreen) {
    startWithTiles("Demo");
    toMenu();
    tap("gameMc/b6");
    ASSERT_EQ(menu().currentLabel(), "s6");
    ASSERT_NE(menu().my6rdLoader, nullptr);
    EXPECT_EQ(menu().my6rdLoader->parent(), at("gameMc/m1"));
    EXPECT_EQ(menu().my6rdLoader->state(), mh::ModuleLoader::State::Loading);
    stage->advanceFrames(1);
    mh::DisplayObject* root = at("gameMc/m1/loader/demo");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, menu().shownLoader()->content());
    EXPECT_EQ(dynamic_cast<mh::Clip*>(root)->currentLabel(), "start");
    mh::Matrix m = root->globalMatrix();
    EXPECT_EQ(std::vector<double>({m.a, m.b, m.c, m.d, m.tx, m.ty}), std::vector<double>({1, 0, 0, 1, 0, 0}));
    // The module takes input, and the home button sits above it.
    tap("gameMc/m1/loader/demo/playbtn");
    EXPECT_EQ(dynamic_cast<mh::Clip*>(root)->currentLabel(), "play");
    EXPECT_TRUE(at("gameMc/home")->contains(stage->hitTarget(centre("gameMc/home"))));
}

TEST_F(ShellTest, HomeStaysLiveWhileTheModuleLocksItsInput) {
    startWithTiles("Demo");
    toMenu();
    openTile(2);
    mh::DisplayObject* root = menu().shownLoader()->content();
    root->setMouseEnabled(false);
    root->setMouseChildren(false);
    tap("gameMc/home");
    EXPECT_EQ(menu().currentLabel(), "start");
}

struct FailedCase {
    const char* name;
    const char* module;
    mh::ModuleLoader::State state;
};

class FailedModule : public ShellTest, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedModule, ShowsTheEmptyContainerAndHomeWorks) {
    const FailedCase& c = GetParam();
    startWithTiles(c.module);
    toMenu();
    openTile(7);
    stage->advanceFrames(2);
    ASSERT_EQ(menu().currentLabel(), "s7");
    ASSERT_NE(menu().shownLoader(), nullptr);
    EXPECT_EQ(menu().shownLoader()->state(), c.state);
    EXPECT_EQ(menu().shownLoader()->content(), nullptr);
    EXPECT_EQ(menu().shownLoader()->numChildren(), 0);
    EXPECT_TRUE(at("gameMc/home")->onStage());
    tap("gameMc/home");
    EXPECT_EQ(menu().currentLabel(), "start");
    EXPECT_EQ(menu().my7rdLoader, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, FailedModule,
    ::testing::Values(FailedCase{"MissingGameFile", "DemoMissing", mh::ModuleLoader::State::Failed},
                      FailedCase{"EntryThrows", "DemoThrows", mh::ModuleLoader::State::Failed},
                      FailedCase{"RelativePath", "../modules/Demo", mh::ModuleLoader::State::Empty},
                      FailedCase{"AbsolutePath", "/tmp/Demo", mh::ModuleLoader::State::Empty},
                      FailedCase{"UnregisteredName", "Game11", mh::ModuleLoader::State::Empty},
                      FailedCase{"PathFromAGameName", "Game1/../../etc", mh::ModuleLoader::State::Empty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, OpeningOneGameAfterAnotherHoldsOnlyTheLastOne) {
    startWithTiles("Demo");
    toMenu();
    openTile(1);
    ASSERT_NE(menu().myLoader, nullptr);
    tap("gameMc/home");
    EXPECT_EQ(menu().myLoader, nullptr);
    openTile(2);
    ASSERT_NE(menu().my2ndLoader, nullptr);
    EXPECT_EQ(menu().my2ndLoader->state(), mh::ModuleLoader::State::Shown);
    int loaders = 0;
    for (int i = 1; i <= 10; ++i) loaders += menu().loaderField(i) != nullptr;
    EXPECT_EQ(loaders, 1);
    tap("gameMc/home");
    EXPECT_EQ(menu().currentLabel(), "start");
    EXPECT_EQ(menu().my2ndLoader, nullptr);
    // Back on the menu each tile holds its handler once and one tap opens one game.
    EXPECT_EQ(menu().tile(3)->handlerCount(), 1);
    tap("gameMc/b3");
    EXPECT_EQ(menu().currentLabel(), "s3");
    EXPECT_EQ(menu().my3rdLoader.use_count(), 2);  // the field and the container
}

// ---- a hundred loads and unloads ----

// What is alive outside the app's start state.
struct Footprint {
    int objects, stageHandlers, tweens, sounds;
    bool operator==(const Footprint&) const = default;
};

struct LoadCycles : ShellTest {
    Footprint footprint() {
        return {mh::DisplayObject::liveCount(), stage->handlerCount(), stage->runningTweens(),
                stage->sound().playingTotal()};
    }
    // Goes home and checks that nothing of the module is left.
    void homeAndCheck(const mh::ScopePtr& scope, const Footprint& base, int k) {
        tap("gameMc/home");
        ASSERT_EQ(menu().currentLabel(), "start") << k;
        if (scope) {
            mh::LiveCounts c = stage->live(scope);
            EXPECT_TRUE(c.allZero()) << "cycle " << k << ": objects " << c.displayObjects << " delays " << c.delays
                                     << " intervals " << c.intervals << " tweens " << c.tweens << " listeners "
                                     << c.listeners << " sounds " << c.sounds;
            EXPECT_TRUE(scope->tornDown());
        }
        stage->advance(2000);  // nothing of the module fires, plays or draws again
        EXPECT_EQ(footprint(), base) << "cycle " << k;
    }
    mh::VarRecord& vars() { return dynamic_cast<mh::VarHolder*>(menu().shownLoader()->content())->vars(); }
};

TEST_F(LoadCycles, DemoModuleHundredTimesAtEveryStageOfItsLife) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;  // keeps the banner's objects out of the count
    startWithTiles("Demo", o);
    toMenu();
    stage->advance(2000);
    const Footprint base = footprint();
    for (int k = 0; k < 100; ++k) {
        int tile = k % 10 + 1;
        tap("gameMc/b" + std::to_string(tile));
        ASSERT_EQ(menu().currentLabel(), "s" + std::to_string(tile));
        mh::ModuleLoader* loader = menu().shownLoader();
        ASSERT_NE(loader, nullptr);
        if (k % 4 == 0) {
            // Mid-load: the module never shows and its entry point never runs.
            ASSERT_EQ(loader->state(), mh::ModuleLoader::State::Loading);
            homeAndCheck(nullptr, base, k);
            continue;
        }
        stage->advanceFrames(1);
        ASSERT_EQ(loader->state(), mh::ModuleLoader::State::Shown) << k;
        mh::ScopePtr scope = loader->moduleScope();
        auto* root = dynamic_cast<mh::Clip*>(loader->content());
        // Every load starts on the start screen with fresh state.
        EXPECT_EQ(root->currentLabel(), "start") << k;
        EXPECT_TRUE(vars().isFalse("ballInBox"));
        EXPECT_EQ(vars().num("misses"), 0);
        EXPECT_EQ(vars().num("seconds"), 0);
        stage->advance(1500);
        tap("gameMc/m1/loader/demo/playbtn");
        ASSERT_EQ(root->currentLabel(), "play");
        mh::Point ball = centre("gameMc/m1/loader/demo/ball");
        stage->pointerDown(ball);
        if (k % 4 == 1) {
            // Mid-drag: the module holds the pointer and its stage hook.
            stage->pointerMove({400, 100});
        } else if (k % 4 == 2) {
            // Mid-animation: a missed drop bounces the ball back.
            stage->pointerMove({400, 100});
            stage->pointerUp({400, 100});
            ASSERT_GT(stage->live(scope).tweens, 0);
            ASSERT_GT(stage->live(scope).sounds, 0);
            stage->advance(150);
        } else {
            // A hit: its tween, its sound and its delayed jump are pending.
            mh::Point box = centre("gameMc/m1/loader/demo/box");
            stage->pointerMove(box);
            stage->pointerUp(box);
            ASSERT_TRUE(vars().isTrue("ballInBox"));
            ASSERT_GT(stage->live(scope).delays, 0);
        }
        homeAndCheck(scope, base, k);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

bool haveFixture() { return std::filesystem::exists(std::string(MH_TEST_MODULES) + "/Fixture.so"); }

TEST_F(LoadCycles, RoomGameHundredTimesAlsoMidFadedChange) {
    if (!haveFixture()) GTEST_SKIP() << "the fixture room game is not built";
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;
    startWithTiles("Fixture", o);
    toMenu();
    stage->advance(2000);
    const Footprint base = footprint();
    for (int k = 0; k < 100; ++k) {
        openTile(k % 10 + 1);
        mh::ModuleLoader* loader = menu().shownLoader();
        ASSERT_EQ(loader->state(), mh::ModuleLoader::State::Shown) << k;
        mh::ScopePtr scope = loader->moduleScope();
        auto* root = dynamic_cast<mh::Clip*>(loader->content());
        ASSERT_EQ(root->currentLabel(), "start") << k;
        EXPECT_TRUE(vars().isFalse("exitOpen")) << k;
        vars().set("exitOpen", true);  // a later load must not see this
        // Play goes through the faded change; home comes at a point along it
        // (every 7 ms across the 700 ms of the change and a little after).
        tap("gameMc/m1/loader/fixture/playbtn");
        stage->advance(k * 7);
        if (k * 7 < 300) {
            ASSERT_EQ(root->currentLabel(), "start") << k;
        }
        homeAndCheck(scope, base, k);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

}  // namespace
}  // namespace shelltest
