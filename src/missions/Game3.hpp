#pragma once
// The falling-item catcher mission: a clock member; the move controls and the figure show at
// the start, the items start falling 4 seconds later. Catches may score below zero.
#include <vector>

#include "missions/ClockMission.hpp"

namespace vzlom {

class Ontriggerenter;

class Game3 : public ClockMission {
public:
    std::vector<Ontriggerenter*> G3; // the falling items' logic, in the order of Obj
    std::vector<SceneObject*> Obj;   // the falling items
    SceneObject* game3 = nullptr;    // the mission's root object
    SceneObject* Button1 = nullptr;  // move left
    SceneObject* Button2 = nullptr;  // move right
    SceneObject* Player = nullptr;   // the catcher figure

    // The verdict of score p by mission 3's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on above 180 (so 181 to 189 passes on a very bad verdict).
    static bool passes(std::int32_t p) { return mission_table::mission(3).gate_passed(p); }

    SceneObject* root() const override { return game3; }
    std::int32_t stage() const override { return 3; }
    void leave_stage() override;

protected:
    void show_start_labels() override;
    void hide_at_start() override;
    void put_up_play_objects() override;
    void hide_play_objects() override;
};

}  // namespace vzlom
