// The game in a browser page: the window front end driven one step per browser callback.
//
// The page's script (web/vzlom-page.js) owns the loop and the storage: it mounts the
// browser's persistent storage (IndexedDB) at /data (and the picture cache at /cache),
// loads it, starts the game here, then
// calls vzlom_web_tick() on the next animation frame or on a timer, as each tick asks. It
// copies /data back to IndexedDB after every file the game writes (the save layer's own
// atomic writes and mirrors, so a good copy exists at every instant), and turns the page
// being hidden, frozen or closed into the application pause.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "app/script.hpp"
#include "platform/components.hpp"
#include "platform/keyboard.hpp"
#include "frontend/render_settings.hpp"
#include "frontend/window.hpp"
#include "platform/components.hpp"
#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"
#include "scene/scene.hpp"

namespace vzlom {
namespace {

constexpr const char* data_folder = "/data";
// Rasterised pictures, kept by the page in storage of their own (never with the progress),
// so that a reload draws its first frame without rasterising.
constexpr const char* raster_folder = "/cache/raster";
constexpr const char* assets_folder = "/assets";
constexpr const char* font_file = "/fonts/DejaVuSansMono.ttf";

std::unique_ptr<WindowGame> game;
std::string reply;  // what the last call that returns text returned; valid until the next
std::string told_language;  // the language the page was last told of

// The page's own texts and `lang` follow the game's language: it is told at every change of
// the preferences file that changes the language, and reads it (vzlom_web_language).
void tell_language() {
    const std::string now = game->services().prefs.get_string("Language", "");
    if (now.empty() || now == told_language) return;
    told_language = now;
    EM_ASM(Module.vzlomLanguageChanged());
}

// The settings' Full screen switch: a browser enters full screen only inside the handler of
// the player's own tap, so the page does it there (its action for that button,
// web/vzlom-page.js) and the game only shows what the document is in.
void build_web_scene(Scene& scene, const SceneOptions& options, KeyboardHooks* keys) {
    if (keys) {
        keys->toggle_fullscreen = [] {};
        keys->is_fullscreen = [] {
            return EM_ASM_INT({ return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0; }) != 0;
        };
    }
    build_scene(scene, options, keys);
}

// Automation commands on the live game: the same commands, the same JSON, as the desktop
// program's scripts. Input commands are followed by one frame, as in the window.
class PageTarget : public ScriptTarget {
public:
    SceneObject* find(const std::string& path) override { return game->scene().find_path(path); }
    Scene& scene() override { return game->scene(); }
    void frame() override { game->run_frame(); }
    void pointer_down(float x, float y) override { game->scene().pointer_down({x, y}, touch()); }
    void pointer_move(float x, float y) override { game->scene().pointer_move({x, y}, touch()); }
    void pointer_up(float x, float y) override { game->scene().pointer_up({x, y}, touch()); }
    void advance(double seconds) override {
        const Ticks frame = seconds_to_ticks(1.0 / 60.0);
        for (Ticks left = seconds_to_ticks(seconds); left > 0; left -= frame) game->scene().frame(frame);
        game->redraw();
    }
    void pause() override { game->set_paused(true, "automation"); }
    void resume() override { game->set_paused(false, "automation"); }
    void set_now(LocalTime t) override { game->set_clock_offset(seconds_from_system(t)); }
    double game_seconds() override { return game->scene().now_seconds(); }
    KeyboardHooks* keys() override { return nullptr; }  // the page's own keys reach the window

private:
    bool touch() { return game->services().is_mobile(); }
    static std::int64_t seconds_from_system(LocalTime t) {
        std::tm tm{};
        tm.tm_year = t.year - 1900;
        tm.tm_mon = t.month - 1;
        tm.tm_mday = t.day;
        tm.tm_hour = t.hour;
        tm.tm_min = t.minute;
        tm.tm_sec = t.second;
        tm.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&tm)) - static_cast<std::int64_t>(std::time(nullptr));
    }
};

}  // namespace
}  // namespace vzlom

using vzlom::game;
using vzlom::reply;

extern "C" {

// Starts the game once /data holds what the browser kept. `language`: the browser's, as an
// ISO 639-1 code; `touch`: the page is played with fingers (the game then reads touches, as
// on a phone). Returns 1, or 0 when the canvas cannot be drawn on (the reason is printed).
EMSCRIPTEN_KEEPALIVE int vzlom_web_start(const char* language, int touch) {
    vzlom::AppOptions options;
    options.data_dir = vzlom::data_folder;
    options.assets_dir = vzlom::assets_folder;
    options.font = vzlom::font_file;
    options.system_language = language && *language ? language : "en";
    options.platform = touch ? vzlom::PlatformKind::android : vzlom::PlatformKind::other;
    options.raster_cache = vzlom::raster_folder;
    options.raster_threads = 1;  // a single-threaded build: no worker may start
    vzlom::WindowContent content;
    content.build_scene = vzlom::build_web_scene;
    game = std::make_unique<vzlom::WindowGame>(options, content);
    if (!game->open()) {
        game.reset();
        return 0;
    }
    // Every completed write, and the records a first start has just written, go to the
    // browser's storage.
    game->services().files.set_change_hook([](const std::string& name) {
        EM_ASM(Module.vzlomStore());
        if (name == vzlom::Preferences::file_name) vzlom::tell_language();
    });
    EM_ASM(Module.vzlomStore());
    vzlom::tell_language();
    game->show_first_frame();
    return 1;
}

// One step: queued input, then the frame if one is due. Returns the milliseconds until the
// next step is wanted: 0 for the next animation frame, -1 when only input can bring one.
EMSCRIPTEN_KEEPALIVE double vzlom_web_tick() {
    if (!game || !game->running()) return -1;
    const vzlom::Ticks next = game->step();
    return next < 0 ? -1.0 : static_cast<double>(next) / 1e6;
}

// The application pause notification: 1 when the page is hidden, frozen or closing (the
// game stamps and saves at once), 0 when it is shown again.
EMSCRIPTEN_KEEPALIVE void vzlom_web_pause(int paused) {
    if (game && game->running()) game->set_paused(paused != 0, paused ? "the page was hidden" : "the page is shown again");
}

// Pauses (saving) and stops for good: another tab took the game over.
EMSCRIPTEN_KEEPALIVE void vzlom_web_stop() {
    if (game) game->quit();
}

// The game's language now ("en_US", "ru_RU"), for the page's own messages.
EMSCRIPTEN_KEEPALIVE const char* vzlom_web_language() {
    reply = game ? game->services().prefs.get_string("Language", "") : "";
    return reply.c_str();
}

// Where an object is, for tests that touch it like a player: "x y shown w h cw" - its
// centre on the canvas (origin at the centre, y up), "1"/"0" for shown, its rectangle's
// size as drawn (0 0 without one) and the canvas's width - or "" when there is no such
// object. The canvas is 720 high.
EMSCRIPTEN_KEEPALIVE const char* vzlom_web_where(const char* path) {
    reply.clear();
    if (!game || !path) return reply.c_str();
    if (const vzlom::SceneObject* o = game->scene().find_path(path)) {
        const vzlom::Vec2 c = o->canvas_position(), s = o->world_scale();
        const auto* r = o->component<vzlom::RectSize>();
        const float w = r ? r->width() * std::abs(s.x) : 0.0f, h = r ? r->height() * std::abs(s.y) : 0.0f;
        reply = std::to_string(c.x) + " " + std::to_string(c.y) + " " + (o->active_in_hierarchy() ? "1" : "0") + " " +
                std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(game->scene().canvas_width());
    }
    return reply.c_str();
}

// The strips of the canvas the page's safe-area insets hide (a notch, rounded corners, a
// home indicator), in canvas pixels; anchored controls keep inside them.
EMSCRIPTEN_KEEPALIVE void vzlom_web_set_insets(double left, double right, double top, double bottom) {
    const auto px = [](double v) { return static_cast<float>(v > 0 && v < 2000 ? v : 0); };
    if (game) game->set_safe_insets({px(left), px(right), px(top), px(bottom)});
}

// The game button that a press at (x0, y0) and a release at (x1, y1) click, by the scene's own
// rule (the same button under both, shown and taking taps): its path, or "". Points are
// fractions of the canvas element's width and height. The page asks this inside the DOM's
// touchend and click handlers, before the game takes the same tap in its next step, to run
// the page action of that button inside the player's gesture; a press the game has already
// taken counts as it took it.
EMSCRIPTEN_KEEPALIVE const char* vzlom_web_tap_target(float x0, float y0, float x1, float y1) {
    reply.clear();
    if (!game || !game->running() || game->scene().paused()) return reply.c_str();
    vzlom::Scene& scene = game->scene();
    vzlom::SceneObject* was = scene.pressed() ? scene.pressed() : scene.hit_test(game->canvas_point(x0, y0));
    if (!was || was != scene.hit_test(game->canvas_point(x1, y1))) return reply.c_str();
    if (const auto* b = was->component<vzlom::Button>(); b && b->interactable() && was->active_in_hierarchy()) {
        reply = was->path();
    }
    return reply.c_str();
}

// Runs automation commands (one a line, as in a script file). Returns "" on success, else
// the failing line's message.
EMSCRIPTEN_KEEPALIVE const char* vzlom_web_run(const char* commands) {
    if (!game) return "the game has not started";
    std::string error;
    const vzlom::ParsedScript script = vzlom::parse_script(commands ? commands : "", error, "page");
    if (error.empty()) {
        vzlom::PageTarget target;
        vzlom::ScriptSettings settings;
        settings.name = "page";
        settings.render = vzlom::RenderSettings{vzlom::assets_folder, vzlom::font_file, {}, 1};
        vzlom::run_script(target, script, settings, error);
    }
    reply = error;
    return reply.c_str();
}

}  // extern "C"

// The page starts the game itself once storage is ready (vzlom_web_start).
int main() { return 0; }
