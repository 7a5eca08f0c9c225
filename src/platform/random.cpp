#include "platform/random.hpp"

#include <algorithm>
#include <cmath>

namespace vzlom {

std::int32_t Random::range(std::int32_t a, std::int32_t b) {
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<std::int32_t> d(a, b);
    return d(engine_);
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (!(a < b)) return a;
    // Uniform on [a, b]: draw on [a, nextafter(b)) so that b itself can come out.
    std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.0f));
    return std::min(d(engine_), b);
}

}  // namespace vzlom
