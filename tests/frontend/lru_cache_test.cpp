#include "frontend/lru_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vzlom {
namespace {

// Each value is released exactly once: when it falls out, is replaced, or the cache goes.
struct Released {
    std::vector<int> values;
};

TEST(LruCache, ForgetsTheLeastRecentlyUsedFirst) {
    Released r;
    {
        LruCache<std::string, int> c(3, static_cast<std::size_t>(-1), [&r](int& v) { r.values.push_back(v); });
        c.put("a", 1);
        c.put("b", 2);
        c.put("c", 3);
        ASSERT_NE(c.find("a"), nullptr);  // "a" is now the newest
        c.put("d", 4);                    // so "b" goes
        EXPECT_EQ(c.find("b"), nullptr);
        EXPECT_NE(c.find("a"), nullptr);
        EXPECT_EQ(r.values, std::vector<int>({2}));
        c.put("a", 10);  // replacing releases the old value
        EXPECT_EQ(*c.find("a"), 10);
        EXPECT_EQ(r.values, std::vector<int>({2, 1}));
        EXPECT_EQ(c.size(), 3u);
    }
    // The rest on destruction, none twice.
    std::sort(r.values.begin(), r.values.end());
    EXPECT_EQ(r.values, std::vector<int>({1, 2, 3, 4, 10}));
}

TEST(LruCache, CostBoundKeepsTheNewestEvenWhenAloneOverBudget) {
    LruCache<int, int> c(100, 10);
    c.put(1, 1, 4);
    c.put(2, 2, 4);
    c.put(3, 3, 4);  // 12 > 10: the oldest goes
    EXPECT_EQ(c.find(1), nullptr);
    EXPECT_EQ(c.cost(), 8u);
    c.put(4, 4, 50);  // over budget alone: kept, everything else goes
    EXPECT_EQ(c.size(), 1u);
    EXPECT_NE(c.find(4), nullptr);
    EXPECT_EQ(c.cost(), 50u);
}

// A frame that shows more than the budget keeps all of it (remaking textures every frame
// would be far worse than the memory); the excess goes once a later frame no longer uses it.
TEST(LruCache, SoftBoundsNeverDropWhatTheCurrentFrameUses) {
    int released = 0;
    LruCache<int, int> c(100, 10, [&released](int&) { ++released; });
    c.set_soft(true);
    c.begin_generation();
    for (int i = 0; i < 5; ++i) c.put(i, i, 4);  // 20 > 10, all in use by this frame
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(released, 0);

    c.begin_generation();  // the next frame shows only item 4
    ASSERT_NE(c.find(4), nullptr);
    c.trim();
    EXPECT_EQ(c.size(), 2u);  // 4 and the newest left over that fits: 8 <= 10
    EXPECT_NE(c.find(4), nullptr);
    EXPECT_EQ(released, 3);
}

}  // namespace
}  // namespace vzlom
