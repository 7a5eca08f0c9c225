#pragma once
// The three-in-a-row mission against the computer: no clock; the game logic sets the score
// outright (800 win, 0 loss, 1000 draw) and calls schetchik() 2 seconds after the result. In
// the final mission it is the last stage: only a win is the final success.
#include "missions/MissionController.hpp"

namespace vzlom {

class GLogic8;

class Game8 : public MissionController {
public:
    GLogic8* gg = nullptr;           // the game logic
    SceneObject* Obj = nullptr;      // the board
    SceneObject* game8 = nullptr;    // the mission's root object

    // The verdict of score p by mission 8's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // Only a win passes.
    static bool passes(std::int32_t p) { return mission_table::mission(8).gate_passed(p); }

    // The game ended: the attempt ends now. A second call in the same attempt is ignored.
    void schetchik();

    SceneObject* root() const override { return game8; }
    std::int32_t stage() const override { return 8; }

protected:
    void own_start() override;
    void hide_play_objects() override;
    bool final_stage() const override { return true; }
};

}  // namespace vzlom
