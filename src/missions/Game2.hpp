#pragma once
// The pop-up targets mission: a clock member whose targets pop up 4 seconds after the start
// and blink until the end of the attempt. Hits may score below zero.
#include <vector>

#include "missions/ClockMission.hpp"

namespace vzlom {

class G2Logic;

class Game2 : public ClockMission {
public:
    std::vector<SceneObject*> Obj;   // the targets
    SceneObject* game2 = nullptr;    // the mission's root object
    std::vector<G2Logic*> G2;        // one logic per target, in the order of Obj

    // The verdict of score p by mission 2's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on above 180.
    static bool passes(std::int32_t p) { return mission_table::mission(2).gate_passed(p); }

    // Stops every target's blinking.
    void stop_targets();

    SceneObject* root() const override { return game2; }
    std::int32_t stage() const override { return 2; }
    void leave_stage() override;

protected:
    void show_start_labels() override;
    void hide_at_start() override;
    void put_up_play_objects() override;
    void hide_play_objects() override;
    std::string clock_text(std::int32_t n) const override;

private:
    std::vector<RoutineHandle> blinking_;
};

}  // namespace vzlom
