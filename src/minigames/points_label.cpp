/*
 * Forwards to mission_texts::points_label, which takes the same two numbers in the opposite order.
 */
#include "minigames/points_label.hpp"

#include "missions/MissionTexts.hpp"

namespace vzlom {

std::string points_label(std::int32_t score, std::int32_t number) {
    return mission_texts::points_label(number, score);
}

}  // namespace vzlom
