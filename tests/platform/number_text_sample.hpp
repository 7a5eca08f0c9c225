#pragma once
// A fixed sample of floats and the fingerprint of their text, shared by the desktop tests
// and the browser build's check: both builds must write every float of it the same way.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/number_text.hpp"

namespace vzlom::number_text_sample {

inline constexpr int count = 200000;

// Bit patterns from a fixed generator (every sign, exponent and mantissa), then the values a
// save holds most: fractions of a bar, coin-like integers, tiny and huge ones.
inline float value(int i) {
    if (i % 4 == 3) return static_cast<float>(i % 1000) / 100.0f;
    std::uint64_t x = static_cast<std::uint64_t>(i) * 6364136223846793005ull + 1442695040888963407ull;
    x ^= x >> 29;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 32;
    const auto bits = static_cast<std::uint32_t>(x);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);  // the browser's C++ library has no std::bit_cast
    return f == f && f - f == 0.0f ? f : static_cast<float>(i);  // finite ones only
}

// FNV-1a over every float's text, each followed by a newline.
inline std::uint64_t fingerprint() {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < count; ++i) {
        const std::string s = shortest_float_text(value(i)) + "\n";
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The fingerprint both builds must give.
inline constexpr std::uint64_t expected = 5310822253444733712ull;

}  // namespace vzlom::number_text_sample
