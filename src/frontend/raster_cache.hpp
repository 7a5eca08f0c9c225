#pragma once
// Rasterised pictures kept on disk between runs. Rasterising the main screen's drawings
// takes longer than everything else of a start together (the terminal alone, tens of
// milliseconds); reading back their pixels takes well under one.
//
// An entry is named after the picture, its size and a hash of the drawing's text, so an
// edited drawing never comes back stale. Entries are checked when read (a damaged or
// foreign file is ignored and made again), written atomically, and the folder is kept
// under a size bound, oldest first.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace vzlom {

class RasterCache {
public:
    // `folder` empty: no cache (every lookup misses, nothing is written).
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t max_bytes = 32u << 20);

    // A new surface with the cached pixels, or null. Safe from any thread.
    SDL_Surface* load(std::string_view name, std::string_view svg, int w, int h) const;
    // Keeps a copy of a 32-bit surface. Safe from any thread (distinct entries).
    void store(std::string_view name, std::string_view svg, const SDL_Surface& s) const;
    // Removes the oldest entries until the folder is under its bound.
    void prune() const;

    bool enabled() const { return !folder_.empty(); }

private:
    // The entry's file name in the folder.
    static std::string entry(std::string_view name, std::string_view svg, int w, int h);
    std::filesystem::path folder_;
    std::uintmax_t max_bytes_;
};

}  // namespace vzlom
