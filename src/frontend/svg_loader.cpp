#include "frontend/svg_loader.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "frontend/asset_name.hpp"
#include "frontend/svg_size.hpp"
#include "platform/files.hpp"

namespace vzlom {

namespace {

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// The raster squeezed once to the exact drawn size, so that every later draw is a plain
// copy (a scaled copy in the software renderer costs far more than the rasterising).
SDL_Surface* exact_size(SDL_Surface* s, int w, int h) {
    if (!s || (s->w == w && s->h == h)) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

// The rasteriser keeps a picture's proportions, while the game stretches a picture over its
// rectangle, so the drawing is rastered large enough to cover the rectangle and the
// squeeze takes one axis in.
SDL_Surface* covering_raster(const std::string& svg, float a, int W, int H) {
    if (a <= 0.0f) return nullptr;
    int rw = W, rh = H;
    if (static_cast<float>(W) / static_cast<float>(H) > a) {
        rh = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(W) / a)));
    } else {
        rw = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(H) * a)));
    }
    return exact_size(rasterise(svg, rw, rh), W, H);
}

}  // namespace

SvgLibrary::SvgLibrary(std::filesystem::path assets_dir, WarnOnce& warn)
    : sprites_(std::move(assets_dir) / "sprites"), warn_(warn) {}

const std::string* SvgLibrary::source(const std::string& name) {
    if (missing_.count(name)) return nullptr;
    if (auto it = sources_.find(name); it != sources_.end()) return &it->second;
    if (!plain_asset_name(name)) {
        missing_.insert(name);
        warn_("picture:" + name, "the picture name '" + name + "' is not a plain name; drawn as a plain rectangle");
        return nullptr;
    }
    const auto path = sprites_ / (name + ".svg");
    std::string text = read_file(path).value_or(std::string());
    if (text.empty()) {
        missing_.insert(name);
        warn_("picture:" + name, "no picture '" + name + "' at " + path.string() + "; drawn as a plain rectangle");
        return nullptr;
    }
    return &sources_.emplace(name, std::move(text)).first->second;
}

float SvgLibrary::aspect(const std::string& name, const std::string& svg) {
    if (auto it = aspects_.find(name); it != aspects_.end()) return it->second;
    float a = svg_aspect(svg);
    // A drawing that does not say its size: ask the rasteriser at a small size.
    if (a <= 0.0f) {
        if (SDL_Surface* probe = rasterise(svg, 64, 64)) {
            if (probe->h > 0) a = static_cast<float>(probe->w) / static_cast<float>(probe->h);
            SDL_FreeSurface(probe);
        }
    }
    aspects_[name] = a;
    return a;
}

SDL_Surface* raster_svg(const RasterCache& cache, const std::string& name, const std::string& svg, float aspect, int w,
                        int h) {
    if (SDL_Surface* kept = cache.load(name, svg, w, h)) return kept;
    SDL_Surface* made = covering_raster(svg, aspect, w, h);
    if (made) cache.store(name, svg, *made);
    return made;
}

}  // namespace vzlom
