#pragma once
// Every label and picture the screen shows, as a texture made for the current output
// scale, in bounded caches. The bounds are soft: what the current frame shows always stays,
// however much that is, and only what earlier screens left behind is let go beyond them.
//
// A draw runs in two passes. The first only notes the pictures that are not rasterised
// yet (their lookups give null); raster_noted() then makes them all at once on the raster
// pool, and the second pass finds them.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/font_cache.hpp"
#include "frontend/lru_cache.hpp"
#include "frontend/raster_cache.hpp"
#include "frontend/raster_pool.hpp"
#include "frontend/render_settings.hpp"
#include "frontend/svg_loader.hpp"
#include "frontend/text_raster.hpp"
#include "frontend/warn_once.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vzlom {

struct Tex {
    SDL_Texture* texture = nullptr;  // null: known not to render (kept so it is not retried each frame)
    int w = 0, h = 0;
};

// A picture at a raster size in output pixels.
struct PictureKey {
    std::string name;
    int w = 0, h = 0;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};
struct PictureKeyHash {
    std::size_t operator()(const PictureKey& k) const {
        return std::hash<std::string>{}(k.name) * 1000003u ^ std::hash<int>{}(k.w * 8191 + k.h);
    }
};

class TextureCache {
public:
    // Does not own `renderer`. Prunes the raster cache on disk.
    TextureCache(SDL_Renderer* renderer, const RenderSettings& settings, WarnOnce& warn);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Output pixels per canvas pixel. Changing it does not drop anything: call clear().
    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }
    // False when the text library could not start: no label is drawn.
    bool can_draw_text() const { return fonts_.usable(); }

    // The label's texture; always an entry, whose texture is null when it cannot be drawn.
    Tex* text(const TextKey& key);
    // The picture stretched over w x h canvas pixels; null when it has no usable drawing
    // (the caller draws a plain rectangle), or while noting when it is not rasterised yet.
    // A picture whose size is new since the last frame (a press squash, a pop settling)
    // is drawn from the raster the last frame drew it from, when that is up to 10 % larger,
    // shrunk, instead of rasterising it again on every frame of the movement; the exact
    // raster is made once the size holds for a frame, and settling() asks for that frame.
    Tex* picture(const std::string& name, float w, float h);
    // The last frame drew a picture from a raster of another size.
    bool settling() const { return settling_; }

    // The frame around both passes: textures evicted inside it are destroyed only at its
    // end, since the frame's display list may still point at them.
    void begin_frame();
    void end_frame();
    // The first pass: pictures not rasterised yet are noted instead of made.
    void begin_noting() { noting_ = true; }
    // Ends noting and rasterises what was noted; false when nothing was (no second pass needed).
    bool raster_noted();
    // Rasters the second pass did not take (their element went away) are dropped.
    void drop_untaken();
    // The frame's first pass listed what a full-screen cover hides: it starts taking anew
    // (what the pass took and noted is forgotten; noting goes on)...
    void retake();
    // ...and, once the pass is listed again, textures not taken go at once beyond the
    // bounds, before anything new is rasterised: a screen's pictures and those of what
    // covers it are never all held together.
    void let_go_untaken();

    // Drops every texture and open face (the output scale changed, or the renderer was reset).
    void clear();

    std::size_t texts() const { return texts_.size(); }
    std::size_t pictures() const { return pictures_.size(); }

private:
    Tex texture_of(SDL_Surface* s);  // frees s
    void retire(Tex& t);

    struct Noted {
        PictureKey key;
        const std::string* svg = nullptr;
        float aspect = 0.0f;
        SDL_Surface* surface = nullptr;
    };

    SDL_Renderer* renderer_;
    WarnOnce& warn_;
    float scale_ = 1.0f;
    FontCache fonts_;
    SvgLibrary drawings_;
    RasterCache disk_;
    RasterPool pool_;
    bool in_frame_ = false;
    std::vector<SDL_Texture*> graveyard_;  // evicted while a display list may still refer to them
    bool noting_ = false;
    bool rastered_in_frame_ = false;
    std::vector<Noted> noted_;
    std::unordered_map<PictureKey, SDL_Surface*, PictureKeyHash> rasterised_;
    std::unordered_set<PictureKey, PictureKeyHash> sizes_now_, sizes_before_;  // asked for in this frame, the last
    std::unordered_set<PictureKey, PictureKeyHash> used_now_, used_before_;    // rasters drawn from in them
    std::unordered_map<std::string, PictureKey> made_;  // the last raster made of each picture
    bool settling_ = false, settling_now_ = false;
    LruCache<TextKey, Tex, TextKeyHash> texts_;
    LruCache<PictureKey, Tex, PictureKeyHash> pictures_;
};

}  // namespace vzlom
