#pragma once
// The countdown label of the energy refill and of the fine: "0", the minutes, ":", the seconds
// with a leading zero up to 9. 300 shows "05:00", 75 "01:15"; past 599 seconds the minutes take
// three digits ("064:59"), which is how the refill reads after a clock was set back.
#include <cstdint>
#include <string>

namespace vzlom {

inline std::string countdown_text(std::int32_t seconds) {
    const std::int32_t m = seconds / 60;
    const std::int32_t s = seconds % 60;
    return "0" + std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}

}  // namespace vzlom
