#pragma once
// The desktop window and what draws in it: the SDL window with its place, size and
// full-screen state (remembered between runs), the renderer with the scene's drawer and
// the presenter on it, and the renderer made anew after the window system refused to draw.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frontend/render_settings.hpp"
#include "frontend/window_size.hpp"  // the canvas size
#include "platform/routine.hpp"  // Ticks

namespace vzlom {

class Log;
class Preferences;
class Presenter;
class SceneRenderer;
class WindowSystemErrors;

class WindowSurface {
public:
    // `render`: what the drawer is made with, the first time and after every error.
    WindowSurface(Log& log, RenderSettings render);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Opens the window where and as large as `prefs` remember it (fitted to a screen that
    // is still there), full screen when asked or remembered, and a renderer in it; then
    // shows it. False, the reason printed, when either cannot be made. `opened_at`: when
    // the program started opening (the window is put back in place for a while after).
    bool open(Preferences& prefs, bool fullscreen, Ticks opened_at);
    // Renderer, window and error watch go, in that order; the video subsystem may close after.
    void close();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SceneRenderer& drawer() { return *drawer_; }
    Presenter& presenter() { return *presenter_; }

    // The errors the window system reported since the last look, or nothing.
    std::optional<std::string> take_error();
    // A new renderer after such an error: SDL's choice the first time, the software one
    // after that. False, the reason logged, when it cannot be made or errors have come too
    // often whatever renderer draws (the caller ends the session).
    bool remake_renderer();

    // The canvas's width in the renderer's logical pixels (its height is fixed), kept for
    // every renderer made from now on.
    void set_canvas_width(float w);
    // The size --screen asks the window to open at (before open()).
    void ask_size(std::optional<ScreenSize> size) { asked_ = size; }

    // The log says at which size the frames are drawn, each time it changes.
    void note_output_size();

    bool fullscreen() const { return fullscreen_; }
    void toggle_fullscreen();
    bool minimized() const;
    // The window moved, changed size or was uncovered: it is put back where it was asked
    // for while a window manager may still be placing it by its frame.
    void settle_placement();
    // Where and how large the window is when neither full screen nor maximised, as it will
    // be remembered.
    void read_windowed();
    // Writes place, size and full-screen state to the preferences (not on a virtual display).
    void remember_geometry();
    // Whether the window's place is still being settled (then it is not read as the player's).
    bool settling_placement() const { return requested_.has_value(); }
    void set_icon(const std::filesystem::path& assets_dir);

private:
    struct Geometry {
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        int w = static_cast<int>(layout_width), h = static_cast<int>(canvas_height);
    };
    Geometry stored_geometry() const;
    bool make_renderer(bool software);
    void drop_renderer();
    static bool on_virtual_display();

    Log& log_;
    RenderSettings render_;
    Preferences* prefs_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> drawer_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<WindowSystemErrors> x_errors_;
    int renderer_remakes_ = 0;
    static constexpr int max_renderer_remakes = 5;
    int drawn_w_ = 0, drawn_h_ = 0;
    float canvas_w_ = layout_width;
    std::optional<ScreenSize> asked_;  // --screen
    bool fullscreen_ = false;
    Geometry windowed_;
    std::optional<std::pair<int, int>> requested_;  // where the inside must be, until it is
    int settle_tries_ = 3;
    Ticks opened_at_ = 0;
};

}  // namespace vzlom
