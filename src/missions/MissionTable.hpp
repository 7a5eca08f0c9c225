#pragma once
// Every mission described once, in list order: what its launch asks and its start takes, its
// verdict bands with their coins and reputation, how far the final mission's chain lets it
// go on, how long it plays, the keys of its two-language texts, and which controller and
// which mini-game play it. The controllers grade by their row; the start panels, end reports
// and mission cards show the same rows; the scene builds one mission screen a row.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace vzlom {

class Random;

enum class VerdictBand { very_bad, not_bad, excellent };

// The grade of one attempt: which verdict, the coins before the power bonus (`moneyko`) and
// the reputation (`autoko`).
struct Verdict {
    VerdictBand band = VerdictBand::very_bad;
    std::int32_t moneyko = 0;
    std::int32_t autoko = 0;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};

namespace mission_table {

inline constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// How a verdict's coins follow from the score P.
struct Coins {
    enum class Kind { none, fixed, draw, share, times };
    Kind kind = Kind::none;
    std::int32_t a = 0, b = 0;  // fixed: a; draw: a .. b at random; share: P / a; times: P x a

    // The coins of score p (a draw takes its number from `random`, which it needs).
    std::int32_t of(std::int32_t p, Random* random) const;
    // The rule as the start panel spells it, with "P" for the points: "P / 40", "P x 2", "4-6".
    std::string formula() const;
};
constexpr Coins no_coins() { return {}; }
constexpr Coins coins_fixed(std::int32_t c) { return {Coins::Kind::fixed, c, 0}; }
constexpr Coins coins_drawn(std::int32_t low, std::int32_t high) { return {Coins::Kind::draw, low, high}; }
constexpr Coins coins_share(std::int32_t divisor) { return {Coins::Kind::share, divisor, 0}; }
constexpr Coins coins_times(std::int32_t factor) { return {Coins::Kind::times, factor, 0}; }

// Scores `low` to `high` (both included) give `band`, paying `coins` and `reputation`.
struct Band {
    VerdictBand band;
    std::int32_t low, high;
    Coins coins;
    std::int32_t reputation;
    constexpr bool holds(std::int32_t p) const { return p >= low && p <= high; }
};

// What counts as the score: points, the elapsed seconds (fewer is better), a result the game
// sets outright (the duel's win, draw and loss), or none of its own (the final mission: its
// stages grade, and its row has no bands).
enum class Score { points, seconds, outcome, chain };

// The controller class that runs a mission and the mini-game its screen is built with.
enum class Controller { Game1, Game2, Game3, Game4, Game5, Game6, Game7, Game8, Game9 };
enum class Play { typing, targets, catcher, pairs, grid, puzzle, cards, duel, chain };

struct Mission {
    const char* key;            // language keys missions.<key>.name and missions.<key>.howto
    const char* name;           // what the progression table calls it
    Controller controller;
    Play play;
    std::int32_t launch_money;  // VzlomOn::NMoney: coins the wallet must hold to launch
    std::int32_t launch_power;  // VzlomOn::NPower: PC power needed to launch
    std::int32_t price;         // the controller's NMoney: coins the start button takes
    float energy;               // what the launch checks (a fraction of the bar)
    std::int32_t typical_pay;   // a decent attempt's verdict coins, before the power bonus
    Score score;
    // Worst first. A score no band holds (the duel's other results) gets the first.
    std::array<Band, 3> bands;
    // The scores that let the final mission's chain go on past this stage.
    std::int32_t gate_low, gate_high;
    // The seconds the attempt's clock gives (0: it plays until its game ends).
    std::int32_t play_seconds;

    Verdict grade(std::int32_t p, Random& random) const;
    // Without a random source: for the rows whose bands draw no coins.
    Verdict grade(std::int32_t p) const;
    constexpr bool gate_passed(std::int32_t p) const { return p >= gate_low && p <= gate_high; }
    // The band of score p, worst first (0 .. 2).
    std::size_t band_of(std::int32_t p) const;
    std::string name_key() const { return std::string("missions.") + key + ".name"; }
    std::string howto_key() const { return std::string("missions.") + key + ".howto"; }
};

// The final mission's number. Missions 1 to 9 each have a builder of their own in the scene;
// a row after the final mission is an added mission, built from its controller and mini-game.
inline constexpr int final_mission = 9;
// The shipped missions: 1 (code typing) to 9 (the final mission), then any added ones.
inline constexpr std::size_t shipped = 9;
extern const std::array<Mission, shipped> missions;
// Mission n (1 .. 9).
const Mission& mission(int n);
// The stages of the final mission, in the order it plays them: the missions before it.
std::span<const Mission> stages();

}  // namespace mission_table
}  // namespace vzlom
