#pragma once
// The size of the window the game opens, kept apart from SDL so that the benchmark's floor
// opens exactly the same one and tests can hold the rules.
//
// A window starts at the canvas size, or at the size the player left it. It is shrunk to
// fit a real screen, but never to fit a virtual display (SDL's offscreen and dummy video
// drivers report a made-up 1024 x 768): there nobody sees the window, and a shrunk size
// would otherwise be remembered and come back at every later start.
#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/scene.hpp"  // the canvas size

namespace vzlom {

struct WindowSize {
    int w = static_cast<int>(layout_width);
    int h = static_cast<int>(canvas_height);
    bool operator==(const WindowSize&) const = default;
};

constexpr int min_window_w = 320, min_window_h = 180;

// True for video drivers that draw into memory with no screen behind them.
constexpr bool virtual_display(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// `stored`: the size the player left the window at, if any. `usable`: the screen's usable
// area, if known. On a virtual display both are ignored.
inline WindowSize initial_window_size(std::optional<WindowSize> stored, std::optional<WindowSize> usable,
                                      bool on_virtual_display) {
    if (on_virtual_display) return WindowSize{};
    WindowSize g = stored ? *stored : WindowSize{};
    // Never larger than the screen, never too small to use.
    if (usable && usable->w > 0 && usable->h > 0 && (g.w > usable->w || g.h > usable->h)) {
        const float k =
            std::min(static_cast<float>(usable->w) / static_cast<float>(g.w), static_cast<float>(usable->h) / static_cast<float>(g.h)) *
            0.95f;
        g.w = static_cast<int>(static_cast<float>(g.w) * k);
        g.h = static_cast<int>(static_cast<float>(g.h) * k);
    }
    g.w = std::clamp(g.w, min_window_w, 16384);
    g.h = std::clamp(g.h, min_window_h, 16384);
    return g;
}

}  // namespace vzlom
