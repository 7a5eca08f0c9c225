#include "scene/catalogue_missions.hpp"

namespace vzlom::catalogue {

// The shop's progression plan (docs/progression.md): each mission opens at a later stage of
// the shop's total power. The final mission asks for a nearly complete shop and enough coins
// for the eight stage prices (685 in all), which it takes one stage at a time.
const std::array<MissionValues, 9> missions{{
    {5, 0, 5},
    {10, 15, 10},
    {20, 35, 20},
    {40, 70, 40},
    {60, 130, 60},
    {100, 220, 100},
    {150, 350, 150},
    {300, 550, 300},
    {1000, 700, 0},
}};

}  // namespace vzlom::catalogue
