#include "frontend/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/asset_name.hpp"
#include "frontend/lru_cache.hpp"
#include "platform/components.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

namespace vzlom {

namespace {

// Bounds of the texture caches: plenty for every label and picture of the busiest screen,
// small enough that a long session never grows.
constexpr std::size_t max_text_textures = 1024;
constexpr std::size_t max_text_bytes = 64u << 20;
constexpr std::size_t max_picture_textures = 384;
constexpr std::size_t max_picture_bytes = 160u << 20;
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
void destroy_tex(Tex& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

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

SDL_Color sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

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
    LruCache<TextKey, Tex, TextKeyHash> texts{max_text_textures, max_text_bytes, destroy_tex};
    LruCache<PictureKey, Tex, PictureKeyHash> pictures{max_picture_textures, max_picture_bytes, destroy_tex};
    std::map<std::string, std::string> svg_sources;  // file text of each picture drawn so far
    std::map<std::string, float> aspects;            // width / height of each picture's drawing
    std::set<std::string> missing;                   // pictures with no usable file
    std::set<std::string> warned;

    Impl(SDL_Renderer* renderer, RenderSettings s, Log* l) : r(renderer), settings(std::move(s)), log(l) {
        font_files = find_fonts(settings);
        ttf_ok = TTF_Init() == 0;
        if (!ttf_ok) warn_once("ttf", std::string("text cannot be drawn: ") + TTF_GetError());
    }
    ~Impl() {
        texts.clear();
        pictures.clear();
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
            if (s) {
                out.texture = SDL_CreateTextureFromSurface(r, s);
                out.w = s->w;
                out.h = s->h;
                SDL_FreeSurface(s);
                if (out.texture) {
                    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
                }
            }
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
        float a = 0.0f;
        if (SDL_Surface* probe = rasterise(svg, 256, 256)) {
            if (probe->h > 0) a = static_cast<float>(probe->w) / static_cast<float>(probe->h);
            SDL_FreeSurface(probe);
        }
        aspects[name] = a;
        return a;
    }

    Tex* picture(const std::string& name, float w, float h) {
        const int W = std::clamp(static_cast<int>(std::lround(w * scale)), 1, max_raster_side);
        const int H = std::clamp(static_cast<int>(std::lround(h * scale)), 1, max_raster_side);
        const PictureKey key{name, W, H};
        if (Tex* t = pictures.find(key)) return t->texture ? t : nullptr;
        const std::string* svg = svg_source(name);
        if (!svg) return nullptr;
        Tex out;
        const float a = aspect(name, *svg);
        if (a > 0.0f) {
            int rw = W, rh = H;
            if (static_cast<float>(W) / static_cast<float>(H) > a) {
                rh = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(W) / a)));
            } else {
                rw = std::min(max_raster_side, static_cast<int>(std::ceil(static_cast<float>(H) * a)));
            }
            if (SDL_Surface* s = rasterise(*svg, rw, rh)) {
                out.texture = SDL_CreateTextureFromSurface(r, s);
                out.w = s->w;
                out.h = s->h;
                SDL_FreeSurface(s);
                if (out.texture) {
                    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
                }
            }
        }
        if (!out.texture) {
            warn_once("picture:" + name, "the picture '" + name + "' cannot be drawn: " + SDL_GetError());
            missing.insert(name);
        }
        Tex& stored = pictures.put(key, out, static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 4 + 64);
        return stored.texture ? &stored : nullptr;
    }

    // ---- drawing ----------------------------------------------------------------------

    float snap(float v) const { return std::round(v * scale) / scale; }

    int corner_segments(float radius) const { return std::clamp(static_cast<int>(radius * scale / 2.0f), 2, 16); }

    // The rectangle's edge as points, `n` segments per corner (an outline's inner and outer
    // edges need the same count to be stitched together).
    void rounded_outline(std::vector<SDL_FPoint>& pts, const SDL_FRect& rc, float radius, int n) const {
        const float rr = std::clamp(radius, 0.0f, std::max(0.0f, std::min(rc.w, rc.h) / 2));
        const float corners[4][3] = {{rc.x + rc.w - rr, rc.y + rr, -90.0f},
                                     {rc.x + rc.w - rr, rc.y + rc.h - rr, 0.0f},
                                     {rc.x + rr, rc.y + rc.h - rr, 90.0f},
                                     {rc.x + rr, rc.y + rr, 180.0f}};
        pts.clear();
        for (const auto& c : corners) {
            for (int i = 0; i <= n; ++i) {
                const float deg = c[2] + 90.0f * static_cast<float>(i) / static_cast<float>(n);
                const float rad = deg * 3.14159265f / 180.0f;
                pts.push_back({c[0] + rr * std::cos(rad), c[1] + rr * std::sin(rad)});
            }
        }
    }

    void plain_rect(const SDL_FRect& rc, Color fill, float radius, Color outline) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        if (radius <= 0.0f && outline.a == 0) {
            SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRectF(r, &rc);
            return;
        }
        const int n_seg = corner_segments(radius);
        std::vector<SDL_FPoint> outer;
        rounded_outline(outer, rc, radius, n_seg);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        if (fill.a > 0) {
            v.push_back({{rc.x + rc.w / 2, rc.y + rc.h / 2}, sdl(fill), {0, 0}});
            for (const auto& p : outer) v.push_back({p, sdl(fill), {0, 0}});
            const int n = static_cast<int>(outer.size());
            for (int i = 0; i < n; ++i) {
                idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
            }
        }
        if (outline.a > 0) {
            const float t = std::min({outline_width, rc.w / 2, rc.h / 2});
            std::vector<SDL_FPoint> inner;
            rounded_outline(inner, {rc.x + t, rc.y + t, rc.w - 2 * t, rc.h - 2 * t}, std::max(0.0f, radius - t), n_seg);
            const int base = static_cast<int>(v.size());
            const int n = static_cast<int>(outer.size());
            for (int i = 0; i < n; ++i) {
                v.push_back({outer[static_cast<std::size_t>(i)], sdl(outline), {0, 0}});
                v.push_back({inner[static_cast<std::size_t>(i)], sdl(outline), {0, 0}});
            }
            for (int i = 0; i < n; ++i) {
                const int a0 = base + 2 * i, a1 = a0 + 1;
                const int b0 = base + 2 * ((i + 1) % n), b1 = b0 + 1;
                idx.insert(idx.end(), {a0, b0, a1, a1, b0, b1});
            }
        }
        if (!idx.empty()) {
            SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        }
    }

    void draw_image(const Image& img, const Placement& at, const Look& look) {
        if (!img.enabled() || at.w <= 0.0f || at.h <= 0.0f) return;
        const bool filled = img.fill_method() != FillMethod::none;
        const float f = filled ? img.fill() : 1.0f;
        if (!(f > 0.0f)) return;
        const Color color = with_look(img.color(), look);
        const SDL_FRect full{at.cx - at.w / 2, at.cy - at.h / 2, at.w, at.h};
        // The visible part of the rectangle: left to right, or bottom to top.
        SDL_FRect part = full;
        if (filled && img.fill_method() == FillMethod::horizontal) part.w = full.w * f;
        if (filled && img.fill_method() == FillMethod::vertical) {
            part.h = full.h * f;
            part.y = full.y + full.h - part.h;
        }

        Tex* t = img.sprite().empty() ? nullptr : picture(img.sprite(), at.w, at.h);
        if (!t) {
            const bool clip = part.w < full.w || part.h < full.h;
            if (clip && (img.corner_radius() > 0 || img.outline().a > 0)) {
                const SDL_Rect c{static_cast<int>(std::floor(part.x)), static_cast<int>(std::floor(part.y)),
                                 static_cast<int>(std::ceil(part.w)), static_cast<int>(std::ceil(part.h))};
                SDL_RenderSetClipRect(r, &c);
                plain_rect(full, color, static_cast<float>(img.corner_radius()), with_look(img.outline(), look));
                SDL_RenderSetClipRect(r, nullptr);
            } else if (clip) {
                plain_rect(part, color, 0.0f, {0, 0, 0, 0});
            } else {
                plain_rect(full, color, static_cast<float>(img.corner_radius()), with_look(img.outline(), look));
            }
            return;
        }

        const bool flip_x = at.sx < 0.0f, flip_y = at.sy < 0.0f;
        SDL_Rect src{0, 0, t->w, t->h};
        if (part.w < full.w) {
            src.w = std::max(1, static_cast<int>(std::lround(t->w * (part.w / full.w))));
            if (flip_x) src.x = t->w - src.w;
        }
        if (part.h < full.h) {
            src.h = std::max(1, static_cast<int>(std::lround(t->h * (part.h / full.h))));
            if (!flip_y) src.y = t->h - src.h;
        }
        int flip = SDL_FLIP_NONE;
        if (flip_x) flip |= SDL_FLIP_HORIZONTAL;
        if (flip_y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t->texture, color.a);
        SDL_RenderCopyExF(r, t->texture, &src, &part, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (look.hover && !look.disabled && !look.pressed) {
            // A sprite cannot be tinted brighter than itself: add a faint copy on top.
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_ADD);
            SDL_SetTextureAlphaMod(t->texture, to_byte(color.a * 0.22f));
            SDL_RenderCopyExF(r, t->texture, &src, &part, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        }
    }

    void draw_text(const Text& text, const Placement& at, const Look& look) {
        if (text.text().empty() || text.size() <= 0 || !ttf_ok) return;
        const float ax = std::abs(at.sx), ay = std::abs(at.sy);
        if (ax <= 0.0f || ay <= 0.0f) return;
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

        // A one-line label wider than its rectangle is set in a smaller size rather than
        // spilling over its neighbours (long Russian words are the usual cause).
        if (!lines && at.has_rect && at.rect_w > 0.0f) {
            const float limit = at.rect_w * scale;
            for (int attempt = 0; attempt < 4 && key.px > 6; ++attempt) {
                TTF_Font* f = font(key.bold, key.px);
                int w = 0, h = 0;
                if (!f || TTF_SizeUTF8(f, key.text.c_str(), &w, &h) != 0 || static_cast<float>(w) <= limit) break;
                const int fitted = static_cast<int>(std::floor(static_cast<float>(key.px) * limit / static_cast<float>(w)));
                key.px = std::max(6, std::min(fitted, key.px - 1));
            }
        }

        Tex* t = text_texture(key);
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
        const SDL_FRect dst{snap(x), snap(at.cy - th / 2), tw, th};
        const Color c = with_look(text.color(), look);
        SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture, c.a);
        SDL_RenderCopyF(r, t->texture, nullptr, &dst);
    }

    void draw_object(const Scene& scene, const SceneObject& o, Look look, float dy) {
        if (!o.active()) return;
        if (const auto* b = o.component<Button>()) {
            look = Look{};
            if (!b->interactable()) {
                look.disabled = true;
            } else if (scene.pressed() == &o) {
                look.pressed = true;
                dy += pressed_offset;
            } else if (scene.hovered() == &o) {
                look.hover = true;
            }
        }
        Placement at;
        const Vec2 c = o.canvas_position();
        const Vec2 s = o.world_scale();
        at.cx = canvas_width / 2 + c.x;
        at.cy = canvas_height / 2 - c.y + dy;
        at.sx = s.x;
        at.sy = s.y;
        if (const auto* rs = o.component<RectSize>()) {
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

        for (const auto& comp : o.components()) {
            if (const auto* img = dynamic_cast<const Image*>(comp.get())) draw_image(*img, at, look);
        }
        for (const auto& comp : o.components()) {
            if (const auto* txt = dynamic_cast<const Text*>(comp.get())) draw_text(*txt, at, look);
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) draw_object(scene, *o.child(i), look, dy);
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderSettings settings, Log* log)
    : impl_(std::make_unique<Impl>(renderer, std::move(settings), log)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const Scene& scene) {
    Impl& m = *impl_;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m.r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = static_cast<int>(canvas_width);
        oh = static_cast<int>(canvas_height);
    }
    const float s = std::max(0.05f, std::min(static_cast<float>(ow) / canvas_width, static_cast<float>(oh) / canvas_height));
    if (std::abs(s - m.scale) > 0.001f) {
        // Every raster was made for the old size.
        clear_caches();
        m.scale = s;
    }
    SDL_SetRenderDrawColor(m.r, background_color.r, background_color.g, background_color.b, background_color.a);
    SDL_RenderClear(m.r);
    const SceneObject& root = scene.root();
    for (std::size_t i = 0; i < root.child_count(); ++i) m.draw_object(scene, *root.child(i), Look{}, 0.0f);
}

void SceneRenderer::clear_caches() {
    impl_->texts.clear();
    impl_->pictures.clear();
    impl_->close_fonts();
}

std::size_t SceneRenderer::cached_texts() const { return impl_->texts.size(); }
std::size_t SceneRenderer::cached_pictures() const { return impl_->pictures.size(); }
float SceneRenderer::output_scale() const { return impl_->scale; }

}  // namespace vzlom
