// The floor the browser build is measured against: a bare SDL2 page built by the same
// toolchain with the same libraries and the same cut-down font, which opens the canvas at
// the device's pixel density, draws one line of text and then either sleeps as the game's
// page does (floor.html?idle: a step on input and once a second, nothing drawn) or redraws
// its line every frame (floor.html?redraw).
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <cstring>

namespace {
SDL_Renderer* renderer = nullptr;
SDL_Texture* line = nullptr;
bool redraw = false;
int frames = 0;

void draw() {
    SDL_SetRenderDrawColor(renderer, 8, 12, 10, 255);
    SDL_RenderClear(renderer);
    SDL_Rect r{40, 40, 0, 0};
    SDL_QueryTexture(line, nullptr, nullptr, &r.w, &r.h);
    r.x += frames % 200;
    SDL_RenderCopy(renderer, line, nullptr, &r);
    SDL_RenderPresent(renderer);
}

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    ++frames;
    if (redraw) draw();
}
}  // namespace

// One step of the sleeping floor, called by its page (floor.html).
extern "C" EMSCRIPTEN_KEEPALIVE void floor_step() { frame(); }

int main() {
    redraw = EM_ASM_INT(return location.search.indexOf('redraw') >= 0 ? 1 : 0;) != 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSansMono.ttf", 24);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Vzlom floor: one line", SDL_Color{156, 247, 176, 255});
    line = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    draw();
    std::puts("first frame shown");
    if (redraw) {
        emscripten_set_main_loop(frame, 0, 0);
    } else {
        EM_ASM(sleepLikeTheGame(););
    }
    return 0;
}
