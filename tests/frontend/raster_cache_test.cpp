/*
 * Stores drawn surfaces in a disk cache and loads them back, checking when a load gives the same
 * pixels and when it gives null. Each test works in a temporary folder of its own, fills it
 * through store with surfaces from pattern, and compares what load returns using same_pixels. The
 * later tests also open the folder directly to measure, damage or count the entry files. Surfaces
 * from pattern and from load are both freed by the test.
 */
#include "frontend/raster_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Column and row both go into each pixel value, so a load that shifted or swapped rows would not
// compare equal. The products are unsigned and simply wrap. Rows are stepped by pitch, which is in
// bytes.
SDL_Surface* pattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
    }
    return s;
}

// Compares only the w * 4 bytes of each row that hold pixels, so two surfaces with different
// pitches can still match. This holds for 4-byte formats only.
bool same_pixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST(RasterCache, KeepsPixelsPerPictureSizeAndDrawing) {
    test::TempDir dir;
    RasterCache cache(dir.path());
    SDL_Surface* s = pattern(37, 19);
    cache.store("coin", "<svg a/>", *s);
    SDL_Surface* back = cache.load("coin", "<svg a/>", 37, 19);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(same_pixels(*s, *back));
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.load("coin", "<svg b/>", 37, 19), nullptr);  // the drawing was edited
    EXPECT_EQ(cache.load("coin", "<svg a/>", 38, 19), nullptr);  // another size
    EXPECT_EQ(cache.load("../coin", "<svg a/>", 37, 19), nullptr);
    EXPECT_EQ(RasterCache({}).load("coin", "<svg a/>", 37, 19), nullptr);  // no folder: no cache
    SDL_FreeSurface(s);
}

// Surfaces come in any 4-byte layout and with gaps between rows (a view into a larger
// picture): each comes back with its own format and the same pixels, rows packed.
TEST(RasterCache, KeepsEachFormatAndRowsWithGaps) {
    test::TempDir dir;
    RasterCache cache(dir.path());
    SDL_Surface* s = pattern(13, 7);
    // The format number stands in for the drawing text, which gives each round its own entry under
    // the one name.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
        cache.store("fmt", std::to_string(format), *converted);
        SDL_Surface* back = cache.load("fmt", std::to_string(format), 13, 7);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(same_pixels(*converted, *back)) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(back);
        SDL_FreeSurface(converted);
    }
    // The left 9 columns of the pattern: rows 13 pixels apart.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, 9, 7, 32, s->pitch, s->format->format);
    // Each row uses 9 * 4 = 36 bytes, but the next one starts 13 * 4 = 52 bytes on.
    cache.store("view", "<svg/>", *view);
    SDL_Surface* back = cache.load("view", "<svg/>", 9, 7);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(same_pixels(*view, *back));
    std::error_code ec;
    std::uintmax_t stored = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        // Searching from position 0 matches only at the start of the name, which skips the "fmt"
        // entries in the same folder.
        if (e.path().filename().string().rfind("view-", 0) == 0) stored = e.file_size(ec);
    }
    // 16 + 252 = 268 bytes. Seven full rows of 52 bytes would give 380, and a missing file leaves
    // 0.
    EXPECT_EQ(stored, 16u + 9u * 7u * 4u);
    SDL_FreeSurface(back);
    // The view borrows the pixels of s, so s has to outlive it.
    SDL_FreeSurface(view);
    SDL_FreeSurface(s);
}

TEST(RasterCache, DamagedEntriesAreIgnored) {
    test::TempDir dir;
    RasterCache cache(dir.path());
    SDL_Surface* s = pattern(8, 8);
    cache.store("icon", "<svg/>", *s);
    SDL_FreeSurface(s);
    std::filesystem::path file;
    // Only one entry was stored, so the loop ends on its path.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) file = e.path();
    ASSERT_FALSE(file.empty());
    const auto whole = std::filesystem::file_size(file);
    std::string bytes(whole, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(whole));

    // The same number of pixels under another shape (4 x 16) is not the 8 x 8 entry either.
    std::string reshaped = bytes;
    // 4 * 16 = 8 * 8 = 64 pixels, so the file length still fits and only the shape at bytes 4 to
    // 11 disagrees.
    const std::uint32_t shape[2] = {4, 16};
    std::memcpy(reshaped.data() + 4, shape, sizeof shape);
    const std::string damaged[] = {bytes.substr(0, whole - 1), bytes + "x", "XXXX" + bytes.substr(4), "", "VZPX", reshaped};
    for (const auto& d : damaged) {
        // The temporary stream closes at the end of this statement, so the damaged bytes are
        // written out before load reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d;
        EXPECT_EQ(cache.load("icon", "<svg/>", 8, 8), nullptr) << d.size();
    }
}

TEST(RasterCache, PruningDropsTheOldestBeyondTheBound) {
    test::TempDir dir;
    // Room for exactly three entries of 16 + 16384 = 16400 bytes, while six are stored below.
    RasterCache cache(dir.path(), 3 * (16 + 64 * 64 * 4));
    SDL_Surface* s = pattern(64, 64);
    for (int i = 0; i < 6; ++i) {
        cache.store("p" + std::to_string(i), "<svg/>", *s);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // distinct write times
    }
    cache.prune();
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++left;
        EXPECT_EQ(e.path().filename().string().rfind("p0-", 0), std::string::npos) << "the oldest went first";
    }
    // Three entries would just fit, so pruning is expected to go below the bound and not merely
    // down to it.
    EXPECT_LE(left, 2);
    SDL_Surface* newest = cache.load("p5", "<svg/>", 64, 64);
    EXPECT_NE(newest, nullptr);
    SDL_FreeSurface(newest);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace vzlom
