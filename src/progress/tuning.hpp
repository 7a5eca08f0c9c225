#pragma once
// The player-progress numbers that several subsystems share: what a terminal tap costs and
// pays, how the energy bar refills, what a mission takes from it and how long a fine lasts.
// The game code and the shop's progression table (docs/progression.md) both read them here, so
// a rule changed here changes the game and the table together.
//
// The energy bar is a 32-bit float fraction, 1.0 full. Players read it in units of one tap:
// 0.1 of the bar is the "100 energy" of the mission texts.
#include <cstdint>

namespace vzlom::tuning {

// A terminal tap costs this much of the bar.
inline constexpr float energy_per_tap = 0.001f;
// A mission's start button takes a tenth of the bar ("100 energy"); so does a launch check.
inline constexpr float mission_energy = 0.1f;
// One refill period adds a tenth of the bar.
inline constexpr float refill_step = 0.1f;
// The refill period's countdown starts here and counts down to 0 a second at a time, so one
// period lasts one second more than this.
inline constexpr std::int32_t refill_countdown = 300;
inline constexpr std::int32_t refill_period_seconds = refill_countdown + 1;
// Energy checks pass within half a tap below their bound: after float steps of 0.1 a bar that
// shows 800 holds 0.79999995, and the player must not be told to fill it up; a whole tap short
// still fails.
inline constexpr float energy_slack = energy_per_tap / 2;

// A failed mission's fine, in seconds.
inline constexpr std::int32_t fine_seconds = 180;

// The tap counter pays one coin when it reaches this, two when it reaches twice this; what is
// left over is dropped.
inline constexpr std::int32_t clicks_per_coin = 20;

struct TapPay {
    std::int32_t coins;   // paid by this tap
    std::int32_t clicks;  // the counter after the tap
};
// What the tap counter pays once a tap has raised it to `clicks`.
constexpr TapPay tap_pay(std::int32_t clicks) {
    if (clicks >= 2 * clicks_per_coin) return {2, 0};
    if (clicks >= clicks_per_coin) return {1, 0};
    return {0, clicks};
}

// An energy amount in the player's units ("100 energy" for 0.1), rounded to the nearest tap
// (a NaN is none).
constexpr std::int32_t energy_units(float fraction) {
    if (fraction != fraction) return 0;
    const float taps = fraction / energy_per_tap;
    return static_cast<std::int32_t>(taps >= 0 ? taps + 0.5f : taps - 0.5f);
}
// What the bar shows of an energy: its units, held between an empty and a full bar.
constexpr std::int32_t bar_units(float energy) {
    const std::int32_t units = energy_units(energy);
    const std::int32_t full = energy_units(1.0f);
    return units < 0 ? 0 : units > full ? full : units;
}

}  // namespace vzlom::tuning
