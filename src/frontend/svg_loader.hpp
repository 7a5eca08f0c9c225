#pragma once
// The game's drawings (assets/sprites/NAME.svg): their text, read once, their proportions,
// and their rasters at a given size.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "frontend/raster_cache.hpp"
#include "frontend/warn_once.hpp"

struct SDL_Surface;

namespace vzlom {

// No raster side beyond this, whatever the output scale asks for.
inline constexpr int max_raster_side = 4096;

class SvgLibrary {
public:
    // Drawings come from `assets_dir`/sprites/NAME.svg.
    SvgLibrary(std::filesystem::path assets_dir, WarnOnce& warn);

    // The drawing's text; null for a name that is not a plain asset name or has no readable
    // file (warned once; the picture is then drawn as a plain rectangle and not looked up
    // again). The pointer stays valid as long as the library.
    const std::string* source(const std::string& name);
    // The drawing's own width / height (from its declared size, else from a small raster);
    // 0 when it has none. Remembered per name.
    float aspect(const std::string& name, const std::string& svg);
    // The drawing cannot be drawn after all (its raster failed): later lookups give null.
    void give_up(const std::string& name) { missing_.insert(name); }

private:
    std::filesystem::path sprites_;
    WarnOnce& warn_;
    std::map<std::string, std::string> sources_;
    std::map<std::string, float> aspects_;
    std::set<std::string> missing_;
};

// The raster of a drawing that covers w x h at its own proportions (`aspect`), squeezed once
// to exactly w x h so that every draw of it is a plain copy; read from `cache` when it
// holds it, and kept there when it is made. Null when it cannot be made. Safe to run on any
// thread: it touches nothing but its arguments and its own cache entry.
SDL_Surface* raster_svg(const RasterCache& cache, const std::string& name, const std::string& svg, float aspect, int w,
                        int h);

}  // namespace vzlom
