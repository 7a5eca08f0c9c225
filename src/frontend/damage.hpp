#pragma once
// What changed between two frames. Where the target keeps its pixels from one frame to the
// next (SDL's software renderer), only these rectangles are repainted, so a falling item or
// a ticking label costs a few small copies instead of the whole screen's layers.
#include <SDL_rect.h>

#include <vector>

#include "frontend/display_list.hpp"

namespace vzlom {

// The canvas rectangles to repaint: around every element that changed, appeared or went
// away, clipped to the canvas and merged where they touch (so overlapping changes are
// painted once); past a couple of dozen, their union. Empty: nothing visible changed.
// `canvas_w`: the canvas's width in pixels.
std::vector<SDL_Rect> damaged_regions(const DisplayList& before, const DisplayList& now,
                                      int canvas_w = static_cast<int>(layout_width));

// Canvas pixels the rectangles cover (counting overlaps twice; merged ones have none).
long area_of(const std::vector<SDL_Rect>& regions);

}  // namespace vzlom
