#include "frontend/window.hpp"
#include "frontend/xdg_dirs.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "frontend/audio.hpp"
#include "frontend/desktop_transfer.hpp"
#include "frontend/event_wait.hpp"
#include "frontend/frame_pacer.hpp"
#include "frontend/presenter.hpp"
#include "frontend/renderer.hpp"
#include "frontend/simulated_ads.hpp"
#include "frontend/window_size.hpp"
#include "frontend/window_system_errors.hpp"
#include "platform/files.hpp"
#include "platform/keyboard.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/service_set.hpp"
#include "platform/services.hpp"

namespace vzlom {

namespace {

Ticks steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalTime to_local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The real local clock; with --now it starts at that time and runs at the real pace.
class WallClock : public LocalClock {
public:
    explicit WallClock(std::optional<LocalTime> start) {
        if (start) {
            std::tm tm{};
            tm.tm_year = start->year - 1900;
            tm.tm_mon = start->month - 1;
            tm.tm_mday = start->day;
            tm.tm_hour = start->hour;
            tm.tm_min = start->minute;
            tm.tm_sec = start->second;
            tm.tm_isdst = -1;
            offset_ = static_cast<std::int64_t>(std::mktime(&tm)) - static_cast<std::int64_t>(std::time(nullptr));
        }
    }
    LocalTime now() const override { return to_local(static_cast<std::time_t>(std::time(nullptr) + offset_)); }
    void set_offset(std::int64_t seconds) { offset_ = seconds; }

private:
    std::int64_t offset_ = 0;
};

std::string preferred_language() {
    std::string lang = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && std::strlen(locales[0].language) == 2) lang = locales[0].language;
        SDL_free(locales);
    }
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lang;
}

std::uint64_t clock_seed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ static_cast<std::uint64_t>(steady_now()) ^
           static_cast<std::uint64_t>(std::time(nullptr));
}

// Pointer positions: SDL's renderer has already mapped mouse and finger events onto its
// logical canvas, letterbox included (mouse in logical pixels, fingers as 0..1 of it), so
// only the flip to our bottom-left origin is left to do.
Vec2 canvas_from_mouse(int x, int y) { return {static_cast<float>(x), canvas_height - static_cast<float>(y)}; }
Vec2 canvas_from_finger(float x, float y) { return {x * canvas_width, canvas_height - y * canvas_height}; }

// A finger's id is unique only on its own touch device.
std::int64_t finger_key(const SDL_TouchFingerEvent& f) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(f.touchId) << 32) ^ static_cast<std::uint64_t>(f.fingerId));
}

struct Geometry {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = static_cast<int>(canvas_width), h = static_cast<int>(canvas_height);
};

}  // namespace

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

        std::filesystem::path data = options_.data_dir;
        if (data.empty()) data = default_data_dir();
        if (data.empty()) {
            std::fprintf(stderr, "vzlom: no folder for the saves: %s (use --data-dir)\n", SDL_GetError());
            return false;
        }
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        if (!std::filesystem::is_directory(data, ec)) {
            std::fprintf(stderr, "vzlom: cannot use %s as the data folder\n", data.string().c_str());
            return false;
        }
        log_.info("data folder: " + data.string());
        if (options_.assets_dir.empty()) log_.warning("no assets folder given: texts and pictures will be missing");

        clock_ = std::make_unique<WallClock>(options_.now);
        service_set_ = std::make_unique<ServiceSet>(
            log_, *clock_, primary_, second_,
            ServiceSettings{data, options_.assets_dir, options_.seed ? *options_.seed : clock_seed(), options_.platform,
                            options_.system_language ? *options_.system_language : preferred_language()});
        files_ = &service_set_->files();
        prefs_ = &service_set_->prefs();

        if (!make_window()) return false;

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
        keys_.is_fullscreen = [this] { return fullscreen_; };
        content_.build_scene(*scene_, options_.scene, &keys_);
        primary_.attach(*scene_);
        second_.attach(*scene_);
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
        drawer_->invalidate();
        redraw_ = true;
        log_.info("the game started again on the imported progress");
    }

    Geometry stored_geometry() {
        Geometry g;
        std::optional<WindowSize> stored, usable;
        if (prefs_->has_key("WindowW") && prefs_->has_key("WindowH")) {
            stored = WindowSize{prefs_->get_int("WindowW", g.w), prefs_->get_int("WindowH", g.h)};
        }
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = WindowSize{bounds.w, bounds.h};
        const WindowSize size = initial_window_size(stored, usable, on_virtual_display());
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

    bool make_window() {
        const Geometry g = stored_geometry();
        windowed_ = g;
        if (g.x != SDL_WINDOWPOS_CENTERED) requested_ = std::make_pair(g.x, g.y);
        fullscreen_ = options_.fullscreen || prefs_->get_int("Fullscreen", 0) == 1;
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
    bool make_renderer(bool software) {
        if (!software) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) log_.info(std::string("renderer: ") + info.name);
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(canvas_width), static_cast<int>(canvas_height));
        drawer_ = std::make_unique<SceneRenderer>(
            renderer_, RenderSettings{options_.assets_dir, options_.font,
                                      options_.raster_cache.empty() ? files_->folder() / "cache" : options_.raster_cache,
                                      options_.raster_threads}, &log_);
        presenter_ = std::make_unique<Presenter>(renderer_);
        if (presenter_->copies_parts()) {
            drawer_->set_target_keeps_pixels(true);
            log_.info("presenting changed rectangles only");
        }
        return true;
    }

    // The log says at which size the frames are drawn, each time it changes.
    void note_output_size() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || (w == drawn_w_ && h == drawn_h_)) return;
        drawn_w_ = w;
        drawn_h_ = h;
        log_.info("drawing at " + std::to_string(w) + "x" + std::to_string(h));
    }

    void drop_renderer() {
        drawer_.reset();  // its textures belong to the renderer
        presenter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }

    // An error the window system reported (a refused drawing request, say) is logged and
    // the progress written as at a pause, before anything else is tried; then the game
    // draws on with a new renderer, the software one once a new one has failed too. Errors
    // that keep coming whatever renderer draws end the session, which has just been saved.
    void check_window_system() {
        if (!x_errors_) return;
        const std::optional<std::string> error = x_errors_->take();
        if (!error) return;
        log_.warning("window system error: " + *error);
        const bool was_paused = scene_->paused();
        pause(true, "a window system error");
        ++renderer_remakes_;
        if (renderer_remakes_ > max_renderer_remakes) {
            log_.warning("the window system keeps refusing to draw: quitting (the progress is saved)");
            quit();
            return;
        }
        drop_renderer();
        if (!make_renderer(renderer_remakes_ > 1)) {
            log_.warning(std::string("cannot draw in the window any more: ") + SDL_GetError() + "; quitting");
            quit();
            return;
        }
        if (!was_paused) pause(false, "drawing again with a new renderer");
        redraw_ = true;
    }

    void set_icon() {
        const auto file = options_.assets_dir / "sprites" / "icon.svg";
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) return;
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 128, 128)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }

    bool on_virtual_display() const {
        const char* d = SDL_GetCurrentVideoDriver();
        return d && virtual_display(d);
    }

    void remember_geometry() {
        // A virtual display's window was never seen: nothing to remember.
        if (!window_ || !prefs_ || on_virtual_display()) return;
        if (!fullscreen_) read_windowed();
        prefs_->set_int("WindowX", windowed_.x);
        prefs_->set_int("WindowY", windowed_.y);
        prefs_->set_int("WindowW", windowed_.w);
        prefs_->set_int("WindowH", windowed_.h);
        prefs_->set_int("Fullscreen", fullscreen_ ? 1 : 0);
    }

    void read_windowed() {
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
    void settle_placement() {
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

    void toggle_fullscreen() {
        if (!fullscreen_) read_windowed();
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        prefs_->set_int("Fullscreen", fullscreen_ ? 1 : 0);
        redraw_ = true;
    }

    void pause(bool p, const char* why) {
        if (scene_->paused() == p) return;
        log_.info(std::string(p ? "paused: " : "resumed: ") + why);
        scene_->set_paused(p);
        // Game time stood still while paused; the next frame starts from now.
        if (!p) {
            last_frame_ = steady_now();
            planned_ = 0;
            redraw_ = true;
        }
    }

    void quit() {
        // The pause notification writes both save files; on a desktop closing is a pause
        // followed by quitting, so nothing is lost.
        pause(true, "quitting");
        remember_geometry();
        running_ = false;
        log_.info("quit after " + std::to_string(frames_) + " frames, " + std::to_string(presented_) + " drawn");
    }

    void key(const SDL_KeyboardEvent& k) {
        if (k.repeat) return;  // a held key is one press, not an autoclicker
        const SDL_Keycode sym = k.keysym.sym;
        if (sym == SDLK_F11 || (sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT))) {
            toggle_fullscreen();
            return;
        }
        auto run = [this](const char* what, const std::function<void()>& hook) {
            if (hook) scene_->guarded(what, hook);
            frame_now_ = true;
        };
        switch (sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                run("escape key", keys_.on_escape);
                break;
            case SDLK_SPACE:
                run("space key", keys_.on_space);
                break;
            case SDLK_LEFT:
            case SDLK_RIGHT:
            case SDLK_UP:
            case SDLK_DOWN:
                if (keys_.on_swipe) {
                    const Vec2 dir = sym == SDLK_LEFT    ? Vec2{-1, 0}
                                     : sym == SDLK_RIGHT ? Vec2{1, 0}
                                     : sym == SDLK_UP    ? Vec2{0, 1}
                                                         : Vec2{0, -1};
                    run("arrow key", [this, dir] { keys_.on_swipe(dir); });
                }
                break;
            default:
                // Letters, digits and Enter write code in the typing mission.
                if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_RETURN ||
                    sym == SDLK_KP_ENTER || (sym >= SDLK_KP_1 && sym <= SDLK_KP_0)) {
                    if (!(k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) run("typing key", keys_.on_type);
                }
                break;
        }
    }

    void window_event(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                pause(true, "the window was minimised");
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) && !background_) pause(false, "the window is back");
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                settle_placement();
                if (!fullscreen_ && !requested_) read_windowed();
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                settle_placement();
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                // The pointer left: nothing is hovered any more.
                if (!scene_->input().mouse_held() && !scene_->pressed()) scene_->pointer_move({-1.0f, -1.0f}, false);
                break;
            default:
                break;
        }
    }

    // One queued event. Presses and releases are each followed by a frame, so that per-frame
    // pollers (the swipe detector) see a press and its release in different frames.
    // The game reads touches on a phone and the mouse elsewhere, so the pointer, whether a
    // mouse or a finger, is fed as what the chosen platform reads (a mouse plays the phone
    // build's touch paths with --platform android).
    void handle(const SDL_Event& e) {
        const bool touch = service_set_->services().is_mobile();
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                pause(true, "the app went to the background");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                pause(false, "the app is in front again");
                break;
            case SDL_APP_LOWMEMORY:
                drawer_->clear_caches();
                redraw_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                drawer_->clear_caches();
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT:
                window_event(e.window);
                break;
            case SDL_KEYDOWN:
                key(e.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || scene_->paused()) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    scene_->pointer_down(canvas_from_mouse(e.button.x, e.button.y), touch);
                } else {
                    scene_->pointer_up(canvas_from_mouse(e.button.x, e.button.y), touch);
                }
                run_frame();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || scene_->paused()) break;
                scene_->pointer_move(canvas_from_mouse(e.motion.x, e.motion.y), touch);
                frame_now_ = true;
                break;
            // Every finger is handed over by its id: the scene makes the first one the
            // pointer and lets the others drum on the buttons that take every finger.
            case SDL_FINGERDOWN:
                if (scene_->paused()) break;
                scene_->finger_down(finger_key(e.tfinger), canvas_from_finger(e.tfinger.x, e.tfinger.y), touch);
                run_frame();
                break;
            case SDL_FINGERMOTION:
                scene_->finger_move(finger_key(e.tfinger), canvas_from_finger(e.tfinger.x, e.tfinger.y), touch);
                frame_now_ = true;
                break;
            case SDL_FINGERUP:
                scene_->finger_up(finger_key(e.tfinger), canvas_from_finger(e.tfinger.x, e.tfinger.y), touch);
                run_frame();
                break;
            default:
                break;
        }
    }

    void run_frame() {
        const Ticks t = steady_now();
        const Ticks dt = FramePacer::frame_length(t - last_frame_, planned_);
        last_frame_ = t;
        frame_now_ = false;
        ++frames_;
        if (!scene_->paused()) scene_->frame(dt);
        if (audio_) {
            audio_->play_all(service_set_->services().sounds_to_play, t);
            audio_due_ = audio_->close_if_quiet(t);
        } else {
            service_set_->services().sounds_to_play.clear();
        }
        // A picture drawn from a raster of another size while it moved is drawn exactly
        // once it stops, though nothing else changed.
        const bool settling = drawer_->settling();
        const bool changed = scene_->dirty() || settling;
        if (changed || redraw_) {
            // Exposed, resized or restored: what is on screen can no longer be trusted.
            note_output_size();
            if (presenter_->begin_frame()) redraw_ = true;
            if (redraw_) drawer_->invalidate();
            drawer_->draw(*scene_);
            presenter_->present(*drawer_);
            scene_->clear_dirty();
            redraw_ = false;
            ++presented_;
        }
        const Ticks wake = scene_->scheduler().next_wake();
        const Ticks game_until = wake >= 0 ? std::max<Ticks>(0, wake - scene_->now()) : -1;
        // Routines waiting for the next frame come in two kinds: animations, which change
        // the picture every frame and get 60 frames a second, and polls (the refill watching
        // a full bar), which change nothing and would keep an idle screen awake. What a poll
        // watches only changes in a frame that input, a timed wake-up or a change brings:
        // after a frame that changed anything, pollers get the next frame at once, and
        // otherwise they wait for one of those, so an idle screen sleeps until the next input.
        const bool per_frame = scene_->scheduler().wants_next_frame();
        const bool busy = scene_->wants_frames() || (per_frame && changed) || drawer_->settling();
        planned_ = FramePacer::next_frame_in(game_until, busy);
    }

    // Sleeps until the next frame is due or an event arrives.
    void wait() {
        const bool can_block = event_wait_blocks();
        for (;;) {
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
            Ticks remaining = -1;
            if (!scene_->paused() && planned_ >= 0) remaining = std::max<Ticks>(0, planned_ - (steady_now() - last_frame_));
            if (redraw_) remaining = 0;
            if (remaining == 0) return;
            const Ticks audio = audio_until();
            if (audio >= 0 && (remaining < 0 || audio < remaining)) remaining = audio;
            const auto w = FramePacer::wait_for(remaining, can_block);
            if (w.duration == 0) continue;
            wait_once(w);
            if (!running_) return;
        }
    }

    void loop() {
        show_first_frame();
        while (running_) {
            if (!step()) wait();
        }
    }

    // The first frame at once, then what can wait until it is on screen.
    void show_first_frame() {
        last_frame_ = steady_now();
        planned_ = 0;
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
        set_icon();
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

    // The sound device closes after a quiet while, which is a deadline of its own, kept
    // apart from the frames' (closing it draws nothing). Closes it when that time has come;
    // returns the real time until the next look, -1 while no device is open.
    Ticks audio_until() {
        if (audio_due_ < 0 || !audio_) return -1;
        const Ticks now = steady_now();
        if (audio_due_ <= now) audio_due_ = audio_->close_if_quiet(now);
        return audio_due_ < 0 ? -1 : std::max<Ticks>(0, audio_due_ - now);
    }

    // Real time until the next frame is due: 0 now, -1 when only input can bring one.
    Ticks until_due() const {
        if (frame_now_ || redraw_) return 0;
        if (scene_->paused() || planned_ < 0) return -1;
        return std::max<Ticks>(0, planned_ - (steady_now() - last_frame_));
    }

    void shut_down() {
        scene_.reset();  // components go before the services they use
        audio_.reset();
        drop_renderer();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        x_errors_.reset();  // Xlib's handler goes back before the video subsystem closes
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
    Files* files_ = nullptr;
    Preferences* prefs_ = nullptr;
    KeyboardHooks keys_;
    FolderTransferPort transfer_{xdg_download_folder(XdgEnvironment::from_process()),
                                 [this] { return file_stamp(clock_->now()); }};
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<SceneRenderer> drawer_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<WindowSystemErrors> x_errors_;
    int renderer_remakes_ = 0;
    int drawn_w_ = 0, drawn_h_ = 0;
    static constexpr int max_renderer_remakes = 5;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdl_up_ = false;
    bool running_ = true;
    bool fullscreen_ = false;
    bool background_ = false;
    bool redraw_ = true;
    bool frame_now_ = false;
    Geometry windowed_;
    std::optional<std::pair<int, int>> requested_;  // where the inside must be, until it is
    int settle_tries_ = 3;
    Ticks last_frame_ = 0;
    Ticks planned_ = 0;
    Ticks audio_due_ = -1;  // steady time at which the sound device may close; -1: closed
    Ticks opened_at_ = 0, started_at_ = 0;
    double scene_ms_ = 0.0;
    std::uint64_t frames_ = 0;
    std::uint64_t presented_ = 0;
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
void WindowGame::redraw() { app_->redraw_ = true; }
Vec2 WindowGame::canvas_point(float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app_->window_, &w, &h);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(app_->renderer_, static_cast<int>(x * static_cast<float>(w)),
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

std::filesystem::path default_data_dir() { return xdg_data_folder(XdgEnvironment::from_process()); }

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
