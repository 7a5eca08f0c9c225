#include "frontend/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/renderer.hpp"

namespace vzlom {

namespace {
constexpr float outline_width = 2.0f;
constexpr std::size_t max_corner_pictures = 96;
}  // namespace

Painter::~Painter() { clear(); }

void Painter::clear() {
    for (auto& [k, t] : corners_) {
        if (t) SDL_DestroyTexture(t);
    }
    corners_.clear();
}

// White with coverage as alpha: a quarter disc of radius R (ring == 0) or a quarter ring
// R wide outside and `ring` thick.
SDL_Texture* Painter::corner(int R, int ring, Corner which) {
    const auto key = std::make_tuple(R, ring, static_cast<int>(which));
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    if (corners_.size() > max_corner_pictures) clear();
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
        tex = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    corners_[key] = tex;
    return tex;
}

// A canvas coordinate for output pixel `p` (or a length of `p` pixels). Renderers map a
// coordinate to pixels differently: the software one cuts each position and each length to
// whole pixels on its own, so a length of 3 / 1.25 * 1.25, a hair under 3, comes out as 2;
// OpenGL fills the pixels whose centres lie inside, upside down on a texture target. A
// sliver of a pixel more lands on pixel `p` in every one of these, so pieces meant to meet
// do, at any scale (a notch in a button's corner otherwise).
float Painter::at_pixel(int p) const { return (static_cast<float>(p) + 1.0f / 64.0f) / scale_; }

// Output pixels [x0, x1) x [y0, y1), in the current draw colour.
void Painter::fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_FRect rc{at_pixel(x0), at_pixel(y0), at_pixel(x1 - x0), at_pixel(y1 - y0)};
    SDL_RenderFillRectF(r_, &rc);
}

// Four corner pictures of R output pixels at the corners of [x0, x1) x [y0, y1), tinted.
void Painter::corners_of(int x0, int y0, int x1, int y1, int R, int ring, Color c) {
    const Corner order[4] = {Corner::top_left, Corner::top_right, Corner::bottom_left, Corner::bottom_right};
    const int xs[4] = {x0, x1 - R, x0, x1 - R};
    const int ys[4] = {y0, y0, y1 - R, y1 - R};
    for (int i = 0; i < 4; ++i) {
        SDL_Texture* t = corner(R, ring, order[i]);
        if (!t) continue;
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        const SDL_FRect d{at_pixel(xs[i]), at_pixel(ys[i]), at_pixel(R), at_pixel(R)};
        SDL_RenderCopyF(r_, t, nullptr, &d);
    }
}

// An opaque colour is written, not blended: the same pixels, and the software renderer's
// plain fill instead of its per-pixel blend (a repainted rectangle starts from the
// full-screen backing under it, so every partial repaint fills it).
void Painter::draw_color(Color c) {
    SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
}

void Painter::plain_rect(const SDL_FRect& rc, Color fill_color, float radius, Color outline) {
    // Whole output pixels throughout, so the pieces meet without gaps or overlaps.
    const int x0 = static_cast<int>(std::lround(rc.x * scale_)), y0 = static_cast<int>(std::lround(rc.y * scale_));
    const int x1 = static_cast<int>(std::lround((rc.x + rc.w) * scale_));
    const int y1 = static_cast<int>(std::lround((rc.y + rc.h) * scale_));
    const int w_out = x1 - x0, h_out = y1 - y0;
    if (w_out <= 0 || h_out <= 0) return;
    int R = std::clamp(static_cast<int>(std::lround(radius * scale_)), 0, std::min(w_out, h_out) / 2);
    const int t = outline.a > 0 ? std::clamp(static_cast<int>(std::lround(outline_width * scale_)), 1,
                                             std::max(1, std::min(w_out, h_out) / 2))
                                : 0;
    // A corner thinner than its outline would make the edges overlap: square it.
    if (R < t) R = 0;
    if (fill_color.a > 0) {
        draw_color(fill_color);
        if (R == 0) {
            fill(x0, y0, x1, y1);
        } else {
            fill(x0 + R, y0, x1 - R, y0 + R);  // top band
            fill(x0, y0 + R, x1, y1 - R);      // middle
            fill(x0 + R, y1 - R, x1 - R, y1);  // bottom band
            corners_of(x0, y0, x1, y1, R, 0, fill_color);
        }
    }
    if (t > 0) {
        // Top and bottom edges between the corners (the whole width when square), the
        // sides between them.
        const int side = std::max(R, t);
        draw_color(outline);
        fill(x0 + R, y0, x1 - R, y0 + t);
        fill(x0 + R, y1 - t, x1 - R, y1);
        fill(x0, y0 + side, x0 + t, y1 - side);
        fill(x1 - t, y0 + side, x1, y1 - side);
        if (R > 0) corners_of(x0, y0, x1, y1, R, t, outline);
    }
}

// The mirrored copy takes the renderer's rotating path; the plain one is a blit.
void Painter::copy(const Element& e) {
    if (e.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(r_, e.texture, &e.src, &e.dst);
    } else {
        SDL_RenderCopyExF(r_, e.texture, &e.src, &e.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(e.flip));
    }
}

// `region` is the clip of a partial repaint (null: the whole screen).
void Painter::paint(const Element& e, const SDL_Rect* region) {
    if (e.kind == Element::Kind::plain) {
        if (!e.clip_to_part) {
            plain_rect(e.full, e.fill, e.radius, e.outline);
            return;
        }
        SDL_Rect c{static_cast<int>(std::floor(e.part.x)), static_cast<int>(std::floor(e.part.y)),
                   static_cast<int>(std::ceil(e.part.x + e.part.w)) - static_cast<int>(std::floor(e.part.x)),
                   static_cast<int>(std::ceil(e.part.y + e.part.h)) - static_cast<int>(std::floor(e.part.y))};
        if (region && !SDL_IntersectRect(&c, region, &c)) return;
        SDL_RenderSetClipRect(r_, &c);
        plain_rect(e.full, e.fill, e.radius, e.outline);
        SDL_RenderSetClipRect(r_, region);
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

namespace {
// The topmost element that covers the whole region with an opaque colour (nothing under it
// shows there), or list.size() when none does.
std::size_t topmost_cover(const DisplayList& list, const SDL_Rect& region) {
    for (std::size_t i = list.size(); i-- > 0;) {
        const SDL_Rect& o = list[i].opaque;
        if (o.w > 0 && o.x <= region.x && o.y <= region.y && o.x + o.w >= region.x + region.w &&
            o.y + o.h >= region.y + region.h) {
            return i;
        }
    }
    return list.size();
}
}  // namespace

void Painter::paint_all(const DisplayList& list) {
    SDL_RenderSetClipRect(r_, nullptr);
    // The clear also clears the letterbox bars around the canvas.
    SDL_SetRenderDrawColor(r_, background_color.r, background_color.g, background_color.b, background_color.a);
    SDL_RenderClear(r_);
    // A screen over another (a mission over the main screen) hides it whole behind its
    // backdrop: what lies under that is not painted at all.
    const SDL_Rect canvas{0, 0, canvas_w_, static_cast<int>(canvas_height)};
    const std::size_t cover = topmost_cover(list, canvas);
    for (std::size_t i = cover < list.size() ? cover : 0; i < list.size(); ++i) paint(list[i], nullptr);
}

long Painter::paint_regions(const DisplayList& list, const std::vector<SDL_Rect>& regions) {
    long area = 0;
    for (const SDL_Rect& region : regions) {
        area += static_cast<long>(region.w) * region.h;
        SDL_RenderSetClipRect(r_, &region);
        std::size_t first = topmost_cover(list, region);
        const bool covered = first < list.size();
        if (!covered) first = 0;
        if (!covered) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, background_color.r, background_color.g, background_color.b, background_color.a);
            SDL_RenderFillRect(r_, &region);
        }
        for (std::size_t i = first; i < list.size(); ++i) {
            if (SDL_HasIntersection(&list[i].bounds, &region)) paint(list[i], &region);
        }
    }
    SDL_RenderSetClipRect(r_, nullptr);
    return area;
}

}  // namespace vzlom
