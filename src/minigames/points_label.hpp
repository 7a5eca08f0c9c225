#pragma once
// The score label of the pop-up targets and the falling items: the score, then " Point"
// when its signed last digit is 1 (1, 11, 21 ...; -1 keeps " Points"), else " Points";
// in Russian runs (language number 0) the Russian plural.
#include <cstdint>
#include <string>

namespace vzlom {

std::string points_label(std::int32_t score, std::int32_t number = 1);

}  // namespace vzlom
