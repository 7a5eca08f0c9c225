#include "frontend/window.hpp"
#include "frontend/xdg_dirs.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "frontend/audio.hpp"
#include "frontend/desktop_setup.hpp"
#include "frontend/desktop_transfer.hpp"
#include "frontend/frame_loop.hpp"
#include "frontend/renderer.hpp"
#include "frontend/simulated_ads.hpp"
#include "frontend/wall_clock.hpp"
#include "frontend/window_input.hpp"
#include "frontend/window_surface.hpp"
#include "platform/files.hpp"
#include "platform/keyboard.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/service_set.hpp"
#include "platform/services.hpp"

namespace vzlom {

// The desktop program around the scene: it opens the services, the window and the scene,
// answers each event, and restarts the scene after an import.
class WindowApp {
public:
    WindowApp(const AppOptions& o, WindowContent content) : options_(o), content_(std::move(content)) {}
    ~WindowApp() { shut_down(); }

    int run() {
        if (!open()) return 1;
        loop();
        return 0;
    }

    // What a host that owns the loop drives (WindowGame).
    friend class WindowGame;

private:
    bool open() {
        tune_allocator();
        opened_at_ = steady_now();
        SDL_SetHint(SDL_HINT_APP_NAME, "Vzlom");
        // A mouse makes no fake touches; touches do make fake mouse events, which we skip.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        // Video and events only: the joystick, controller and sensor subsystems would make
        // the event wait poll instead of sleep.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "vzlom: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        sdl_up_ = true;
        log_.info(std::string("video driver: ") + SDL_GetCurrentVideoDriver());

        const std::optional<std::filesystem::path> data = open_data_folder(options_.data_dir, log_);
        if (!data) return false;
        if (options_.assets_dir.empty()) log_.warning("no assets folder given: texts and pictures will be missing");

        clock_ = std::make_unique<WallClock>(options_.now);
        service_set_ = std::make_unique<ServiceSet>(
            log_, *clock_, primary_, second_,
            ServiceSettings{*data, options_.assets_dir, options_.seed ? *options_.seed : clock_seed(), options_.platform,
                            options_.system_language ? *options_.system_language : preferred_language()});
        prefs_ = &service_set_->prefs();

        surface_ = std::make_unique<WindowSurface>(
            log_, RenderSettings{options_.assets_dir, options_.font,
                                 options_.raster_cache.empty() ? service_set_->files().folder() / "cache" : options_.raster_cache,
                                 options_.raster_threads});
        surface_->ask_size(options_.screen);
        if (!surface_->open(*prefs_, options_.fullscreen, opened_at_)) return false;

#ifdef __EMSCRIPTEN__
        service_set_->services().transfer = content_.transfer;
#else
        service_set_->services().transfer = content_.transfer ? content_.transfer : &transfer_;
#endif
        build();
        if (content_.configure_ads) {
            std::string error;
            if (!content_.configure_ads(primary_, second_, error)) log_.warning("--ads: " + error);
        }
        const Ticks built = steady_now();
        scene_->create();
        scene_->start();
        started_at_ = steady_now();
        scene_ms_ = static_cast<double>(started_at_ - built) / 1e6;
        return true;
    }

    void build() {
        scene_ = std::make_unique<Scene>(service_set_->services());
        keys_ = KeyboardHooks{};
        // The settings panel's full-screen switch does what F11 does.
        keys_.toggle_fullscreen = [this] { toggle_fullscreen(); };
        keys_.is_fullscreen = [this] { return surface_->fullscreen(); };
        content_.build_scene(*scene_, options_.scene, &keys_);
        fit_canvas();
        primary_.attach(*scene_);
        second_.attach(*scene_);
    }

    // The canvas takes the window's shape (4:3 to 21:9) and the safe insets the host
    // reports; the renderer follows the scene's canvas at its next draw.
    void fit_canvas() {
        if (!scene_ || !surface_) return;
        int w = 0, h = 0;
        if (!surface_->renderer() || SDL_GetRendererOutputSize(surface_->renderer(), &w, &h) != 0 || w <= 0 || h <= 0) {
            SDL_GetWindowSize(surface_->window(), &w, &h);
        }
        const CanvasSize canvas{CanvasSize::width_for(static_cast<float>(w), static_cast<float>(h)), insets_};
        if (canvas == scene_->canvas()) return;
        scene_->set_canvas(canvas);
        surface_->set_canvas_width(scene_->canvas_width());
        frames_.want_redraw();
    }

    // An import replaced the progress: the scene is built anew and started cold (the
    // start-up sequence, the time away credited from the imported stamp) on the same window
    // and services, before the old one runs another frame.
    void restart_if_wanted() {
        if (!service_set_->services().restart_wanted) return;
        service_set_->services().restart_wanted = false;
        scene_.reset();  // components go before the services they use
        build();
        scene_->create();
        scene_->start();
        surface_->drawer().invalidate();
        frames_.want_redraw();
        log_.info("the game started again on the imported progress");
    }

    // An error the window system reported (a refused drawing request, say) is logged and
    // the progress written as at a pause, before anything else is tried; then the game
    // draws on with a new renderer, the software one once a new one has failed too. Errors
    // that keep coming whatever renderer draws end the session, which has just been saved.
    void check_window_system() {
        const std::optional<std::string> error = surface_->take_error();
        if (!error) return;
        log_.warning("window system error: " + *error);
        const bool was_paused = scene_->paused();
        pause(true, "a window system error");
        if (!surface_->remake_renderer()) {
            quit();
            return;
        }
        if (!was_paused) pause(false, "drawing again with a new renderer");
        frames_.want_redraw();
    }

    void toggle_fullscreen() {
        surface_->toggle_fullscreen();
        frames_.want_redraw();
    }

    void pause(bool p, const char* why) {
        if (scene_->paused() == p) return;
        log_.info(std::string(p ? "paused: " : "resumed: ") + why);
        scene_->set_paused(p);
        // Game time stood still while paused; the next frame starts from now.
        if (!p) {
            frames_.restart();
            frames_.want_redraw();
        }
    }

    void quit() {
        // The pause notification writes both save files; on a desktop closing is a pause
        // followed by quitting, so nothing is lost.
        pause(true, "quitting");
        surface_->remember_geometry();
        running_ = false;
        log_.info("quit after " + std::to_string(frames_.frames()) + " frames, " + std::to_string(frames_.presented()) +
                  " drawn");
    }

    // A desktop key's action; each is followed by a frame at the next look.
    void key(const char* what, const std::function<void()>& hook) {
        if (hook) scene_->guarded(what, hook);
        frames_.want_frame();
    }

    // One queued event. Presses and releases are each followed by a frame, so that per-frame
    // pollers (the swipe detector) see a press and its release in different frames.
    // The game reads touches on a phone and the mouse elsewhere, so the pointer, whether a
    // mouse or a finger, is fed as what the chosen platform reads (a mouse plays the phone
    // build's touch paths with --platform android).
    void handle(const SDL_Event& e) {
        const bool touch = service_set_->services().is_mobile();
        const WindowInput in = translate(e, scene_->canvas_width());
        using Kind = WindowInput::Kind;
        switch (in.kind) {
            case Kind::quit:
                quit();
                break;
            case Kind::to_background:
                background_ = true;
                pause(true, "the app went to the background");
                break;
            case Kind::to_foreground:
                background_ = false;
                pause(false, "the app is in front again");
                break;
            case Kind::caches_lost:
                surface_->drawer().clear_caches();
                frames_.want_redraw();
                break;
            case Kind::window_minimized:
                pause(true, "the window was minimised");
                break;
            case Kind::window_back:
                if (!surface_->minimized() && !background_) pause(false, "the window is back");
                frames_.want_redraw();
                break;
            case Kind::window_resized:
                fit_canvas();
                [[fallthrough]];
            case Kind::window_moved:
                surface_->settle_placement();
                if (!surface_->fullscreen() && !surface_->settling_placement()) surface_->read_windowed();
                frames_.want_redraw();
                break;
            case Kind::window_exposed:
                surface_->settle_placement();
                frames_.want_redraw();
                break;
            case Kind::pointer_left:
                // The pointer left: nothing is hovered any more.
                if (!scene_->input().mouse_held() && !scene_->pressed()) scene_->pointer_move({-1.0f, -1.0f}, false);
                break;
            case Kind::fullscreen_key:
                toggle_fullscreen();
                break;
            case Kind::escape_key:
                key("escape key", keys_.on_escape);
                break;
            case Kind::space_key:
                key("space key", keys_.on_space);
                break;
            case Kind::arrow_key:
                if (keys_.on_swipe) key("arrow key", [this, dir = in.direction] { keys_.on_swipe(dir); });
                break;
            case Kind::typing_key:
                key("typing key", keys_.on_type);
                break;
            case Kind::mouse_down:
            case Kind::mouse_up:
                if (scene_->paused()) break;
                if (in.kind == Kind::mouse_down) {
                    scene_->pointer_down(in.at, touch);
                } else {
                    scene_->pointer_up(in.at, touch);
                }
                run_frame();
                break;
            case Kind::mouse_move:
                if (scene_->paused()) break;
                scene_->pointer_move(in.at, touch);
                frames_.want_frame();
                break;
            // Every finger is handed over by its id: the scene makes the first one the
            // pointer and lets the others drum on the buttons that take every finger.
            case Kind::finger_down:
                if (scene_->paused()) break;
                scene_->finger_down(in.finger, in.at, touch);
                run_frame();
                break;
            case Kind::finger_move:
                scene_->finger_move(in.finger, in.at, touch);
                frames_.want_frame();
                break;
            case Kind::finger_up:
                scene_->finger_up(in.finger, in.at, touch);
                run_frame();
                break;
            case Kind::none:
                break;
        }
    }

    void run_frame() { frames_.run(*scene_, service_set_->services(), audio_.get(), *surface_); }

    void loop() {
        show_first_frame();
        while (running_) {
            if (!step()) frames_.wait(scene_->paused(), audio_.get());
        }
    }

    // The first frame at once, then what can wait until it is on screen.
    void show_first_frame() {
        frames_.restart();
        run_frame();
        // Benchmarks read this line to time the start.
        const auto ms = [](Ticks a, Ticks b) { return std::to_string(static_cast<long>((b - a) / 1'000'000)); };
        log_.info("first frame shown: " + ms(opened_at_, steady_now()) + " ms after opening (scene " +
                  std::to_string(static_cast<long>(scene_ms_)) + " ms, first drawing " + ms(started_at_, steady_now()) + " ms)");
        // Nothing can make a sound before the player touches something, and connecting to
        // a sound server can take a while: the screen comes first, then the sound.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_.info(std::string("no audio (") + SDL_GetError() + "); playing silently");
        }
        audio_ = std::make_unique<AudioPlayer>(options_.assets_dir, &log_);
        surface_->set_icon(options_.assets_dir);
    }

    // Handles the queued events, then runs the frame if one is due. False when nothing was
    // due: the caller waits (for input or until_due()).
    bool step() {
        SDL_Event e;
        while (running_ && SDL_PollEvent(&e)) handle(e);
        // Errors come in with the events (Xlib reads them from the same connection).
        check_window_system();
        if (!running_) return true;
        restart_if_wanted();
        if (until_due() == 0) {
            run_frame();
            return true;
        }
        return false;
    }

    Ticks until_due() const { return frames_.until_due(scene_->paused()); }
    Ticks audio_until() { return frames_.audio_until(audio_.get()); }

    void shut_down() {
        scene_.reset();  // components go before the services they use
        audio_.reset();
        surface_.reset();
        if (sdl_up_) SDL_Quit();
        sdl_up_ = false;
    }

    AppOptions options_;
    WindowContent content_;
    Log log_;
    std::unique_ptr<WallClock> clock_;
    SimulatedPrimaryAds primary_;
    SimulatedSecondAds second_;
    std::unique_ptr<ServiceSet> service_set_;  // random draws, files, preferences and the Services record
    Preferences* prefs_ = nullptr;
    KeyboardHooks keys_;
    FolderTransferPort transfer_{xdg_download_folder(XdgEnvironment::from_process()),
                                 [this] { return file_stamp(clock_->now()); }};
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<WindowSurface> surface_;
    SafeInsets insets_;  // canvas pixels hidden by a notch or rounded corners, as the host says
    FrameLoop frames_;
    bool sdl_up_ = false;
    bool running_ = true;
    bool background_ = false;
    Ticks opened_at_ = 0, started_at_ = 0;
    double scene_ms_ = 0.0;
};

WindowGame::WindowGame(const AppOptions& options, const WindowContent& content)
    : app_(std::make_unique<WindowApp>(options, content)) {}
WindowGame::~WindowGame() = default;
bool WindowGame::open() { return app_->open(); }
void WindowGame::show_first_frame() { app_->show_first_frame(); }
Ticks WindowGame::step() {
    app_->step();
    if (!app_->running_) return -1;
    // A host that only calls back when asked must also be asked back for the sound's
    // deadline: an open device costs a browser its audio callbacks dozens of times a second.
    const Ticks frame = app_->until_due();
    const Ticks audio = app_->audio_until();
    if (frame < 0) return audio;
    return audio < 0 ? frame : std::min(frame, audio);
}
bool WindowGame::running() const { return app_->running_; }
void WindowGame::run_frame() { app_->run_frame(); }
void WindowGame::set_paused(bool paused, const char* why) { app_->pause(paused, why); }
void WindowGame::quit() {
    if (app_->running_) app_->quit();
}
void WindowGame::redraw() { app_->frames_.want_redraw(); }
void WindowGame::set_safe_insets(SafeInsets insets) {
    app_->insets_ = insets;
    app_->fit_canvas();
}
Vec2 WindowGame::canvas_point(float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app_->surface_->window(), &w, &h);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(app_->surface_->renderer(), static_cast<int>(x * static_cast<float>(w)),
                              static_cast<int>(y * static_cast<float>(h)), &lx, &ly);
    return canvas_from_mouse(static_cast<int>(lx), static_cast<int>(ly));
}
void WindowGame::set_clock_offset(std::int64_t seconds) { app_->clock_->set_offset(seconds); }
Scene& WindowGame::scene() { return *app_->scene_; }
Services& WindowGame::services() { return app_->service_set_->services(); }

void tune_allocator() {
#ifdef __GLIBC__
    // Pixel buffers are the game's large allocations (a full-screen picture is 3.5 MiB). By
    // default the allocator soon starts serving blocks that size from its heap, where a
    // freed one stays resident until the heap's top happens to be free; mapped on their own,
    // they go back to the system the moment a picture is let go.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

int run_window(const AppOptions& options, const WindowContent& content) {
    try {
        WindowApp app(options, content);
        return app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vzlom: %s\n", e.what());
        return 1;
    }
}

}  // namespace vzlom
