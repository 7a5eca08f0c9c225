#include "minigames/points_label.hpp"

namespace vzlom {

std::string points_label(std::int32_t score) {
    // C++'s remainder takes the sign of the score, as the rule wants: -1 % 10 is -1.
    return std::to_string(score) + (score % 10 == 1 ? " Point" : " Points");
}

}  // namespace vzlom
