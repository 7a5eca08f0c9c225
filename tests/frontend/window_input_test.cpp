/*
 * Builds SDL events by hand and checks what translate() makes of each one, so no window, display
 * or input device is needed. Small helpers fill in the event fields a test depends on, and the
 * tests pass the event through translate() together with layout_width, then compare the kind,
 * direction, position or finger key of the returned WindowInput. Most checks are table rows whose
 * text label is printed when a row fails. Each call gets a complete event, so the cases do not
 * depend on the order they run in.
 */
#include "frontend/window_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene.hpp"  // the canvas size

namespace vzlom {
namespace {

using Kind = WindowInput::Kind;

// Only the keycode, modifiers and repeat flag are filled in. No scancode is given, so the
// expectations here rest on keysym.sym, the key's meaning under the layout, and not on its
// physical place.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The mouse argument goes into the event's which field. An ordinary mouse is passed as 0 here,
// while SDL_TOUCH_MOUSEID marks a press that SDL derived from a touch.
SDL_Event button(Uint32 type, Uint8 which_button, Uint32 mouse, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which_button;
    e.button.which = mouse;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL reports finger positions as fractions of the window from 0 to 1, unlike the whole-number
// mouse coordinates above, so translate() has to scale them by the canvas size.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window events share one type and are told apart by the second code in window.event, so both must
// be set. The event's data fields are given no values, which is enough because only the kind is
// checked.
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The keys the game answers and those it must not: a held key's repeats would be an
// autoclicker, and Ctrl+C or Alt+Tab are the desktop's, not code typed in the mission.
TEST(WindowInput, KeysBecomeTheGamesActionsAndNothingElse) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
        Vec2 direction;
    } cases[] = {
        {"F11", key(SDLK_F11), Kind::fullscreen_key, {}},
        {"Alt+Enter", key(SDLK_RETURN, KMOD_LALT), Kind::fullscreen_key, {}},
        {"Enter", key(SDLK_RETURN), Kind::typing_key, {}},
        {"keypad Enter", key(SDLK_KP_ENTER), Kind::typing_key, {}},
        {"a letter", key(SDLK_q), Kind::typing_key, {}},
        {"a digit", key(SDLK_7), Kind::typing_key, {}},
        {"a keypad digit", key(SDLK_KP_5), Kind::typing_key, {}},
        {"Ctrl+letter", key(SDLK_c, KMOD_LCTRL), Kind::none, {}},
        {"Alt+letter", key(SDLK_c, KMOD_RALT), Kind::none, {}},
        {"system key+letter", key(SDLK_c, KMOD_LGUI), Kind::none, {}},
        {"a held letter's repeat", key(SDLK_q, KMOD_NONE, 1), Kind::none, {}},
        {"a held F11's repeat", key(SDLK_F11, KMOD_NONE, 1), Kind::none, {}},
        {"Escape", key(SDLK_ESCAPE), Kind::escape_key, {}},
        {"a phone's Back", key(SDLK_AC_BACK), Kind::escape_key, {}},
        {"Space", key(SDLK_SPACE), Kind::space_key, {}},
        {"Left", key(SDLK_LEFT), Kind::arrow_key, {-1, 0}},
        {"Right", key(SDLK_RIGHT), Kind::arrow_key, {1, 0}},
        {"Up", key(SDLK_UP), Kind::arrow_key, {0, 1}},
        {"Down", key(SDLK_DOWN), Kind::arrow_key, {0, -1}},
        {"Tab", key(SDLK_TAB), Kind::none, {}},
    };
    for (const auto& c : cases) {
        const WindowInput in = translate(c.event, layout_width);
        EXPECT_EQ(in.kind, c.kind) << c.what;
        // Compared on every row, so a key that is not an arrow must also leave the direction at
        // its default.
        EXPECT_EQ(in.direction, c.direction) << c.what;
    }
}

// The canvas's origin is bottom-left, SDL's top-left; a touch also arrives as a made-up
// mouse event, which would press everything twice if it were read.
TEST(WindowInput, PointersLandOnTheCanvasOnceEach) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
        Vec2 at;
    } cases[] = {
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100, 20), Kind::mouse_down, {100, canvas_height - 20}},
        {"left release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0, 0), Kind::mouse_up, {0, canvas_height}},
        {"right press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 100, 20), Kind::none, {}},
        {"a touch's made-up press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 100, 20), Kind::none, {}},
        {"finger down", finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.25f), Kind::finger_down,
         {layout_width / 2, canvas_height * 0.75f}},
        {"finger motion", finger(SDL_FINGERMOTION, 1, 1, 1.0f, 1.0f), Kind::finger_move, {layout_width, 0}},
        {"finger up", finger(SDL_FINGERUP, 1, 1, 0.0f, 0.0f), Kind::finger_up, {0, canvas_height}},
    };
    // A mouse y is subtracted from the height: 20 becomes canvas_height - 20. A finger's fraction
    // is flipped and then scaled: y 0.25 becomes 0.75 of canvas_height, and x 0.5 becomes half of
    // layout_width.
    for (const auto& c : cases) {
        const WindowInput in = translate(c.event, layout_width);
        EXPECT_EQ(in.kind, c.kind) << c.what;
        // Ignored events are held to this too: the right press and the made-up press carry 100, 20
        // but must come back with a default position.
        EXPECT_EQ(in.at, c.at) << c.what;
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 7;
    motion.motion.y = 9;
    EXPECT_EQ(translate(motion, layout_width).at, (Vec2{7, canvas_height - 9}));
    // The same event is used again with only its source changed, so the different result can come
    // from nothing but which.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(translate(motion, layout_width).kind, Kind::none);
}

// Two fingers with the same id on two touch devices are two fingers; the same finger
// keeps its key from press to release.
TEST(WindowInput, EachFingerKeepsAKeyOfItsOwn) {
    // The position is the same for every call, so a difference between two keys must come from the
    // device or the finger id.
    const auto key_of = [](Uint32 type, SDL_TouchID touch, SDL_FingerID id) {
        return translate(finger(type, touch, id, 0.1f, 0.1f), layout_width).finger;
    };
    EXPECT_EQ(key_of(SDL_FINGERDOWN, 3, 7), key_of(SDL_FINGERMOTION, 3, 7));
    EXPECT_EQ(key_of(SDL_FINGERDOWN, 3, 7), key_of(SDL_FINGERUP, 3, 7));
    // Each inequality changes one part only, first the device and then the finger id, so a key
    // built from just one of them would fail.
    EXPECT_NE(key_of(SDL_FINGERDOWN, 3, 7), key_of(SDL_FINGERDOWN, 4, 7));
    EXPECT_NE(key_of(SDL_FINGERDOWN, 3, 7), key_of(SDL_FINGERDOWN, 3, 8));
}

// Several SDL events fold into one kind: restored, maximised, shown and focused all mean
// window_back, and low memory counts as caches_lost just as the two render resets do. Losing focus
// is not treated as minimising and gives none.
TEST(WindowInput, TheAppsAndTheWindowsLifeAreNamed) {
    // Enough for events recognised by their type alone; window events need the helper that also
    // sets the second code.
    const auto of_type = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
    } cases[] = {
        {"quit", of_type(SDL_QUIT), Kind::quit},
        {"terminating", of_type(SDL_APP_TERMINATING), Kind::quit},
        {"background", of_type(SDL_APP_WILLENTERBACKGROUND), Kind::to_background},
        {"foreground", of_type(SDL_APP_DIDENTERFOREGROUND), Kind::to_foreground},
        {"low memory", of_type(SDL_APP_LOWMEMORY), Kind::caches_lost},
        {"targets reset", of_type(SDL_RENDER_TARGETS_RESET), Kind::caches_lost},
        {"device reset", of_type(SDL_RENDER_DEVICE_RESET), Kind::caches_lost},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), Kind::window_minimized},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), Kind::window_back},
        {"maximised", window(SDL_WINDOWEVENT_MAXIMIZED), Kind::window_back},
        {"shown", window(SDL_WINDOWEVENT_SHOWN), Kind::window_back},
        {"focused", window(SDL_WINDOWEVENT_FOCUS_GAINED), Kind::window_back},
        {"moved", window(SDL_WINDOWEVENT_MOVED), Kind::window_moved},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), Kind::window_resized},
        {"exposed", window(SDL_WINDOWEVENT_EXPOSED), Kind::window_exposed},
        {"left", window(SDL_WINDOWEVENT_LEAVE), Kind::pointer_left},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::none},
        {"text input", of_type(SDL_TEXTINPUT), Kind::none},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(c.event, layout_width).kind, c.kind) << c.what;
}

}  // namespace
}  // namespace vzlom
