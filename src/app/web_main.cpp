// The game in a browser page: the window front end driven one step per browser callback.
//
// The page's script (web/vzlom-page.js) owns the loop and the storage: it mounts the
// browser's persistent storage (IndexedDB) at /data (and the picture cache at /cache),
// loads it, starts the game here, then
// calls vzlom_web_tick() on the next animation frame or on a timer, as each tick asks. It
// copies /data back to IndexedDB after every file the game writes (the save layer's own
// atomic writes and mirrors, so a good copy exists at every instant), and turns the page
// being hidden or closed into the application pause (a page is hidden before it can be frozen).
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "app/script.hpp"
#include "frontend/desktop_transfer.hpp"
#include "localization/LocalizationManager.hpp"
#include "platform/digest.hpp"
#include "platform/transfer_port.hpp"
#include "scene/progress_transfer.hpp"
#include "scene/transfer_panels.hpp"
#include "scene/ui.hpp"
#include "shop/Saves.hpp"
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

EM_JS(void, vzlom_page_download, (const char* name, const char* text), {
    Module.vzlomDownload(UTF8ToString(name), UTF8ToString(text));
});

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

// ---- moving progress in a browser ---------------------------------------------------------
// A browser gives a download, a file picker and the clipboard only inside the handler of the
// player's own tap, so the page runs "Export progress" and "Import progress" right there
// (vzlom_web_transfer) and the game's own click of the same tap, a step later, does nothing.
// A picked file or a pasted code comes back later (vzlom_web_import) and goes through the
// game's import as any document does.
constexpr const char* transfer_panel_path = "Settings/TransferPanel";
constexpr const char* backup_folder = "/data/backups";
constexpr std::size_t backups_kept = 5;

std::string stamp_now() { return file_stamp(game->services().clock.now()); }

// Hands a document to the page as a download (an <a download> click: inside a gesture when
// the caller is one).
void page_download(const std::string& name, const std::string& text) { vzlom_page_download(name.c_str(), text.c_str()); }

class PageTransferPort : public TransferPort {
public:
    enum class Shown { nothing, exported, choosing };
    Shown shown = Shown::nothing;
    std::string last_export;

    std::optional<std::string> keep_export(const std::string& document, std::string& /*why*/) override {
        const std::string name = std::string(FolderTransferPort::export_prefix) + stamp_now() + ".json";
        page_download(name, document);
        last_export = document;
        shown = Shown::exported;
        return name;
    }
    // Kept in the game's own storage (the newest few); the confirmation also offers the
    // progress it replaces as a download.
    std::optional<std::string> keep_backup(const std::string& document, std::string& why) override {
        FolderTransferPort folder(backup_folder, stamp_now);
        auto where = folder.keep_backup(document, why);
        if (!where) return where;
        Files files(backup_folder);
        std::vector<std::string> names;
        for (const std::string& n : files.list()) {
            if (n.rfind(FolderTransferPort::backup_prefix, 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i + backups_kept < names.size(); ++i) files.remove(names[i]);
        EM_ASM(Module.vzlomStore());
        return where;
    }
    std::optional<std::string> fetch_import(std::string& from, std::string& why) override {
        if (!pending_) {
            shown = Shown::choosing;
            why = "";
            return std::nullopt;
        }
        shown = Shown::nothing;
        from = pending_->second;
        std::string text = std::move(pending_->first);
        pending_.reset();
        return text;
    }
    void offer(std::string text, std::string from) { pending_.emplace(std::move(text), std::move(from)); }

private:
    std::optional<std::pair<std::string, std::string>> pending_;
};
PageTransferPort transfer_port;
// Whether the browser keeps the storage for good, as the page last said; -1: not said yet.
int storage_kept = -1;
std::string taken_in_gesture;  // the button whose click the page has already run

ProgressTransferPanel* transfer_panel() {
    if (!game) return nullptr;
    SceneObject* o = game->scene().find_path(transfer_panel_path);
    return o ? o->component<ProgressTransferPanel>() : nullptr;
}

// The browser's own controls on the transfer panel, shown as its state asks: "Copy code"
// after an export, "Paste code" while an import waits for a file, "Download backup" while an
// import asks for a yes (the three in one row then).
class WebTransferControls : public Component {
public:
    ProgressTransferPanel* panel = nullptr;
    SceneObject* copy = nullptr;
    SceneObject* paste = nullptr;
    SceneObject* backup = nullptr;
    SceneObject* may_be_cleared = nullptr;
    SceneObject* save_notice = nullptr;
    bool needs_frames() const override { return false; }
    void on_frame() override { arrange(); }
    void arrange() {
        if (!panel) return;
        const bool asking = panel->waiting();
        const bool open = panel->object().active();
        if (!open) transfer_port.shown = PageTransferPort::Shown::nothing;
        const bool with_copy = !asking && transfer_port.shown == PageTransferPort::Shown::exported;
        const bool with_paste = !asking && transfer_port.shown == PageTransferPort::Shown::choosing;
        copy->set_active(with_copy);
        paste->set_active(with_paste);
        backup->set_active(asking);
        // The transfer panel's box would cut the settings' line under it in two.
        if (may_be_cleared) {
            may_be_cleared->set_active(storage_kept == 0 && !open && !(save_notice && save_notice->active()));
        }
        if (panel->cancel) {
            const float x = asking ? row_x : (with_copy || with_paste) ? pair_x : 0.0f;
            if (panel->cancel->local_position().x != x) panel->cancel->set_local_position({x, button_y});
        }
    }
    static constexpr float button_y = -230;
    static constexpr float row_x = 290;   // three buttons: -290, 0, 290
    static constexpr float pair_x = 160;  // two: -160, 160
};

// The texts that say where things go are the desktop's ("the same folder"): a browser says
// its own, from the "web." entries of the language tables, at every language load.
void use_web_texts(LocalizationManager& lm) {
    for (const char* key : {"transfer.backup_note", "transfer.exported", "transfer.no_file"}) {
        const auto it = lm.localizedText.find(std::string("web.") + key);
        if (it != lm.localizedText.end()) lm.localizedText[key] = it->second;
    }
}

void build_web_transfer(Scene& scene) {
    auto take_in_gesture = [&scene](const std::string& path) {
        SceneObject* o = scene.find_path(path);
        Button* b = o ? o->component<Button>() : nullptr;
        if (!b) return;
        b->set_handler([h = b->handler(), path](SceneObject& s) {
            if (taken_in_gesture == path) {
                taken_in_gesture.clear();
                return;
            }
            if (h) h(s);
        });
    };
    take_in_gesture("Settings/SettingsPanel/Box/Export");
    take_in_gesture("Settings/SettingsPanel/Box/Import");
    SceneObject* panel_object = scene.find_path(transfer_panel_path);
    SceneObject* box = scene.find_path(std::string(transfer_panel_path) + "/Box");
    SceneObject* settings = scene.find_path("Settings");
    if (!panel_object || !box || !settings) return;
    ProgressTransferPanel* panel = panel_object->component<ProgressTransferPanel>();
    if (!panel) return;
    constexpr int text_size = 24;
    constexpr float w = 260, h = 90, y = WebTransferControls::button_y;
    // The page runs these in the tap itself (the clipboard, a download); the game has nothing
    // more to do for them.
    auto page_only = [](SceneObject&) {};
    WebTransferControls& c = settings->add<WebTransferControls>();
    c.panel = panel;
    c.copy = &ui::button(*box, "CopyCode", {-WebTransferControls::pair_x, y}, w, h, page_only, "web.transfer.copy",
                         "Copy code", ui::ButtonStyle::normal, text_size);
    c.paste = &ui::button(*box, "PasteCode", {-WebTransferControls::pair_x, y}, w, h, page_only,
                          "web.transfer.paste", "Paste code", ui::ButtonStyle::normal, text_size);
    c.backup = &ui::button(*box, "Backup", {0, y}, w, h, page_only, "web.transfer.backup", "Download backup",
                           ui::ButtonStyle::normal, text_size);
    if (panel->confirm) panel->confirm->set_local_position({-WebTransferControls::row_x, y});
    if (panel->lm) {
        LocalizationManager* lm = panel->lm;
        use_web_texts(*lm);
        lm->OnLanguageChanged.subscribe([lm] { use_web_texts(*lm); });
    }
    // A browser may clear storage it was not asked to keep: said under the settings box,
    // beside the export that keeps a copy (vzlom_web_storage_kept).
    if (SceneObject* settings_panel = scene.find_path("Settings/SettingsPanel")) {
        // In the strip between the settings box and the top edge, in one line: the bottom
        // strip lies under a phone's home indicator (and is the failing-save notice's).
        SceneObject& line = ui::rect(*settings_panel, "MayBeCleared", {0, 340}, 760, 36, ui::color::panel_solid, 8,
                                     ui::color::amber);
        ui::localized_label(line, "Text", "web.settings.may_be_cleared", "The browser may clear progress: export it.",
                            {0, 0}, 740, 34, text_size, ui::color::amber);
        c.save_notice = settings->find_child("SaveNotice");
        c.may_be_cleared = &line;
    }
    c.arrange();
}

void show_storage_kept() {
    if (!game) return;
    if (SceneObject* o = game->scene().find_path("Settings")) {
        if (auto* c = o->component<WebTransferControls>()) c->arrange();
    }
    game->redraw();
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
    build_web_transfer(scene);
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
    content.transfer = &vzlom::transfer_port;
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
    vzlom::taken_in_gesture.clear();  // that tap's click came in this step, or never will
    return next < 0 ? -1.0 : static_cast<double>(next) / 1e6;
}

// The application pause notification: 1 when the page is hidden or closing (the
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

// Inside the player's tap on a transfer button (the page's action for it): "export" saves
// and downloads the progress, "import" shows that an import waits for a file or a code (the
// page opens the file picker), "backup" downloads the progress an import would replace, and
// "code" returns the last export as a text code. Returns "" or the code.
EMSCRIPTEN_KEEPALIVE const char* vzlom_web_transfer(const char* what) {
    reply.clear();
    vzlom::ProgressTransferPanel* panel = vzlom::transfer_panel();
    if (!panel || !what) return reply.c_str();
    const std::string w = what;
    if (w == "export" || w == "import") {
        vzlom::taken_in_gesture = std::string("Settings/SettingsPanel/Box/") + (w == "export" ? "Export" : "Import");
        if (w == "export") panel->Export();
        else panel->Import();
    } else if (w == "backup") {
        std::string why;
        vzlom::Services& sv = game->services();
        if (const auto doc = vzlom::progress_on_disk(sv.files, sv.prefs, sv.clock.now(), why)) {
            vzlom::page_download(std::string(vzlom::FolderTransferPort::backup_prefix) + vzlom::stamp_now() + ".json",
                                 vzlom::envelope_text(*doc));
        } else {
            sv.log.warning("no backup to download: " + why);
        }
    } else if (w == "code" && !vzlom::transfer_port.last_export.empty()) {
        reply = std::string(vzlom::envelope_code_prefix) + vzlom::base64url_encode(vzlom::transfer_port.last_export);
    }
    if (vzlom::SceneObject* o = game->scene().find_path("Settings")) {
        if (auto* c = o->component<vzlom::WebTransferControls>()) c->arrange();
    }
    game->redraw();
    return reply.c_str();
}

// A document or text code the player picked or pasted (`from`: the file's name, or what it
// was), read by the game's import: refused with the reason, or summed up and asked about.
EMSCRIPTEN_KEEPALIVE void vzlom_web_import(const char* text, const char* from) {
    vzlom::ProgressTransferPanel* panel = vzlom::transfer_panel();
    if (!panel) return;
    vzlom::transfer_port.offer(text ? text : "", from ? from : "");
    panel->Import();
    if (vzlom::SceneObject* o = game->scene().find_path("Settings")) {
        if (auto* c = o->component<vzlom::WebTransferControls>()) c->arrange();
    }
    game->redraw();
}

// Whether the browser keeps this site's storage for good (1) or may clear it (0): the
// settings say so under their box when it may.
EMSCRIPTEN_KEEPALIVE void vzlom_web_storage_kept(int kept) {
    vzlom::storage_kept = kept ? 1 : 0;
    vzlom::show_storage_kept();
}

// Items the shop record holds beyond a new player's, for the page's look at what storage kept
// before the start.
EMSCRIPTEN_KEEPALIVE int vzlom_web_items_bought(const char* shop_text) {
    const int now = vzlom::summarize("", shop_text ? shop_text : "").items;
    return now - vzlom::summarize("", vzlom::to_json(vzlom::initial_shop_record())).items;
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
