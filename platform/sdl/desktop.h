// The desktop backend: an SDL2 window showing the stage, pointer and touch input
// mapped back to stage coordinates, SDL_mixer sound, and the 30 fps frame loop in
// which the stage's virtual clock follows the wall clock.
//
// Each turn of the loop takes every pending event, then advances, draws and
// presents at most once per frame. Pointer moves between two frames count as one:
// the stage sees only where the last of them went (a press or release between
// moves keeps its place). Only the damaged rectangles are drawn, and on the
// software path (the window's own surface, the default) only they are sent to the
// display server; SDL_RENDER_DRIVER naming a driver other than "software" shows the
// picture through that SDL renderer instead.
//
// Use from main():
//     mh::DesktopOptions o;                  // --size WxH, --fullscreen
//     o.onReady = [&] { /* build the shell or a fixture on the stage */ };
//     return mh::runDesktop(stage, o);       // 0 on quit, 2 when no display opens
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mh/device.h"
#include "mh/geom.h"
#include "mh/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Rect;
union SDL_Event;

namespace mh {

class Stage;

struct DesktopOptions {
    int width = 800, height = 480;  // window size; resizable afterwards
    bool fullscreen = false;        // desktop-sized fullscreen window
    std::string title = "Morvelhaven";
    // Runs once the window, sound output and device backend are up and before
    // the first frame: the place to build what the stage shows.
    std::function<void()> onReady;
};

// Parses "WxH" (each 1..16384).
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

// Stage <-> window mapping: window = stage * scale + offset.
struct ViewTransform {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    // ExactFit fills the window (x and y scaled apart); ShowAll keeps the ratio
    // and centres the stage between bars.
    static ViewTransform fit(ScaleMode mode, double stageW, double stageH, double winW, double winH);
    Point toStage(Point window) const { return {(window.x - ox) / sx, (window.y - oy) / sy}; }
    Point toWindow(Point stage) const { return {stage.x * sx + ox, stage.y * sy + oy}; }
};

// Turns wall-clock time into virtual time to advance: the stage follows the wall
// clock, but after a stall at most kMaxCatchUp frames are caught up and the rest
// of the backlog is dropped.
class FramePacer {
public:
    static constexpr int kMaxCatchUp = 5;
    // Virtual ms to advance `stage` for wall time `wallMs` (first call: 0).
    int64_t advanceFor(int64_t wallMs, const Stage& stage);
    // Wall ms until the stage's next frame is due.
    static int64_t msToNextFrame(const Stage& stage);
    int64_t droppedMs() const { return dropped_; }

private:
    std::optional<int64_t> last_;
    int64_t dropped_ = 0;
};

// The window and its loop. runDesktop() is the whole app run; tests drive step()
// with their own clock and push SDL events.
class Desktop {
public:
    Desktop(Stage& stage, DesktopOptions options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens video, the window, the renderer, sound (dummy driver when there is no
    // audio device) and the device backend, then runs onReady. False when no
    // display can be opened (error() says why).
    bool open();
    const std::string& error() const { return error_; }

    // One turn of the loop at wall time wallMs: queued events are dispatched
    // (consecutive pointer moves as one), the stage advanced, and the window redrawn
    // when a frame ran since the last picture and something changed (or the window
    // was resized or exposed). False once the window was asked to close.
    bool step(int64_t wallMs);
    // Runs step() following the wall clock until the window closes (or, with a
    // limit, until that many wall milliseconds have passed).
    void run(int64_t limitMs = -1);

    // Handles one SDL event at once (step() calls it for each queued event but
    // keeps pointer moves for the frame).
    void handle(const SDL_Event& e);

    ViewTransform inputView() const;  // window coordinates -> stage
    bool handCursor() const { return hand_; }
    bool cursorHidden() const { return hidden_; }
    SDL_Window* window() const { return window_; }
    // Redraws everything, presents it and reads the window back (0xAARRGGBB).
    std::vector<uint32_t> screenshot(int& w, int& h);
    // What the window shows now, read back without drawing (0xAARRGGBB).
    std::vector<uint32_t> shown(int& w, int& h);
    const FramePacer& pacer() const { return pacer_; }
    // Pictures drawn and presented so far (a still screen adds none).
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Window pixels sent to the display server by the last present.
    int64_t lastUploadPixels() const { return lastUpload_; }
    // True when the picture goes through the window's surface (not an SDL renderer).
    bool usesWindowSurface() const { return !renderer_; }
    // Every frame drawn whole, as if nothing were known of what changed (benchmarks
    // compare the two).
    void setAlwaysFull(bool on) { alwaysFull_ = on; }

private:
    // Draws what changed (everything when `full`) and presents it; false when
    // nothing was drawn.
    bool draw(bool full);
    // Sends the damaged rectangles `rects` of the stage picture, placed at `dst`.
    void present(const SDL_Rect& dst, const std::vector<PixelRect>& rects, bool full);
    // The stage point of a pointer move event, if `e` is one of the pointer's moves.
    std::optional<Point> moveOf(const SDL_Event& e) const;
    // The pointer moved to p: outside the stage's area it has left the stage (also
    // while the button is held and the window keeps receiving the pointer).
    void movePointer(Point p);
    void flushMove();
    void updateCursor();

    Stage& stage_;
    DesktopOptions opt_;
    std::string error_;
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* handCur_ = nullptr;
    bool hand_ = false, hidden_ = false;
    bool quit_ = false;
    bool sizeChanged_ = true;
    std::optional<int64_t> finger_;  // the touch that acts as the pointer
    FramePacer pacer_;
    std::vector<uint32_t> pixels_;
    std::optional<Point> pendingMove_;  // the last pointer move since the last frame
    uint64_t presentedFrame_ = UINT64_MAX;  // the stage frame the last picture showed
    bool alwaysFull_ = false;
    int64_t lastUpload_ = 0;
    Renderer stageRenderer_;
    uint64_t framesDrawn_ = 0;
    int64_t wallBase_ = 0;  // wall time run() reached, for the next run()
};

// Runs the app in a window: 0 when the window is closed, 2 (after one line on
// stderr saying how to run headless) when no display can be opened.
int runDesktop(Stage& stage, const DesktopOptions& options);

}  // namespace mh
