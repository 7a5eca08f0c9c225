// Peak memory after visiting every screen: the game's scene, drawn by the game's renderer in
// the same window the game opens, with every screen and panel shown in turn.
// Prints "peak_rss_kib N" from the kernel's high-water mark.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_common.hpp"
#include "frontend/audio.hpp"
#include "frontend/renderer.hpp"
#include "frontend/window.hpp"
#include "frontend/window_size.hpp"

namespace {

long peak_rss_kib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Every object that starts hidden, depth first: the panels and pieces a player meets one
// at a time as screens open and close.
void hidden_objects(vzlom::SceneObject& o, std::vector<vzlom::SceneObject*>& out) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        vzlom::SceneObject& c = *o.child(i);
        if (!c.active()) out.push_back(&c);
        hidden_objects(c, out);
    }
}

// Shows an object with every hidden object above it, and hides them again afterwards.
class Shown {
public:
    explicit Shown(vzlom::SceneObject& o) {
        for (vzlom::SceneObject* at = &o; at && at->parent(); at = at->parent()) {
            if (!at->active()) {
                at->set_active(true);
                opened_.push_back(at);
            }
        }
    }
    ~Shown() {
        for (vzlom::SceneObject* o : opened_) o->set_active(false);
    }

private:
    std::vector<vzlom::SceneObject*> opened_;
};

}  // namespace

int main() {
    vzlom::tune_allocator();  // as the program does at start-up
    using namespace vzlom;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The window the game opens on this display.
    SDL_Rect bounds{0, 0, 0, 0};
    std::optional<WindowSize> usable;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = WindowSize{bounds.w, bounds.h};
    const char* driver = SDL_GetCurrentVideoDriver();
    const WindowSize size = initial_window_size(std::nullopt, usable, driver && virtual_display(driver));
    SDL_Window* window = SDL_CreateWindow("Vzlom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    {
        bench::ScratchData data;
        auto h = bench::started_harness(data.path());
        // A player who visits every screen has clicked: the sound device is open.
        AudioPlayer audio(h->options().assets_dir, &h->services().log);
        audio.play("click", 0);
        SceneRenderer drawer(renderer, RenderSettings{h->options().assets_dir, {}, {}}, &h->services().log);
        auto draw = [&] {
            drawer.draw(h->scene());
            SDL_RenderPresent(renderer);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        };
        draw();
        // Each screen as it opens, then each of its hidden panels and pieces in turn: every
        // picture and label of the game is drawn at least once, never more at once than a
        // player could see.
        int screens = 0;
        std::vector<SceneObject*> hidden;
        hidden_objects(h->scene().root(), hidden);
        // VZLOM_VISIT_TRACE=1: each object whose showing raised the high-water mark, and by
        // how much (what to look at when the figure grows).
        const bool trace = std::getenv("VZLOM_VISIT_TRACE") != nullptr;
        // A panel closes in one frame and the next opens in a later one, as a player meets
        // them: each is drawn shown and then drawn gone.
        for (SceneObject* o : hidden) {
            const long before = trace ? peak_rss_kib() : 0;
            {
                Shown shown(*o);
                draw();
                ++screens;
            }
            draw();
            if (trace && peak_rss_kib() > before) {
                std::printf("peak +%ld KiB to %ld: %s\n", peak_rss_kib() - before, peak_rss_kib(), o->path().c_str());
            }
        }
        draw();
        std::printf("screens %d\n", screens);
    }
    std::printf("peak_rss_kib %ld\n", peak_rss_kib());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
