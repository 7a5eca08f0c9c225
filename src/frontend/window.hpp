#pragma once
// The game in a desktop window: SDL2 video, sound and input around the scene.
//
// The loop draws only when something visible changed and otherwise sleeps until the next
// input or routine wake-up, so the clicker left on screen costs next to no CPU. Minimising
// (or a phone sending the app to the background) is the pause notification; closing the
// window or a termination signal pauses first and then quits, so quitting loses nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/basic_types.hpp"
#include "platform/routine.hpp"
#include "platform/scene.hpp"  // the canvas and screen sizes
#include "platform/scene_options.hpp"

namespace vzlom {

class TransferPort;

class Scene;
class SimulatedPrimaryAds;
class SimulatedSecondAds;
struct KeyboardHooks;

struct AppOptions {
    std::filesystem::path data_dir;    // empty: the platform's per-user folder for the game
    std::filesystem::path assets_dir;  // packed assets (the caller resolves the default)
    std::filesystem::path font;        // empty: VZLOM_FONT, then DejaVu Sans Mono
    std::optional<std::uint64_t> seed;       // empty: from the clock
    std::optional<LocalTime> now;            // empty: the system's local time
    std::optional<std::string> system_language;  // empty: the desktop's preferred language
    PlatformKind platform = PlatformKind::other;
    std::string ads;                   // the simulated networks' settings (--ads), for configure_ads
    bool fullscreen = false;           // start in fullscreen whatever was stored
    std::optional<ScreenSize> screen;  // --screen: the window's size (headless: the screen's)
    SceneOptions scene;
    // Where rasterised pictures are kept between runs; empty: the data folder's cache/. The
    // browser keeps them out of its persistent storage, which is copied after every save.
    std::filesystem::path raster_cache;
    unsigned raster_threads = 0;       // RenderSettings::raster_threads (1 in the browser)
};

// What the program puts in the window, which runs a scene without knowing what is in it.
struct WindowContent {
    // Fills the empty scene with the game (the program passes build_scene); `keys` receives
    // the desktop keys' actions.
    std::function<void(Scene& scene, const SceneOptions& options, KeyboardHooks* keys)> build_scene;
    // Sets up the simulated networks before the scene's first step (the --ads setting);
    // false with a message, which the window logs, when it refuses the setting. Empty: the
    // networks keep their defaults.
    std::function<bool(SimulatedPrimaryAds& primary, SimulatedSecondAds& second, std::string& error)> configure_ads;
    // Where progress exports go and imports come from (it must outlive the window). Empty:
    // the desktop's downloads folder; a browser page brings its own (a download, a file
    // picker, the clipboard), and without one the settings say moving is not available.
    TransferPort* transfer = nullptr;
};

// Sets the process allocator up for the game's pixel buffers; the program calls it once at
// start-up, and so do benchmarks that stand in for the program.
void tune_allocator();

// The platform's per-user folder for the game's files (under ~/.local/share on Linux), or
// empty when the platform has none.
std::filesystem::path default_data_dir();

// Runs the game until the player closes it. Returns the process exit code: 0, or 1 when
// the window cannot be opened (the reason is printed).
int run_window(const AppOptions& options, const WindowContent& content);

class Log;
struct Services;
class WindowApp;

// The same game for a host that owns the loop and calls back once per frame (a browser's
// animation frames and timers): the window's event handling, frames, pacing and drawing,
// one step at a time.
class WindowGame {
public:
    WindowGame(const AppOptions& options, const WindowContent& content);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window and builds and starts the scene. False (the reason printed) on failure.
    bool open();
    // Draws the first frame, then opens the sound.
    void show_first_frame();
    // Handles the queued events and runs the frame if one is due; closes the sound device
    // once it has been quiet long enough. Returns the real time until the next step is
    // wanted (the next frame or the sound's deadline): 0 at once, -1 when only input (or
    // nothing, after quitting) can bring one.
    Ticks step();
    bool running() const;
    // One frame now, whatever the pacing planned.
    void run_frame();
    // The application pause notification (stamp and save when pausing).
    void set_paused(bool paused, const char* why);
    // Pauses (which saves) and stops; step() does nothing afterwards.
    void quit();
    // The next frame repaints everything.
    void redraw();
    // The canvas pixels at each edge that the host's screen hides (a page's safe-area
    // insets); anchored controls keep inside them.
    void set_safe_insets(SafeInsets insets);
    // The canvas point (pointer pixels, bottom-left origin) that a mouse event at this point
    // of the window would reach, letterbox included: `x` and `y` as fractions of the window's
    // width and height (a host that sees the pointer before the window does asks this).
    Vec2 canvas_point(float x, float y);
    // The local clock runs this many seconds ahead of the system's.
    void set_clock_offset(std::int64_t seconds);
    Scene& scene();
    Services& services();

private:
    std::unique_ptr<WindowApp> app_;
};

}  // namespace vzlom
