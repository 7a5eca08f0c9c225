#include "frontend/texture_cache.hpp"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

namespace vzlom {

namespace {

// Bounds of the texture caches, beyond what the current frame shows (which always stays):
// a little room for the screen just left, so going back and forth between two panels
// does not remake their labels and small pictures each time, and nothing more. A picture
// larger than the room (a full-screen ad is 3.5 MiB at 1280 x 720) goes as soon as its
// panel closes; shown again, it comes back from the pictures kept on disk in a millisecond
// or two. Memory on a phone is worth more than that.
constexpr std::size_t max_text_textures = 384;
constexpr std::size_t max_text_bytes = 256u << 10;
constexpr std::size_t max_picture_textures = 192;
constexpr std::size_t max_picture_bytes = 512u << 10;

std::size_t cost_of(const Tex& t) { return static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 + 64; }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const RenderSettings& settings, WarnOnce& warn)
    : renderer_(renderer),
      warn_(warn),
      fonts_(find_fonts(settings), warn),
      drawings_(settings.assets_dir, warn),
      disk_(settings.raster_cache),
      pool_(settings.raster_threads),
      texts_(max_text_textures, max_text_bytes, [this](Tex& t) { retire(t); }),
      pictures_(max_picture_textures, max_picture_bytes, [this](Tex& t) { retire(t); }) {
    disk_.prune();
    texts_.set_soft(true);
    pictures_.set_soft(true);
}

TextureCache::~TextureCache() {
    texts_.clear();
    pictures_.clear();
    drop_untaken();
    for (SDL_Texture* t : graveyard_) SDL_DestroyTexture(t);
}

void TextureCache::retire(Tex& t) {
    if (!t.texture) return;
    if (in_frame_) {
        graveyard_.push_back(t.texture);
    } else {
        SDL_DestroyTexture(t.texture);
    }
    t.texture = nullptr;
}

Tex TextureCache::texture_of(SDL_Surface* s) {
    Tex out;
    if (!s) return out;
    out.texture = SDL_CreateTextureFromSurface(renderer_, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    }
    return out;
}

Tex* TextureCache::text(const TextKey& key) {
    if (Tex* t = texts_.find(key)) return t;
    Tex out;
    if (can_draw_text()) {
        out = texture_of(raster_text(fonts_, key));
        if (!out.texture) warn_("text:" + key.text.substr(0, 40), std::string("a label cannot be drawn: ") + SDL_GetError());
    }
    return &texts_.put(key, out, cost_of(out));
}

Tex* TextureCache::picture(const std::string& name, float w, float h) {
    const int W = std::clamp(static_cast<int>(std::lround(w * scale_)), 1, max_raster_side);
    const int H = std::clamp(static_cast<int>(std::lround(h * scale_)), 1, max_raster_side);
    const PictureKey key{name, W, H};
    sizes_now_.insert(key);
    if (Tex* t = pictures_.find(key)) {
        used_now_.insert(key);
        return t->texture ? t : nullptr;
    }
    const std::string* svg = drawings_.source(name);
    if (!svg) return nullptr;
    if (!sizes_before_.count(key)) {
        // Moving: a slightly larger raster shrinks without visible loss, and rasterising
        // a large drawing anew each frame costs more than the frame may take.
        if (auto it = made_.find(name); it != made_.end()) {
            const PictureKey& m = it->second;
            const auto near = [](int have, int want) { return have >= want && have * 10 <= want * 11; };
            if (used_before_.count(m) && near(m.w, W) && near(m.h, H)) {
                if (Tex* t = pictures_.find(m); t && t->texture) {
                    settling_now_ = true;
                    used_now_.insert(m);
                    return t;
                }
            }
        }
    }
    SDL_Surface* s = nullptr;
    if (auto it = rasterised_.find(key); it != rasterised_.end()) {
        s = it->second;
        rasterised_.erase(it);
    } else if (noting_) {
        const bool noted = std::any_of(noted_.begin(), noted_.end(), [&](const Noted& n) { return n.key == key; });
        if (!noted) noted_.push_back({key, svg, drawings_.aspect(name, *svg), nullptr});
        return nullptr;
    } else {
        s = raster_svg(disk_, name, *svg, drawings_.aspect(name, *svg), W, H);
    }
    Tex out = texture_of(s);
    if (!out.texture) {
        warn_("picture:" + name, "the picture '" + name + "' cannot be drawn: " + SDL_GetError());
        drawings_.give_up(name);
    }
    Tex& stored = pictures_.put(key, out, cost_of(out));
    made_.insert_or_assign(name, key);
    used_now_.insert(key);
    return stored.texture ? &stored : nullptr;
}

bool TextureCache::raster_noted() {
    noting_ = false;
    if (noted_.empty()) return false;
    pool_.run(noted_.size(), [this](std::size_t i) {
        Noted& n = noted_[i];
        n.surface = raster_svg(disk_, n.key.name, *n.svg, n.aspect, n.key.w, n.key.h);
    });
    for (Noted& n : noted_) rasterised_[n.key] = n.surface;
    noted_.clear();
    rastered_in_frame_ = true;
    return true;
}

void TextureCache::drop_untaken() {
    for (auto& [key, surface] : rasterised_) SDL_FreeSurface(surface);
    rasterised_.clear();
}

void TextureCache::retake() {
    texts_.begin_generation();
    pictures_.begin_generation();
    noted_.clear();
    noting_ = true;
}

void TextureCache::let_go_untaken() {
    texts_.trim();
    pictures_.trim();
    // Soft bounds never drop what this pass took, and the list that took the others is
    // gone: nothing points at these any more.
    for (SDL_Texture* t : graveyard_) SDL_DestroyTexture(t);
    graveyard_.clear();
}

void TextureCache::begin_frame() {
    in_frame_ = true;
    std::swap(sizes_before_, sizes_now_);
    sizes_now_.clear();
    std::swap(used_before_, used_now_);
    used_now_.clear();
    settling_now_ = false;
    texts_.begin_generation();
    pictures_.begin_generation();
}

void TextureCache::end_frame() {
    // What this frame did not use may go now, if the caches are over their bounds.
    const std::size_t held = texts_.cost() + pictures_.cost();
    texts_.trim();
    pictures_.trim();
    in_frame_ = false;
    settling_ = settling_now_;
    const bool rastered = std::exchange(rastered_in_frame_, false);
    for (SDL_Texture* t : graveyard_) SDL_DestroyTexture(t);
    graveyard_.clear();
#ifdef __GLIBC__
    // The allocator keeps freed pixels for reuse; after letting a screen's worth go, hand
    // them back to the system, or the footprint only ever grows. Measured with
    // bench/visit.cpp (every screen in turn, software renderer): 27.7 MiB resident at the
    // end instead of 32.6, the same peak (see tune_allocator for where large buffers live).
    if (held > texts_.cost() + pictures_.cost() + (1u << 20) || rastered) malloc_trim(0);
#else
    (void)held;
    (void)rastered;
#endif
}

void TextureCache::clear() {
    texts_.clear();
    pictures_.clear();
    made_.clear();
    sizes_now_.clear();
    sizes_before_.clear();
    used_now_.clear();
    used_before_.clear();
    fonts_.close_all();
}

}  // namespace vzlom
