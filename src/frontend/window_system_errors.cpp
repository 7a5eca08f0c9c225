/*
 * Swaps Xlib's error handler for one that counts errors and keeps the last one's details in a
 * static record, which take() turns into text and clears. The constructor needs the video driver
 * already running to know whether it is X11, and the destructor puts the former handler back.
 * Built without Xlib's header, or for the browser, the class reports nothing.
 */
#include "frontend/window_system_errors.hpp"

#include <SDL.h>

#include <cstring>

#include "frontend/xlib_symbols.hpp"

#if !defined(__EMSCRIPTEN__) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define VZLOM_WATCH_X 1
#endif

namespace vzlom {

#ifdef VZLOM_WATCH_X
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);

SetErrorHandler set_handler = nullptr;
GetErrorText error_text = nullptr;
ErrorHandler previous = nullptr;

// Written by the handler, read between frames; both on the one thread that talks to X.
struct Seen {
    int count = 0;
    Display* display = nullptr;
    int code = 0, major = 0, minor = 0;
} seen;

int record(Display* display, XErrorEvent* e) {
    ++seen.count;
    seen.display = display;
    seen.code = e->error_code;
    seen.major = e->request_code;
    seen.minor = e->minor_code;
    // Xlib ignores this value; returning at all is what keeps the program running.
    return 0;
}

bool find_xlib() {
    if (!set_handler) {
        set_handler = reinterpret_cast<SetErrorHandler>(xlib_symbol("XSetErrorHandler"));
        error_text = reinterpret_cast<GetErrorText>(xlib_symbol("XGetErrorText"));
    }
    // XGetErrorText may be missing: take() then falls back to the bare code.
    return set_handler != nullptr;
}

}  // namespace
#endif

WindowSystemErrors::WindowSystemErrors() {
#ifdef VZLOM_WATCH_X
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || !find_xlib()) return;
    // Cleared before the handler goes in, so nothing from an earlier watch is reported.
    seen = {};
    previous = set_handler(record);
    watching_ = true;
#endif
}

WindowSystemErrors::~WindowSystemErrors() {
#ifdef VZLOM_WATCH_X
    if (watching_) set_handler(previous);
#endif
}

std::optional<std::string> WindowSystemErrors::take() {
#ifdef VZLOM_WATCH_X
    if (!watching_ || seen.count == 0) return std::nullopt;
    char name[160] = "";
    if (error_text && seen.display) error_text(seen.display, seen.code, name, sizeof name);
    // With no name found, code 8, request 62, minor 0 and three errors read "X error 8 from
    // request 62.0 (3 errors)".
    std::string out = name[0] ? name : "X error " + std::to_string(seen.code);
    out += " from request " + std::to_string(seen.major) + "." + std::to_string(seen.minor);
    if (seen.count > 1) out += " (" + std::to_string(seen.count) + " errors)";
    seen = {};
    return out;
#else
    return std::nullopt;
#endif
}

}  // namespace vzlom
