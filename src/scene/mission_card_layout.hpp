#pragma once
// Where things sit on a mission card (410 x 172, origin at its centre): the picture and its
// state at the left, the name on top, one row each for coins, power and energy, with what
// is missing at the end of the row. The columns leave room for the longest of each in either
// language at the phone's reading sizes ("нужно ещё 1000" after a four-digit price).
#include "platform/basic_types.hpp"

namespace vzlom::mission_card_layout {

inline constexpr float card_w = 410, card_h = 172;
inline constexpr float step_x = 415, step_y = 196;
inline constexpr Vec2 icon_at{-150, 8};
inline constexpr float icon_size = 72;
inline constexpr Vec2 number_at{-188, 70};
inline constexpr Vec2 state_at{-150, -62};
inline constexpr float state_w = 100;
// The padlock (or the ready mark) beside the number, in the band over the picture: a mark
// laid on the picture hid the very thing that tells the missions apart.
inline constexpr Vec2 state_icon_at{-156, 68};
inline constexpr float state_icon_size = 28;
inline constexpr Vec2 name_at{50, 52};
inline constexpr float name_w = 298;
inline constexpr float row_icon_x = -84, row_icon = 24;
inline constexpr float value_x = -32, value_w = 68;       // left-aligned from x -66
inline constexpr float missing_x = 103, missing_w = 194;  // left-aligned from x 6
inline constexpr float coins_y = 6, power_y = -28, energy_y = -62, row_h = 30;
// What is missing: its pill, its words and the mark on the row's icon.
inline constexpr Color missing_fill{96, 18, 18, 255};
inline constexpr Color missing_words{255, 226, 226, 255};
inline constexpr float missing_mark = 18;
inline constexpr float pill_lead = 2, pill_margin = 6;
inline constexpr float pill_room = card_w / 2 - (missing_x - missing_w / 2 - pill_lead) - 3;

// The list shows its cards nine a page, three rows of three under the title; a table of more
// missions pages, the nine shipped ones keeping their places on the first page.
inline constexpr int columns = 3, rows = 3, per_page = columns * rows;
inline constexpr float top_row_y = 170;
// Mission n's page, 0 first.
constexpr int page_of(int n) { return (n - 1) / per_page; }
// Mission n's card centre on its page.
constexpr Vec2 card_at(int n) {
    const int i = (n - 1) % per_page;
    return {step_x * static_cast<float>(i % columns - 1), top_row_y - step_y * static_cast<float>(i / columns)};
}
// The page controls in the title row, between the title and Close: previous, "1/2", next.
inline constexpr Vec2 page_prev_at{190, 310}, page_label_at{300, 310}, page_next_at{410, 310};
inline constexpr float page_button_w = 90, page_button_h = 60, page_label_w = 110;

}  // namespace vzlom::mission_card_layout
