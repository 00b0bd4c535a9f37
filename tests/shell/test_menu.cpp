// The menu clip: the splash and its shortcut by advertising events, the next
// button, the ten tiles and the carousel.
#include "shell_test.h"

namespace shelltest {
namespace {

// ---- splash shortcut ----

struct ShortcutCase {
    mh::AdEvent event;
    bool leavesSplash;
};

class SplashShortcut : public ShellTest, public ::testing::WithParamInterface<ShortcutCase> {};

// Drives one menu through three stages with the same event: splash, menu, then an open game. Frame
// 1 is the splash and frame 2 the menu, so a shortcut event must give 1 -> 2 here and leave the
// frame alone afterwards.
TEST_P(SplashShortcut, ActsOnlyOnTheSplashAndOnlyForThreeEvents) {
    const ShortcutCase& c = GetParam();
    start();
    ads->emit(c.event, mh::AdKind::Interstitial);
    EXPECT_EQ(menu().currentFrame(), c.leavesSplash ? 2 : 1);
    if (c.leavesSplash) {
        // Arriving on frame 2 is not enough: a clip still playing would run on into the frames
        // behind it, so it must also have stopped.
        EXPECT_FALSE(menu().isPlaying());
        EXPECT_EQ(at("gameMc/nextbtn"), nullptr);  // gone with the splash
    }

    // On the menu and on a game frame the same event changes nothing.
    if (!c.leavesSplash) toMenu();
    // The pointer is kept to compare identity later: a jump to the frame already showing could
    // rebuild its children while the frame number stayed 2.
    mh::DisplayObject* b1 = at("gameMc/b1");
    ads->emit(c.event);
    EXPECT_EQ(menu().currentFrame(), 2);
    EXPECT_EQ(at("gameMc/b1"), b1);
    openTile(4);
    ads->emit(c.event);
    EXPECT_EQ(menu().currentLabel(), "s4");
}

INSTANTIATE_TEST_SUITE_P(Events, SplashShortcut,
                         ::testing::Values(ShortcutCase{mh::AdEvent::FailedToReceive, true},
                                           ShortcutCase{mh::AdEvent::ScreenPresented, true},
                                           ShortcutCase{mh::AdEvent::ScreenDismissed, true},
                                           ShortcutCase{mh::AdEvent::Received, false},
                                           ShortcutCase{mh::AdEvent::LeftApplication, false}),
                         [](const auto& info) { return std::string(mh::adEventName(info.param.event)); });

TEST_F(ShellTest, AFailedPreloadTakesTheMenuPastTheSplashWithoutATap) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Failing;
    start(o);
    stage->advanceFrames(1);  // the intro's preload
    // The latency counts from the preload made in the frame just run, so one millisecond less than
    // it must still find the splash. The single millisecond that follows delivers the failure.
    stage->advance(mh::StandInAds::kLatencyMs - 1);
    EXPECT_EQ(menu().currentFrame(), 1);
    stage->advance(1);
    EXPECT_EQ(menu().currentLabel(), "start");
}

TEST_F(ShellTest, TheIntroInterstitialTakesTheMenuPastTheSplashAsItOpens) {
    start();
    // Stops one millisecond short of the frame that opens the interstitial, so the next single
    // frame step has to both show the ad and move the menu.
    advanceTo(frameTime(shell::IntroAnimation::kShowFrame - 1) - 1);
    EXPECT_EQ(menu().currentFrame(), 1);
    EXPECT_FALSE(ads->interstitialShown());
    stage->advanceFrames(1);
    EXPECT_TRUE(ads->interstitialShown());
    EXPECT_EQ(menu().currentLabel(), "start");
    // The player closes it: the dismissal changes nothing more.
    tap("/adLayer/adInterstitial/adClose");
    stage->advance(0);
    EXPECT_FALSE(ads->interstitialShown());
    EXPECT_EQ(menu().currentLabel(), "start");
}

TEST_F(ShellTest, WithoutAdvertisingTheSplashWaitsForItsButton) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;
    start(o);
    // A minute of stage time with no advertising event: neither the timeline nor a timer may leave
    // frame 1 by itself.
    stage->advance(60000);
    EXPECT_EQ(menu().currentFrame(), 1);
    toMenu();
}

// ---- next button ----

TEST_F(ShellTest, NextLeavesTheSplash10msAfterTheTapAndRemovesItsHandler) {
    start();
    mh::DisplayObject* next = at("gameMc/nextbtn");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->hasHandler(mh::Ev::Tap, "nextbtnfn"));
    tap("gameMc/nextbtn");
    // The handler must go at the tap, not at the jump, so a second tap within the delay cannot
    // queue another jump. The pointer is read here while the splash still stands; the button
    // leaves gameMc with that frame.
    EXPECT_FALSE(next->hasHandler(mh::Ev::Tap, "nextbtnfn"));
    stage->advance(shell::GameMenu::kNextDelayMs - 1);
    EXPECT_EQ(menu().currentFrame(), 1);
    stage->advance(1);
    EXPECT_EQ(menu().currentLabel(), "start");
    EXPECT_FALSE(menu().isPlaying());
}

TEST_F(ShellTest, TheDelayedJumpLeavesAMenuThatAnAdEventAlreadyShowed) {
    start();
    tap("gameMc/nextbtn");
    // The event arrives inside the delay, so the menu is already up while the jump queued by the
    // tap is still pending. When it comes due it must notice that and do nothing.
    ads->emit(mh::AdEvent::FailedToReceive);
    ASSERT_EQ(menu().currentLabel(), "start");
    mh::DisplayObject* b1 = at("gameMc/b1");
    stage->advance(shell::GameMenu::kNextDelayMs);
    EXPECT_EQ(menu().currentLabel(), "start");
    EXPECT_EQ(at("gameMc/b1"), b1);  // not rebuilt
}

TEST_F(ShellTest, TheDelayedJumpDoesNotCloseAGameOpenedMeanwhile) {
    startWithTiles("Demo");
    tap("gameMc/nextbtn");
    ads->emit(mh::AdEvent::ScreenPresented);
    // A bare tap leaves the clock where it is, so the jump from the splash is still pending when
    // the game frame opens. Were it to go through, it would drop s2 and its loader.
    tap("gameMc/b2");
    ASSERT_EQ(menu().currentLabel(), "s2");
    stage->advance(shell::GameMenu::kNextDelayMs);
    // The module may still be loading when the delay ends; one more frame lets it reach Shown.
    stage->advanceFrames(1);
    EXPECT_EQ(menu().currentLabel(), "s2");
    EXPECT_EQ(menu().shownLoader()->state(), mh::ModuleLoader::State::Shown);
}

// ---- tiles ----

TEST_F(ShellTest, EveryTileOpensItsOwnModuleOnceTheCarouselBringsItIntoView) {
    shell::AppOptions o;
    o.ads = mh::StandInMode::Unsupported;
    start(o);
    toMenu();
    for (int i = 1; i <= 10; ++i) {
        // Tiles 1 to 3 need no move; tile i needs i - 3 to reach slot 3, so tile 4 takes one and
        // tile 10 seven. The count starts afresh for each tile because going home puts the
        // carousel back to its layout.
        for (int k = 0; k < i - 3; ++k) {
            tap("gameMc/btn2");
            stage->advance(shell::GameMenu::kCarouselMs + 40);  // the tweens end on a frame
        }
        tap("gameMc/b" + std::to_string(i));
        ASSERT_EQ(menu().currentLabel(), "s" + std::to_string(i));
        ASSERT_NE(menu().loaderField(i), nullptr);
        // No frame is run after the tap, so this checks which module was asked for and where its
        // loader sits, not that the module loads.
        EXPECT_EQ(menu().loaderField(i)->moduleName(), "Game" + std::to_string(i));
        EXPECT_EQ(menu().loaderField(i)->parent(), at("gameMc/m1"));
        tap("gameMc/home");
        ASSERT_EQ(menu().currentLabel(), "start");
    }
}

TEST_F(ShellTest, TheLinkButtonOpensTheMoreGamesLink) {
    start();
    toMenu();
    tap("gameMc/linkbtn");
    // Comparing the whole list also proves that one tap opens the link exactly once.
    EXPECT_EQ(mh::device().links(), std::vector<std::string>{shell::settings::android_url});
    EXPECT_EQ(menu().currentLabel(), "start");
}

TEST_F(ShellTest, EachTileShowsItsGamesName) {
    // The empty first entry lets the tile number, which starts at 1, index the list directly; the
    // handler names below do the same.
    const char* names[] = {"",
                           "Six Shapes Room",
                           "Emblem Boards Room",
                           "Seven Balls Room",
                           "Biscuit Plate Room",
                           "Collector Room",
                           "Owl and Stones Room",
                           "Eight Pieces Room",
                           "Ten Balls Room",
                           "Chained Boards Room",
                           "Eight Locks Room"};
    start();
    toMenu();
    for (int i = 1; i <= 10; ++i) {
        mh::DisplayObject* b = menu().tile(i);
        ASSERT_NE(b, nullptr) << i;
        std::vector<std::string> texts;
        for (auto& c : b->children())
            if (auto t = std::dynamic_pointer_cast<mh::TextField>(c)) texts.push_back(t->text());
        EXPECT_EQ(count(texts, names[i]), 1) << "tile " << i;
        EXPECT_EQ(count(texts, "Game " + std::to_string(i)), 1) << "tile " << i;
        // The handler names are matched letter for letter, uneven spellings included, so they must
        // change together with the menu's own.
        EXPECT_TRUE(b->hasHandler(mh::Ev::Tap, std::vector<std::string>{"", "Firstload", "Secondload", "Thirdload",
                                                                        "Forthload", "Fifthload", "Sixload",
                                                                        "Sevenload", "Eightload", "Nineload",
                                                                        "Tenload"}[i]));
    }
}

// ---- carousel ----

struct Carousel : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        shell::AppOptions o;
        o.ads = mh::StandInMode::Unsupported;
        start(o);
        toMenu();
    }
    int slotOf(int tile) { return static_cast<int>(mh::toNumber(menu().tile(tile)->propOr("pro"))); }
    // Tiles in slots 1, 2 and 3.
    std::vector<int> shown() {
        // A slot that no tile claims stays 0, so a gap shows up in the comparison. Slots count
        // from 1, hence the minus one for the index.
        std::vector<int> v(3);
        for (int i = 1; i <= 10; ++i)
            if (slotOf(i) <= 3) v[slotOf(i) - 1] = i;
        return v;
    }
    // Presses a carousel button and lets the move finish. True when tiles moved.
    bool move(const char* btn) {
        tap(std::string("gameMc/") + btn);
        // Must be read before time advances: a refused press starts no tween, and after the wait
        // below both cases would read 0.
        bool moving = stage->runningTweens() > 0;
        stage->advance(shell::GameMenu::kCarouselMs + 40);
        EXPECT_EQ(stage->runningTweens(), 0);
        return moving;
    }
    void expectAtSlots() {
        for (int i = 1; i <= 10; ++i) {
            int s = slotOf(i);
            // The arrays are indexed by slot number, from 1 to 10. The comparison is exact, so a
            // tween that stops short of its target fails.
            EXPECT_DOUBLE_EQ(menu().tile(i)->x(), menu().arrX[s]) << "b" << i;
            EXPECT_DOUBLE_EQ(menu().tile(i)->y(), menu().arrY[s]) << "b" << i;
        }
    }
};

TEST_F(Carousel, SevenMovesForwardThenNoneAndBackAgain) {
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(move("btn1"));  // already at the start
    for (int k = 1; k <= 7; ++k) {
        ASSERT_TRUE(move("btn2")) << k;
        // Each move lowers every slot by one and wraps 1 to 10. After one move tile 1 gives (1 - 1
        // - 1 + 20) % 10 + 1 = 10; after seven, tile 8 gives 1. Adding 20 keeps the left side of %
        // positive, as i - 1 - k falls to -7.
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(slotOf(i), (i - 1 - k + 20) % 10 + 1) << "b" << i << " move " << k;
        expectAtSlots();
    }
    EXPECT_EQ(shown(), (std::vector<int>{8, 9, 10}));
    // Seven moves put the last three of ten tiles in view, so an eighth is refused although the
    // slots themselves wrap round.
    EXPECT_FALSE(move("btn2"));
    EXPECT_EQ(shown(), (std::vector<int>{8, 9, 10}));
    // Here k is the number of forward moves still in effect: the first step back leaves 6 and
    // shows 7, 8, 9; the last leaves 0 and shows 1, 2, 3.
    for (int k = 6; k >= 0; --k) {
        ASSERT_TRUE(move("btn1"));
        EXPECT_EQ(shown(), (std::vector<int>{k + 1, k + 2, k + 3}));
    }
    EXPECT_FALSE(move("btn1"));
    expectAtSlots();
}

TEST_F(Carousel, AMoveCarriesAllTilesIn200msWithTheMenuDeaf) {
    mh::Point slot10{menu().arrX[10], menu().arrY[10]};
    tap("gameMc/btn2");
    // All ten tiles move, including those out of view, since each one changes slot.
    EXPECT_EQ(stage->runningTweens(), 10);
    EXPECT_FALSE(menu().mouseChildren());
    stage->advance(100);
    // b1 is on its way from slot 1 to slot 10; a tap on a tile is ignored.
    EXPECT_GT(menu().tile(1)->y(), menu().arrY[1]);
    EXPECT_LT(menu().tile(1)->y(), slot10.y);
    tap("gameMc/b2");
    // Gives a wrongly accepted tap time to show before the label is checked.
    stage->advanceFrames(2);
    EXPECT_EQ(menu().currentLabel(), "start");
    // With the time already spent this runs past the end of the move, so input must be back on and
    // the tile exactly in place.
    stage->advance(shell::GameMenu::kCarouselMs);
    EXPECT_TRUE(menu().mouseChildren());
    EXPECT_DOUBLE_EQ(menu().tile(1)->x(), slot10.x);
    EXPECT_DOUBLE_EQ(menu().tile(1)->y(), slot10.y);
}

TEST_F(Carousel, ATileStartsItsOwnGameFromAnySlot) {
    move("btn2");
    move("btn2");
    ASSERT_EQ(shown(), (std::vector<int>{3, 4, 5}));
    // Aim at slot 1, where b3 now stands.
    mh::Point p = menu().tile(3)->bounds(nullptr, true).centre();
    EXPECT_LT(p.x, 400);
    stage->pointerDown(p);
    stage->pointerUp(p);
    EXPECT_EQ(menu().currentLabel(), "s3");
    ASSERT_NE(menu().my3rdLoader, nullptr);
    EXPECT_EQ(menu().my3rdLoader->moduleName(), "Game3");
}

TEST_F(Carousel, BackFromAGameTheCarouselRestartsFromTheLayout) {
    move("btn2");
    move("btn2");
    openTile(4);
    tap("gameMc/home");
    ASSERT_EQ(menu().currentLabel(), "start");
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    expectAtSlots();
    // The slots alone do not prove a full reset: a leftover count of two moves would still let
    // btn1 move the tiles back.
    EXPECT_FALSE(move("btn1"));
    EXPECT_TRUE(move("btn2"));
}

}  // namespace
}  // namespace shelltest
