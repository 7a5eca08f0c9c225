#pragma once
// The card-order mission: no clock; the card logic adds 50 per card taken in order and calls
// schetchik() after the sixth card or when its answer countdown runs out. The score is never
// reset by the controller: it carries over from one attempt to the next within a run, which
// is the only way to the top verdict.
#include <vector>

#include "missions/MissionController.hpp"

namespace vzlom {

class G7Logic;

class Game7 : public MissionController {
public:
    G7Logic* gg = nullptr;           // the card logic
    std::vector<SceneObject*> Obj;   // the six cards (at least six entries)
    SceneObject* game7 = nullptr;    // the mission's root object

    // The verdict of score p by mission 7's row of the mission table.
    static Verdict verdict(std::int32_t p);
    // The final mission goes on above 150.
    static bool passes(std::int32_t p) { return mission_table::mission(7).gate_passed(p); }

    // The card game ended: the attempt ends now. A second call in the same attempt is ignored.
    void schetchik();

    SceneObject* root() const override { return game7; }
    std::int32_t stage() const override { return 7; }
    void leave_stage() override;

protected:
    void own_start() override;
    void hide_play_objects() override;
    bool pass_skips_end() const override { return true; }
};

}  // namespace vzlom
