/*
 * Finds the X11 id of an SDL window and runs the thread that moves the pointer over it. Without
 * such an id start() does nothing, and stop() may still be called. run_ and moves_ are atomic
 * because two threads use them, while cpu_ is plain, written as the thread ends and settled once
 * stop() has joined.
 */
#include "fast_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <time.h>

#include <cmath>

FastPointer::FastPointer(SDL_Window* window, mh::Point centre, double radius, double hz)
    : centre_(centre), radius_(radius), hz_(hz) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        window_ = info.info.x11.window;
}

void FastPointer::start() {
    if (!window_ || run_) return;
    run_ = true;
    thread_ = std::thread([this] {
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy) return;
        const long stepNs = long(1e9 / hz_);
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (long i = 0; run_; ++i) {
            double a = double(i) * 2 * M_PI / 90;  // a turn every 90 moves
            XWarpPointer(dpy, None, Window(window_), 0, 0, 0, 0, int(centre_.x + radius_ * std::cos(a)),
                         int(centre_.y + radius_ * std::sin(a)));
            XFlush(dpy);
            ++moves_;
            // Deadlines are absolute, so time spent warping does not stretch the period. At 330 Hz
            // the step is 3030303 ns.
            long ns = next.tv_nsec + stepNs;
            next.tv_sec += ns / 1000000000L;
            next.tv_nsec = ns % 1000000000L;
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
        XCloseDisplay(dpy);
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        cpu_ = double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    });
}

void FastPointer::stop() {
    run_ = false;
    if (thread_.joinable()) thread_.join();
}
