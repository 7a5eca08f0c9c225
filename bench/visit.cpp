// Peak memory after visiting every screen: the game's scene, drawn by the game's renderer in
// the same window the game opens, with every layer and every screen in it shown in turn
// (all of a screen's objects at once, so every picture and label is drawn at least once).
// Prints "peak_rss_kib N" from the kernel's high-water mark.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_common.hpp"
#include "frontend/audio.hpp"
#include "frontend/renderer.hpp"

namespace {

long peak_rss_kib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Shows an object and its whole subtree, remembering each one's own flag.
void show_all(vzlom::SceneObject& o, std::vector<std::pair<vzlom::SceneObject*, bool>>& was) {
    was.emplace_back(&o, o.active());
    o.set_active(true);
    for (std::size_t i = 0; i < o.child_count(); ++i) show_all(*o.child(i), was);
}

}  // namespace

int main() {
    using namespace vzlom;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_Window* window = SDL_CreateWindow("Vzlom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    {
        bench::ScratchData data;
        auto h = bench::started_harness(data.path());
        AudioPlayer audio(h->options().assets_dir, h->services().log);
        SceneRenderer drawer(renderer, RenderSettings{h->options().assets_dir, {}}, h->services().log);
        auto draw = [&] {
            drawer.draw(h->scene());
            SDL_RenderPresent(renderer);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        };
        draw();
        int screens = 0;
        SceneObject& root = h->scene().root();
        for (std::size_t l = 0; l < root.child_count(); ++l) {
            SceneObject& layer = *root.child(l);
            for (std::size_t s = 0; s < layer.child_count(); ++s) {
                std::vector<std::pair<SceneObject*, bool>> was;
                const bool layer_was = layer.active();
                layer.set_active(true);
                show_all(*layer.child(s), was);
                draw();
                ++screens;
                for (auto it = was.rbegin(); it != was.rend(); ++it) it->first->set_active(it->second);
                layer.set_active(layer_was);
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
