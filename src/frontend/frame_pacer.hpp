#pragma once
// When the window's loop runs its next frame and how long a frame is: the arithmetic of
// "draw on change, otherwise sleep to the next deadline", kept apart from SDL so it can be
// tested on its own. All times are nanoseconds (Ticks).
#include "platform/routine.hpp"

namespace vzlom {

struct FramePacer {
    // Frames while something moves: 60 a second.
    static constexpr Ticks busy_frame = ticks_per_second / 60;
    // A frame never covers more than this beyond what the loop meant to sleep: after the
    // process was stopped (a debugger, a suspended laptop) the game goes on from where it
    // was instead of jumping ahead and bursting through thousands of physics steps.
    static constexpr Ticks max_overrun = ticks_per_second;
    // Where waiting cannot block (offscreen, dummy and phone drivers, whose event wait polls
    // every millisecond) the loop sleeps this long at most between looks at the queue.
    static constexpr Ticks idle_slice = ticks_per_second / 50;  // 20 ms

    // Real time from the end of a frame to the next one: the earlier of the next routine
    // wake-up (`game_until_wake` of game time, -1 when no routine waits on time) and one
    // busy frame when `wants_frames`. -1: nothing is due; only input wakes the loop.
    static Ticks next_frame_in(Ticks game_until_wake, bool wants_frames) {
        Ticks next = -1;
        if (game_until_wake >= 0) next = game_until_wake;
        if (wants_frames && (next < 0 || next > busy_frame)) next = busy_frame;
        return next;
    }

    // The game time a frame advances by, after `elapsed` real time since the last one,
    // when the loop had planned to wake after `planned` (-1: no plan, it waited for input).
    // Planned sleeps count in full, so a 30-second wait ends after 30 seconds.
    static Ticks frame_length(Ticks elapsed, Ticks planned) {
        if (elapsed < 0) return 0;
        const Ticks limit = (planned > 0 ? planned : 0) + max_overrun;
        return elapsed < limit ? elapsed : limit;
    }

    // How to wait before looking at the queue again, `remaining` before the deadline (-1:
    // none). `can_block`: the driver's event wait really sleeps (X11, Wayland, Windows,
    // macOS); there the loop blocks in the queue until the deadline itself, one wake-up a
    // frame and none at all while nothing is due. Elsewhere it sleeps in slices instead.
    struct Wait {
        Ticks duration = 0;     // 0: the deadline has come; -1: until an event arrives
        bool on_queue = false;  // block in the event queue (it wakes on input) rather than sleep
    };
    static Wait wait_for(Ticks remaining, bool can_block) {
        if (remaining == 0) return {0, false};
        if (can_block) return {remaining < 0 ? -1 : remaining, true};
        return {remaining < 0 || remaining > idle_slice ? idle_slice : remaining, false};
    }

    // A blocking wait in whole milliseconds, rounded up so the loop never wakes before the
    // deadline only to block again for the last fraction of a millisecond.
    static int queue_wait_ms(Ticks duration) {
        if (duration < 0) return -1;
        const Ticks ms = (duration + 999'999) / 1'000'000;
        return static_cast<int>(ms < 1 ? 1 : ms);
    }
};

}  // namespace vzlom
