#pragma once
// Seeded random draws: every draw of the game comes from here, so a seed replays a game.
#include <cstdint>
#include <random>

namespace vzlom {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // A whole number from a to b, both included (a <= b; reversed bounds are swapped).
    std::int32_t range(std::int32_t a, std::int32_t b);
    // A float from a to b, both ends included.
    float range(float a, float b);

private:
    std::mt19937_64 engine_;
};

}  // namespace vzlom
