#pragma once
// One wait of the window's loop, as FramePacer planned it: blocking in SDL's event queue
// where the video driver really sleeps there, otherwise a plain sleep. Header-only, so the
// benchmark's floor waits with the very same code as the game.
#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "frontend/frame_pacer.hpp"

namespace vzlom {

// The driver's event wait sleeps (X11, Wayland, Windows, macOS); under the offscreen and
// dummy drivers and on phones it polls every millisecond instead.
inline bool event_wait_blocks() {
    const char* d = SDL_GetCurrentVideoDriver();
    if (!d) return false;
    const std::string driver(d);
    return driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
}

inline void wait_once(const FramePacer::Wait& w) {
    if (w.duration == 0) return;
    if (w.on_queue) {
        const int ms = FramePacer::queue_wait_ms(w.duration);
        if (ms < 0) {
            SDL_WaitEvent(nullptr);
        } else {
            SDL_WaitEventTimeout(nullptr, ms);
        }
    } else {
        std::this_thread::sleep_for(std::chrono::nanoseconds(w.duration));
    }
}

}  // namespace vzlom
