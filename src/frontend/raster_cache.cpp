#include "frontend/raster_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/asset_name.hpp"
#include "platform/files.hpp"

namespace vzlom {

namespace {
constexpr char magic[4] = {'V', 'Z', 'P', 'X'};
// Goes to disk as it lies in memory: 16 bytes, in the machine's own byte order. A new layout needs
// a new magic, or old entries could be misread.
struct Header {
    char magic[4];
    std::uint32_t w, h, format;
};

std::uint64_t fnv(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A file layer of its own for each call: calls come from several threads, and a failure
// here is nobody's business (a lost entry costs a raster), so nothing is logged or kept.
// That is also why there is no fsync.
Files folder_files(const std::filesystem::path& folder) {
    Files f(folder);
    f.set_sync(false);
    return f;
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t max_bytes)
    : folder_(std::move(folder)), max_bytes_(max_bytes) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) folder_.clear();  // no cache rather than errors at every picture
}

std::string RasterCache::entry(std::string_view name, std::string_view svg, int w, int h) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv(svg)));
    return std::string(name) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-" + hash + ".px";
}

SDL_Surface* RasterCache::load(std::string_view name, std::string_view svg, int w, int h) const {
    if (folder_.empty() || !plain_asset_name(name) || w <= 0 || h <= 0) return nullptr;
    Header hd{};
    SDL_Surface* s = nullptr;
    // The header is checked before a surface is made; the pixels then go straight into it in
    // one read (a 4-byte surface's rows follow each other without a gap). Exactly the pixels
    // and nothing after them: a file cut short or padded is not ours.
    const bool ok = folder_files(folder_).read_exact(
        entry(name, svg, w, h), {reinterpret_cast<char*>(&hd), sizeof hd}, [&](std::uintmax_t rest) -> std::span<char> {
            if (std::memcmp(hd.magic, magic, 4) != 0 || hd.w != static_cast<std::uint32_t>(w) ||
                hd.h != static_cast<std::uint32_t>(h) || SDL_BYTESPERPIXEL(hd.format) != 4 ||
                SDL_ISPIXELFORMAT_FOURCC(hd.format) || rest != static_cast<std::uintmax_t>(w) * h * 4) {
                return {};
            }
            // SDL clears every surface it allocates: here a second pass over megabytes about
            // to be overwritten (17 ms of a start at 4x CPU slowdown). The pixels are
            // allocated uncleared instead, and the surface frees them as its own.
            void* pixels = SDL_malloc(static_cast<std::size_t>(rest));
            if (!pixels) return {};
            s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, hd.format);
            if (!s) {
                SDL_free(pixels);
                return {};
            }
            s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
            return {static_cast<char*>(pixels), static_cast<std::size_t>(rest)};
        });
    if (!ok && s) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

void RasterCache::store(std::string_view name, std::string_view svg, const SDL_Surface& s) const {
    if (folder_.empty() || !plain_asset_name(name) || s.format->BytesPerPixel != 4) return;
    Header hd{};
    std::memcpy(hd.magic, magic, 4);
    hd.w = static_cast<std::uint32_t>(s.w);
    hd.h = static_cast<std::uint32_t>(s.h);
    hd.format = s.format->format;
    const std::size_t row = static_cast<std::size_t>(s.w) * 4;
    const auto* pixels = static_cast<const char*>(s.pixels);
    // The pixels go in one write (a file system in memory grows the file once, not at each
    // row); a surface with gaps between its rows is packed first. Readers see the old entry
    // or the whole new one.
    std::string packed;
    std::string_view body(pixels, row * static_cast<std::size_t>(s.h));
    if (static_cast<std::size_t>(s.pitch) != row) {
        packed.resize(row * static_cast<std::size_t>(s.h));
        for (int y = 0; y < s.h; ++y) std::memcpy(packed.data() + row * y, pixels + static_cast<std::size_t>(s.pitch) * y, row);
        body = packed;
    }
    folder_files(folder_).write(entry(name, svg, s.w, s.h), {{reinterpret_cast<const char*>(&hd), sizeof hd}, body});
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
