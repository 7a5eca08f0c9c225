#pragma once
// Small value types shared by the engine layer and the game.
#include <cstdint>
#include <string>

namespace vzlom {

// A colour, bytes 0 to 255.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// A 2D vector of 32-bit floats (positions, directions, velocities).
struct Vec2 {
    float x = 0.0f, y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A picture, named by its asset (assets/sprites/NAME.svg). Empty: no picture.
// Pictures compare by name, which is how the mini-games tell them apart.
using Sprite = std::string;

// Local calendar time, truncated to the second.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

enum class PlatformKind { android, ios, other };

}  // namespace vzlom
