// The module loader: allowed names only, background load joined on the next frame,
// unload at any moment tears the module's scope down, failures show nothing.
#include <gtest/gtest.h>

#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mh/loader.h"
#include "mh/stage.h"

using namespace mh;

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleLoader::setModulesDir(MH_TEST_MODULES);
        ModuleLoader::setAssetsDir(MH_TEST_ASSETS);
        for (const char* n : {"Demo", "DemoThrows", "DemoNoEntry", "DemoCodeThrows", "DemoMissing", "DemoLate"})
            ASSERT_TRUE(ModuleLoader::allowName(n));
        baseObjects = DisplayObject::liveCount();
        loader = std::make_shared<ModuleLoader>();
        stage.addChild(loader);
        baseObjects = DisplayObject::liveCount();
        baseStageHandlers = stage.handlerCount();
    }

    void tapAt(DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        Point p = o->bounds(nullptr, true).centre();
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    void dragTo(DisplayObject* o, Point to) {
        ASSERT_NE(o, nullptr);
        Point p = o->bounds(nullptr, true).centre();
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerMove(to);
        stage.pointerUp(to);
    }
    VarRecord& vars() {
        auto h = dynamic_cast<VarHolder*>(loader->content());
        EXPECT_NE(h, nullptr);
        static VarRecord none;
        return h ? h->vars() : none;
    }
    DisplayObject* child(const std::string& path) { return findPath(loader->content(), path); }
    bool traced(const std::string& part) {
        auto& l = stage.traceLines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    // Nothing of the module is left: its scope is empty, the loader holds nothing
    // and no object or stage handler outlives it.
    void expectGone(const ScopePtr& scope) {
        ASSERT_NE(scope, nullptr);
        LiveCounts c = stage.live(scope);
        EXPECT_TRUE(c.allZero()) << "objects " << c.displayObjects << " delays " << c.delays << " intervals "
                                 << c.intervals << " tweens " << c.tweens << " listeners " << c.listeners
                                 << " sounds " << c.sounds;
        EXPECT_EQ(loader->numChildren(), 0);
        EXPECT_EQ(loader->content(), nullptr);
        EXPECT_EQ(DisplayObject::liveCount(), baseObjects);
        EXPECT_EQ(stage.handlerCount(), baseStageHandlers);
        EXPECT_EQ(stage.sound().playingTotal(), 0);
    }

    Stage stage;
    std::shared_ptr<ModuleLoader> loader;
    int baseObjects = 0;
    int baseStageHandlers = 0;
};

TEST(ModuleNames, OnlyRegisteredPlainNamesResolveIntoTheModulesFolder) {
    ModuleLoader::setModulesDir("/opt/mh/modules");
    // The loader knows no names of its own: a name resolves once the host registers it.
    EXPECT_FALSE(ModuleLoader::isAllowed("Module7"));
    EXPECT_EQ(ModuleLoader::pathFor("Module7"), "");
    ASSERT_TRUE(ModuleLoader::allowName("Module7"));
    EXPECT_EQ(ModuleLoader::pathFor("Module7"), "/opt/mh/modules/Module7.so");
    // Neither a near miss of a registered name nor a path built from one resolves.
    for (const char* n : {"Module0", "Module71", "module7", "MODULE7", "Module07", "Module7.so", "../Module7",
                          "Module7/../../x", "/tmp/Module7", "Module7 ", "", "NeverRegistered"}) {
        EXPECT_FALSE(ModuleLoader::isAllowed(n)) << n;
        EXPECT_EQ(ModuleLoader::pathFor(n), "") << n;
    }
    for (const char* n : {"../evil", "a/b", "/abs", "1abc", "a.b", "a b", "", "x\\y", "_lead", "a\nb"}) {
        EXPECT_FALSE(ModuleLoader::allowName(n)) << n;
        EXPECT_FALSE(ModuleLoader::isAllowed(n)) << n;
    }
    EXPECT_TRUE(ModuleLoader::allowName("Fixture_2"));
    EXPECT_EQ(ModuleLoader::pathFor("Fixture_2"), "/opt/mh/modules/Fixture_2.so");
}

TEST_F(LoaderTest, RefusedNameLoadsNothing) {
    EXPECT_FALSE(loader->load("../Demo"));
    EXPECT_EQ(loader->state(), ModuleLoader::State::Empty);
    stage.advanceFrames(2);
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(LoaderTest, ModuleShowsOnTheFirstFrameAfterLoadAndStartsOnItsFirstFrame) {
    ASSERT_TRUE(loader->load("Demo"));
    EXPECT_EQ(loader->state(), ModuleLoader::State::Loading);
    // Timers before the frame do not show it.
    stage.advance(stage.nextFrameTime() - 1);
    EXPECT_EQ(loader->content(), nullptr);
    stage.advanceFrames(1);
    ASSERT_EQ(loader->state(), ModuleLoader::State::Shown);
    EXPECT_EQ(stage.now(), 33);
    auto root = dynamic_cast<Clip*>(loader->content());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), loader.get());
    EXPECT_EQ(root->currentLabel(), "start");
    EXPECT_EQ(root->scope(), loader->moduleScope());
    EXPECT_EQ(loader->moduleScope()->name(), "Demo");
    // The root is a state holder across the library boundary.
    EXPECT_TRUE(vars().isFalse("ballInBox"));
    stage.advance(2000);
    EXPECT_EQ(vars().num("seconds"), 2);
}

TEST_F(LoaderTest, ModuleRunsOffTheDisplayListToo) {
    auto off = std::make_shared<ModuleLoader>();
    ASSERT_TRUE(off->load("Demo"));
    stage.advanceFrames(1);
    EXPECT_EQ(off->state(), ModuleLoader::State::Shown);
    auto scope = off->moduleScope();
    off->unload();
    EXPECT_TRUE(stage.live(scope).allZero());
    EXPECT_EQ(off->numChildren(), 0);
}

TEST_F(LoaderTest, UnloadMidLoadAbandonsTheLoad) {
    ASSERT_TRUE(loader->load("Demo"));
    loader->unload();
    EXPECT_EQ(loader->state(), ModuleLoader::State::Empty);
    stage.advanceFrames(3);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(DisplayObject::liveCount(), baseObjects);
    EXPECT_EQ(stage.handlerCount(), baseStageHandlers);
    // A new load after an abandoned one works as usual.
    ASSERT_TRUE(loader->load("Demo"));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
}

TEST_F(LoaderTest, LoadingAgainReplacesTheShownModule) {
    loader->load("Demo");
    stage.advanceFrames(1);
    auto first = loader->moduleScope();
    tapAt(child("playbtn"));
    loader->load("Demo");
    EXPECT_TRUE(stage.live(first).allZero());
    stage.advanceFrames(1);
    EXPECT_EQ(dynamic_cast<Clip*>(loader->content())->currentLabel(), "start");
}

// Load, play and unload at every stage of the module's life, 100 times: each
// time nothing of it survives, and each new load starts from the start values.
TEST_F(LoaderTest, HundredLoadsAndUnloadsLeaveNothingBehind) {
    Point wall{400, 100};
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(loader->load("Demo"));
        if (i % 5 == 0) {  // home before the module shows
            loader->unload();
            stage.advanceFrames(1);
            EXPECT_EQ(loader->numChildren(), 0);
            EXPECT_EQ(DisplayObject::liveCount(), baseObjects);
            continue;
        }
        stage.advanceFrames(1);
        ASSERT_EQ(loader->state(), ModuleLoader::State::Shown);
        auto scope = loader->moduleScope();
        EXPECT_TRUE(vars().isFalse("ballInBox"));
        EXPECT_EQ(vars().num("misses"), 0);
        EXPECT_EQ(dynamic_cast<Clip*>(loader->content())->currentLabel(), "start");
        if (i % 5 >= 2) tapAt(child("playbtn"));
        if (i % 5 == 3) {  // mid-tween: a missed drop bounces back
            dragTo(child("ball"), wall);
            EXPECT_GT(stage.live(scope).tweens, 0);
            EXPECT_EQ(vars().num("misses"), 1);
        }
        if (i % 5 == 4) {  // a drop into the box: sound, tween and delay pending
            dragTo(child("ball"), child("box")->bounds().centre());
            EXPECT_TRUE(vars().isTrue("ballInBox"));
            LiveCounts c = stage.live(scope);
            EXPECT_GT(c.tweens, 0);
            EXPECT_GT(c.delays, 0);
            EXPECT_GT(c.sounds, 0);
            EXPECT_GT(c.listeners, 0);
        }
        EXPECT_GT(stage.live(scope).intervals, 0);
        stage.advance(i % 3 * 100);
        loader->unload();
        expectGone(scope);
        size_t lines = stage.traceLines().size();
        stage.advance(2000);  // nothing of it fires again
        EXPECT_EQ(stage.traceLines().size(), lines);
        EXPECT_TRUE(stage.live(scope).allZero());
    }
}

TEST_F(LoaderTest, DisposingOrDroppingTheLoaderUnloadsTheModule) {
    loader->load("Demo");
    stage.advanceFrames(1);
    auto scope = loader->moduleScope();
    loader->dispose();
    EXPECT_TRUE(stage.live(scope).allZero());
    EXPECT_FALSE(loader->onStage());

    // Dropped while loading: the worker is joined, nothing shows.
    auto other = std::make_shared<ModuleLoader>();
    stage.addChild(other);
    other->load("Demo");
    other->removeFromParent();
    other.reset();
    stage.advanceFrames(2);
    EXPECT_EQ(stage.handlerCount(), baseStageHandlers);
}

struct FailCase {
    const char* name;
    const char* trace;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class LoaderFailTest : public LoaderTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(LoaderFailTest, FailedModuleShowsNothingAndLeavesATraceLine) {
    const FailCase& fc = GetParam();
    ASSERT_TRUE(loader->load(fc.name));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Failed);
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_TRUE(traced(std::string("module ") + fc.name + " " + fc.trace)) << fc.name;
    // What a throwing entry point started before it threw is gone too.
    EXPECT_EQ(stage.numChildren(), 1);
    EXPECT_EQ(stage.nextDelayIn(), -1);
    EXPECT_EQ(stage.handlerCount(), baseStageHandlers);
    EXPECT_EQ(DisplayObject::liveCount(), baseObjects);
    // The empty loader unloads as usual, and can load a good module afterwards.
    loader->unload();
    ASSERT_TRUE(loader->load("Demo"));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
}

// A module that throws once it runs, from each kind of its code: the app goes on,
// the module stops at once (none of its code runs again), says so with its name,
// and is gone on the next frame.
TEST_F(LoaderTest, ModuleThatThrowsLaterStopsAndIsTornDown) {
    const std::pair<const char*, const char*> rows[] = {
        {"delay", "thrown from the delay"},     {"interval", "thrown from the interval"},
        {"tween", "thrown from the tween"},     {"frame", "thrown from frame code"},
        {"handler", "thrown from the handler"},
    };
    std::vector<std::string> told;
    ModuleLoader::onModuleFailure([&](const std::string& name, const std::string& what) { told.push_back(name + ": " + what); });
    for (auto& [kind, what] : rows) {
        SCOPED_TRACE(kind);
        told.clear();
        ASSERT_TRUE(loader->load("DemoLate"));
        stage.advanceFrames(1);
        ASSERT_EQ(loader->state(), ModuleLoader::State::Shown);
        auto scope = loader->moduleScope();
        tapAt(child(kind));
        // Until the module's code has thrown and the next frame has come.
        stage.advance(150);
        stage.advanceFrames(1);
        EXPECT_EQ(told, std::vector<std::string>{std::string("DemoLate: ") + what});
        EXPECT_TRUE(traced(std::string("module DemoLate stopped: ") + what));
        EXPECT_TRUE(scope->failed());
        EXPECT_EQ(loader->state(), ModuleLoader::State::Failed);
        EXPECT_EQ(loader->failure(), what);
        expectGone(scope);
        stage.advance(1000);
        EXPECT_EQ(told.size(), 1u);
    }
    ModuleLoader::onModuleFailure(nullptr);
    // The loader goes on to load a sound module.
    ASSERT_TRUE(loader->load("Demo"));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
    EXPECT_EQ(loader->failure(), "");
}

// Between the throw and the teardown nothing of the module runs: its counting
// interval stops with it.
TEST_F(LoaderTest, NothingOfAFailedModuleRunsBeforeItIsTornDown) {
    ASSERT_TRUE(loader->load("DemoLate"));
    stage.advanceFrames(1);
    auto holder = std::dynamic_pointer_cast<VarHolder>(loader->content()->self());
    ASSERT_NE(holder, nullptr);
    tapAt(child("handler"));
    ASSERT_TRUE(loader->moduleScope()->failed());
    double ticks = holder->vars().num("ticks");
    stage.advance(stage.nextFrameTime() - stage.now() - 1);  // the intervals due, no frame yet
    EXPECT_EQ(holder->vars().num("ticks"), ticks);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
}

INSTANTIATE_TEST_SUITE_P(Broken, LoaderFailTest,
                         ::testing::Values(FailCase{"DemoMissing", "failed to load"},
                                           FailCase{"DemoNoEntry", "failed to load"},
                                           FailCase{"DemoThrows", "failed to start"},
                                           FailCase{"DemoCodeThrows", "failed to start"}));

}  // namespace

namespace {

// Broken module files, made in a folder of their own: each is refused before it is
// mapped (a cut library would fault inside dlopen, a FIFO would block it for good),
// the loader shows nothing, and the trace says why.
class BrokenFileTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        std::string tmpl = ::testing::TempDir() + "mh_loader_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::ifstream in(std::string(MH_TEST_MODULES) + "/Demo.so", std::ios::binary);
        ASSERT_TRUE(in);
        std::ostringstream ss;
        ss << in.rdbuf();
        demo = ss.str();
        ASSERT_GT(demo.size(), 4096u);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ModuleLoader::setModulesDir(MH_TEST_MODULES);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name + ".so", std::ios::binary) << bytes;
    }
    std::string dir, demo;
};

TEST_F(BrokenFileTest, RefusedBeforeMappingShowNothingAndLeaveATraceLine) {
    // Where the library's last load segment ends in the file: cut anywhere before
    // and dlopen would map pages past the end of the file.
    size_t loadEnd = 0;
    ElfW(Ehdr) eh;
    std::memcpy(&eh, demo.data(), sizeof eh);
    for (int i = 0; i < eh.e_phnum; ++i) {
        ElfW(Phdr) p;
        std::memcpy(&p, demo.data() + eh.e_phoff + size_t(i) * sizeof p, sizeof p);
        if (p.p_type == PT_LOAD) loadEnd = std::max<size_t>(loadEnd, p.p_offset + p.p_filesz);
    }
    ASSERT_GT(loadEnd, 4096u);
    std::string headerOnly = demo.substr(0, 64);
    std::string notForUs = demo;
    notForUs[4] = notForUs[4] == 2 ? 1 : 2;  // the other word size
    // The same library said to be for another machine (e_machine, after e_type).
    std::string otherMachine = demo;
    uint16_t machine = eh.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    std::memcpy(otherMachine.data() + offsetof(ElfW(Ehdr), e_machine), &machine, sizeof machine);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"CutHalf", [&] { write("CutHalf", demo.substr(0, loadEnd / 2)); }, "is cut short"},
        {"CutByte", [&] { write("CutByte", demo.substr(0, loadEnd - 1)); }, "is cut short"},
        {"CutShort", [&] { write("CutShort", demo.substr(0, 200)); }, "is cut short"},
        {"HeaderOnly", [&] { write("HeaderOnly", headerOnly); }, "is cut short"},
        {"Tiny", [&] { write("Tiny", demo.substr(0, 10)); }, "too short"},
        {"Empty", [&] { write("Empty", ""); }, "too short"},
        {"Text", [&] { write("Text", std::string(200, 'x')); }, "not a library"},
        {"OtherKind", [&] { write("OtherKind", notForUs); }, "not a shared library for this machine"},
        {"OtherMachine", [&] { write("OtherMachine", otherMachine); }, "is a library for another machine ("},
        {"Fifo", [&] { ASSERT_EQ(mkfifo((dir + "/Fifo.so").c_str(), 0600), 0); }, "not a regular file"},
        {"Folder", [&] { std::filesystem::create_directory(dir + "/Folder.so"); }, "not a regular file"},
        {"Device", [&] { std::filesystem::create_symlink("/dev/zero", dir + "/Device.so"); }, "not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        ASSERT_TRUE(ModuleLoader::allowName(c.name));
        ModuleLoader::setModulesDir(dir);
        ASSERT_TRUE(loader->load(c.name));
        stage.advanceFrames(1);
        EXPECT_EQ(loader->state(), ModuleLoader::State::Failed);
        EXPECT_EQ(loader->numChildren(), 0);
        EXPECT_TRUE(traced(std::string("module ") + c.name + " failed to load: " + dir + "/" + c.name + ".so"));
        EXPECT_TRUE(traced(c.why)) << stage.traceLines().back();
        EXPECT_EQ(DisplayObject::liveCount(), baseObjects);
        // The same loader then loads a sound module as usual.
        ModuleLoader::setModulesDir(MH_TEST_MODULES);
        loader->unload();
        ASSERT_TRUE(loader->load("Demo"));
        stage.advanceFrames(1);
        EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
        loader->unload();
    }
    // A whole copy in the same folder passes the check and loads.
    write("WholeCopy", demo);
    ASSERT_TRUE(ModuleLoader::allowName("WholeCopy"));
    ModuleLoader::setModulesDir(dir);
    ASSERT_TRUE(loader->load("WholeCopy"));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
}

// A sound module file loads only under a name the host registered: neither its
// own name before registration nor a path to it opens it.
TEST_F(BrokenFileTest, AModuleFileLoadsOnlyOnceItsNameIsRegistered) {
    write("Unlisted", demo);
    ModuleLoader::setModulesDir(dir);
    for (const std::string& n : {std::string("Unlisted"), std::string("../") + "Unlisted", dir + "/Unlisted",
                                 std::string("Unlisted/../Unlisted"), std::string("Unlisted.so")}) {
        EXPECT_FALSE(loader->load(n)) << n;
        stage.advanceFrames(2);
        EXPECT_EQ(loader->state(), ModuleLoader::State::Empty) << n;
        EXPECT_EQ(loader->numChildren(), 0) << n;
    }
    ASSERT_TRUE(ModuleLoader::allowName("Unlisted"));
    ASSERT_TRUE(loader->load("Unlisted"));
    stage.advanceFrames(1);
    EXPECT_EQ(loader->state(), ModuleLoader::State::Shown);
}

}  // namespace

namespace {

// The file that was checked is the file that is mapped: one put in its place
// between the check and the opening (here a library without an entry point, in
// life a copy cut short) is never used.
TEST_F(BrokenFileTest, FileSwappedAfterTheCheckIsNotTheOneLoaded) {
    write("Swapped", demo);
    std::ifstream in(std::string(MH_TEST_MODULES) + "/DemoNoEntry.so", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream other;
    other << in.rdbuf();
    write("Other", other.str());
    const std::string path = dir + "/Swapped.so";
    int swaps = 0;
    ModuleLoader::setCheckedHookForTests([&](const std::string& p) {
        if (p != path) return;
        ++swaps;
        std::filesystem::rename(dir + "/Other.so", path);
    });
    ASSERT_TRUE(ModuleLoader::allowName("Swapped"));
    ModuleLoader::setModulesDir(dir);
    ASSERT_TRUE(loader->load("Swapped"));
    stage.advanceFrames(1);
    ModuleLoader::setCheckedHookForTests(nullptr);
    EXPECT_EQ(swaps, 1);
    ASSERT_EQ(loader->state(), ModuleLoader::State::Shown) << stage.traceLines().back();
    EXPECT_EQ(loader->content()->name(), "demo");
}

}  // namespace
