#include "missions/MissionTable.hpp"

#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "missions/ClockMission.hpp"
#include "missions/Game1.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionController.hpp"
#include "missions/VzlomOn.hpp"
#include "platform/random.hpp"
#include "platform/wired.hpp"

namespace vzlom::mission_table {

std::int32_t Coins::of(std::int32_t p, Random* random) const {
    switch (kind) {
        case Kind::none: return 0;
        case Kind::fixed: return a;
        case Kind::draw:
            // Only code typing draws its coins, and it grades with the scene's random source.
            return wired(random, "mission_table::Coins::of (a drawn payment's random source)").range(a, b);
        case Kind::share: return vzlom::share(p, a);
        case Kind::times: return vzlom::times(p, a);
    }
    return 0;
}

std::string Coins::formula() const {
    switch (kind) {
        case Kind::none: return "0";
        case Kind::fixed: return std::to_string(a);
        case Kind::draw: return std::to_string(a) + "-" + std::to_string(b);
        case Kind::share: return "P / " + std::to_string(a);
        case Kind::times: return a == 1 ? "P" : "P x " + std::to_string(a);
    }
    return "0";
}

std::size_t Mission::band_of(std::int32_t p) const {
    for (std::size_t i = bands.size(); i-- > 0;) {
        if (bands[i].holds(p)) return i;
    }
    return 0;
}

Verdict Mission::grade(std::int32_t p, Random& random) const {
    const Band& b = bands[band_of(p)];
    return {b.band, b.coins.of(p, &random), b.reputation};
}

Verdict Mission::grade(std::int32_t p) const {
    const Band& b = bands[band_of(p)];
    return {b.band, b.coins.of(p, nullptr), b.reputation};
}

namespace {

constexpr auto VB = VerdictBand::very_bad;
constexpr auto NB = VerdictBand::not_bad;
constexpr auto EX = VerdictBand::excellent;
constexpr float every_mission = VzlomOn::energy_needed;
constexpr std::int32_t clock = ClockMission::count_seconds;

}  // namespace

// Each mission opens at a later stage of the shop's total power. Code typing asks for no more
// than the 3 coins the tutorial has the new player earn before it takes the terminal away and
// sends them to this mission; the pop-up targets open with the first case's five parts (power
// 9), so that the first purchases open a mission at once. The final mission asks for a nearly
// complete shop and enough coins for the eight stage prices (683 in all), which it takes one
// stage at a time. Missions pay their verdict's coins plus the total power, so each later
// mission asks for the power of a later stage of the shop; the shop's progression table
// (docs/progression.md) plays this table.
//
// Typical pay: what a decent attempt's verdict pays before the power bonus. Card order pays
// twice its points: four of the six cards (200 points) pay 400. The final mission's is its
// reward for the whole chain.
//
// The bands: code typing counts the seconds to a full bar and draws its coins; the stages of
// the final mission go on past a gate of their own, which is not always a band's edge (181 to
// 189 falling items pass on a very bad verdict, 250 targets found stop it on a not-bad one,
// and the puzzle's 180 lies far below its verdict scale); the duel's results are exact, and
// any score its game never gives is very bad. Pair matching's 271 to 310 count as not bad, so
// its excellent band starts where it always did.
const std::array<Mission, shipped> missions{{
    {"typing", "code typing", Controller::Game1, Play::typing, 3, 0, 3, every_mission, 6, Score::seconds,
     {{{VB, 30, highest, no_coins(), 0}, {NB, 20, 29, coins_drawn(4, 6), 10}, {EX, lowest, 19, coins_drawn(7, 9), 20}}},
     lowest, 29, Game1::time_limit},
    {"targets", "pop-up targets", Controller::Game2, Play::targets, 10, 9, 10, every_mission, 15, Score::points,
     {{{VB, lowest, 180, coins_share(40), 0}, {NB, 181, 249, coins_share(20), 10}, {EX, 250, highest, coins_share(15), 20}}},
     181, highest, clock},
    {"catcher", "falling-item catcher", Controller::Game3, Play::catcher, 20, 35, 20, every_mission, 25, Score::points,
     {{{VB, lowest, 189, coins_share(45), 0}, {NB, 190, 210, coins_share(10), 10}, {EX, 211, highest, coins_share(9), 20}}},
     181, highest, clock},
    {"pairs", "pair matching", Controller::Game4, Play::pairs, 40, 70, 40, every_mission, 120, Score::points,
     {{{VB, lowest, 179, coins_share(5), 0}, {NB, 180, 310, coins_share(2), 10}, {EX, 311, highest, coins_share(2), 20}}},
     180, highest, clock},
    {"grid", "hidden-target grid", Controller::Game5, Play::grid, 60, 130, 60, every_mission, 150, Score::points,
     {{{VB, lowest, 249, no_coins(), 0}, {NB, 250, 350, coins_share(2), 10}, {EX, 351, highest, coins_share(2), 20}}},
     251, highest, clock},
    {"puzzle", "tile-merge puzzle", Controller::Game6, Play::puzzle, 100, 220, 100, every_mission, 180, Score::points,
     {{{VB, lowest, 2499, no_coins(), 0}, {NB, 2500, 3999, coins_share(15), 10}, {EX, 4000, highest, coins_share(15), 20}}},
     180, highest, 0},
    {"cards", "card order", Controller::Game7, Play::cards, 150, 350, 150, every_mission, 400, Score::points,
     {{{VB, lowest, 150, coins_times(1), 0}, {NB, 151, 310, coins_times(2), 10}, {EX, 311, highest, coins_times(2), 20}}},
     151, highest, G7Logic::answer_seconds},
    {"duel", "three in a row", Controller::Game8, Play::duel, 300, 550, 300, every_mission, 800, Score::outcome,
     {{{VB, GLogic8::loss_points, GLogic8::loss_points, no_coins(), 0},
       {NB, GLogic8::draw_points, GLogic8::draw_points, coins_fixed(GLogic8::draw_points), 10},
       {EX, GLogic8::win_points, GLogic8::win_points, coins_fixed(GLogic8::win_points), 20}}},
     GLogic8::win_points, GLogic8::win_points, 0},
    {"final", "final mission", Controller::Game9, Play::chain, 1000, 700, 0, Game9::energy_needed, Game9::reward,
     Score::chain, {}, 1, 0, 0},
}};

const Mission& mission(int n) { return missions.at(static_cast<std::size_t>(n - 1)); }

std::span<const Mission> stages() { return std::span<const Mission>(missions).first(final_mission - 1); }

}  // namespace vzlom::mission_table
