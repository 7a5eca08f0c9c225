#pragma once
// Where things sit on a mission card (390 x 172, origin at its centre): the picture and its
// state at the left, the name on top, one row each for coins, power and energy, with what
// is missing at the end of the row.
#include "platform/basic_types.hpp"

namespace vzlom::mission_card_layout {

inline constexpr float card_w = 390, card_h = 172;
inline constexpr Vec2 icon_at{-132, 14};
inline constexpr float icon_size = 96;
inline constexpr Vec2 number_at{-176, 70};
inline constexpr Vec2 state_at{-132, -62};
inline constexpr float state_w = 116;
inline constexpr Vec2 state_icon_at{-96, 50};
inline constexpr float state_icon_size = 34;
inline constexpr Vec2 name_at{60, 52};
inline constexpr float name_w = 250;
inline constexpr float row_icon_x = -44, row_icon = 24;
inline constexpr float value_x = 8, value_w = 76;       // left-aligned from x -30
inline constexpr float missing_x = 112, missing_w = 150;  // left-aligned from x 37
inline constexpr float coins_y = 6, power_y = -28, energy_y = -62, row_h = 30;

}  // namespace vzlom::mission_card_layout
