// The desktop window under Xvfb: the stage shown at exact fit, real SDL pointer
// and touch events mapped back to stage coordinates, the hand and hidden pointer,
// focus changes as activate/deactivate, and the no-display exit. The mapping and
// the frame pacing are also checked on their own, without a window.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../common/xvfb.h"
#include "desktop.h"
#include "mh/loader.h"
#include "mh/render.h"
#include "mh/stage.h"

using namespace mh;

namespace {

// ---- mapping and pacing, no window ---------------------------------------------

struct SizeCase {
    int w, h;
};

TEST(ViewTransform, ExactFitMapsTheWindowOntoTheWholeStage) {
    const SizeCase sizes[] = {{800, 480}, {1600, 960}, {400, 600}, {1920, 1080}, {333, 777}, {1280, 300}};
    for (auto s : sizes) {
        auto v = ViewTransform::fit(ScaleMode::ExactFit, 800, 480, s.w, s.h);
        struct { Point window, stage; } pts[] = {
            {{0, 0}, {0, 0}},
            {{double(s.w), double(s.h)}, {800, 480}},
            {{s.w / 2.0, s.h / 2.0}, {400, 240}},
            {{double(s.w), 0}, {800, 0}},
            {{s.w / 4.0, s.h * 0.75}, {200, 360}},
        };
        for (auto& p : pts) {
            Point st = v.toStage(p.window);
            EXPECT_NEAR(st.x, p.stage.x, 1e-9) << s.w << "x" << s.h;
            EXPECT_NEAR(st.y, p.stage.y, 1e-9) << s.w << "x" << s.h;
            Point back = v.toWindow(st);
            EXPECT_NEAR(back.x, p.window.x, 1e-9);
            EXPECT_NEAR(back.y, p.window.y, 1e-9);
        }
    }
}

TEST(ViewTransform, ShowAllKeepsTheRatioBetweenBars) {
    struct { int w, h; double scale, ox, oy; } cases[] = {
        {800, 480, 1, 0, 0}, {400, 600, 0.5, 0, 180}, {1600, 480, 1, 400, 0}, {1000, 1000, 1.25, 0, 200}};
    for (auto c : cases) {
        auto v = ViewTransform::fit(ScaleMode::ShowAll, 800, 480, c.w, c.h);
        EXPECT_DOUBLE_EQ(v.sx, c.scale);
        EXPECT_DOUBLE_EQ(v.sy, c.scale);
        EXPECT_DOUBLE_EQ(v.ox, c.ox);
        EXPECT_DOUBLE_EQ(v.oy, c.oy);
        Point st = v.toStage({c.ox, c.oy});
        EXPECT_NEAR(st.x, 0, 1e-9);
        EXPECT_NEAR(st.y, 0, 1e-9);
    }
}

TEST(WindowSize, ParsesWidthByHeight) {
    struct { const char* text; int w, h; } cases[] = {
        {"800x480", 800, 480}, {"1024X600", 1024, 600}, {"1x1", 1, 1}, {"16384x16384", 16384, 16384},
        {"0x480", 0, 0}, {"800x", 0, 0}, {"x480", 0, 0}, {"800*480", 0, 0}, {"-800x480", 0, 0},
        {"800x480x3", 0, 0}, {"99999x480", 0, 0}, {"", 0, 0}, {"16385x10", 0, 0}};
    for (auto c : cases) {
        auto r = parseWindowSize(c.text);
        if (c.w == 0) {
            EXPECT_FALSE(r.has_value()) << c.text;
        } else {
            ASSERT_TRUE(r.has_value()) << c.text;
            EXPECT_EQ(r->first, c.w);
            EXPECT_EQ(r->second, c.h);
        }
    }
}

// Feeds wall-clock steps to a pacer driving a 30 fps stage; counts frames run.
struct PaceCase {
    const char* what;
    std::vector<int64_t> wallSteps;  // ms between loop turns
    uint64_t frames;                 // frames run in all
    int64_t dropped;                 // wall ms of backlog dropped
};

TEST(FramePacer, FollowsTheWallClockAndCatchesUpAtMostFiveFrames) {
    const PaceCase cases[] = {
        {"steady", {33, 34, 33, 33, 34, 33}, 6, 0},
        {"fast loop turns", std::vector<int64_t>(100, 1), 3, 0},
        {"one long stall", {1000}, 5, 1000 - 167},
        {"stall then steady", {2000, 33, 34, 33}, 8, 2000 - 167},
        {"just five frames late", {167}, 5, 0},
        {"two stalls", {500, 500}, 10, 1000 - 333},
    };
    for (const auto& c : cases) {
        Stage stage;
        FramePacer p;
        int64_t wall = 5000;  // any start: the first turn only sets the origin
        EXPECT_EQ(p.advanceFor(wall, stage), 0);
        for (int64_t d : c.wallSteps) {
            wall += d;
            stage.advance(p.advanceFor(wall, stage));
        }
        EXPECT_EQ(stage.frameCount(), c.frames) << c.what;
        EXPECT_EQ(p.droppedMs(), c.dropped) << c.what;
        // Virtual time is wall time less what was dropped.
        EXPECT_EQ(stage.now(), wall - 5000 - p.droppedMs()) << c.what;
    }
}

// ---- the window ---------------------------------------------------------------

constexpr uint32_t kWall = 0xe9dcc3, kFloor = 0xa57c52;  // the demo room's wall and floor

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        xvfb_ = new Xvfb;
        if (!xvfb_->start(why_)) return;
        ::setenv("DISPLAY", xvfb_->display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Xvfb has no GPU: SDL's own software renderer, and no GL library loaded
        // behind it (mesa's would be unloaded at exit with its memory still held).
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);  // a test timeout still ends the test
        up_ = true;
    }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
        up_ = false;
    }

    void SetUp() override {
        if (!up_) GTEST_SKIP() << why_;
        device().reset();
        ModuleLoader::setModulesDir(MH_TEST_MODULES);
        ModuleLoader::setAssetsDir(MH_TEST_ASSETS);
        ModuleLoader::allowName("Demo");
    }
    void TearDown() override {
        desk.reset();
        device().reset();
    }

    // Opens a window of w x h showing the demo module, at exact fit unless told.
    void openDemo(int w, int h, ScaleMode mode = ScaleMode::ExactFit) {
        DesktopOptions o;
        o.width = w;
        o.height = h;
        o.onReady = [&] {
            loader = std::make_shared<ModuleLoader>();
            stage.addChild(loader);
            ASSERT_TRUE(loader->load("Demo"));
        };
        device().setScaleMode(mode);
        desk = std::make_unique<Desktop>(stage, o);
        ASSERT_TRUE(desk->open()) << desk->error();
        // Let the window map and the module show (loaded on a frame).
        for (int i = 0; i < 10 && loader->state() != ModuleLoader::State::Shown; ++i) turn();
        ASSERT_EQ(loader->state(), ModuleLoader::State::Shown);
        turn();
    }

    // One loop turn, one frame of wall time later.
    void turn() { desk->step(wall_ += 34); }

    // Taps the demo's play button: the room with the ball and the box.
    void play() {
        Point c = centreOf("playbtn");
        mouse(SDL_MOUSEMOTION, int(c.x), int(c.y));
        mouse(SDL_MOUSEBUTTONDOWN, int(c.x), int(c.y));
        mouse(SDL_MOUSEBUTTONUP, int(c.x), int(c.y));
        for (int i = 0; i < 30; ++i) turn();
        ASSERT_EQ(label(), "play");
    }

    Uint32 windowId() const { return SDL_GetWindowID(desk->window()); }

    // Pushes a mouse event at window position (x, y) and lets the loop take it.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = windowId();
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void finger(Uint32 type, SDL_FingerID id, double nx, double ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = float(nx);
        e.tfinger.y = float(ny);
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void windowEvent(Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = ev;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // Window position of a stage point, through the window's own mapping.
    Point toWindow(Point stagePt) const { return desk->inputView().toWindow(stagePt); }
    Point centreOf(const std::string& path) {
        DisplayObject* o = findPath(loader->content(), path);
        EXPECT_NE(o, nullptr) << path;
        return o ? toWindow(o->bounds(nullptr, true).centre()) : Point{};
    }
    std::string label() {
        auto c = dynamic_cast<Clip*>(loader->content());
        return c ? c->currentLabel() : "";
    }

    static Xvfb* xvfb_;
    static bool up_;
    static std::string why_;

    Stage stage;
    std::shared_ptr<ModuleLoader> loader;
    std::unique_ptr<Desktop> desk;
    int64_t wall_ = 0;
};

Xvfb* WindowTest::xvfb_ = nullptr;
bool WindowTest::up_ = false;
std::string WindowTest::why_;

uint32_t rgb(const std::vector<uint32_t>& px, int w, int x, int y) { return px[size_t(y) * w + x] & 0xffffff; }

TEST_F(WindowTest, TheStageFillsTheWindowWithXAndYScaledApart) {
    openDemo(1200, 300);  // 1.5 across, 0.625 down
    int w = 0, h = 0;
    auto px = desk->screenshot(w, h);
    ASSERT_EQ(w, 1200);
    ASSERT_EQ(h, 300);
    ASSERT_EQ(px.size(), size_t(w) * h);
    // The wall (stage y < 340) and the floor (y > 340) reach every edge, just
    // inside their 2-pixel outlines (3 px across and 1.25 px down here): no bars.
    int floorTop = int(std::lround(340 * 300.0 / 480));
    for (int x : {5, 150, 1194}) {
        EXPECT_EQ(rgb(px, w, x, 3), kWall) << x;
        EXPECT_EQ(rgb(px, w, x, floorTop - 3), kWall) << x;
        EXPECT_EQ(rgb(px, w, x, floorTop + 3), kFloor) << x;
        EXPECT_EQ(rgb(px, w, x, h - 3), kFloor) << x;
    }
    // The play button (green, stage 300..500 x 280..350) lands where exact fit puts it.
    Point c = centreOf("playbtn");
    EXPECT_NEAR(c.x, 600, 1);
    EXPECT_NEAR(c.y, 315 * 0.625, 1);
    uint32_t inside = rgb(px, w, int(c.x) - 120, int(c.y) - 12);  // left half of the button, clear of its caption
    EXPECT_EQ(inside, 0x4c9a4cu);
    EXPECT_EQ(rgb(px, w, int(300 * 1.5) - 6, int(c.y)), kWall);  // just left of the button
}

TEST_F(WindowTest, WithoutExactFitTheStageKeepsItsRatioBetweenBars) {
    openDemo(400, 600, ScaleMode::ShowAll);
    int w = 0, h = 0;
    auto px = desk->screenshot(w, h);
    ASSERT_EQ(px.size(), size_t(w) * h);
    EXPECT_EQ(rgb(px, w, 200, 90), 0u);          // bar above
    EXPECT_EQ(rgb(px, w, 200, 185), kWall);      // the stage's top
    EXPECT_EQ(rgb(px, w, 200, 415), kFloor);     // the stage's bottom
    EXPECT_EQ(rgb(px, w, 200, 510), 0u);         // bar below
    // Setting exact fit on the device takes effect on the next draw.
    device().setScaleMode(ScaleMode::ExactFit);
    px = desk->screenshot(w, h);
    EXPECT_EQ(rgb(px, w, 200, 5), kWall);
    EXPECT_EQ(rgb(px, w, 200, 595), kFloor);
}

TEST_F(WindowTest, MousePressAndReleaseReachTheStageInStageCoordinates) {
    openDemo(1000, 900);
    Point c = centreOf("playbtn");
    mouse(SDL_MOUSEMOTION, int(c.x), int(c.y));
    turn();
    EXPECT_NEAR(stage.pointer().x, 400, 1);
    EXPECT_NEAR(stage.pointer().y, 315, 1);
    EXPECT_TRUE(desk->handCursor());  // the button asks for the hand
    mouse(SDL_MOUSEBUTTONDOWN, int(c.x), int(c.y));
    mouse(SDL_MOUSEBUTTONUP, int(c.x), int(c.y));
    turn();
    EXPECT_EQ(label(), "play");
    mouse(SDL_MOUSEMOTION, 5, 5);
    turn();
    EXPECT_FALSE(desk->handCursor());

    // Leaving the window reaches the stage as the pointer leaving it.
    int left = 0;
    stage.on(Ev::StageLeave, "left", [&](Event&) { ++left; });
    windowEvent(SDL_WINDOWEVENT_LEAVE);
    turn();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(stage.pointerOnStage());
}

TEST_F(WindowTest, AFingerDragsLikeThePointerAndOtherFingersAndMadeUpMiceAreIgnored) {
    openDemo(1200, 600);
    Point play = centreOf("playbtn");
    // A mouse event SDL made up from a touch is not a second pointer.
    mouse(SDL_MOUSEBUTTONDOWN, int(play.x), int(play.y), SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, int(play.x), int(play.y), SDL_TOUCH_MOUSEID);
    turn();
    EXPECT_EQ(label(), "start");

    finger(SDL_FINGERDOWN, 7, play.x / 1200, play.y / 600);
    finger(SDL_FINGERUP, 7, play.x / 1200, play.y / 600);
    turn();
    ASSERT_EQ(label(), "play");
    turn();

    // Drag the ball into the box with one finger while a second one wanders.
    Point ball = centreOf("ball"), box = centreOf("box");
    finger(SDL_FINGERDOWN, 3, ball.x / 1200, ball.y / 600);
    finger(SDL_FINGERDOWN, 4, 0.01, 0.01);
    finger(SDL_FINGERMOTION, 3, (ball.x + box.x) / 2400, (ball.y + box.y) / 1200);
    finger(SDL_FINGERMOTION, 4, 0.02, 0.02);
    finger(SDL_FINGERMOTION, 3, box.x / 1200, box.y / 600);
    finger(SDL_FINGERUP, 4, 0.02, 0.02);
    turn();
    EXPECT_NEAR(stage.pointer().x, 640, 1);  // the box's centre, in stage pixels
    EXPECT_NEAR(stage.pointer().y, 330, 1);
    finger(SDL_FINGERUP, 3, box.x / 1200, box.y / 600);
    turn();
    auto holder = dynamic_cast<VarHolder*>(loader->content());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->vars().isTrue("ballInBox"));
}

TEST_F(WindowTest, TheSystemPointerHidesWhenTheStageAsks) {
    openDemo(800, 480);
    stage.showSystemPointer(false);
    turn();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    stage.showSystemPointer(true);
    turn();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, FocusChangesAreDeactivateAndActivateAndIdleModeDrivesTheScreenSaver) {
    openDemo(800, 480);
    Device& dev = device();
    std::vector<std::string> log;
    dev.on(DeviceEvent::Deactivate, "deactfun", [&] {
        log.push_back("deact");
        stage.sound().stopAll();
        dev.setIdleMode(IdleMode::Normal);
    });
    dev.on(DeviceEvent::Activate, "actfun", [&] {
        log.push_back("act");
        dev.setIdleMode(IdleMode::KeepAwake);
    });
    dev.setIdleMode(IdleMode::KeepAwake);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    turn();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    turn();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"deact", "act"}));
}

TEST_F(WindowTest, TheLoopRunsThirtyFramesASecondOfWallTime) {
    openDemo(800, 480);
    uint64_t f0 = stage.frameCount();
    int64_t t0 = stage.now();
    for (int i = 0; i < 30; ++i) desk->step(wall_ += 1000 / 30 + (i % 3 == 0));
    EXPECT_EQ(stage.frameCount() - f0, 30u);
    EXPECT_EQ(stage.now() - t0, 1000);
    desk->step(wall_ += 10000);  // a stall
    EXPECT_EQ(stage.frameCount() - f0, 35u);
}

// A still screen costs nothing: ten seconds of frames draw and present no picture;
// a change draws one.
TEST_F(WindowTest, AStillScreenDrawsNothingAndAChangeDrawsOnce) {
    openDemo(800, 480);
    for (int i = 0; i < 30; ++i) turn();  // let the room come to rest
    uint64_t drawn = desk->framesDrawn();
    uint64_t f0 = stage.frameCount();
    for (int i = 0; i < 300; ++i) turn();
    EXPECT_GE(stage.frameCount() - f0, 300u);
    EXPECT_EQ(desk->framesDrawn(), drawn);
    auto shape = std::make_shared<Shape>();
    ShapeItem it;
    it.w = it.h = 20;
    it.fill = Paint::solid(0x00ff00);
    shape->add(it);
    stage.addChild(shape);
    turn();
    turn();
    EXPECT_EQ(desk->framesDrawn(), drawn + 1);
}

// The software path: the window's surface gets the damaged rectangles only, and
// what it shows after partial updates is what a full redraw shows.
TEST_F(WindowTest, OnlyTheDamagedRectanglesAreSentAndTheWindowShowsAFullRedraw) {
    openDemo(800, 480);
    ASSERT_TRUE(desk->usesWindowSurface());
    for (int i = 0; i < 30; ++i) turn();
    auto shape = std::make_shared<Shape>();
    ShapeItem it;
    it.w = it.h = 20;
    it.fill = Paint::solid(0x00ff00);
    shape->add(it);
    shape->setPos(100, 100);
    stage.addChild(shape);
    const int64_t window = 800 * 480;
    for (Point to : {Point{100, 100}, Point{130, 110}, Point{700, 400}, Point{702, 401}}) {
        shape->setPos(to.x, to.y);
        turn();
        EXPECT_GT(desk->lastUploadPixels(), 20 * 20) << to.x;
        EXPECT_LT(desk->lastUploadPixels(), window / 20) << to.x;
    }
    int w = 0, h = 0;
    auto px = desk->shown(w, h);
    ASSERT_EQ(px.size(), size_t(window));
    std::vector<uint32_t> full(px.size());
    renderToBuffer(stage, full.data(), w, h);
    int differ = 0;
    for (size_t i = 0; i < px.size(); ++i) differ += (px[i] & 0xffffff) != (full[i] & 0xffffff);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(rgb(px, w, 710, 410), 0x00ff00u);
    EXPECT_EQ(rgb(px, w, 110, 110), kWall);  // where the square was
}

// A resized window gets a new surface: the next picture fills it whole.
TEST_F(WindowTest, AResizedWindowIsDrawnWholeAtItsNewSize) {
    openDemo(800, 480);
    for (int i = 0; i < 5; ++i) turn();
    SDL_SetWindowSize(desk->window(), 1000, 600);
    for (int i = 0; i < 10; ++i) turn();
    int w = 0, h = 0;
    auto px = desk->shown(w, h);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 600);
    EXPECT_GE(desk->lastUploadPixels(), int64_t(1000) * 600);
    EXPECT_EQ(rgb(px, w, 500, 5), kWall);
    EXPECT_EQ(rgb(px, w, 500, 595), kFloor);
    EXPECT_EQ(rgb(px, w, 995, 300), kWall);
}

// Pointer moves between two frames reach the stage as one, to where the last went;
// a press or release among them keeps its place; one picture a frame at most.
TEST_F(WindowTest, PointerMovesBetweenFramesCountAsOneAndOnePictureAFrame) {
    openDemo(800, 480);
    play();
    std::vector<std::string> seen;
    auto at = [&](const char* what) {
        seen.push_back(std::string(what) + " " + std::to_string(int(std::lround(stage.pointer().x))) + "," +
                       std::to_string(int(std::lround(stage.pointer().y))));
    };
    stage.on(Ev::Move, "m", [&](Event&) { at("move"); });
    stage.on(Ev::Press, "p", [&](Event&) { at("press"); });
    stage.on(Ev::Release, "r", [&](Event&) { at("release"); });

    Point ball = centreOf("ball");
    uint64_t drawn = desk->framesDrawn();
    mouse(SDL_MOUSEMOTION, int(ball.x), int(ball.y));
    mouse(SDL_MOUSEBUTTONDOWN, int(ball.x), int(ball.y));
    for (int i = 1; i <= 11; ++i) mouse(SDL_MOUSEMOTION, int(ball.x) + 10 * i, int(ball.y) - 5 * i);
    turn();
    const std::string b = std::to_string(int(ball.x)) + "," + std::to_string(int(ball.y));
    const std::string last = std::to_string(int(ball.x) + 110) + "," + std::to_string(int(ball.y) - 55);
    EXPECT_EQ(seen, (std::vector<std::string>{"move " + b, "press " + b, "move " + last}));
    EXPECT_EQ(desk->framesDrawn(), drawn + 1);

    // Loop turns before the next frame is due take events but draw nothing.
    seen.clear();
    mouse(SDL_MOUSEMOTION, 300, 200);
    desk->step(wall_);
    mouse(SDL_MOUSEMOTION, 310, 210);
    mouse(SDL_MOUSEMOTION, 320, 220);
    mouse(SDL_MOUSEBUTTONUP, 320, 220);
    mouse(SDL_MOUSEMOTION, 330, 230);
    desk->step(wall_);
    EXPECT_EQ(desk->framesDrawn(), drawn + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"move 300,200", "move 320,220", "release 320,220", "move 330,230"}));
    turn();
    EXPECT_EQ(desk->framesDrawn(), drawn + 2);
}

// The window keeps the pointer while the button is held, so no leave arrives: a
// move outside the stage's area is the pointer leaving the stage, once, and a move
// back in is on it again.
TEST_F(WindowTest, APointerMovedOutsideTheStageWhileHeldLeavesIt) {
    struct Case {
        const char* what;
        int w, h;
        ScaleMode mode;
        int outX, outY;  // window position outside the stage
    } cases[] = {
        {"over the top edge", 800, 480, ScaleMode::ExactFit, 200, -12},
        {"past the right edge", 1000, 600, ScaleMode::ExactFit, 1030, 300},
        {"into the bar beside it", 1200, 480, ScaleMode::ShowAll, 50, 240},
    };
    // The counters outlive the cases: a handler registered again under its name is
    // the first one, which must not hold a finished case's locals.
    int left = 0, moves = 0;
    for (const Case& c : cases) {
        desk.reset();
        if (loader) loader->removeFromParent();
        openDemo(c.w, c.h, c.mode);
        play();
        left = moves = 0;
        stage.on(Ev::StageLeave, "left", [&](Event&) { ++left; });
        stage.on(Ev::Move, "moved", [&](Event&) { ++moves; });
        Point ball = centreOf("ball");
        mouse(SDL_MOUSEMOTION, int(ball.x), int(ball.y));
        mouse(SDL_MOUSEBUTTONDOWN, int(ball.x), int(ball.y));
        turn();
        ASSERT_TRUE(stage.pointerIsDown()) << c.what;
        moves = 0;
        mouse(SDL_MOUSEMOTION, c.outX, c.outY);
        turn();
        EXPECT_EQ(left, 1) << c.what;
        EXPECT_FALSE(stage.pointerOnStage()) << c.what;
        mouse(SDL_MOUSEMOTION, c.outX + 3, c.outY - 2);
        turn();
        EXPECT_EQ(left, 1) << c.what;
        EXPECT_EQ(moves, 0) << c.what;
        mouse(SDL_MOUSEMOTION, int(ball.x), int(ball.y));
        turn();
        EXPECT_TRUE(stage.pointerOnStage()) << c.what;
        EXPECT_EQ(moves, 1) << c.what;
        mouse(SDL_MOUSEBUTTONUP, int(ball.x), int(ball.y));
        turn();
    }
}

TEST(NoDisplay, SaysSoInOneLineAndExitsTwo) {
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    ::setenv("DISPLAY", ":65000", 1);  // no server there
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    Stage stage;
    bool ready = false;
    DesktopOptions o;
    o.onReady = [&] { ready = true; };
    testing::internal::CaptureStderr();
    int rc = runDesktop(stage, o);
    std::string err = testing::internal::GetCapturedStderr();
    if (saved) ::setenv("DISPLAY", keep.c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_EQ(rc, 2);
    EXPECT_FALSE(ready);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
