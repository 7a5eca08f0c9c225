#include "scene/catalogue_missions.hpp"

namespace vzlom::catalogue {

// The shop's progression plan (docs/progression.md): each mission opens at a later stage of
// the shop's total power. Code typing asks for no more than the 3 coins the tutorial has the
// new player earn before it takes the terminal away and sends them to this mission; the pop-up
// targets open with the first case's five parts (power 9), so that the first purchases open a
// mission at once. The final mission asks for a nearly complete shop and enough coins for the
// eight stage prices (683 in all), which it takes one stage at a time.
const std::array<MissionValues, 9> missions{{
    {3, 0, 3},
    {10, 9, 10},
    {20, 35, 20},
    {40, 70, 40},
    {60, 130, 60},
    {100, 220, 100},
    {150, 350, 150},
    {300, 550, 300},
    {1000, 700, 0},
}};

}  // namespace vzlom::catalogue
