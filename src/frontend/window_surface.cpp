#include "frontend/window_surface.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "frontend/presenter.hpp"
#include "frontend/renderer.hpp"
#include "frontend/wall_clock.hpp"
#include "frontend/window_system_errors.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vzlom {

WindowSurface::WindowSurface(Log& log, RenderSettings render) : log_(log), render_(std::move(render)) {}
WindowSurface::~WindowSurface() { close(); }

bool WindowSurface::on_virtual_display() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && virtual_display(d);
}

WindowSurface::Geometry WindowSurface::stored_geometry() const {
    Geometry g;
    std::optional<WindowSize> stored, usable;
    if (prefs_->has_key("WindowW") && prefs_->has_key("WindowH")) {
        stored = WindowSize{prefs_->get_int("WindowW", g.w), prefs_->get_int("WindowH", g.h)};
    }
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = WindowSize{bounds.w, bounds.h};
    // --screen asks for a size: kept as given on a virtual display, fitted to a real one.
    if (asked_) stored = WindowSize{asked_->w, asked_->h};
    const WindowSize size = asked_ && on_virtual_display() ? *stored : initial_window_size(stored, usable, on_virtual_display());
    g.w = size.w;
    g.h = size.h;
    if (on_virtual_display()) return g;
    if (prefs_->has_key("WindowX") && prefs_->has_key("WindowY")) {
        const int x = prefs_->get_int("WindowX", 0), y = prefs_->get_int("WindowY", 0);
        // Only a place from which a good part of the window is on some screen (a screen
        // may have been unplugged since).
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(d, &b) != 0) continue;
            const SDL_Rect probe{x, y, std::min(g.w, 160), std::min(g.h, 90)};
            SDL_Rect overlap;
            if (SDL_IntersectRect(&probe, &b, &overlap) && overlap.w * overlap.h >= probe.w * probe.h / 2) {
                g.x = x;
                g.y = y;
                break;
            }
        }
    }
    return g;
}

bool WindowSurface::open(Preferences& prefs, bool fullscreen, Ticks opened_at) {
    prefs_ = &prefs;
    opened_at_ = opened_at;
    const Geometry g = stored_geometry();
    windowed_ = g;
    if (g.x != SDL_WINDOWPOS_CENTERED) requested_ = std::make_pair(g.x, g.y);
    fullscreen_ = fullscreen || prefs_->get_int("Fullscreen", 0) == 1;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vzlom", g.x, g.y, g.w, g.h, flags);
    if (!window_) {
        std::fprintf(stderr, "vzlom: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, min_window_w, min_window_h);
    log_.info("window: " + std::to_string(g.w) + "x" + std::to_string(g.h));
    if (!make_renderer(false)) {
        std::fprintf(stderr, "vzlom: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    x_errors_ = std::make_unique<WindowSystemErrors>();
    // Typing goes nowhere in this game; leaving text input on would wake input methods.
    SDL_StopTextInput();
    SDL_ShowWindow(window_);
    return true;
}

// The renderer with what draws through it: SDL's choice (OpenGL where there is one), or
// the software renderer when asked or when there is no other.
bool WindowSurface::make_renderer(bool software) {
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) log_.info(std::string("renderer: ") + info.name);
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(canvas_w_), static_cast<int>(canvas_height));
    drawer_ = std::make_unique<SceneRenderer>(renderer_, render_, &log_);
    presenter_ = std::make_unique<Presenter>(renderer_);
    if (presenter_->copies_parts()) {
        drawer_->set_target_keeps_pixels(true);
        log_.info("presenting changed rectangles only");
    }
    return true;
}

void WindowSurface::drop_renderer() {
    drawer_.reset();  // its textures belong to the renderer
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void WindowSurface::close() {
    drop_renderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    x_errors_.reset();  // Xlib's handler goes back before the video subsystem closes
}

std::optional<std::string> WindowSurface::take_error() {
    if (!x_errors_) return std::nullopt;
    return x_errors_->take();
}

bool WindowSurface::remake_renderer() {
    ++renderer_remakes_;
    if (renderer_remakes_ > max_renderer_remakes) {
        log_.warning("the window system keeps refusing to draw: quitting (the progress is saved)");
        return false;
    }
    drop_renderer();
    if (!make_renderer(renderer_remakes_ > 1)) {
        log_.warning(std::string("cannot draw in the window any more: ") + SDL_GetError() + "; quitting");
        return false;
    }
    return true;
}

void WindowSurface::set_canvas_width(float w) {
    canvas_w_ = w;
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, static_cast<int>(canvas_w_), static_cast<int>(canvas_height));
}

void WindowSurface::note_output_size() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || (w == drawn_w_ && h == drawn_h_)) return;
    drawn_w_ = w;
    drawn_h_ = h;
    log_.info("drawing at " + std::to_string(w) + "x" + std::to_string(h));
}

void WindowSurface::set_icon(const std::filesystem::path& assets_dir) {
    const auto file = assets_dir / "sprites" / "icon.svg";
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return;
    if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 128, 128)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_RWclose(rw);
}

bool WindowSurface::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void WindowSurface::remember_geometry() {
    // A virtual display's window was never seen: nothing to remember.
    if (!window_ || !prefs_ || on_virtual_display()) return;
    if (!fullscreen_) read_windowed();
    prefs_->set_int("WindowX", windowed_.x);
    prefs_->set_int("WindowY", windowed_.y);
    prefs_->set_int("WindowW", windowed_.w);
    prefs_->set_int("WindowH", windowed_.h);
    prefs_->set_int("Fullscreen", fullscreen_ ? 1 : 0);
}

void WindowSurface::read_windowed() {
    const Uint32 f = SDL_GetWindowFlags(window_);
    if (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

// We store where the inside of the window was, and ask for it again at the next start.
// A window manager may place a new window by its frame instead, which puts the inside
// one title bar lower at every start. Moving the window once it is on screen places the
// inside itself (the frame's size is known by then), so the first events after the
// opening put it back where it was asked for (for a few seconds after the opening, a
// few times at most, so a window manager that insists is not fought).
void WindowSurface::settle_placement() {
    if (!requested_ || fullscreen_) return;
    if (steady_now() - opened_at_ > 3'000'000'000LL) requested_.reset();
    if (!requested_) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Right where asked is not the end yet: the manager may frame the window later.
    if (x == requested_->first && y == requested_->second) return;
    SDL_SetWindowPosition(window_, requested_->first, requested_->second);
    if (--settle_tries_ <= 0) requested_.reset();
}

void WindowSurface::toggle_fullscreen() {
    if (!fullscreen_) read_windowed();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    prefs_->set_int("Fullscreen", fullscreen_ ? 1 : 0);
}

}  // namespace vzlom
