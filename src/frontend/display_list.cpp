/*
 * Walks the scene tree and flattens it into elements ready to paint. build sets the output list,
 * the cover and the canvas width that the whole walk shares, while list_object carries position,
 * scale and button look down as arguments. It hands components to list_image and list_text, which
 * get textures from the cache, work out the place and hash what decides the pixels. topmost_cover
 * reads a finished list and names the component from which a later build can start.
 */
#include "frontend/display_list.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/components.hpp"
#include "platform/scene.hpp"

namespace vzlom {

namespace {

constexpr int max_text_pixels = 400;
// Canvas pixels by which a pressed button, with everything on it, moves down.
constexpr float pressed_offset = 2.0f;

// Moves each channel the fraction k of its way to 255: 100 with k 0.18 becomes 128. Alpha is kept.
Color brighten(Color c, float k) {
    return {to_byte(c.r + (255 - c.r) * k), to_byte(c.g + (255 - c.g) * k), to_byte(c.b + (255 - c.b) * k), c.a};
}
Color darken(Color c, float k) { return {to_byte(c.r * k), to_byte(c.g * k), to_byte(c.b * k), c.a}; }
// A disabled control keeps a hint of its colour, dimmed and mostly grey.
Color desaturate(Color c) {
    const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Pure red (255, 0, 0) has a grey of 76.5, so its red becomes 72 and its green and blue 29.
    auto mix = [grey](std::uint8_t v) { return to_byte((v * 0.3f + grey * 0.7f) * 0.55f); };
    return {mix(c.r), mix(c.g), mix(c.b), to_byte(c.a * 0.75f)};
}

// Each byte is xored in and then multiplied, so the order of the added values matters.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of a value, so it suits only types without padding, whose bytes could
    // differ between equal values.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    // The length goes in first, so "ab" then "c" does not feed the same bytes as "a" then "bc".
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    // Rounded to 1/64 pixel, so float noise does not count as a change: 10.001 and 10.0 both add
    // 640.
    void add(const SDL_FRect& r) {
        for (float v : {r.x, r.y, r.w, r.h}) add(std::lround(v * 64.0f));
    }
    void add(const SDL_Rect& r) {
        for (int v : {r.x, r.y, r.w, r.h}) add(v);
    }
    void add(Color c) { add(std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a); }
    template <class... T>
    void add_all(const T&... v) {
        (add(v), ...);
    }
};

// Edges are rounded outwards before the margin: x 10.4 with width 5.2 runs from 8 to 18.
SDL_Rect bounds_of(const SDL_FRect& r) {
    // Two pixels of margin: rounding at other output scales and antialiased edges.
    const int x0 = static_cast<int>(std::floor(r.x)) - 2, y0 = static_cast<int>(std::floor(r.y)) - 2;
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 2, y1 = static_cast<int>(std::ceil(r.y + r.h)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Separate bits, so list_object can combine the kinds of all an object's components into one mask.
enum Kind : unsigned { kind_image = 1, kind_text = 2, kind_button = 4, kind_rect = 8 };

}  // namespace

// How a button shows its state, on itself and on everything drawn on it.
struct DisplayListBuilder::Look {
    bool hover = false;
    bool pressed = false;
    bool disabled = false;

    // The states do not add up: disabled wins over pressed, and pressed over hover.
    Color apply(Color c) const {
        if (disabled) return desaturate(c);
        if (pressed) return darken(c, 0.78f);
        if (hover) return brighten(c, 0.18f);
        return c;
    }
};

// Where an object lands on the canvas.
struct DisplayListBuilder::Placement {
    float cx = 0, cy = 0;  // centre
    float w = 0, h = 0;    // the RectSize, scaled
    float sx = 1, sy = 1;  // world scale (sign: mirrored)
    bool has_rect = false;
    float rect_w = 0, rect_h = 0;  // unscaled RectSize
};

// Rounds a canvas coordinate to a whole output pixel: at scale 1.5, 10.2 is 15.3 output pixels,
// which becomes 15 and so 10.0.
float DisplayListBuilder::snap(float v) const {
    const float scale = textures_.scale();
    return std::round(v * scale) / scale;
}

namespace {
// An element without an opaque area has zero width here and fails the test.
bool covers_canvas(const Element& e, int canvas_w) {
    const SDL_Rect& o = e.opaque;
    return o.x <= 0 && o.y <= 0 && o.x + o.w >= canvas_w &&
           o.y + o.h >= static_cast<int>(canvas_height);
}
}  // namespace

bool DisplayListBuilder::build(const Scene& scene, DisplayList& out, const void* from) {
    out.clear();
    list_ = &out;
    from_ = from;
    canvas_w_ = static_cast<int>(scene.canvas_width());
    const SceneObject& root = scene.root();
    // The root's own place and scale count, as they do for SceneObject's sums.
    const Vec2 rp = root.local_position(), rsc = root.local_scale();
    // The walk starts at the root's children, so components on the root itself are not listed.
    for (std::size_t i = 0; i < root.child_count(); ++i) list_object(scene, *root.child(i), Look{}, 0.0f, rp, rsc);
    list_ = nullptr;
    // under_cover clears from_ on meeting the cover, so a pointer still set means the walk never
    // reached it.
    const bool met = !from_;
    from_ = nullptr;
    // Meeting the cover is not enough: it may have become transparent and listed nothing, or
    // shrunk. The first element must therefore be the cover's and still fill the canvas.
    return !from || (met && !out.empty() && out.front().id == from && covers_canvas(out.front(), canvas_w_));
}

// Meeting the cover clears from_, so the cover and all that follows are listed. The list functions
// call this before any early return, or a cover that draws nothing would go unnoticed.
bool DisplayListBuilder::under_cover(const void* component) {
    if (!from_) return false;
    if (component != from_) return true;
    from_ = nullptr;
    return false;
}

const void* topmost_cover(const DisplayList& list, int canvas_w) {
    // Runs from the last element down to index 1; the first has nothing under it, and an empty
    // list ends the loop at once.
    for (std::size_t i = list.size(); i-- > 1;) {
        if (covers_canvas(list[i], canvas_w)) {
            // Only when what it covers is another component's (an image may list more than one element).
            return list[i].id != list[0].id ? list[i].id : nullptr;
        }
    }
    return nullptr;
}

// typeid gives the object's actual class, so the casts run once per class, and a derived class
// gets the bits of its bases. The static_casts in list_object rely on these bits.
unsigned DisplayListBuilder::kind_of(const Component& c) {
    const std::type_info* t = &typeid(c);
    if (auto it = kinds_.find(t); it != kinds_.end()) return it->second;
    unsigned k = 0;
    if (dynamic_cast<const Image*>(&c)) k |= kind_image;
    if (dynamic_cast<const Text*>(&c)) k |= kind_text;
    if (dynamic_cast<const Button*>(&c)) k |= kind_button;
    if (dynamic_cast<const RectSize*>(&c)) k |= kind_rect;
    kinds_.emplace(t, k);
    return k;
}

// `pos` and `scl` are the parent's canvas position and world scale, carried down the walk
// (the same sums SceneObject does, without climbing the tree for every object).
void DisplayListBuilder::list_object(const Scene& scene, const SceneObject& o, Look look, float dy, Vec2 pos, Vec2 scl) {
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
        // A button inside another starts with a fresh look, but keeps the dy of a pressed outer
        // button. Both are passed by value, so siblings are unaffected.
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
    // Scene positions count from the canvas centre with y up. On a 1280 by 720 canvas, (100, 50)
    // lands at (740, 310).
    at.cx = static_cast<float>(canvas_w_) / 2 + c.x;
    at.cy = canvas_height / 2 - c.y + dy;
    at.sx = s.x;
    at.sy = s.y;
    if (rs) {
        at.has_rect = true;
        at.rect_w = rs->width();
        at.rect_h = rs->height();
    } else {
        // Without a RectSize the default size is used, but has_rect stays false, so text is
        // neither wrapped nor fitted to it.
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
    // dy travels apart from the position c, so the scales of parents do not multiply it.
    for (std::size_t i = 0; i < o.child_count(); ++i) list_object(scene, *o.child(i), look, dy, c, s);
}

void DisplayListBuilder::list_image(const Image& img, const Placement& at, const Look& look) {
    if (under_cover(&img)) return;
    if (!img.enabled() || at.w <= 0.0f || at.h <= 0.0f) return;
    const bool filled = img.fill_method() != FillMethod::none;
    const float f = filled ? img.fill() : 1.0f;
    // Written as a negation so that a NaN fill is also dropped.
    if (!(f > 0.0f)) return;
    const Color color = look.apply(img.color());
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
        // The bottom edge stays put: y 100, height 80 and fill 0.25 give height 20 at y 160.
        part.y = full.y + full.h - part.h;
    }
    if (part.w <= 0.0f || part.h <= 0.0f) return;
    Hasher hs;
    // With no sprite name or no texture for it, the image is listed as a plain rectangle in its
    // own colour.
    Tex* t = img.sprite().empty() ? nullptr : textures_.picture(img.sprite(), at.w, at.h);
    if (!t) {
        e.kind = Element::Kind::plain;
        e.fill = color;
        e.outline = look.apply(img.outline());
        e.radius = static_cast<float>(img.corner_radius());
        e.part = part;
        const bool clip = part.w < full.w || part.h < full.h;
        // A cut shape with round corners or an outline keeps its full rectangle and is clipped, or
        // the corners and border would follow the cut edge. Without either, the part can be drawn
        // as a rectangle of its own.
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
            // The area inside the rounded corners, shrunk to whole pixels.
            const float inset = e.radius;
            // Taking the radius off top and bottom leaves a band of full width clear of the
            // corners: height 100 with radius 12 leaves 76.
            const SDL_FRect in{e.full.x, e.full.y + inset, e.full.w, e.full.h - 2 * inset};
            // Rounded inwards, as a pixel covered only in part still shows what lies beneath.
            const int x0 = static_cast<int>(std::ceil(in.x)), y0 = static_cast<int>(std::ceil(in.y));
            const int x1 = static_cast<int>(std::floor(in.x + in.w)), y1 = static_cast<int>(std::floor(in.y + in.h));
            if (x1 > x0 && y1 > y0) e.opaque = {x0, y0, x1 - x0, y1 - y0};
        }
        // The leading number, here 0, keeps rectangles, pictures (1) and labels (2) apart in the
        // hash.
        hs.add_all(0, e.full, e.part, e.fill, e.outline, e.radius, e.clip_to_part);
    } else {
        e.kind = Element::Kind::texture;
        e.texture = t->texture;
        const bool flip_x = at.sx < 0.0f, flip_y = at.sy < 0.0f;
        e.src = {0, 0, t->w, t->h};
        if (part.w < full.w) {
            // The source is cut in the same proportion as the target: 50 of 200 pixels shown takes
            // 75 of a 300-pixel texture. At least one pixel is kept so the source is not empty.
            e.src.w = std::max(1, static_cast<int>(std::lround(t->w * (part.w / full.w))));
            // Mirroring happens after the cut, so the left part on screen comes from the right end
            // of the texture.
            if (flip_x) e.src.x = t->w - e.src.w;
        }
        if (part.h < full.h) {
            e.src.h = std::max(1, static_cast<int>(std::lround(t->h * (part.h / full.h))));
            // The shown part is the bottom one, which is the texture's lower end unless it is
            // flipped.
            if (!flip_y) e.src.y = t->h - e.src.h;
        }
        e.flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
        e.dst = part;
        e.color = color;
        e.glow = look.hover && !look.disabled && !look.pressed;
        e.bounds = bounds_of(part);
        hs.add_all(1, img.sprite(), t->w, t->h, e.src, e.dst, e.color, e.flip, e.glow);
    }
    e.hash = hs.h;
    list_->push_back(e);
}

void DisplayListBuilder::list_text(const Text& text, const Placement& at, const Look& look) {
    if (under_cover(&text)) return;
    if (text.text().empty() || text.size() <= 0 || !textures_.can_draw_text()) return;
    const float ax = std::abs(at.sx), ay = std::abs(at.sy);
    if (ax <= 0.0f || ay <= 0.0f) return;
    const Color c = look.apply(text.color());
    if (c.a == 0) return;
    const float scale = textures_.scale();
    TextKey key;
    key.text = text.text();
    key.bold = text.bold();
    // Size 24 at output scale 1.5 is rasterised at 36 pixels. The object's own scale is left out
    // here and applied to the finished texture below.
    key.px = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.size()) * scale)), 1, max_text_pixels);
    key.align = text.align();
    if (text.wrap() && at.has_rect) key.wrap = std::max(1, static_cast<int>(std::lround(at.rect_w * scale)));
    const bool lines = key.lines();
    if (!lines) key.align = TextAlign::left;  // one line: alignment is placement, not raster

    Tex* t = textures_.text(key);
    // A one-line label wider than its rectangle is set in a smaller size rather than
    // spilling over its neighbours (long Russian words are the usual cause). Each size
    // tried is a cached texture, so this costs nothing once the label has been drawn.
    if (!lines && at.has_rect && at.rect_w > 0.0f) {
        // Limit and texture width both leave out the object's scale, so they compare directly.
        const float limit = at.rect_w * scale;
        for (int attempt = 0; attempt < 4 && t && t->texture && static_cast<float>(t->w) > limit && key.px > 6; ++attempt) {
            // Shrinks in proportion: 40 px text 250 wide under a limit of 200 becomes 32 px. Going
            // down by at least 1 each time ensures progress when rounding would keep the size.
            const int fitted = static_cast<int>(std::floor(static_cast<float>(key.px) * limit / static_cast<float>(t->w)));
            key.px = std::max(6, std::min(fitted, key.px - 1));
            t = textures_.text(key);
        }
    }
    if (!t || !t->texture) return;
    // Back from output pixels to canvas units, now with the object's scale.
    float tw = static_cast<float>(t->w) / scale * ax;
    float th = static_cast<float>(t->h) / scale * ay;
    if (lines && at.has_rect && at.h > 0.0f && th > at.h) {
        // A paragraph taller than its box is squeezed to fit rather than running off it.
        const float k = at.h / th;
        // Both sides shrink by the same factor, so the letters keep their proportions.
        tw *= k;
        th *= k;
    }
    // Centred unless the object has a rectangle to align against.
    float x = at.cx - tw / 2;
    if (at.has_rect && text.align() == TextAlign::left) x = at.cx - at.w / 2;
    if (at.has_rect && text.align() == TextAlign::right) x = at.cx + at.w / 2 - tw;
    Element e;
    e.kind = Element::Kind::texture;
    e.id = &text;
    e.texture = t->texture;
    e.src = {0, 0, t->w, t->h};
    // Only the position is snapped: at object scale 1 the size is already whole output pixels, so
    // the text is copied unscaled.
    e.dst = {snap(x), snap(at.cy - th / 2), tw, th};
    e.color = c;
    e.bounds = bounds_of(e.dst);
    Hasher hs;
    hs.add_all(2, key.text, key.px, key.bold, key.wrap, key.align, e.dst, e.color);
    e.hash = hs.h;
    list_->push_back(e);
}

}  // namespace vzlom
