#include "frontend/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace vzlom {
namespace {

constexpr Ticks ms = ticks_per_second / 1000;
constexpr Ticks s = ticks_per_second;

TEST(FramePacer, NextFrameIsTheEarlierOfWakeAndBusyFrame) {
    struct Case {
        Ticks until_wake;
        bool wants;
        Ticks expected;
    };
    const Case cases[] = {
        {-1, false, -1},                       // idle: only input wakes the loop
        {30 * s, false, 30 * s},               // the autosave in 30 s
        {-1, true, FramePacer::busy_frame},    // something moves
        {30 * s, true, FramePacer::busy_frame},
        {5 * ms, true, 5 * ms},                // a wait ending before the next busy frame
        {0, false, 0},                         // overdue
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FramePacer::next_frame_in(c.until_wake, c.wants), c.expected) << c.until_wake << " " << c.wants;
    }
}

TEST(FramePacer, PlannedSleepsCountInFullAndStallsAreCapped) {
    // A 30-second sleep to the next wake-up is 30 seconds of game time, not the 1-second cap.
    EXPECT_EQ(FramePacer::frame_length(30 * s + 2 * ms, 30 * s), 30 * s + 2 * ms);
    // A process stopped for an hour comes back one second past its plan.
    EXPECT_EQ(FramePacer::frame_length(3600 * s, 16 * ms), 16 * ms + s);
    EXPECT_EQ(FramePacer::frame_length(3600 * s, -1), s);
    EXPECT_EQ(FramePacer::frame_length(-5, 16 * ms), 0);  // a clock that went backwards
}

TEST(FramePacer, BlocksToTheDeadlineWhereTheDriverSleepsAndSlicesElsewhere) {
    using W = FramePacer::Wait;
    auto same = [](W a, W b) { return a.duration == b.duration && a.on_queue == b.on_queue; };
    EXPECT_TRUE(same(FramePacer::wait_for(0, true), W{0, false}));
    // One wait in the queue to the deadline, near or far: one wake-up a frame.
    EXPECT_TRUE(same(FramePacer::wait_for(3 * ms, true), W{3 * ms, true}));
    EXPECT_TRUE(same(FramePacer::wait_for(10 * s, true), W{10 * s, true}));
    EXPECT_TRUE(same(FramePacer::wait_for(-1, true), W{-1, true}));
    // Offscreen, dummy and phone drivers: plain sleeps, short enough to notice a touch.
    EXPECT_TRUE(same(FramePacer::wait_for(0, false), W{0, false}));
    EXPECT_TRUE(same(FramePacer::wait_for(3 * ms, false), W{3 * ms, false}));
    EXPECT_TRUE(same(FramePacer::wait_for(10 * s, false), W{FramePacer::idle_slice, false}));
    EXPECT_TRUE(same(FramePacer::wait_for(-1, false), W{FramePacer::idle_slice, false}));
    // Whole milliseconds for the queue, never short of the deadline.
    EXPECT_EQ(FramePacer::queue_wait_ms(-1), -1);
    EXPECT_EQ(FramePacer::queue_wait_ms(1), 1);
    EXPECT_EQ(FramePacer::queue_wait_ms(3 * ms), 3);
    EXPECT_EQ(FramePacer::queue_wait_ms(3 * ms + 1), 4);
}

}  // namespace
}  // namespace vzlom
