/*
 * Runs a timed attempt on three routines that own_start launches together: one writes the clock
 * label each second, one puts up the play objects, one ends the attempt. They share no signal,
 * only delays chosen to line up, so changing one delay means checking the others. Derived missions
 * fill in the play objects and label steps through the virtual hooks.
 */
#include "missions/ClockMission.hpp"

#include "missions/MissionUi.hpp"

namespace vzlom {

using namespace mission_ui;

void ClockMission::own_start() {
    counter = 3;
    PointCounter = 0;
    show(CountPanel, "MissionController::CountPanel");
    show(Counter, "MissionController::Counter");
    show(PointText, "MissionController::PointText");
    show_start_labels();
    // A routine left from an earlier attempt would put objects up or end this one early.
    stop_routine(obj_active_routine_);
    stop_routine(end_routine_);
    stop_routine(count_routine_);
    start_routine(ObjActive(), obj_active_routine_);
    start_routine(schetchik(), end_routine_);
    start_routine(count(), count_routine_);
    hide(StartPanel, "MissionController::StartPanel");
    hide_at_start();
}

void ClockMission::hide_count() {
    hide(CountPanel, "MissionController::CountPanel");
    hide(Counter, "MissionController::Counter");
}

void ClockMission::clear_screen() {
    MissionController::clear_screen();
    stop_routine(obj_active_routine_);
    stop_routine(end_routine_);
    hide(Counter, "MissionController::Counter");
}

std::string ClockMission::clock_text(std::int32_t n) const { return " " + std::to_string(n) + " "; }

// One label per second, counted from the first step with Bool at 0: 3, 2, 1 at 0 to 2 s, "Start!"
// at 3 s, 60 at 4 s as the play objects go up, 1 at 63 s, "End!" at 64 s, one second before the
// attempt ends.
Routine ClockMission::count() {
    for (;;) {
        if (counter != 0) {
            set_text(CounterT, "ClockMission::CounterT", clock_text(counter));
            --counter;
        } else {
            if (Bool == 1) {
                set_text(CounterT, "ClockMission::CounterT", "End!");
                Bool = 0;
            } else if (Bool == 0) {
                set_text(CounterT, "ClockMission::CounterT", "Start!");
                Bool = 1;
            }
            counter = count_seconds;
        }
        co_await wait_seconds(1.0);
    }
}

Routine ClockMission::ObjActive() {
    co_await wait_seconds(play_delay_seconds);
    put_up_play_objects();
}

Routine ClockMission::schetchik() {
    co_await wait_seconds(attempt_seconds);
    end_attempt();
}

}  // namespace vzlom
