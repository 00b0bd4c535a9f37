// A real X pointer for the window benchmark: a thread of its own, on a connection
// of its own, warps the pointer over an SDL window along a circle `hz` times a
// second (kept apart from the app's headers: Xlib's macros clash with them).
#pragma once
#include <atomic>
#include <thread>

#include "mh/geom.h"

struct SDL_Window;

class FastPointer {
public:
    FastPointer(SDL_Window* window, mh::Point centre, double radius, double hz);
    ~FastPointer() { stop(); }
    void start();
    void stop();
    // CPU seconds the pointer's thread took (after stop()).
    double cpu() const { return cpu_; }
    long moves() const { return moves_; }

private:
    unsigned long window_ = 0;
    mh::Point centre_;
    double radius_, hz_;
    std::thread thread_;
    std::atomic<bool> run_{false};
    std::atomic<long> moves_{0};
    double cpu_ = 0;
};
