#pragma once
// The tile-merge puzzle mission: no clock; the puzzle's score keeper hands over its points
// and calls schetchik() on a win or a loss.
#include "missions/MissionController.hpp"

namespace vzlom {

class Game6 : public MissionController {
public:
    SceneObject* Obj = nullptr;      // the puzzle board
    SceneObject* game6 = nullptr;    // the mission's root object

    // Very bad up to 2499 (no coins), not bad 2500 to 3999 (p/15), excellent from 4000 (p/15).
    static Verdict verdict(std::int32_t p);
    // The final mission goes on from 180 puzzle points, far below the verdict scale.
    static bool passes(std::int32_t p) { return p >= 180; }

    // The puzzle ended: the attempt ends now. A second call in the same attempt is ignored.
    void schetchik();

    SceneObject* root() const override { return game6; }
    std::int32_t stage() const override { return 6; }
    Verdict grade(std::int32_t p) const override { return verdict(p); }
    bool gate_passed(std::int32_t p) const override { return passes(p); }

protected:
    void own_start() override;
    void hide_play_objects() override;
    bool pass_skips_end() const override { return true; }
};

}  // namespace vzlom
