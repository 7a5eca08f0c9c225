#pragma once
// What the desktop keys do in the game. The window only knows keys; the scene knows which
// panel is on top and whether the main screen is in front, so it fills these in. Both sit
// above this layer, so the hooks live here. An empty hook means the key does nothing.
#include <functional>

#include "platform/basic_types.hpp"

namespace vzlom {

struct KeyboardHooks {
    // Esc (and a phone's back button): close the topmost panel, or pause a running mission.
    std::function<void()> on_escape;
    // Space: the main action of what is in front: the terminal, or the typing mission's
    // TYPE button.
    std::function<void()> on_space;
    // Any other key that writes something (letters, digits, Enter): the code-typing mission
    // takes it as a tap on TYPE; elsewhere it does nothing.
    std::function<void()> on_type;
    // Arrow keys: a swipe in that direction (unit vector, y up), as the puzzle reads swipes.
    std::function<void(Vec2 direction)> on_swipe;

    // The other way round: what the window offers the scene's controls (the settings
    // panel's full-screen switch). Filled by the window before the scene is built.
    std::function<void()> toggle_fullscreen;
    // Whether the window is in full screen now (the settings row shows it); empty: never.
    std::function<bool()> is_fullscreen;
};

}  // namespace vzlom
