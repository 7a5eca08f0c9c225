#pragma once
// Errors the X server sends back for the game's requests. Xlib's own handler prints such an
// error and ends the program, which loses whatever the last write did not hold; a refused
// drawing request is no reason to end a session. While a watch is on, X errors are only
// recorded, and the window deals with them between frames: it saves, then draws on with a
// new renderer. Xlib calls its handler from inside its own calls, where no request may be
// made, so the handler records and does nothing else.
#include <optional>
#include <string>

namespace vzlom {

class WindowSystemErrors {
public:
    // Takes over Xlib's error handler when the video driver is X11; elsewhere it watches
    // nothing. One watch at a time (Xlib's handler belongs to the process).
    WindowSystemErrors();
    // Gives the handler back to whoever had it: call before the video subsystem closes.
    ~WindowSystemErrors();
    WindowSystemErrors(const WindowSystemErrors&) = delete;
    WindowSystemErrors& operator=(const WindowSystemErrors&) = delete;

    bool watching() const { return watching_; }
    // The errors since the last call, described for the log (the last one's name and
    // request, and how many came), or nothing when none came.
    std::optional<std::string> take();

private:
    bool watching_ = false;
};

}  // namespace vzlom
