#pragma once
// Xlib's functions from the copy SDL's X11 video driver loaded: the game does not link Xlib
// itself, and on a display without X (Wayland, the offscreen driver, a browser) there is none.

namespace vzlom {

// The address of an Xlib function, or null when Xlib is not loaded in this process.
void* xlib_symbol(const char* name);

}  // namespace vzlom
