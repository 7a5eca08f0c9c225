#include "frontend/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>
#include <typeinfo>
#include <set>
#include <thread>
#include <unordered_map>
#include <string>
#include <vector>

#include "frontend/asset_name.hpp"
#include "frontend/lru_cache.hpp"
#include "frontend/raster_cache.hpp"
#include "frontend/svg_size.hpp"
#include "platform/components.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

namespace vzlom {

namespace {

// Bounds of the texture caches. They are soft: what the current frame shows always stays,
// however much that is, and only what earlier screens left behind is let go beyond them.
// A screen shown again after its pictures went is rasterised anew (a few milliseconds);
// memory on a phone is worth more than that.
constexpr std::size_t max_text_textures = 384;
constexpr std::size_t max_text_bytes = 2u << 20;
constexpr std::size_t max_picture_textures = 192;
constexpr std::size_t max_picture_bytes = 4u << 20;
constexpr int max_raster_side = 4096;
constexpr int max_text_pixels = 400;
constexpr float outline_width = 2.0f;
constexpr float pressed_offset = 2.0f;

struct TextKey {
    std::string text;
    int px = 0;
    bool bold = false;
    int wrap = 0;   // raster pixels; 0: one line (or the text's own line breaks)
    int align = 0;  // only matters for several lines
    friend bool operator==(const TextKey&, const TextKey&) = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        for (int v : {k.px, k.bold ? 1 : 0, k.wrap, k.align}) h = h * 1000003u ^ std::hash<int>{}(v);
        return h;
    }
};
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

struct Tex {
    SDL_Texture* texture = nullptr;  // null: known not to render (kept so we do not retry each frame)
    int w = 0, h = 0;
};

// How a button shows its state, on itself and on everything drawn on it.
struct Look {
    bool hover = false;
    bool pressed = false;
    bool disabled = false;
};

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Color brighten(Color c, float k) {
    return {to_byte(c.r + (255 - c.r) * k), to_byte(c.g + (255 - c.g) * k), to_byte(c.b + (255 - c.b) * k), c.a};
}
Color darken(Color c, float k) { return {to_byte(c.r * k), to_byte(c.g * k), to_byte(c.b * k), c.a}; }
// A disabled control keeps a hint of its colour, dimmed and mostly grey.
Color desaturate(Color c) {
    const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [grey](std::uint8_t v) { return to_byte((v * 0.3f + grey * 0.7f) * 0.55f); };
    return {mix(c.r), mix(c.g), mix(c.b), to_byte(c.a * 0.75f)};
}
Color with_look(Color c, const Look& look) {
    if (look.disabled) return desaturate(c);
    if (look.pressed) return darken(c, 0.78f);
    if (look.hover) return brighten(c, 0.18f);
    return c;
}


bool contains_newline(const std::string& s) { return s.find('\n') != std::string::npos; }

// Where an object lands on SDL's logical canvas (top-left origin, y down).
struct Placement {
    float cx = 0, cy = 0;  // centre
    float w = 0, h = 0;    // the RectSize, scaled
    float sx = 1, sy = 1;  // world scale (sign: mirrored)
    bool has_rect = false;
    float rect_w = 0, rect_h = 0;  // unscaled RectSize
};

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* r;
    RenderSettings settings;
    Log* log;
    FontFiles font_files;
    bool ttf_ok = false;
    float scale = 1.0f;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    LruCache<TextKey, Tex, TextKeyHash> texts{max_text_textures, max_text_bytes, [this](Tex& t) { retire(t); }};
    LruCache<PictureKey, Tex, PictureKeyHash> pictures{max_picture_textures, max_picture_bytes,
                                                       [this](Tex& t) { retire(t); }};
    std::map<std::string, std::string> svg_sources;  // file text of each picture drawn so far
    std::map<std::string, float> aspects;            // width / height of each picture's drawing
    std::set<std::string> missing;                   // pictures with no usable file
    std::set<std::string> warned;
    RasterCache disk;

    Impl(SDL_Renderer* renderer, RenderSettings s, Log* l)
        : r(renderer), settings(std::move(s)), log(l), disk(settings.raster_cache) {
        disk.prune();
        font_files = find_fonts(settings);
        texts.set_soft(true);
        pictures.set_soft(true);
#ifdef __GLIBC__
        // Pixel buffers are large and come and go with screens: keep them in their own
        // mappings, returned to the system when freed. (By default the allocator raises
        // this threshold after the first large free and then keeps such buffers forever.)
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
        ttf_ok = TTF_Init() == 0;
        if (!ttf_ok) warn_once("ttf", std::string("text cannot be drawn: ") + TTF_GetError());
    }
    ~Impl() {
        texts.clear();
        pictures.clear();
        clear_corners();
        close_fonts();
        if (ttf_ok) TTF_Quit();
    }

    void warn_once(const std::string& key, const std::string& text) {
        if (!warned.insert(key).second) return;
        if (log) log->warning(text);
    }

    void close_fonts() {
        for (auto& [k, f] : fonts) {
            if (f) TTF_CloseFont(f);
        }
        fonts.clear();
    }

    TTF_Font* font(bool bold, int px) {
        if (!ttf_ok) return nullptr;
        const auto key = std::make_pair(bold, px);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        // Sizes come and go with the output scale and with labels that shrink to fit: keep a
        // handful of faces open, not one per size ever seen.
        if (fonts.size() >= 24) close_fonts();
        const bool own_bold = bold && !font_files.bold.empty();
        const auto& file = own_bold ? font_files.bold : font_files.regular;
        TTF_Font* f = TTF_OpenFont(file.string().c_str(), px);
        if (!f) {
            warn_once("font:" + file.string(), "cannot open the font " + file.string() + ": " + TTF_GetError());
        } else if (bold && !own_bold) {
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        fonts[key] = f;
        return f;
    }

    // A blended, smoothly scaled texture of a surface, which it frees; empty without one.
    Tex texture_of(SDL_Surface* s) {
        Tex out;
        if (!s) return out;
        out.texture = SDL_CreateTextureFromSurface(r, s);
        out.w = s->w;
        out.h = s->h;
        SDL_FreeSurface(s);
        if (out.texture) {
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        }
        return out;
    }

    Tex* text_texture(const TextKey& key) {
        if (Tex* t = texts.find(key)) return t;
        Tex out;
        if (TTF_Font* f = font(key.bold, key.px)) {
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* s = nullptr;
            if (key.wrap > 0 || contains_newline(key.text)) {
                TTF_SetFontWrappedAlign(f, key.align);
                s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(key.wrap));
            } else {
                s = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
            }
            out = texture_of(s);
            if (!out.texture) warn_once("text:" + key.text.substr(0, 40), std::string("a label cannot be drawn: ") + SDL_GetError());
        }
        return &texts.put(key, out, static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 4 + 64);
    }

    const std::string* svg_source(const std::string& name) {
        if (missing.count(name)) return nullptr;
        if (auto it = svg_sources.find(name); it != svg_sources.end()) return &it->second;
        if (!plain_asset_name(name)) {
            missing.insert(name);
            warn_once("picture:" + name, "the picture name '" + name + "' is not a plain name; drawn as a plain rectangle");
            return nullptr;
        }
        const auto path = settings.assets_dir / "sprites" / (name + ".svg");
        std::ifstream in(path, std::ios::binary);
        std::string text;
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.empty()) {
            missing.insert(name);
            warn_once("picture:" + name, "no picture '" + name + "' at " + path.string() + "; drawn as a plain rectangle");
            return nullptr;
        }
        return &svg_sources.emplace(name, std::move(text)).first->second;
    }

    SDL_Surface* rasterise(const std::string& svg, int w, int h) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    }

    // The drawing's own width / height. The rasteriser keeps a picture's proportions, while
    // the game stretches a picture over its rectangle, so we raster it large enough to
    // cover the rectangle and let the copy squeeze one axis.
    float aspect(const std::string& name, const std::string& svg) {
        if (auto it = aspects.find(name); it != aspects.end()) return it->second;
        float a = svg_aspect(svg);
        // A drawing that does not say its size: ask the rasteriser at a small size.
        if (a <= 0.0f) {
            if (SDL_Surface* probe = rasterise(svg, 64, 64)) {
                if (probe->h > 0) a = static_cast<float>(probe->w) / static_cast<float>(probe->h);
                SDL_FreeSurface(probe);
            }
        }
        aspects[name] = a;
        return a;
    }

    // The raster squeezed once to the exact drawn size, so that every later draw is a plain
    // copy (a scaled copy in the software renderer costs far more than the rasterising).
    static SDL_Surface* exact_size(SDL_Surface* s, int w, int h) {
        if (!s || (s->w == w && s->h == h)) return s;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
        if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(s, nullptr, out, nullptr);
        }
        SDL_FreeSurface(s);
        return out;
    }

    // The raster of a drawing that covers W x H at its own proportions, squeezed to W x H,
    // from the disk cache when it holds it. Safe to run on any thread: it touches nothing but
    // its arguments and its own cache entry.
    static SDL_Surface* raster(const RasterCache& cache, const std::string& name, const std::string& svg, float a, int W,
                               int H) {
        if (SDL_Surface* kept = cache.load(name, svg, W, H)) return kept;
        SDL_Surface* made = raster(svg, a, W, H);
        if (made) cache.store(name, svg, *made);
        return made;
    }
    static SDL_Surface* raster(const std::string& svg, float a, int W, int H) {
        if (a <= 0.0f) return nullptr;
        int rw = W, rh = H;
        if (static_cast<float>(W) / static_cast<float>(H) > a) {
            rh = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(W) / a)));
        } else {
            rw = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(H) * a)));
        }
        SDL_RWops* rw_ops = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        if (!rw_ops) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
        SDL_RWclose(rw_ops);
        return exact_size(s, W, H);
    }

    // Pictures a draw needs that are not rasterised yet. The first pass of a draw only
    // notes them; they are then rasterised side by side on worker threads (a new screen
    // shows a dozen pictures at once, and the rasteriser is the slow part of showing it).
    struct Missing {
        PictureKey key;
        const std::string* svg = nullptr;
        float aspect = 0.0f;
        SDL_Surface* surface = nullptr;
    };
    bool noting_missing = false;
    std::vector<Missing> to_raster;
    std::unordered_map<PictureKey, SDL_Surface*, PictureKeyHash> rasterised;

    void raster_missing() {
        if (to_raster.empty()) return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t workers = std::min<std::size_t>({to_raster.size(), static_cast<std::size_t>(cores), 8});
        std::atomic<std::size_t> next{0};
        auto work = [this, &next] {
            for (std::size_t i = next++; i < to_raster.size(); i = next++) {
                Missing& m = to_raster[i];
                m.surface = raster(disk, m.key.name, *m.svg, m.aspect, m.key.w, m.key.h);
            }
        };
        std::vector<std::thread> pool;
        for (std::size_t i = 1; i < workers; ++i) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        for (Missing& m : to_raster) rasterised[m.key] = m.surface;
        to_raster.clear();
    }

    Tex* picture(const std::string& name, float w, float h) {
        const int W = std::clamp(static_cast<int>(std::lround(w * scale)), 1, max_raster_side);
        const int H = std::clamp(static_cast<int>(std::lround(h * scale)), 1, max_raster_side);
        const PictureKey key{name, W, H};
        if (Tex* t = pictures.find(key)) return t->texture ? t : nullptr;
        const std::string* svg = svg_source(name);
        if (!svg) return nullptr;
        SDL_Surface* s = nullptr;
        if (auto it = rasterised.find(key); it != rasterised.end()) {
            s = it->second;
            rasterised.erase(it);
        } else if (noting_missing) {
            const bool noted = std::any_of(to_raster.begin(), to_raster.end(), [&](const Missing& m) { return m.key == key; });
            if (!noted) to_raster.push_back({key, svg, aspect(name, *svg), nullptr});
            return nullptr;
        } else {
            s = raster(disk, name, *svg, aspect(name, *svg), W, H);
        }
        Tex out = texture_of(s);
        if (!out.texture) {
            warn_once("picture:" + name, "the picture '" + name + "' cannot be drawn: " + SDL_GetError());
            missing.insert(name);
        }
        Tex& stored = pictures.put(key, out, static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 4 + 64);
        return stored.texture ? &stored : nullptr;
    }

    // ---- the display list ---------------------------------------------------------------
    //
    // A draw first lists what every shown object puts on screen (an element per Image and
    // Text), then compares the list with the last one: where the target keeps its pixels
    // between frames (the software renderer), only the rectangles around elements that
    // changed, appeared or went away are repainted. A falling item then costs a few small
    // copies instead of the whole screen's layers.

    struct Element {
        enum class Kind { plain, texture } kind = Kind::plain;
        const void* id = nullptr;  // the component
        std::uint64_t hash = 0;    // everything that decides its pixels
        SDL_Rect bounds{};         // the canvas pixels it may touch
        // plain rectangles
        SDL_FRect full{}, part{};
        bool clip_to_part = false;
        Color fill{}, outline{};
        float radius = 0.0f;
        // textures (pictures and labels)
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        Color color{};
        int flip = SDL_FLIP_NONE;
        bool glow = false;  // hovered picture: a faint additive copy on top
        // Canvas pixels it covers completely with an opaque colour (empty: none), so the
        // layers under it need no repaint there.
        SDL_Rect opaque{};
    };

    struct Hasher {
        std::uint64_t h = 1469598103934665603ull;
        void bytes(const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        }
        template <class T>
        void add(const T& v) {
            bytes(&v, sizeof v);
        }
        void add(const std::string& s) {
            add(s.size());
            bytes(s.data(), s.size());
        }
        void add(const SDL_FRect& r) {
            for (float v : {r.x, r.y, r.w, r.h}) add(std::lround(v * 64.0f));
        }
        void add(const SDL_Rect& r) {
            for (int v : {r.x, r.y, r.w, r.h}) add(v);
        }
        void add(Color c) { add(std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a); }
    };

    static SDL_Rect bounds_of(const SDL_FRect& r) {
        // Two pixels of margin: rounding at other output scales and antialiased edges.
        const int x0 = static_cast<int>(std::floor(r.x)) - 2, y0 = static_cast<int>(std::floor(r.y)) - 2;
        const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 2, y1 = static_cast<int>(std::ceil(r.y + r.h)) + 2;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::vector<Element> list, previous;
    bool have_previous = false;
    bool force_full = true;
    bool partial_allowed = false;  // the target keeps its pixels (decided at construction)
    int out_w = 0, out_h = 0;
    std::vector<SDL_Texture*> graveyard;  // evicted while a draw may still refer to them
    bool drawing = false;
    long last_damage = -1;  // canvas pixels repainted by the last draw (-1: whole screen)

    void retire(Tex& t) {
        if (!t.texture) return;
        if (drawing) {
            graveyard.push_back(t.texture);
        } else {
            SDL_DestroyTexture(t.texture);
        }
        t.texture = nullptr;
    }

    float snap(float v) const { return std::round(v * scale) / scale; }

    // Rounded rectangles are plain rectangle bands plus four small corner pictures, made
    // once per radius: the software renderer fills a triangle over its whole bounding box,
    // so a fan of triangles across a big panel would cost many times the panel itself.
    // The corners are antialiased, which the triangles were not.
    enum class Corner { top_left, top_right, bottom_left, bottom_right };
    std::map<std::tuple<int, int, int>, SDL_Texture*> corners;  // (radius, ring width, corner) in output px

    void clear_corners() {
        for (auto& [k, t] : corners) {
            if (t) SDL_DestroyTexture(t);
        }
        corners.clear();
    }

    // White with coverage as alpha: a quarter disc of radius R (ring == 0) or a quarter ring
    // R wide outside and `ring` thick.
    SDL_Texture* corner(int R, int ring, Corner which) {
        const auto key = std::make_tuple(R, ring, static_cast<int>(which));
        if (auto it = corners.find(key); it != corners.end()) return it->second;
        if (corners.size() > 96) clear_corners();
        SDL_Texture* tex = nullptr;
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, R, R, 32, SDL_PIXELFORMAT_ARGB8888)) {
            for (int y = 0; y < R; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < R; ++x) {
                    // Distance from the circle's centre, which sits at the inner corner.
                    const float fx = (which == Corner::top_left || which == Corner::bottom_left) ? R - (x + 0.5f) : x + 0.5f;
                    const float fy = (which == Corner::top_left || which == Corner::top_right) ? R - (y + 0.5f) : y + 0.5f;
                    const float d = std::sqrt(fx * fx + fy * fy);
                    float cover = std::clamp(static_cast<float>(R) - d + 0.5f, 0.0f, 1.0f);
                    if (ring > 0) cover -= std::clamp(static_cast<float>(R - ring) - d + 0.5f, 0.0f, 1.0f);
                    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
                    row[x] = a << 24 | 0x00ffffffu;
                }
            }
            tex = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        corners[key] = tex;
        return tex;
    }

    // In the current draw colour.
    void fill(float x, float y, float w, float h) {
        if (w <= 0.0f || h <= 0.0f) return;
        const SDL_FRect rc{x, y, w, h};
        SDL_RenderFillRectF(r, &rc);
    }

    // Four corner pictures of radius R (canvas px) at the rectangle's corners, tinted.
    void corners_of(const SDL_FRect& rc, float R, int R_out, int ring_out, Color c) {
        const Corner order[4] = {Corner::top_left, Corner::top_right, Corner::bottom_left, Corner::bottom_right};
        const float xs[4] = {rc.x, rc.x + rc.w - R, rc.x, rc.x + rc.w - R};
        const float ys[4] = {rc.y, rc.y, rc.y + rc.h - R, rc.y + rc.h - R};
        for (int i = 0; i < 4; ++i) {
            SDL_Texture* t = corner(R_out, ring_out, order[i]);
            if (!t) continue;
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            const SDL_FRect d{xs[i], ys[i], R, R};
            SDL_RenderCopyF(r, t, nullptr, &d);
        }
    }

    void plain_rect(const SDL_FRect& rc, Color fill_color, float radius, Color outline) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // Whole output pixels throughout, so the pieces meet without gaps or overlaps.
        const int w_out = static_cast<int>(std::lround(rc.w * scale)), h_out = static_cast<int>(std::lround(rc.h * scale));
        int R_out = std::clamp(static_cast<int>(std::lround(radius * scale)), 0, std::min(w_out, h_out) / 2);
        const int t_out = outline.a > 0 ? std::clamp(static_cast<int>(std::lround(outline_width * scale)), 1,
                                                     std::max(1, std::min(w_out, h_out) / 2))
                                        : 0;
        // A corner thinner than its outline would make the edges overlap: square it.
        if (R_out < t_out) R_out = 0;
        const float R = static_cast<float>(R_out) / scale;
        const float t = static_cast<float>(t_out) / scale;
        if (fill_color.a > 0) {
            SDL_SetRenderDrawColor(r, fill_color.r, fill_color.g, fill_color.b, fill_color.a);
            if (R_out == 0) {
                fill(rc.x, rc.y, rc.w, rc.h);
            } else {
                fill(rc.x + R, rc.y, rc.w - 2 * R, R);             // top band
                fill(rc.x, rc.y + R, rc.w, rc.h - 2 * R);          // middle
                fill(rc.x + R, rc.y + rc.h - R, rc.w - 2 * R, R);  // bottom band
                corners_of(rc, R, R_out, 0, fill_color);
            }
        }
        if (t_out > 0) {
            // Top and bottom edges between the corners (the whole width when square), the
            // sides between them.
            const float side = std::max(R, t);
            SDL_SetRenderDrawColor(r, outline.r, outline.g, outline.b, outline.a);
            fill(rc.x + R, rc.y, rc.w - 2 * R, t);
            fill(rc.x + R, rc.y + rc.h - t, rc.w - 2 * R, t);
            fill(rc.x, rc.y + side, t, rc.h - 2 * side);
            fill(rc.x + rc.w - t, rc.y + side, t, rc.h - 2 * side);
            if (R_out > 0) corners_of(rc, R, R_out, t_out, outline);
        }
    }

    // The mirrored copy takes the renderer's rotating path; the plain one is a blit.
    void copy(const Element& e) {
        if (e.flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(r, e.texture, &e.src, &e.dst);
        } else {
            SDL_RenderCopyExF(r, e.texture, &e.src, &e.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(e.flip));
        }
    }

    // Paints one element; `region` is the clip of a partial repaint (null: the whole screen).
    void paint(const Element& e, const SDL_Rect* region) {
        if (e.kind == Element::Kind::plain) {
            if (!e.clip_to_part) {
                plain_rect(e.full, e.fill, e.radius, e.outline);
                return;
            }
            SDL_Rect c{static_cast<int>(std::floor(e.part.x)), static_cast<int>(std::floor(e.part.y)),
                       static_cast<int>(std::ceil(e.part.x + e.part.w)) - static_cast<int>(std::floor(e.part.x)),
                       static_cast<int>(std::ceil(e.part.y + e.part.h)) - static_cast<int>(std::floor(e.part.y))};
            if (region && !SDL_IntersectRect(&c, region, &c)) return;
            SDL_RenderSetClipRect(r, &c);
            plain_rect(e.full, e.fill, e.radius, e.outline);
            SDL_RenderSetClipRect(r, region);
            return;
        }
        SDL_SetTextureColorMod(e.texture, e.color.r, e.color.g, e.color.b);
        SDL_SetTextureAlphaMod(e.texture, e.color.a);
        copy(e);
        if (e.glow) {
            // A sprite cannot be tinted brighter than itself: add a faint copy on top.
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_ADD);
            SDL_SetTextureAlphaMod(e.texture, to_byte(e.color.a * 0.22f));
            copy(e);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }

    void list_image(const Image& img, const Placement& at, const Look& look) {
        if (!img.enabled() || at.w <= 0.0f || at.h <= 0.0f) return;
        const bool filled = img.fill_method() != FillMethod::none;
        const float f = filled ? img.fill() : 1.0f;
        if (!(f > 0.0f)) return;
        const Color color = with_look(img.color(), look);
        if (color.a == 0 && img.outline().a == 0) return;
        Element e;
        e.id = &img;
        // Whole output pixels, so a picture is copied one to one (no scaling on each draw).
        const SDL_FRect full{snap(at.cx - at.w / 2), snap(at.cy - at.h / 2), snap(at.w), snap(at.h)};
        // The visible part of the rectangle: left to right, or bottom to top.
        SDL_FRect part = full;
        if (filled && img.fill_method() == FillMethod::horizontal) part.w = snap(full.w * f);
        if (filled && img.fill_method() == FillMethod::vertical) {
            part.h = snap(full.h * f);
            part.y = full.y + full.h - part.h;
        }
        if (part.w <= 0.0f || part.h <= 0.0f) return;
        Hasher hs;
        Tex* t = img.sprite().empty() ? nullptr : picture(img.sprite(), at.w, at.h);
        if (!t) {
            e.kind = Element::Kind::plain;
            e.fill = color;
            e.outline = with_look(img.outline(), look);
            e.radius = static_cast<float>(img.corner_radius());
            e.part = part;
            const bool clip = part.w < full.w || part.h < full.h;
            if (clip && (e.radius > 0.0f || e.outline.a > 0)) {
                e.full = full;
                e.clip_to_part = true;
            } else if (clip) {
                e.full = part;
                e.radius = 0.0f;
                e.outline = {0, 0, 0, 0};
            } else {
                e.full = full;
            }
            e.bounds = bounds_of(e.clip_to_part ? part : e.full);
            if (e.fill.a == 255 && !e.clip_to_part) {
                // The part inside the rounded corners, shrunk to whole pixels.
                const float inset = e.radius;
                const SDL_FRect in{e.full.x, e.full.y + inset, e.full.w, e.full.h - 2 * inset};
                const int x0 = static_cast<int>(std::ceil(in.x)), y0 = static_cast<int>(std::ceil(in.y));
                const int x1 = static_cast<int>(std::floor(in.x + in.w)), y1 = static_cast<int>(std::floor(in.y + in.h));
                if (x1 > x0 && y1 > y0) e.opaque = {x0, y0, x1 - x0, y1 - y0};
            }
            hs.add(0);
            hs.add(e.full);
            hs.add(e.part);
            hs.add(e.fill);
            hs.add(e.outline);
            hs.add(e.radius);
            hs.add(e.clip_to_part);
        } else {
            e.kind = Element::Kind::texture;
            e.texture = t->texture;
            const bool flip_x = at.sx < 0.0f, flip_y = at.sy < 0.0f;
            e.src = {0, 0, t->w, t->h};
            if (part.w < full.w) {
                e.src.w = std::max(1, static_cast<int>(std::lround(t->w * (part.w / full.w))));
                if (flip_x) e.src.x = t->w - e.src.w;
            }
            if (part.h < full.h) {
                e.src.h = std::max(1, static_cast<int>(std::lround(t->h * (part.h / full.h))));
                if (!flip_y) e.src.y = t->h - e.src.h;
            }
            e.flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
            e.dst = part;
            e.color = color;
            e.glow = look.hover && !look.disabled && !look.pressed;
            e.bounds = bounds_of(part);
            hs.add(1);
            hs.add(img.sprite());
            hs.add(t->w);
            hs.add(t->h);
            hs.add(e.src);
            hs.add(e.dst);
            hs.add(e.color);
            hs.add(e.flip);
            hs.add(e.glow);
        }
        e.hash = hs.h;
        list.push_back(e);
    }

    void list_text(const Text& text, const Placement& at, const Look& look) {
        if (text.text().empty() || text.size() <= 0 || !ttf_ok) return;
        const float ax = std::abs(at.sx), ay = std::abs(at.sy);
        if (ax <= 0.0f || ay <= 0.0f) return;
        const Color c = with_look(text.color(), look);
        if (c.a == 0) return;
        TextKey key;
        key.text = text.text();
        key.bold = text.bold();
        key.px = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.size()) * scale)), 1, max_text_pixels);
        key.align = text.align() == TextAlign::left ? TTF_WRAPPED_ALIGN_LEFT
                    : text.align() == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER;
        if (text.wrap() && at.has_rect) key.wrap = std::max(1, static_cast<int>(std::lround(at.rect_w * scale)));
        const bool lines = key.wrap > 0 || contains_newline(key.text);
        if (!lines) key.align = 0;

        Tex* t = text_texture(key);
        // A one-line label wider than its rectangle is set in a smaller size rather than
        // spilling over its neighbours (long Russian words are the usual cause). Each size
        // tried is a cached texture, so this costs nothing once the label has been drawn.
        if (!lines && at.has_rect && at.rect_w > 0.0f) {
            const float limit = at.rect_w * scale;
            for (int attempt = 0; attempt < 4 && t && t->texture && static_cast<float>(t->w) > limit && key.px > 6; ++attempt) {
                const int fitted = static_cast<int>(std::floor(static_cast<float>(key.px) * limit / static_cast<float>(t->w)));
                key.px = std::max(6, std::min(fitted, key.px - 1));
                t = text_texture(key);
            }
        }
        if (!t || !t->texture) return;
        float tw = static_cast<float>(t->w) / scale * ax;
        float th = static_cast<float>(t->h) / scale * ay;
        if (lines && at.has_rect && at.h > 0.0f && th > at.h) {
            // A paragraph taller than its box is squeezed to fit rather than running off it.
            const float k = at.h / th;
            tw *= k;
            th *= k;
        }
        float x = at.cx - tw / 2;
        if (at.has_rect && text.align() == TextAlign::left) x = at.cx - at.w / 2;
        if (at.has_rect && text.align() == TextAlign::right) x = at.cx + at.w / 2 - tw;
        Element e;
        e.kind = Element::Kind::texture;
        e.id = &text;
        e.texture = t->texture;
        e.src = {0, 0, t->w, t->h};
        e.dst = {snap(x), snap(at.cy - th / 2), tw, th};
        e.color = c;
        e.bounds = bounds_of(e.dst);
        Hasher hs;
        hs.add(2);
        hs.add(key.text);
        hs.add(key.px);
        hs.add(key.bold);
        hs.add(key.wrap);
        hs.add(key.align);
        hs.add(e.dst);
        hs.add(e.color);
        e.hash = hs.h;
        list.push_back(e);
    }

    // What a component is to the renderer, found once per class: a draw walks every shown
    // object each frame, and casting each of their components four ways adds up.
    enum Kind : unsigned { kind_image = 1, kind_text = 2, kind_button = 4, kind_rect = 8 };
    std::unordered_map<const std::type_info*, unsigned> kinds;

    unsigned kind_of(const Component& c) {
        const std::type_info* t = &typeid(c);
        if (auto it = kinds.find(t); it != kinds.end()) return it->second;
        unsigned k = 0;
        if (dynamic_cast<const Image*>(&c)) k |= kind_image;
        if (dynamic_cast<const Text*>(&c)) k |= kind_text;
        if (dynamic_cast<const Button*>(&c)) k |= kind_button;
        if (dynamic_cast<const RectSize*>(&c)) k |= kind_rect;
        kinds.emplace(t, k);
        return k;
    }

    // `pos` and `scl` are the parent's canvas position and world scale, carried down the
    // walk (the same sums SceneObject does, without climbing the tree for every object).
    void list_object(const Scene& scene, const SceneObject& o, Look look, float dy, Vec2 pos, Vec2 scl) {
        if (!o.active()) return;
        const Button* b = nullptr;
        const RectSize* rs = nullptr;
        unsigned here = 0;
        for (const auto& comp : o.components()) {
            const unsigned k = kind_of(*comp);
            here |= k;
            if ((k & kind_button) && !b) b = static_cast<const Button*>(comp.get());
            if ((k & kind_rect) && !rs) rs = static_cast<const RectSize*>(comp.get());
        }
        if (b) {
            look = Look{};
            if (!b->interactable()) {
                look.disabled = b->dims_when_locked();
            } else if (scene.pressed() == &o) {
                look.pressed = true;
                dy += pressed_offset;
            } else if (scene.hovered() == &o) {
                look.hover = true;
            }
        }
        Placement at;
        const Vec2 lp = o.local_position(), ls = o.local_scale();
        const Vec2 c{pos.x + scl.x * lp.x, pos.y + scl.y * lp.y};
        const Vec2 s{scl.x * ls.x, scl.y * ls.y};
        at.cx = canvas_width / 2 + c.x;
        at.cy = canvas_height / 2 - c.y + dy;
        at.sx = s.x;
        at.sy = s.y;
        if (rs) {
            at.has_rect = true;
            at.rect_w = rs->width();
            at.rect_h = rs->height();
        } else {
            const RectSize defaults;
            at.rect_w = defaults.width();
            at.rect_h = defaults.height();
        }
        at.w = at.rect_w * std::abs(s.x);
        at.h = at.rect_h * std::abs(s.y);

        if (here & kind_image) {
            for (const auto& comp : o.components()) {
                if (kind_of(*comp) & kind_image) list_image(static_cast<const Image&>(*comp), at, look);
            }
        }
        if (here & kind_text) {
            for (const auto& comp : o.components()) {
                if (kind_of(*comp) & kind_text) list_text(static_cast<const Text&>(*comp), at, look);
            }
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) list_object(scene, *o.child(i), look, dy, c, s);
    }

    // The canvas rectangles to repaint: around every element that changed, appeared or went
    // away. Empty: nothing visible changed.
    std::vector<SDL_Rect> damage() const {
        std::unordered_map<const void*, std::size_t> before;
        before.reserve(previous.size());
        for (std::size_t i = 0; i < previous.size(); ++i) before.emplace(previous[i].id, i);
        std::vector<bool> seen(previous.size(), false);
        std::vector<SDL_Rect> out;
        for (const Element& e : list) {
            auto it = before.find(e.id);
            if (it == before.end()) {
                out.push_back(e.bounds);
                continue;
            }
            seen[it->second] = true;
            const Element& old = previous[it->second];
            if (old.hash != e.hash) {
                out.push_back(old.bounds);
                out.push_back(e.bounds);
            }
        }
        for (std::size_t i = 0; i < previous.size(); ++i) {
            if (!seen[i]) out.push_back(previous[i].bounds);
        }
        // Onto the canvas, then merged where they touch, so overlapping changes are painted once.
        const SDL_Rect canvas{0, 0, static_cast<int>(canvas_width), static_cast<int>(canvas_height)};
        std::vector<SDL_Rect> clipped;
        for (const SDL_Rect& rc : out) {
            SDL_Rect c;
            if (SDL_IntersectRect(&rc, &canvas, &c)) clipped.push_back(c);
        }
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < clipped.size() && !merged; ++i) {
                for (std::size_t j = i + 1; j < clipped.size(); ++j) {
                    const SDL_Rect& a = clipped[i];
                    const SDL_Rect& b = clipped[j];
                    const SDL_Rect grown{a.x - 8, a.y - 8, a.w + 16, a.h + 16};
                    if (SDL_HasIntersection(&grown, &b)) {
                        SDL_UnionRect(&a, &b, &clipped[i]);
                        clipped.erase(clipped.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
        if (clipped.size() > 24) {
            SDL_Rect all = clipped[0];
            for (const SDL_Rect& c : clipped) SDL_UnionRect(&all, &c, &all);
            clipped = {all};
        }
        return clipped;
    }

    void paint_all() {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, background_color.r, background_color.g, background_color.b, background_color.a);
        SDL_RenderClear(r);
        for (const Element& e : list) paint(e, nullptr);
        last_damage = -1;
    }

    void paint_regions(const std::vector<SDL_Rect>& regions) {
        long area = 0;
        for (const SDL_Rect& region : regions) {
            area += static_cast<long>(region.w) * region.h;
            SDL_RenderSetClipRect(r, &region);
            // Start from the topmost element that covers the whole region with an opaque
            // colour: nothing under it shows there.
            std::size_t first = 0;
            bool covered = false;
            for (std::size_t i = list.size(); i-- > 0;) {
                const SDL_Rect& o = list[i].opaque;
                if (o.w > 0 && o.x <= region.x && o.y <= region.y && o.x + o.w >= region.x + region.w &&
                    o.y + o.h >= region.y + region.h) {
                    first = i;
                    covered = true;
                    break;
                }
            }
            if (!covered) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, background_color.r, background_color.g, background_color.b, background_color.a);
                SDL_RenderFillRect(r, &region);
            }
            for (std::size_t i = first; i < list.size(); ++i) {
                if (SDL_HasIntersection(&list[i].bounds, &region)) paint(list[i], &region);
            }
        }
        SDL_RenderSetClipRect(r, nullptr);
        last_damage = area;
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderSettings settings, Log* log)
    : impl_(std::make_unique<Impl>(renderer, std::move(settings), log)) {
    set_partial_redraw(true);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const Scene& scene) {
    Impl& m = *impl_;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m.r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = static_cast<int>(canvas_width);
        oh = static_cast<int>(canvas_height);
    }
    if (ow != m.out_w || oh != m.out_h) {
        // A new target (resized, or the first draw): nothing on it can be kept.
        m.out_w = ow;
        m.out_h = oh;
        m.force_full = true;
    }
    const float s = std::max(0.05f, std::min(static_cast<float>(ow) / canvas_width, static_cast<float>(oh) / canvas_height));
    if (std::abs(s - m.scale) > 0.001f) {
        // Every raster was made for the old size.
        clear_caches();
        m.scale = s;
    }
    m.drawing = true;
    m.texts.begin_generation();
    m.pictures.begin_generation();
    const SceneObject& root = scene.root();
    // The root's own place and scale count, as they do for SceneObject's sums.
    const Vec2 rp = root.local_position(), rsc = root.local_scale();
    auto list_all = [&] {
        m.list.clear();
        for (std::size_t i = 0; i < root.child_count(); ++i) m.list_object(scene, *root.child(i), Look{}, 0.0f, rp, rsc);
    };
    m.noting_missing = true;
    list_all();
    m.noting_missing = false;
    if (!m.to_raster.empty()) {
        m.raster_missing();
        list_all();
    }
    // Rasters the second pass did not take (their element went away): drop them.
    for (auto& [k, surface] : m.rasterised) SDL_FreeSurface(surface);
    m.rasterised.clear();

    bool full = m.force_full || !m.partial_allowed || !m.have_previous;
    std::vector<SDL_Rect> regions;
    if (!full) {
        regions = m.damage();
        long area = 0;
        for (const SDL_Rect& rc : regions) area += static_cast<long>(rc.w) * rc.h;
        // Past half the screen, one clear and one pass is cheaper than many clipped ones.
        full = area * 2 > static_cast<long>(canvas_width * canvas_height);
    }
    if (full) {
        m.paint_all();
    } else {
        m.paint_regions(regions);
    }
    m.previous.swap(m.list);
    m.have_previous = true;
    m.force_full = false;
    // What this frame did not use may go now, if the caches are over their bounds.
    const std::size_t held = m.texts.cost() + m.pictures.cost();
    m.texts.trim();
    m.pictures.trim();
    m.drawing = false;
    for (SDL_Texture* t : m.graveyard) SDL_DestroyTexture(t);
    m.graveyard.clear();
#ifdef __GLIBC__
    // The allocator keeps freed pixels for reuse; after letting a screen's worth go, hand
    // them back to the system, or the footprint only ever grows.
    if (held > m.texts.cost() + m.pictures.cost() + (1u << 20)) malloc_trim(0);
#endif
}

void SceneRenderer::invalidate() { impl_->force_full = true; }

void SceneRenderer::set_partial_redraw(bool on) {
    SDL_RendererInfo info;
    const bool keeps_pixels = SDL_GetRendererInfo(impl_->r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl_->partial_allowed = on && keeps_pixels;
    impl_->force_full = true;
}

long SceneRenderer::last_repainted_pixels() const { return impl_->last_damage; }

void SceneRenderer::clear_caches() {
    impl_->texts.clear();
    impl_->pictures.clear();
    impl_->clear_corners();
    impl_->close_fonts();
    // The last display list points at textures that are gone: the next draw is a whole one.
    impl_->previous.clear();
    impl_->have_previous = false;
    impl_->force_full = true;
}

std::size_t SceneRenderer::cached_texts() const { return impl_->texts.size(); }
std::size_t SceneRenderer::cached_pictures() const { return impl_->pictures.size(); }
float SceneRenderer::output_scale() const { return impl_->scale; }

}  // namespace vzlom
