// The raster pool runs every job exactly once, and with one thread never leaves the caller's
// thread (the browser build has no others).
#include "frontend/raster_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace vzlom {
namespace {

TEST(RasterPool, RunsEveryJobOnceWithinItsThreadCount) {
    struct Case {
        unsigned threads;
        std::size_t jobs;
    };
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{1, 12}, Case{2, 12}, Case{4, 3}, Case{8, 40}, Case{0, 20}}) {
        const RasterPool pool(c.threads);
        std::vector<std::atomic<int>> runs(c.jobs);
        std::mutex m;
        std::set<std::thread::id> seen;
        pool.run(c.jobs, [&](std::size_t i) {
            runs[i]++;
            const std::lock_guard<std::mutex> lock(m);
            seen.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < c.jobs; ++i) EXPECT_EQ(runs[i], 1) << c.threads << " threads, job " << i;
        EXPECT_LE(seen.size(), pool.threads()) << c.threads << " threads";
        if (c.threads == 1 && c.jobs > 0) {
            EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
    EXPECT_GE(RasterPool(0).threads(), 1u);
    EXPECT_LE(RasterPool(0).threads(), 8u);
}

}  // namespace
}  // namespace vzlom
