#pragma once
// Energy checks of the launch and the final mission. Energy is a 32-bit float that missions
// take in steps of 0.1, so a full bar after two missions holds 0.79999995, not 0.8: the bar
// shows 800 and the player must not be told to fill it up. A check therefore passes within
// half a terminal tap (0.0005) below its bound; a tap short of it still fails.
namespace vzlom {

constexpr float energy_slack = 0.0005f;

constexpr bool enough_energy(float have, float needed) { return have >= needed - energy_slack; }

}  // namespace vzlom
