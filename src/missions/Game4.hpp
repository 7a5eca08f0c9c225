#pragma once
// The pair-matching mission: a clock member; the covers go up and are dealt 4 seconds after
// the start. Each matched pair scores 30.
#include <vector>

#include "missions/ClockMission.hpp"

namespace vzlom {

class G4Logic;

class Game4 : public ClockMission {
public:
    std::vector<SceneObject*> Obj;   // the play objects (covers and faces)
    SceneObject* game4 = nullptr;    // the mission's root object
    G4Logic* G4 = nullptr;           // the pair-matching logic

    // The verdict of score p by mission 4's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on from 180.
    static bool passes(std::int32_t p) { return mission_table::mission(4).gate_passed(p); }

    SceneObject* root() const override { return game4; }
    std::int32_t stage() const override { return 4; }
    void leave_stage() override;

protected:
    void show_start_labels() override;
    void hide_at_start() override;
    void put_up_play_objects() override;
    void hide_play_objects() override;
};

}  // namespace vzlom
