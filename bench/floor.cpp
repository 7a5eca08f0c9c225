// The floor the game is measured against: a bare SDL2 program that opens the same window,
// renderer and font as the game, draws one line of text, and then waits for events the
// plain way until it is told to quit. It prints "first frame shown" once that line is on
// screen, as the game does, so bench/run can time both the same way.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* font_file = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Vzlom floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* font = TTF_OpenFont(font_file, 24);
    if (!renderer || !font) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Vzlom: the floor", SDL_Color{57, 255, 20, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect at{40, 40, line->w, line->h};
    SDL_FreeSurface(line);

    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 8, 12, 10, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, text, nullptr, &at);
        SDL_RenderPresent(renderer);
    };
    draw();
    std::fprintf(stderr, "first frame shown\n");
    std::fflush(stderr);

    SDL_Event e;
    bool running = true;
    while (running && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
