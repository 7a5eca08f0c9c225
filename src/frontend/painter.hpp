#pragma once
// Paints a display list onto an SDL renderer: plain and rounded rectangles with outlines,
// tinted and mirrored textures, a glow on hovered pictures. A whole repaint clears to the
// background first; a partial one repaints each damaged rectangle from the topmost element
// that covers it opaquely.
#include <SDL_rect.h>

#include <map>
#include <tuple>
#include <vector>

#include "frontend/display_list.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace vzlom {

class Painter {
public:
    // Does not own `renderer`.
    explicit Painter(SDL_Renderer* renderer) : r_(renderer) {}
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Output pixels per canvas pixel: edges and corners are cut at whole output pixels.
    void set_scale(float scale) { scale_ = scale; }
    // The canvas's width in canvas pixels (its height is always 720).
    void set_canvas_width(int w) { canvas_w_ = w; }

    // The whole screen: the background, then every element.
    void paint_all(const DisplayList& list);
    // Only inside `regions` (canvas pixels); returns the pixels repainted.
    long paint_regions(const DisplayList& list, const std::vector<SDL_Rect>& regions);

    // Drops the corner pictures (the output scale changed, or the renderer was reset).
    void clear();

private:
    enum class Corner { top_left, top_right, bottom_left, bottom_right };
    SDL_Texture* corner(int R, int ring, Corner which);
    void draw_color(Color c);
    float at_pixel(int p) const;
    void fill(int x0, int y0, int x1, int y1);
    void corners_of(int x0, int y0, int x1, int y1, int R, int ring, Color c);
    void plain_rect(const SDL_FRect& rc, Color fill_color, float radius, Color outline);
    void copy(const Element& e);
    void paint(const Element& e, const SDL_Rect* region);

    SDL_Renderer* r_;
    float scale_ = 1.0f;
    int canvas_w_ = static_cast<int>(layout_width);
    // Rounded rectangles are plain rectangle bands plus four small corner pictures, made
    // once per radius: the software renderer fills a triangle over its whole bounding box,
    // so a fan of triangles across a big panel would cost many times the panel itself.
    // The corners are antialiased, which the triangles were not.
    std::map<std::tuple<int, int, int>, SDL_Texture*> corners_;  // (radius, ring width, corner) in output px
};

}  // namespace vzlom
