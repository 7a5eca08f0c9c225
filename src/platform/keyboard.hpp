#pragma once
// What the desktop keys do in the game. The window only knows keys; the scene knows which
// panel is on top and whether the main screen is in front, so it fills these in. Both sit
// above this layer, so the hooks live here. An empty
// hook means the key does nothing.
#include <functional>

#include "platform/basic_types.hpp"

namespace vzlom {

struct KeyboardHooks {
    // Esc (and a phone's back button): close the topmost panel.
    std::function<void()> on_escape;
    // Space: tap the terminal, when the main screen is in front.
    std::function<void()> on_space;
    // Arrow keys: a swipe in that direction (unit vector, y up), as the puzzle reads swipes.
    std::function<void(Vec2 direction)> on_swipe;

    // The other way round: what the window offers the scene's controls (the settings
    // panel's full-screen switch). Filled by the window before the scene is built.
    std::function<void()> toggle_fullscreen;
};

}  // namespace vzlom
