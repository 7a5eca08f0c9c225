// The floor the game is measured against: a bare SDL2 program that opens the window the
// game opens (the same size rule, flags and renderer choice), draws one line of text with
// the game's font, and then sleeps until the next event exactly as the game's loop does
// when nothing is due: blocking in the event queue where the video driver really sleeps
// there (X11, Wayland, ...), and otherwise its own paced sleep between looks at the queue.
//
//   vzlom_floor [--size WxH] [--every-second] [FONT]
//
// With --every-second it changes its line once a second (a countdown, as the game's main
// screen shows while the energy bar refills), sleeping to each second's deadline between.
//
// It logs "window: WxH" and then "first frame shown" once its line is on screen, as the
// game does, so bench/run times both the same way and checks that the windows match.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "frontend/event_wait.hpp"
#include "frontend/frame_pacer.hpp"
#include "frontend/window_size.hpp"

namespace {

vzlom::Ticks steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sleeps until an event is queued or the steady clock reaches `deadline` (-1: none), the
// game's way.
void wait_for_event(bool can_block, vzlom::Ticks deadline) {
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const vzlom::Ticks remaining = deadline < 0 ? -1 : std::max<vzlom::Ticks>(0, deadline - steady_now());
        const auto w = vzlom::FramePacer::wait_for(remaining, can_block);
        if (w.duration == 0) return;
        vzlom::wait_once(w);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    std::optional<vzlom::WindowSize> asked;
    bool every_second = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--every-second") == 0) {
            every_second = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            vzlom::WindowSize s;
            if (std::sscanf(argv[++i], "%dx%d", &s.w, &s.h) != 2 || s.w <= 0 || s.h <= 0) {
                std::fprintf(stderr, "floor: --size needs WxH\n");
                return 2;
            }
            asked = s;
        } else {
            font_file = argv[i];
        }
    }
    // The game's start-up hint and subsystems: video and events only.
    SDL_SetHint(SDL_HINT_APP_NAME, "Vzlom floor");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    vzlom::WindowSize size;
    if (asked) {
        size = *asked;
    } else {
        SDL_Rect bounds{0, 0, 0, 0};
        std::optional<vzlom::WindowSize> usable;
        if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = vzlom::WindowSize{bounds.w, bounds.h};
        const char* driver = SDL_GetCurrentVideoDriver();
        size = vzlom::initial_window_size(std::nullopt, usable, driver && vzlom::virtual_display(driver));
    }
    SDL_Window* window = SDL_CreateWindow("Vzlom floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(font_file, 24);
    if (!renderer || !font) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "renderer: %s\n", info.name);
    std::fprintf(stderr, "window: %dx%d\n", size.w, size.h);
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(vzlom::layout_width), static_cast<int>(vzlom::canvas_height));
    SDL_StopTextInput();
    SDL_ShowWindow(window);
    SDL_Texture* text = nullptr;
    SDL_Rect at{40, 40, 0, 0};
    auto set_line = [&](const std::string& words) {
        if (text) SDL_DestroyTexture(text);
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, words.c_str(), SDL_Color{57, 255, 20, 255});
        text = SDL_CreateTextureFromSurface(renderer, line);
        at.w = line->w;
        at.h = line->h;
        SDL_FreeSurface(line);
    };
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 8, 12, 10, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, text, nullptr, &at);
        SDL_RenderPresent(renderer);
    };
    int countdown = 300;
    auto countdown_line = [&] {
        return "Vzlom: the floor " + std::to_string(countdown / 60) + ":" + (countdown % 60 < 10 ? "0" : "") +
               std::to_string(countdown % 60);
    };
    set_line(every_second ? countdown_line() : std::string("Vzlom: the floor"));
    draw();
    std::fprintf(stderr, "first frame shown\n");
    std::fflush(stderr);

    const bool can_block = vzlom::event_wait_blocks();
    vzlom::Ticks next_second = every_second ? steady_now() + vzlom::ticks_per_second : -1;
    bool running = true;
    while (running) {
        SDL_Event e;
        bool redraw = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
        }
        if (!running) break;
        if (next_second >= 0 && steady_now() >= next_second) {
            countdown = countdown > 0 ? countdown - 1 : 300;
            set_line(countdown_line());
            next_second += vzlom::ticks_per_second;
            redraw = true;
        }
        if (redraw) {
            draw();
            continue;
        }
        wait_for_event(can_block, next_second);
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
