#pragma once
// The clock members of the mission family (Game2 .. Game5): a 3-2-1 countdown, "Start!", a
// 60-second count on the clock label, "End!", and the end of the attempt 65 seconds after the
// start button. The play objects go up 4 seconds after the start.
#include <cstdint>
#include <string>

#include "missions/MissionController.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class ClockMission : public MissionController {
public:
    std::int32_t Bool = 0;       // clock phase: 0 until "Start!", 1 from "Start!" to "End!"
    Text* CounterT = nullptr;    // the clock label

    // Stops the clock (the end of the attempt; the final mission's stage transitions).
    void stop_clock() { stop_routine(count_routine_); }

    void clear_screen() override;

    // Seconds from the start button to the end of the attempt, and to the play objects.
    static constexpr std::int32_t count_seconds = 60;  // what the clock label counts down
    static constexpr double attempt_seconds = 65.0;
    static constexpr double play_delay_seconds = 4.0;

protected:
    // counter = 3, score 0, the count panel, the member's label steps, the three routines,
    // the start panel hidden, and the member's hiding of the play objects.
    void own_start() override;
    void hide_count() override;
    void stop_own_routines() override { stop_clock(); }

    // "0 Points" on the points label (Game2, Game3); Game3 also shows its move controls.
    virtual void show_start_labels() {}
    // Hides the play objects before the countdown (Game2, Game3, Game4; not Game5).
    virtual void hide_at_start() {}
    // What ObjActive does 4 seconds after the start: the play objects go up.
    virtual void put_up_play_objects() = 0;
    // The clock label's text for a number: Game2 "n sec", the others " n ".
    virtual std::string clock_text(std::int32_t n) const;

private:
    Routine count();       // the clock: no end of its own, the end of the attempt stops it
    Routine ObjActive();   // the play objects go up after the delay
    Routine schetchik();   // ends the attempt after 65 seconds

    RoutineHandle count_routine_;
    RoutineHandle obj_active_routine_;
    RoutineHandle end_routine_;
};

}  // namespace vzlom
