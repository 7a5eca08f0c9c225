#pragma once
// 32-bit game arithmetic that saturates at the limits instead of overflowing: a player who
// taps for years keeps 2147483647 coins rather than wrapping to a debt.
#include <cstdint>
#include <limits>

namespace vzlom {

constexpr std::int32_t sat_add(std::int32_t a, std::int64_t b) {
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}
constexpr std::int32_t sat_sub(std::int32_t a, std::int64_t b) { return sat_add(a, -b); }

}  // namespace vzlom
