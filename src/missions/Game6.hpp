#pragma once
// The tile-merge puzzle mission: no clock; the puzzle's score keeper hands over its points
// and calls schetchik() on a win or a loss.
#include "missions/MissionController.hpp"

namespace vzlom {

class Game6 : public MissionController {
public:
    SceneObject* Obj = nullptr;      // the puzzle board
    SceneObject* game6 = nullptr;    // the mission's root object

    // The verdict of score p by mission 6's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on from 180 puzzle points, far below the verdict scale.
    static bool passes(std::int32_t p) { return mission_table::mission(6).gate_passed(p); }

    // The puzzle ended: the attempt ends now. A second call in the same attempt is ignored.
    void schetchik();

    SceneObject* root() const override { return game6; }
    std::int32_t stage() const override { return 6; }
    void leave_stage() override;

protected:
    void own_start() override;
    void hide_play_objects() override;
    bool pass_skips_end() const override { return true; }
};

}  // namespace vzlom
