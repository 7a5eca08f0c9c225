// What a partial repaint covers: only what changed, merged where it touches, held to the
// canvas.
#include "frontend/damage.hpp"

#include <gtest/gtest.h>

namespace vzlom {
namespace {

Element at(int id, SDL_Rect bounds, std::uint64_t hash = 1) {
    static int ids[64];
    Element e;
    e.id = &ids[id];
    e.bounds = bounds;
    e.hash = hash;
    return e;
}

bool covers(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

TEST(Damage, OnlyWhatChangedAppearedOrWentAway) {
    const DisplayList before{at(0, {10, 10, 50, 50}), at(1, {400, 300, 40, 40}), at(2, {900, 100, 30, 30})};
    EXPECT_TRUE(damaged_regions(before, before).empty()) << "nothing changed";

    // Element 1 moves far; 2 goes away; 3 appears. 0 stays as it was.
    const DisplayList now{at(0, {10, 10, 50, 50}), at(1, {700, 600, 40, 40}, 2), at(3, {100, 600, 20, 20})};
    const auto regions = damaged_regions(before, now);
    for (const SDL_Rect& must : {SDL_Rect{400, 300, 40, 40}, SDL_Rect{700, 600, 40, 40}, SDL_Rect{900, 100, 30, 30},
                                 SDL_Rect{100, 600, 20, 20}}) {
        bool found = false;
        for (const SDL_Rect& r : regions) found = found || covers(r, must);
        EXPECT_TRUE(found) << must.x << "," << must.y;
    }
    for (const SDL_Rect& r : regions) EXPECT_FALSE(covers(r, {10, 10, 50, 50})) << "the unchanged element is left alone";
    EXPECT_EQ(area_of(regions), 40 * 40 * 2 + 30 * 30 + 20 * 20);
}

TEST(Damage, TouchingChangesMergeAndEverythingStaysOnTheCanvas) {
    // Two changes a few pixels apart become one rectangle; one off the edge is cut to it.
    const DisplayList before{at(0, {100, 100, 40, 40}), at(1, {145, 100, 40, 40}), at(2, {1260, 700, 60, 60})};
    const DisplayList now{at(0, {100, 100, 40, 40}, 2), at(1, {145, 100, 40, 40}, 2), at(2, {1260, 700, 60, 60}, 2)};
    const auto regions = damaged_regions(before, now);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(area_of(regions), 85 * 40 + 20 * 20);

    // Changes all over the screen end as one rectangle around them.
    DisplayList many_before, many_now;
    for (int i = 0; i < 40; ++i) {
        const SDL_Rect r{(i % 8) * 150, (i / 8) * 140, 10, 10};
        many_before.push_back(at(i, r));
        many_now.push_back(at(i, r, 2));
    }
    const auto one = damaged_regions(many_before, many_now);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(covers(one[0], {0, 0, 1060, 570}));
}

}  // namespace
}  // namespace vzlom
