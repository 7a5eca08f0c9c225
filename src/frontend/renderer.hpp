#pragma once
// Draws a scene onto an SDL renderer. The canvas is the scene's width by 720 with its origin
// at the centre and y up; the renderer maps it onto SDL's top-left, y-down logical canvas,
// which it keeps at the scene's size (SDL letterboxes only a screen outside 4:3 to 21:9).
//
// Objects are drawn in creation order, depth first, so later ones lie on top; a hidden
// object hides its whole subtree. On each object its Images are drawn, then its Texts.
// Where the target keeps its pixels, a draw repaints only the rectangles around what
// changed since the last one, so a moving item or a ticking label costs next to nothing.
// Text and pictures are rasterised at the real output scale, so they stay crisp on a
// high-DPI screen, and kept in bounded caches, so an idle screen costs no rasterising.
//
// The pieces, each behind its own header: texture_cache (labels and pictures as textures,
// over font_cache, text_raster, svg_loader and raster_pool), display_list (what the scene
// shows, as elements), damage (what changed since the last draw) and painter (the pixels).
#include <SDL_rect.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "frontend/render_settings.hpp"
#include "platform/basic_types.hpp"

struct SDL_Renderer;

namespace vzlom {

class Log;
class Scene;

// The screen's colour behind every object: the terminal's near-black.
inline constexpr Color background_color{8, 12, 10, 255};

class SceneRenderer {
public:
    // The renderer does not own `renderer`; `log` gets one warning per missing picture or font.
    SceneRenderer(SDL_Renderer* renderer, RenderSettings settings, Log* log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the background and draws every shown object. The caller presents.
    void draw(const Scene& scene);

    // Drops every cached texture (the output scale changed, or the renderer was reset).
    void clear_caches();
    // The next draw repaints the whole screen (the window was exposed or its pixels lost).
    void invalidate();
    // Repaint only around what changed. On by default, and honoured only where the target
    // keeps its pixels from one frame to the next (SDL's software renderer); elsewhere every
    // draw is a whole one.
    void set_partial_redraw(bool on);
    // The last draw showed a moving picture from a raster of another size: one more draw,
    // once it holds still, makes it exact.
    bool settling() const;
    // The screen's back buffer keeps the whole frame between draws (it is never swapped; see
    // Presenter): changes are repainted straight onto it, with no frame texture between.
    void set_target_keeps_pixels(bool keeps);
    // Canvas pixels the last draw repainted; -1 when it repainted the whole screen.
    long last_repainted_pixels() const;
    // The canvas rectangles the last draw repainted (empty after a whole repaint, or when
    // nothing visible changed).
    const std::vector<SDL_Rect>& last_regions() const;

    // For tests and benchmarks: what the caches hold now.
    std::size_t cached_texts() const;
    std::size_t cached_pictures() const;
    // Output pixels per canvas pixel at the last draw.
    float output_scale() const;
    // The canvas's width in canvas pixels at the last draw.
    int canvas_width() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vzlom
