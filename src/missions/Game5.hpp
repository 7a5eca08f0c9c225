#pragma once
// The hidden-target grid mission: a clock member; a new grid is generated and shown 4
// seconds after the start. Each hit scores 50.
#include "missions/ClockMission.hpp"

namespace vzlom {

class G5Logic;

class Game5 : public ClockMission {
public:
    SceneObject* Obj = nullptr;      // the grid
    SceneObject* game5 = nullptr;    // the mission's root object
    G5Logic* G5 = nullptr;           // the grid logic

    // The verdict of score p by mission 5's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on above 250 (so 250 stops it on a not-bad verdict).
    static bool passes(std::int32_t p) { return mission_table::mission(5).gate_passed(p); }

    SceneObject* root() const override { return game5; }
    std::int32_t stage() const override { return 5; }
    void leave_stage() override;

protected:
    void show_start_labels() override;
    void put_up_play_objects() override;
    void hide_play_objects() override;
};

}  // namespace vzlom
