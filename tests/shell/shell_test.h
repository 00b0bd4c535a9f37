// Shared fixture of the shell tests: a stage, the whole app on it with stand-ins
// the test can drive, and pointer helpers that go through the real hit test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mh/ads.h"
#include "mh/device.h"
#include "mh/loader.h"
#include "mh/stage.h"
#include "shell/AdMobPushExample.h"
#include "shell/App.h"
#include "shell/GameMenu.h"
#include "shell/IntroAnimation.h"

namespace shelltest {

// An advertising service that writes every call, with the stage time, into a log
// shared with the test; `ready` is what its ready test answers.
struct RecordingAds : mh::AdService {
    mh::Stage& stage;
    std::vector<std::string>& log;
    bool supported = true, ready = true, timed = false;
    RecordingAds(mh::Stage& s, std::vector<std::string>& l) : stage(s), log(l) {}
    void put(const std::string& what) { log.push_back(timed ? std::to_string(stage.now()) + " " + what : what); }
    bool isSupported() const override {
        const_cast<RecordingAds*>(this)->put("ads supported?");
        return supported;
    }
    // The device settings made so far, as words.
    static std::string deviceState() {
        std::string s;
        if (mh::device().idleMode() == mh::IdleMode::KeepAwake) s += " awake";
        if (mh::device().aspectRatio() == mh::AspectRatio::Landscape) s += " landscape";
        if (mh::device().scaleMode() == mh::ScaleMode::ExactFit) s += " exact-fit";
        return s;
    }
    void init(const std::string& id) override { put("ads init " + id + deviceState()); }
    void on(mh::AdEvent e, const std::string& name, mh::AdHandler) override {
        put(std::string("ads on ") + mh::adEventName(e) + " " + name);
    }
    void destroyBanner() override { put("destroyBanner"); }
    void refreshBanner() override { put("refreshBanner"); }
    void showBanner(mh::AdType, mh::HAlign, mh::VAlign) override { put("showBanner"); }
    void loadInterstitial(const std::string& id, bool now) override {
        put("load " + id + (now ? " true" : " false"));
    }
    bool isInterstitialReady() const override {
        const_cast<RecordingAds*>(this)->put("ready?");
        return ready;
    }
    void showPendingInterstitial() override { put("show"); }
};

struct RecordingPush : mh::PushService {
    std::vector<std::string>& log;
    explicit RecordingPush(std::vector<std::string>& l) : log(l) {}
    bool isSupported() const override { log.push_back("push supported?"); return true; }
    bool notificationsAvailable() const override { log.push_back("push available?"); return true; }
    void init(const std::string& id, const std::string& project, bool flag) override {
        log.push_back("push init " + id + " " + project + (flag ? " true" : " false"));
    }
    bool on(mh::PushEvent e, const std::string& name, mh::PushHandler) override {
        log.push_back(std::string("push on ") + mh::pushEventName(e) + " " + name);
        return true;
    }
};

// Time of stage frame k (frames fall at k * 1000 / 30 ms).
inline int64_t frameTime(int k) { return (k * 1000 + 15) / 30; }

struct ShellTest : ::testing::Test {
    std::unique_ptr<mh::Stage> stage;
    std::shared_ptr<mh::DisplayObject> rootObj;
    shell::AdMobPushExample* app = nullptr;
    std::shared_ptr<mh::StandInAds> ads;
    std::shared_ptr<mh::StandInPush> push;

    void SetUp() override {
        mh::device().reset();
        mh::ModuleLoader::setModulesDir(MH_TEST_MODULES);
        mh::ModuleLoader::setAssetsDir(MH_TEST_ASSETS);
        for (const char* n : {"Demo", "DemoThrows", "DemoMissing", "Fixture"}) mh::ModuleLoader::allowName(n);
        stage = std::make_unique<mh::Stage>();
    }
    void TearDown() override {
        rootObj.reset();
        app = nullptr;
        stage.reset();
        ads.reset();
        push.reset();
        mh::device().reset();
    }

    // Starts the app. Unless the options hand in services, stand-ins of the
    // options' modes are made here so the test can drive them.
    void start(shell::AppOptions o = {}) {
        if (!o.adService) o.adService = ads = std::make_shared<mh::StandInAds>(*stage, o.ads);
        if (!o.pushService)
            o.pushService = push = std::make_shared<mh::StandInPush>(*stage, o.push, o.notificationsAvailable);
        // A loopback port nothing listens on, unless the test names one.
        if (o.probeAddress.empty()) o.probeAddress = "http://127.0.0.1:9/";
        o.assetsDir = MH_TEST_ASSETS;
        rootObj = shell::createApp(*stage, o);
        app = shell::AdMobPushExample::of(rootObj.get());
        ASSERT_NE(app, nullptr);
    }
    void startWithTiles(const std::string& module, shell::AppOptions o = {}) {
        o.tileModules.assign(11, module);
        start(std::move(o));
    }

    shell::GameMenu& menu() { return *app->gameMc(); }
    mh::DisplayObject* at(const std::string& path) { return mh::findPath(app, path); }

    mh::Point centre(const std::string& path) {
        mh::DisplayObject* o = path[0] == '/' ? mh::findPath(stage.get(), path.substr(1)) : at(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->bounds(nullptr, true).centre() : mh::Point{};
    }
    void tap(const std::string& path) {
        mh::Point p = centre(path);
        stage->pointerMove(p);
        stage->pointerDown(p);
        stage->pointerUp(p);
    }
    void advanceTo(int64_t t) { stage->advance(t - stage->now()); }

    // From the splash to the menu by the next button.
    void toMenu() {
        tap("gameMc/nextbtn");
        stage->advance(shell::GameMenu::kNextDelayMs);
        ASSERT_EQ(menu().currentLabel(), "start");
    }
    // Opens tile i's game and lets its load finish.
    void openTile(int i) {
        tap("gameMc/b" + std::to_string(i));
        stage->advanceFrames(1);
    }

    int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    std::vector<std::string> adCallsSince(size_t from) {
        return {ads->calls().begin() + static_cast<long>(from), ads->calls().end()};
    }
};

}  // namespace shelltest
