#pragma once
// The proportions an SVG drawing declares on its <svg> element (viewBox first, then width
// and height), read without rasterising it. 0 when it declares none we can read.
#include <string_view>

namespace vzlom {

float svg_aspect(std::string_view svg);

}  // namespace vzlom
