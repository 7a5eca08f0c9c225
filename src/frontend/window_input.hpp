#pragma once
// What one SDL event asks of the game, read without touching it: the app's life (quit,
// background, lost memory or drawing device), the window's (minimised, back, moved,
// resized, uncovered, left by the pointer), the keys the game answers and every pointer,
// the mouse and each finger by its own id, at its place on the canvas.
#include <SDL.h>

#include <cstdint>

#include "platform/basic_types.hpp"

namespace vzlom {

struct WindowInput {
    enum class Kind {
        none,  // nothing the game answers
        quit,
        to_background,
        to_foreground,
        caches_lost,  // low memory, or the drawing device's textures are gone
        window_minimized,
        window_back,  // restored, maximised, shown or focused again
        window_moved,
        window_resized,
        window_exposed,
        pointer_left,
        fullscreen_key,  // F11, Alt+Enter
        escape_key,      // Escape, a phone's Back
        space_key,
        arrow_key,
        typing_key,  // a letter, a digit or Enter, without Ctrl, Alt or the system key
        mouse_down,
        mouse_up,
        mouse_move,
        finger_down,
        finger_move,
        finger_up,
    };
    Kind kind = Kind::none;
    Vec2 at{};               // the pointer's canvas position (bottom-left origin)
    std::int64_t finger = 0;  // the finger's id, unique over all touch devices
    Vec2 direction{};         // an arrow key's, as a unit step

    bool operator==(const WindowInput&) const = default;
};

// A point in the renderer's logical pixels (top-left origin, as SDL hands mouse events over,
// letterbox already taken off) on the canvas (bottom-left origin).
Vec2 canvas_from_mouse(int x, int y);

// `canvas_w`: the canvas's width, over which a finger's 0..1 position is spread. A held
// key's repeats, buttons other than the left one and the mouse events SDL makes up from
// touches are nothing (touches come as fingers).
WindowInput translate(const SDL_Event& e, float canvas_w);

}  // namespace vzlom
