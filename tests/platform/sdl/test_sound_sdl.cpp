// SDL_mixer output on the dummy driver: sounds start on mixer channels, stop-all
// halts every one, tearing a module's scope down halts only the module's sounds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mh/stage.h"
#include "sound_sdl.h"

using namespace mh;

namespace {

constexpr int kLong = 1000;  // loops: keeps a short effect sounding through the test

class SdlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto o = SdlSoundOutput::open();
        ASSERT_NE(o, nullptr) << SDL_GetError();
        out = o.get();
        stage.sound().setOutput(std::move(o));
        stage.sound().addFolder(Scope::app(), std::string(MH_TEST_ASSETS) + "/sounds");
    }
    void TearDown() override { stage.sound().setOutput(std::make_unique<RecordingOutput>()); }

    Stage stage;
    SdlSoundOutput* out = nullptr;
};

TEST_F(SdlSoundTest, StopAllHaltsEveryChannel) {
    int a = stage.sound().play("click", 0, kLong);
    int b = stage.sound().play("drag", 0, kLong);
    int c = stage.sound().play("collect", 50, kLong);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(out->isPlaying(a));
    EXPECT_TRUE(out->isPlaying(c));
    EXPECT_EQ(out->mixerChannelsPlaying(), 3);
    stage.sound().stopAll();
    EXPECT_EQ(out->mixerChannelsPlaying(), 0);
    EXPECT_EQ(stage.sound().playingTotal(), 0);
}

TEST_F(SdlSoundTest, TearingAScopeDownHaltsOnlyItsOwnSounds) {
    auto game = std::make_shared<Scope>("Game3");
    stage.sound().add(game, SoundAsset{"gamehum", std::string(MH_TEST_ASSETS) + "/sounds/drop.wav", 0});
    int shell = stage.sound().play("button", 0, kLong);
    int g1 = 0, g2 = 0;
    stage.inScope(game, [&] {
        g1 = stage.sound().play("gamehum", 0, kLong);  // from the module's bank
        g2 = stage.sound().play("catch", 0, kLong);    // from the common bank, owned by the module
    });
    ASSERT_TRUE(shell && g1 && g2);
    EXPECT_EQ(out->mixerChannelsPlaying(), 3);
    stage.teardown(game);
    EXPECT_FALSE(out->isPlaying(g1));
    EXPECT_FALSE(out->isPlaying(g2));
    EXPECT_TRUE(out->isPlaying(shell));
    EXPECT_EQ(out->mixerChannelsPlaying(), 1);
    EXPECT_EQ(stage.sound().play("gamehum"), 0);  // the module's bank went with it
}

TEST_F(SdlSoundTest, ManySoundsAtOnceAllPlayAndAStartPastTheEndIsSilent) {
    std::vector<int> chans;
    for (int i = 0; i < 40; ++i) chans.push_back(stage.sound().play(i % 2 ? "drop" : "dropfail", 0, kLong));
    EXPECT_EQ(out->mixerChannelsPlaying(), 40);
    for (int ch : chans) EXPECT_TRUE(out->isPlaying(ch));
    stage.sound().stopAll();
    int late = stage.sound().play("click", 60000);
    EXPECT_FALSE(out->isPlaying(late));
    EXPECT_EQ(out->mixerChannelsPlaying(), 0);
}

}  // namespace
