#pragma once
// Energy checks of the launch and the final mission. Energy is a 32-bit float that missions
// take in steps of 0.1, so a full bar after two missions holds 0.79999995, not 0.8: the bar
// shows 800 and the player must not be told to fill it up. A check therefore passes within
// half a terminal tap (tuning::energy_slack) below its bound; a tap short of it still fails.
#include "progress/tuning.hpp"

namespace vzlom {

constexpr float energy_slack = tuning::energy_slack;

constexpr bool enough_energy(float have, float needed) { return have >= needed - energy_slack; }

}  // namespace vzlom
