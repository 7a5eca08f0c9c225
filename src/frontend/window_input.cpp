/*
 * Turns one SDL event into one WindowInput value and keeps no state between calls. translate()
 * switches on the event type, hands keys, window events and fingers to the helpers above it, and
 * places pointers on the canvas. An event it does not recognise comes back as a default value of
 * kind none, so a caller can pass events in unfiltered.
 */
#include "frontend/window_input.hpp"

#include "platform/scene.hpp"  // the canvas height

namespace vzlom {

namespace {

using Kind = WindowInput::Kind;

// Arguments left out match the struct's own defaults, so two inputs of a kind that carries no data
// compare equal.
WindowInput of(Kind kind, Vec2 at = {}, std::int64_t finger = 0, Vec2 direction = {}) {
    WindowInput in;
    in.kind = kind;
    in.at = at;
    in.finger = finger;
    in.direction = direction;
    return in;
}

// Pointer positions: SDL's renderer has already mapped mouse and finger events onto its
// logical canvas, letterbox included (mouse in logical pixels, fingers as 0..1 of it), so
// only the flip to our bottom-left origin is left to do.
Vec2 canvas_from_finger(float x, float y, float w) { return {x * w, canvas_height - y * canvas_height}; }

// A finger's id is unique only on its own touch device.
std::int64_t finger_key(const SDL_TouchFingerEvent& f) {
    // The device goes in the upper half, the finger in the lower: finger 2 on device 1 gives
    // 4294967298, on device 2 it gives 8589934594.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(f.touchId) << 32) ^ static_cast<std::uint64_t>(f.fingerId));
}

WindowInput key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return {};  // a held key is one press, not an autoclicker
    const SDL_Keycode sym = k.keysym.sym;
    // Tested before the switch, because Enter is also a typing key and the modifier check there
    // would drop it with Alt held.
    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT))) return of(Kind::fullscreen_key);
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return of(Kind::escape_key);
        case SDLK_SPACE:
            return of(Kind::space_key);
        case SDLK_LEFT:
            return of(Kind::arrow_key, {}, 0, {-1, 0});
        case SDLK_RIGHT:
            return of(Kind::arrow_key, {}, 0, {1, 0});
        // Up is +1 because the canvas's y grows upward, the opposite of SDL's.
        case SDLK_UP:
            return of(Kind::arrow_key, {}, 0, {0, 1});
        case SDLK_DOWN:
            return of(Kind::arrow_key, {}, 0, {0, -1});
        default:
            // Letters, digits and Enter write code in the typing mission.
            if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_RETURN ||
                sym == SDLK_KP_ENTER || (sym >= SDLK_KP_1 && sym <= SDLK_KP_0)) {
                // Shift and the lock keys are not in the mask: Shift+A still types, Ctrl+A gives
                // nothing. SDL orders the keypad digits 1 to 9 and then 0, hence the range from
                // KP_1 to KP_0 above.
                if (!(k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return of(Kind::typing_key);
            }
            return {};
    }
}

WindowInput window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return of(Kind::window_minimized);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // One return of the window can raise several of these events, so window_back may come
            // more than once in a row.
            return of(Kind::window_back);
        case SDL_WINDOWEVENT_MOVED:
            return of(Kind::window_moved);
        // SDL sends this for a size change made by the program as well as by the user;
        // SDL_WINDOWEVENT_RESIZED covers only the latter and would be a second answer to the same
        // change.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return of(Kind::window_resized);
        case SDL_WINDOWEVENT_EXPOSED:
            return of(Kind::window_exposed);
        case SDL_WINDOWEVENT_LEAVE:
            return of(Kind::pointer_left);
        default:
            return {};
    }
}

// Down, move and up of one touch carry the same key, which is how a caller can follow it among
// other fingers.
WindowInput finger(Kind kind, const SDL_TouchFingerEvent& f, float canvas_w) {
    return of(kind, canvas_from_finger(f.x, f.y, canvas_w), finger_key(f));
}

}  // namespace

Vec2 canvas_from_mouse(int x, int y) { return {static_cast<float>(x), canvas_height - static_cast<float>(y)}; }

// Only fingers need canvas_w: at a width of 1000, a finger at x = 0.25 lands at 250, while mouse
// positions are already in logical pixels.
WindowInput translate(const SDL_Event& e, float canvas_w) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return of(Kind::quit);
        case SDL_APP_WILLENTERBACKGROUND:
            return of(Kind::to_background);
        case SDL_APP_DIDENTERFOREGROUND:
            return of(Kind::to_foreground);
        case SDL_APP_LOWMEMORY:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return of(Kind::caches_lost);
        case SDL_WINDOWEVENT:
            return window(e.window);
        case SDL_KEYDOWN:
            return key(e.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Without the first test a single tap would press twice, once as a finger and once as
            // a mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
            return of(e.type == SDL_MOUSEBUTTONDOWN ? Kind::mouse_down : Kind::mouse_up,
                      canvas_from_mouse(e.button.x, e.button.y));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            // Motion is passed on whether or not a button is held.
            return of(Kind::mouse_move, canvas_from_mouse(e.motion.x, e.motion.y));
        case SDL_FINGERDOWN:
            return finger(Kind::finger_down, e.tfinger, canvas_w);
        case SDL_FINGERMOTION:
            return finger(Kind::finger_move, e.tfinger, canvas_w);
        case SDL_FINGERUP:
            return finger(Kind::finger_up, e.tfinger, canvas_w);
        default:
            return {};
    }
}

}  // namespace vzlom
