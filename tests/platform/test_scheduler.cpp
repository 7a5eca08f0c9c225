// The timed-routine facts the game's timelines rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.hpp"

namespace vzlom {
namespace {

struct Recorder : Component {
    std::vector<std::string> events;
    // Filled through start_routine's second argument. The first step runs inside that call, so a
    // handle assigned from the return value would come too late for stop_self().
    RoutineHandle self;
    int steps = 0;

    // Logs before it waits, so tick 0 falls in the starting call and "done" comes one period after
    // the last tick. With a period of 1 and a count of 3 the ticks are at 0, 1 and 2 s, and "done"
    // at 3 s.
    Routine ticker(double period, int count) {
        for (int i = 0; i < count; ++i) {
            events.push_back("tick " + std::to_string(i) + " @" + std::to_string(scene().now_seconds()));
            co_await wait_seconds(period);
        }
        events.push_back("done");
    }
    Routine stop_self() {
        events.push_back("before");
        stop_routine(self);  // from inside its own step
        // Stopping does not cut off the running step. It goes on to the next co_await and is never
        // resumed from there.
        events.push_back("after stop, same step");
        co_await wait_seconds(0.1);
        events.push_back("never");
    }
    Routine frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            co_await next_frame();
        }
    }
    Routine one_second() {
        co_await wait_seconds(1.0);
        events.push_back("1s");
    }
    Routine thrower() {
        // The wait moves the throw into a later step, resumed by the scheduler, rather than into
        // the start_routine() call.
        co_await wait_seconds(0.5);
        throw std::runtime_error("boom");
    }
};

struct Starter : Component {
    // Must be set before the first frame, as on_frame() uses it unchecked.
    Recorder* other = nullptr;
    RoutineHandle started;
    void on_frame() override {
        // The handle doubles as a guard, so later frames do not start a second routine. The
        // routine belongs to the other component, though it is started from this one's hook.
        if (!started) started = other->start_routine(other->frames(100));
    }
};

TEST(Scheduler, FirstStepRunsAtOnce) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    r.start_routine(r.ticker(1.0, 3));
    ASSERT_EQ(r.events.size(), 1u);
    // Compares six characters, leaving out the time that follows the tick number.
    EXPECT_EQ(r.events[0].substr(0, 6), "tick 0");
}

TEST(Scheduler, OneSecondWaitEndsOnTheSixtiethFrame) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    r.start_routine(r.one_second());
    // 59 frames make about 0.983 s, so the wait must still hold. The next frame completes the
    // second, and rounding in the summed frame times must not cost one more.
    for (int i = 0; i < 59; ++i) w.frame();
    EXPECT_TRUE(r.events.empty());
    w.frame();
    EXPECT_EQ(r.events, std::vector<std::string>{"1s"});
}

TEST(Scheduler, LongChainsOfWaitsDoNotDrift) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    // 301 ticks span 300 waits. If each wait ended one frame late, the error would add up to 300
    // frames, or 5 s, and the last ticks would be missing at the 300 s check.
    r.start_routine(r.ticker(1.0, 301));
    w.advance(300.0);
    EXPECT_EQ(r.events.size(), 301u);  // ticks 0..300 shown, one a second
    w.advance(1.0);
    EXPECT_EQ(r.events.back(), "done");
}

TEST(Scheduler, StoppingFromInsideItsOwnStep) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    r.start_routine(r.stop_self(), r.self);
    EXPECT_EQ(r.events, (std::vector<std::string>{"before", "after stop, same step"}));
    EXPECT_FALSE(w.scene.scheduler().running(r.self));
    w.advance(1.0);
    EXPECT_EQ(r.events.size(), 2u);
    r.stop_routine(r.self);  // already ended: nothing happens
    // An empty handle is accepted as well and stops nothing.
    r.stop_routine(RoutineHandle{});
}

TEST(Scheduler, RoutineStartedDuringAFrameTakesNoSecondStepThatFrame) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    auto& s = w.scene.add_object("s").add<Starter>();
    s.other = &r;
    w.start();
    w.frame();  // on_frame starts it: first step only
    // A count of 2 here would mean the new routine was also resumed in the frame that started it.
    // next_frame() has to mean a later frame.
    EXPECT_EQ(r.steps, 1);
    w.frame();
    EXPECT_EQ(r.steps, 2);
}

TEST(Scheduler, PausedGameFreezesWaits) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    r.start_routine(r.one_second());
    w.advance(0.5);
    w.scene.set_paused(true);
    // Ten seconds is far more than the half second still to wait, so a wait measured on an
    // unpaused clock would end here. After the pause the remaining 0.5 s is still needed.
    w.advance(10.0);
    EXPECT_TRUE(r.events.empty());
    w.scene.set_paused(false);
    w.advance(0.5);
    EXPECT_EQ(r.events, std::vector<std::string>{"1s"});
}

TEST(Scheduler, AnErrorInAStepIsLoggedAndEndsTheRoutine) {
    test::World w;
    auto& r = w.scene.add_object("r").add<Recorder>();
    w.start();
    auto h = r.start_routine(r.thrower());
    // The exception must not escape from advance(), or the checks below would not be reached.
    w.advance(1.0);
    EXPECT_TRUE(w.logged("boom"));
    EXPECT_FALSE(w.scene.scheduler().running(h));
}

// Neither routine ends by itself, so a drop in the scheduler's count can only come from stopping
// them. One waits on time and the other on frames, which covers both kinds of wait. They share one
// step counter.
struct Looper : Component {
    int steps = 0;
    Routine forever() {
        for (;;) {
            ++steps;
            co_await wait_seconds(0.1);
        }
    }
    Routine every_frame() {
        for (;;) {
            ++steps;
            co_await next_frame();
        }
    }
};

// Destroying an object stops every routine its components wait in, whatever else waits
// beside them: here two objects with two routines each, one destroyed, then the other.
TEST(Scheduler, DestroyingAnObjectStopsItsWaitingRoutinesAndSparesTheOthers) {
    test::World w;
    auto& a = w.scene.add_object("a");
    auto& la = a.add<Looper>();
    auto& lb = w.scene.add_object("b").add<Looper>();
    w.start();
    la.start_routine(la.forever());
    la.start_routine(la.every_frame());
    lb.start_routine(lb.forever());
    lb.start_routine(lb.every_frame());
    w.advance(0.5);
    EXPECT_EQ(w.scene.scheduler().count(), 4u);

    w.scene.destroy(a);
    // The count is taken after a frame has passed, and neither a nor la is touched again once the
    // object is destroyed.
    w.frame();
    EXPECT_EQ(w.scene.scheduler().count(), 2u);
    const int b_steps = lb.steps;
    w.advance(0.5);
    EXPECT_GT(lb.steps, b_steps);

    w.scene.destroy(lb.object());
    w.frame();
    EXPECT_EQ(w.scene.scheduler().count(), 0u);
    // Nothing is asserted here: the extra time lets a leftover wait come due, which would resume a
    // routine whose component is gone.
    w.advance(0.5);
}

}  // namespace
}  // namespace vzlom
