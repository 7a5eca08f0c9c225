/*
 * Keeps finished 32-bit pixels on disk, one file per picture, size and drawing text: a small
 * header, then the rows packed without padding. Loading and storing build the path from the same
 * inputs, so a change in any of them is simply a miss. Failures end quietly, as a null surface or
 * an entry not kept. No index is held in memory; pruning works from what it finds in the folder.
 */
#include "frontend/raster_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "frontend/asset_name.hpp"

namespace vzlom {

namespace {
constexpr char magic[4] = {'V', 'Z', 'P', 'X'};
// Goes to disk as it lies in memory: 16 bytes, in the machine's own byte order. A new layout needs
// a new magic, or old entries could be misread.
struct Header {
    char magic[4];
    std::uint32_t w, h, format;
};

// The result is part of file names, so it must be the same from run to run, which std::hash does
// not promise.
std::uint64_t fnv(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t max_bytes)
    : folder_(std::move(folder)), max_bytes_(max_bytes) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) folder_.clear();  // no cache rather than errors at every picture
}

// "lamp" at 64 by 48 gives "lamp-64x48-", sixteen hex digits and ".px"; the 17th char of the
// buffer is the terminator.
std::filesystem::path RasterCache::entry(std::string_view name, std::string_view svg, int w, int h) const {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv(svg)));
    return folder_ / (std::string(name) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-" + hash + ".px");
}

SDL_Surface* RasterCache::load(std::string_view name, std::string_view svg, int w, int h) const {
    if (folder_.empty() || !plain_asset_name(name) || w <= 0 || h <= 0) return nullptr;
    std::ifstream in(entry(name, svg, w, h), std::ios::binary);
    if (!in) return nullptr;
    Header hd{};
    if (!in.read(reinterpret_cast<char*>(&hd), sizeof hd)) return nullptr;
    // The format must have four bytes a pixel because each row is read as w * 4 bytes; a narrower
    // one would overrun the surface.
    if (std::memcmp(hd.magic, magic, 4) != 0 || hd.w != static_cast<std::uint32_t>(w) ||
        hd.h != static_cast<std::uint32_t>(h) || SDL_BYTESPERPIXEL(hd.format) != 4 || SDL_ISPIXELFORMAT_FOURCC(hd.format)) {
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, hd.format);
    if (!s) return nullptr;
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        // The surface's pitch may be wider than a row, so rows are read singly. A 100 by 50
        // picture has 20,000 bytes after its header.
        ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(w) * 4));
    }
    // Exactly the pixels and nothing after them: a file cut short or padded is not ours.
    if (!ok || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void RasterCache::store(std::string_view name, std::string_view svg, const SDL_Surface& s) const {
    if (folder_.empty() || !plain_asset_name(name) || s.format->BytesPerPixel != 4) return;
    const auto target = entry(name, svg, s.w, s.h);
    auto tmp = target;
    // Named per thread, so that two threads storing the same entry do not write into one temporary
    // file.
    tmp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header hd{};
        std::memcpy(hd.magic, magic, 4);
        hd.w = static_cast<std::uint32_t>(s.w);
        hd.h = static_cast<std::uint32_t>(s.h);
        hd.format = s.format->format;
        out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        for (int y = 0; y < s.h; ++y) {
            out.write(static_cast<const char*>(s.pixels) + y * s.pitch, static_cast<std::streamsize>(s.w) * 4);
        }
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // Readers see the old entry or the whole new one. A lost cache entry costs a raster,
    // so there is no fsync.
    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

void RasterCache::prune() const {
    if (folder_.empty()) return;
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        std::error_code fe;
        if (!e.is_regular_file(fe)) continue;
        const auto size = e.file_size(fe);
        if (fe) continue;
        files.push_back({e.path(), e.last_write_time(fe), size});
        total += size;
    }
    if (total <= max_bytes_) return;
    // Age is the time of writing: load does not touch it, so an entry read at every start still
    // grows old.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    for (const File& f : files) {
        // Goes down to three quarters of the bound, so the next store does not at once exceed it
        // again: 32 MiB is cut to 24.
        if (total <= max_bytes_ * 3 / 4) break;
        std::error_code re;
        if (std::filesystem::remove(f.path, re)) total -= f.size;
    }
}

}  // namespace vzlom
