// contact sheet: sheet OUT.png CELL COLS file.svg...
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
    if (argc < 5) { fprintf(stderr, "usage\n"); return 1; }
    const char* out = argv[1]; int cell = atoi(argv[2]); int cols = atoi(argv[3]);
    // Rows are rounded up: 5 files in 2 columns give (5 + 1) / 2 = 3. The column count is a
    // divisor, so it must not be 0.
    int n = argc - 4; int rows = (n + cols - 1) / cols; int lab = 14;
    SDL_Init(0); IMG_Init(IMG_INIT_PNG); TTF_Init();
    TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 11);
    int W = cols * (cell + 8), H = rows * (cell + 8 + lab);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, NULL, SDL_MapRGBA(s->format, 10, 12, 10, 255));
    for (int i = 0; i < n; ++i) {
        // Files fill the sheet row by row: with 4 columns, file 5 lands in column 1 of row 1, both
        // counted from 0.
        int cx = (i % cols) * (cell + 8) + 4, cy = (i / cols) * (cell + 8 + lab) + 4;
        SDL_Rect bg = {cx, cy, cell, cell};
        SDL_FillRect(s, &bg, SDL_MapRGBA(s->format, 18, 22, 18, 255));
        SDL_RWops* rw = SDL_RWFromFile(argv[4 + i], "rb");
        SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, cell, cell) : NULL;
        // The loader leaves the stream open, so it is closed here, whether or not an image came
        // out.
        if (rw) SDL_RWclose(rw);
        // A file that fails keeps its empty square, so the others do not shift.
        if (!img) { fprintf(stderr, "FAIL %s: %s\n", argv[4 + i], IMG_GetError()); continue; }
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_Rect d = {cx + (cell - img->w) / 2, cy + (cell - img->h) / 2, img->w, img->h};
        SDL_BlitSurface(img, NULL, s, &d);
        SDL_FreeSurface(img);
        const char* b = strrchr(argv[4 + i], '/'); b = b ? b + 1 : argv[4 + i];
        // The label is the file name without folder or extension, cut to 63 bytes.
        char name[64]; snprintf(name, sizeof name, "%s", b); char* dot = strrchr(name, '.'); if (dot) *dot = 0;
        SDL_Color c = {150, 220, 150, 255};
        SDL_Surface* t = TTF_RenderUTF8_Blended(f, name, c);
        if (t) { SDL_Rect td = {cx, cy + cell + 1, t->w, t->h}; SDL_BlitSurface(t, NULL, s, &td); SDL_FreeSurface(t); }
    }
    IMG_SavePNG(s, out);
    return 0;
}
