#pragma once
// A label as pixels: its text set in white, with coverage as alpha, so one raster serves
// every tint the label is drawn in.
#include <cstddef>
#include <functional>
#include <string>

#include "frontend/font_cache.hpp"
#include "platform/components.hpp"

struct SDL_Surface;

namespace vzlom {

// Everything that decides a label's raster; the key of the text texture cache.
struct TextKey {
    std::string text;
    int px = 0;  // output pixels
    bool bold = false;
    int wrap = 0;                        // raster pixels; 0: one line (or the text's own line breaks)
    TextAlign align = TextAlign::left;   // only matters for several lines
    friend bool operator==(const TextKey&, const TextKey&) = default;

    // Set in lines: wrapped at a width, or broken by the text itself.
    bool lines() const { return wrap > 0 || text.find('\n') != std::string::npos; }
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        for (int v : {k.px, k.bold ? 1 : 0, k.wrap, static_cast<int>(k.align)}) h = h * 1000003u ^ std::hash<int>{}(v);
        return h;
    }
};

// A new surface with the label in white; null when no face opens at that size or the text
// library refuses the text (the caller says so).
SDL_Surface* raster_text(FontCache& fonts, const TextKey& key);

}  // namespace vzlom
