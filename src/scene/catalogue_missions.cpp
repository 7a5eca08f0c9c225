#include "scene/catalogue_missions.hpp"

namespace vzlom::catalogue {

// Placeholder curve until the shop's progression table is settled.
const std::array<MissionValues, 9> missions{{
    {3, 0, 3},
    {20, 10, 10},
    {40, 25, 20},
    {80, 50, 40},
    {150, 90, 70},
    {250, 150, 120},
    {400, 240, 200},
    {600, 360, 300},
    {1000, 500, 0},
}};

}  // namespace vzlom::catalogue
