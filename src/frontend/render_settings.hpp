#pragma once
// Where the renderer finds its pictures and fonts, and how it makes them.
#include <filesystem>
#include <string>

namespace vzlom {

struct RenderSettings {
    // Packed assets: pictures come from assets_dir/sprites/NAME.svg.
    std::filesystem::path assets_dir;
    // A font file to use instead of DejaVu Sans Mono (the --font setting). Empty: the
    // VZLOM_FONT environment variable, then the system's DejaVu Sans Mono.
    std::filesystem::path font;
    // Where rasterised pictures are kept between runs (the window uses the data folder's
    // cache/). Empty: nowhere, every picture is rasterised anew.
    std::filesystem::path raster_cache;
    // Threads that rasterise a screen's new pictures: 0, one per core (at most 8); 1, the
    // drawing thread only, for a build without threads (the browser's).
    unsigned raster_threads = 0;
};

// The regular and bold faces to draw text with. An explicit font with a "-Bold" sibling
// (Foo.ttf / Foo-Bold.ttf) uses it for bold; otherwise bold is the regular face emboldened.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // empty: embolden the regular face
};
FontFiles find_fonts(const RenderSettings& settings);

}  // namespace vzlom
