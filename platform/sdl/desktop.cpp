#include "desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device_sdl.h"
#include "mh/render.h"
#include "mh/stage.h"
#include "sound_sdl.h"

namespace mh {

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    auto num = [](const std::string& s) -> int {
        if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
            return 0;
        int v = std::stoi(s);
        return v >= 1 && v <= 16384 ? v : 0;
    };
    int w = num(text.substr(0, x)), h = num(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(w, h);
}

ViewTransform ViewTransform::fit(ScaleMode mode, double stageW, double stageH, double winW, double winH) {
    ViewTransform t;
    if (stageW <= 0 || stageH <= 0 || winW <= 0 || winH <= 0) return t;
    t.sx = winW / stageW;
    t.sy = winH / stageH;
    if (mode == ScaleMode::ShowAll) {
        double s = std::min(t.sx, t.sy);
        t.sx = t.sy = s;
        t.ox = (winW - stageW * s) / 2;
        t.oy = (winH - stageH * s) / 2;
    }
    return t;
}

// ---- frame pacing ----

int64_t FramePacer::advanceFor(int64_t wallMs, const Stage& stage) {
    if (!last_) {
        last_ = wallMs;
        return 0;
    }
    int64_t delta = std::max<int64_t>(0, wallMs - *last_);
    last_ = wallMs;
    // The furthest the clock may go: the kMaxCatchUp-th frame from now.
    int64_t cap = std::llround(double(stage.frameCount() + kMaxCatchUp) * 1000.0 / stage.fps()) - stage.now();
    if (delta > cap) {
        dropped_ += delta - cap;
        delta = cap;
    }
    return delta;
}

int64_t FramePacer::msToNextFrame(const Stage& stage) {
    return std::max<int64_t>(0, stage.nextFrameTime() - stage.now());
}

// ---- the window ----

Desktop::Desktop(Stage& stage, DesktopOptions options) : stage_(stage), opt_(std::move(options)) {}

Desktop::~Desktop() {
    if (videoUp_) {
        // Sound and the device backend go while SDL is still up.
        stage_.sound().setOutput(std::make_unique<RecordingOutput>());
        device().setBackend(nullptr);
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (handCur_) SDL_FreeCursor(handCur_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL also releases what SDL keeps process-wide (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

namespace {

// A desktop session to show a window on. Without one SDL would fall back to an
// invisible offscreen window; SDL_VIDEODRIVER set by hand still wins.
bool haveDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* s = std::getenv(v);
        if (s && *s) return true;
    }
    return false;
}

// True when SDL_RENDER_DRIVER names a renderer other than SDL's software one.
bool wantsRenderer() {
    const char* d = std::getenv("SDL_RENDER_DRIVER");
    return d && *d && SDL_strcasecmp(d, "software") != 0;
}

}  // namespace

bool Desktop::open() {
    if (!haveDisplay()) {
        error_ = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // A finger is the pointer: no mouse events made up from touches (and none the
    // other way round). The screen saver is left to the device's idle mode.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Cairo draws every pixel on the CPU; the window only shows the picture. The
    // window's surface does that without loading a GL driver (about 90 MB more
    // resident with mesa). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION set by
    // hand still win.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    videoUp_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, opt_.width), std::max(1, opt_.height), flags);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    // The window's own surface takes the damaged rectangles alone to the display
    // server; a renderer asked for by name (a GPU one) shows the picture instead.
    if (wantsRenderer()) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        error_ = SDL_GetError();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCur_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    if (auto out = SdlSoundOutput::open()) stage_.sound().setOutput(std::move(out));
    else std::fprintf(stderr, "morvelhaven: no sound output (%s); running silent\n", SDL_GetError());

    Device& dev = device();
    dev.attach(&stage_);
    dev.setBackend(makeSdlDeviceBackend([this] { sizeChanged_ = true; }));
    dev.backend().idleModeChanged(dev.idleMode());
    if (dev.aspectRatio() != AspectRatio::Any) dev.backend().aspectRatioRequested(dev.aspectRatio());

    if (opt_.onReady) opt_.onReady();
    return true;
}

ViewTransform Desktop::inputView() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return ViewTransform::fit(device().scaleMode(), stage_.stageWidth(), stage_.stageHeight(), w, h);
}

void Desktop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    sizeChanged_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    stage_.pointerLeave();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    device().setActive(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    device().setActive(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            device().setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            device().setActive(true);
            break;
        case SDL_MOUSEMOTION:
            if (auto p = moveOf(e)) movePointer(*p);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Point p = inputView().toStage({double(e.button.x), double(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) stage_.pointerDown(p);
            else stage_.pointerUp(p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            Point p = inputView().toStage({double(e.tfinger.x) * w, double(e.tfinger.y) * h});
            if (e.type == SDL_FINGERDOWN) stage_.pointerDown(p);
            else if (e.type == SDL_FINGERMOTION) movePointer(p);
            else {
                stage_.pointerUp(p);
                finger_.reset();
            }
            break;
        }
        default:
            break;
    }
}

std::optional<Point> Desktop::moveOf(const SDL_Event& e) const {
    if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID)
        return inputView().toStage({double(e.motion.x), double(e.motion.y)});
    if (e.type == SDL_FINGERMOTION && finger_ && *finger_ == e.tfinger.fingerId) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return inputView().toStage({double(e.tfinger.x) * w, double(e.tfinger.y) * h});
    }
    return std::nullopt;
}

void Desktop::movePointer(Point p) {
    // While the button is held the window keeps the pointer and no leave arrives:
    // a move outside the stage's area is the pointer leaving the stage.
    bool outside = !(p.x >= 0 && p.y >= 0 && p.x < stage_.stageWidth() && p.y < stage_.stageHeight());
    if (!outside) stage_.pointerMove(p);
    else if (stage_.pointerOnStage()) stage_.pointerLeave();
}

void Desktop::flushMove() {
    if (!pendingMove_) return;
    Point p = *pendingMove_;
    pendingMove_.reset();
    movePointer(p);
}

void Desktop::updateCursor() {
    bool hide = !stage_.systemPointerShown();
    if (hide != hidden_) {
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
        hidden_ = hide;
    }
    bool hand = stage_.wantsHand();
    if (hand != hand_) {
        if (SDL_Cursor* c = hand ? handCur_ : arrow_) SDL_SetCursor(c);
        hand_ = hand;
    }
}

bool Desktop::draw(bool full) {
    int ow = 0, oh = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    else if (SDL_Surface* ws = SDL_GetWindowSurface(window_)) ow = ws->w, oh = ws->h;
    if (ow <= 0 || oh <= 0) return false;
    ViewTransform v = ViewTransform::fit(device().scaleMode(), stage_.stageWidth(), stage_.stageHeight(), ow, oh);
    SDL_Rect dst{int(std::lround(v.ox)), int(std::lround(v.oy)), int(std::lround(v.sx * stage_.stageWidth())),
                 int(std::lround(v.sy * stage_.stageHeight()))};
    dst.w = std::max(1, std::min(dst.w, ow - dst.x));
    dst.h = std::max(1, std::min(dst.h, oh - dst.y));
    if (renderer_ && (!texture_ || texW_ != dst.w || texH_ != dst.h)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, dst.w, dst.h);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        full = true;
    }
    if (texW_ != dst.w || texH_ != dst.h) full = true;
    texW_ = dst.w;
    texH_ = dst.h;
    // The stage is drawn at the size it is shown, so nothing is rescaled twice. The
    // picture stays in pixels_: only what changed is drawn again and sent.
    size_t need = size_t(dst.w) * size_t(dst.h);
    if (pixels_.size() != need) {
        pixels_.assign(need, 0xff000000u);
        full = true;
    }
    Damage damage = stage_.takeDamage();
    if (full || alwaysFull_) damage.full = true;
    std::vector<PixelRect> rects = damagePixels(stage_, damage, dst.w, dst.h);
    if (rects.empty()) return false;
    stageRenderer_.rectsToBuffer(stage_, pixels_.data(), dst.w, dst.h, rects);
    present(dst, rects, full);
    sizeChanged_ = false;
    ++framesDrawn_;
    return true;
}

void Desktop::present(const SDL_Rect& dst, const std::vector<PixelRect>& rects, bool full) {
    const int pitch = dst.w * 4;
    if (renderer_) {
        for (const PixelRect& r : rects) {
            SDL_Rect area{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture_, &area, pixels_.data() + size_t(r.y) * dst.w + r.x, pitch);
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        lastUpload_ = int64_t(ow) * oh;
        return;
    }
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws) return;
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    // A whole picture also clears the bars around the stage.
    if (full) SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    std::vector<SDL_Rect> out;
    out.reserve(rects.size());
    lastUpload_ = 0;
    // The picture is opaque 0xAARRGGBB words: a surface of the same words (its top
    // byte alpha or unused) takes them row by row, without a conversion set up per rect.
    const bool sameWords = ws->format->format == SDL_PIXELFORMAT_ARGB8888 || ws->format->format == SDL_PIXELFORMAT_RGB888;
    for (const PixelRect& r : rects) {
        auto* to = static_cast<uint8_t*>(ws->pixels) + size_t(dst.y + r.y) * ws->pitch +
                   size_t(dst.x + r.x) * ws->format->BytesPerPixel;
        const uint32_t* from = pixels_.data() + size_t(r.y) * dst.w + r.x;
        if (sameWords) {
            for (int y = 0; y < r.h; ++y) std::memcpy(to + size_t(y) * ws->pitch, from + size_t(y) * dst.w, size_t(r.w) * 4);
        } else {
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, pitch, ws->format->format, to, ws->pitch);
        }
        out.push_back(SDL_Rect{dst.x + r.x, dst.y + r.y, r.w, r.h});
        lastUpload_ += int64_t(r.w) * r.h;
    }
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    if (full) {
        SDL_UpdateWindowSurface(window_);
        lastUpload_ = int64_t(ws->w) * ws->h;
    } else {
        SDL_UpdateWindowSurfaceRects(window_, out.data(), int(out.size()));
    }
}

std::vector<uint32_t> Desktop::shown(int& w, int& h) {
    w = h = 0;
    std::vector<uint32_t> out;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        out.resize(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) out.clear();
        return out;
    }
    SDL_Surface* ws = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!ws) return out;
    w = ws->w;
    h = ws->h;
    out.resize(size_t(w) * size_t(h));
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    if (SDL_ConvertPixels(w, h, ws->format->format, ws->pixels, ws->pitch, SDL_PIXELFORMAT_ARGB8888, out.data(),
                          w * 4) != 0)
        out.clear();
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    return out;
}

std::vector<uint32_t> Desktop::screenshot(int& w, int& h) {
    w = h = 0;
    if (!window_) return {};
    // A renderer shows only the last picture given to it, so the next one is whole.
    draw(true);
    return shown(w, h);
}

bool Desktop::step(int64_t wallMs) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Of consecutive moves only the last counts; anything else first takes the
        // pointer where the moves before it went.
        if (auto p = moveOf(e)) {
            pendingMove_ = p;
            continue;
        }
        flushMove();
        handle(e);
    }
    flushMove();
    int64_t ms = pacer_.advanceFor(wallMs, stage_);
    if (ms > 0) stage_.advance(ms);
    updateCursor();
    // At most one picture a frame; a frame in which nothing changed is neither drawn
    // nor presented.
    const bool newFrame = stage_.frameCount() != presentedFrame_;
    if ((sizeChanged_ || (newFrame && stage_.hasDamage())) && draw(sizeChanged_)) presentedFrame_ = stage_.frameCount();
    return !quit_;
}

void Desktop::run(int64_t limitMs) {
    auto t0 = std::chrono::steady_clock::now();
    auto wall = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    };
    // The pacer keeps its own origin: the stage goes on from where it stands.
    int64_t base = wallBase_;
    while (step(base + wall())) {
        if (limitMs >= 0 && wall() >= limitMs) break;
        // Sleeps until the next frame is due: events wait in the queue meanwhile and
        // are taken together, so a fast pointer costs one turn a frame.
        int64_t wait = FramePacer::msToNextFrame(stage_);
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::min<int64_t>(wait, 1000)));
    }
    wallBase_ = base + wall();
}

int runDesktop(Stage& stage, const DesktopOptions& options) {
    Desktop d(stage, options);
    if (!d.open()) {
        std::fprintf(stderr,
                     "morvelhaven: no display could be opened (%s); run it headless with: "
                     "morvelhaven --headless --script FILE\n",
                     d.error().c_str());
        return 2;
    }
    d.run();
    return 0;
}

}  // namespace mh
