#include "frontend/window_size.hpp"

#include <gtest/gtest.h>

namespace vzlom {
namespace {

// The benchmark's floor opens its window through the same rule, so the two always compare
// the same window; these are the cases where they could drift apart.
TEST(WindowSize, TheCanvasSizeUnlessARealScreenIsSmallerOrThePlayerResizedIt) {
    const WindowSize canvas{1280, 720};
    struct Case {
        std::optional<WindowSize> stored, usable;
        bool virtual_display;
        WindowSize expected;
    } cases[] = {
        {std::nullopt, std::nullopt, false, canvas},
        {std::nullopt, WindowSize{1920, 1080}, false, canvas},
        // A small real screen: shrunk to fit with a margin, proportions kept.
        {std::nullopt, WindowSize{1024, 768}, false, {972, 547}},
        {WindowSize{1600, 900}, WindowSize{1920, 1080}, false, {1600, 900}},
        {WindowSize{100, 50}, WindowSize{1920, 1080}, false, {min_window_w, min_window_h}},
        // The offscreen driver's made-up 1024 x 768 shrinks nothing, and a size stored by
        // an earlier run (even the shrunk one older builds remembered) does not come back.
        {std::nullopt, WindowSize{1024, 768}, true, canvas},
        {WindowSize{972, 547}, WindowSize{1024, 768}, true, canvas},
    };
    for (const auto& c : cases) {
        const WindowSize got = initial_window_size(c.stored, c.usable, c.virtual_display);
        EXPECT_EQ(got, c.expected) << got.w << "x" << got.h;
    }
    EXPECT_TRUE(virtual_display("offscreen"));
    EXPECT_TRUE(virtual_display("dummy"));
    EXPECT_FALSE(virtual_display("x11"));
    EXPECT_FALSE(virtual_display("wayland"));
}

}  // namespace
}  // namespace vzlom
