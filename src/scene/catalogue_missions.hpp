#pragma once
// The missions' tuning values: what each mission's launch button asks of the player (coins
// held, PC power) and what its start button takes (the price). Missions pay their verdict's
// coins plus the total power, so each later mission asks for the power of a later stage of
// the shop (docs/progression.md) and pays back its price at a good verdict.
#include <array>
#include <cstdint>

namespace vzlom::catalogue {

struct MissionValues {
    std::int32_t launch_money;  // VzlomOn::NMoney: coins the wallet must hold to launch
    std::int32_t launch_power;  // VzlomOn::NPower: PC power needed to launch
    std::int32_t price;         // the controller's NMoney: coins the start button takes
};

// Missions 1 (code typing) to 9 (the final mission), in list order.
extern const std::array<MissionValues, 9> missions;

}  // namespace vzlom::catalogue
