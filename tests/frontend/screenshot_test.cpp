#include "frontend/screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/harness.hpp"
#include "frontend/renderer.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Pixels of a PNG that are not the background colour; -1 when it cannot be read.
long drawn_pixels(const std::filesystem::path& png, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    if (w) *w = s->w;
    if (h) *h = s->h;
    const std::uint32_t bg = 0xff000000u | (std::uint32_t{background_color.r} << 16) |
                             (std::uint32_t{background_color.g} << 8) | background_color.b;
    long n = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) n += (row[x] | 0xff000000u) != bg ? 1 : 0;
    }
    SDL_FreeSurface(s);
    return n;
}

// How many pixels have the picture's most common colour; -1 when it cannot be read.
long most_common_colour_pixels(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    std::map<std::uint32_t, long> counts;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) ++counts[row[x] | 0xff000000u];
    }
    SDL_FreeSurface(s);
    long most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return most;
}

TEST(Screenshot, TheMainScreenIsDrawnWithNoDisplay) {
    test::TempDir data;
    HarnessOptions o;
    o.data_dir = data.path();
    Harness h(o);
    h.start();
    h.advance(1.0);
    const auto png = data.path() / "main.png";
    std::string error;
    ASSERT_TRUE(save_screenshot(h.scene(), png, RenderSettings{h.options().assets_dir, {}, {}}, &error)) << error;
    int w = 0, hgt = 0;
    const long drawn = drawn_pixels(png, &w, &hgt);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(hgt, 720);
    // A terminal, labels and a bar: far more than a stray line, far less than a blank fill.
    // (A new player's welcome panel dims the whole screen, so no pixel need keep the
    // background colour; a blank fill would be one colour everywhere.)
    EXPECT_GT(drawn, 1280L * 720 / 20);
    EXPECT_LT(most_common_colour_pixels(png), 1280L * 720 * 19 / 20);
}

TEST(Screenshot, AnUnwritableFileIsAnErrorNotACrash) {
    test::World w;
    std::string error;
    EXPECT_FALSE(save_screenshot(w.scene, "/nonexistent-folder/x/shot.png", RenderSettings{}, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace vzlom
