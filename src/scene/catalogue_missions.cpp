#include "scene/catalogue_missions.hpp"

#include "minigames/GLogic8.hpp"
#include "missions/Game9.hpp"
#include "missions/VzlomOn.hpp"
#include "progress/tuning.hpp"

namespace vzlom::catalogue {

namespace {
constexpr float every_mission = VzlomOn::energy_needed;
}  // namespace

// Each mission opens at a later stage of the shop's total power. Code typing asks for no more
// than the 3 coins the tutorial has the new player earn before it takes the terminal away and
// sends them to this mission; the pop-up targets open with the first case's five parts (power
// 9), so that the first purchases open a mission at once. The final mission asks for a nearly
// complete shop and enough coins for the eight stage prices (683 in all), which it takes one
// stage at a time.
//
// Typical pay: what a decent attempt's verdict pays before the power bonus. Card order pays
// twice its points: four of the six cards (200 points) pay 400. The final mission's is its
// reward for the whole chain.
const std::array<MissionValues, 9> missions{{
    {"code typing", 3, 0, 3, every_mission, 6},
    {"pop-up targets", 10, 9, 10, every_mission, 15},
    {"falling-item catcher", 20, 35, 20, every_mission, 25},
    {"pair matching", 40, 70, 40, every_mission, 120},
    {"hidden-target grid", 60, 130, 60, every_mission, 150},
    {"tile-merge puzzle", 100, 220, 100, every_mission, 180},
    {"card order", 150, 350, 150, every_mission, 400},
    {"three in a row", 300, 550, 300, every_mission, 800},
    {"final mission", 1000, 700, 0, Game9::energy_needed, Game9::reward},
}};

const MissionValues& mission(int n) { return missions.at(static_cast<std::size_t>(n - 1)); }

std::vector<ValueText> mission_value_texts() {
    const std::string energy = std::to_string(tuning::energy_units(every_mission));
    const std::string final_energy = std::to_string(tuning::energy_units(Game9::energy_needed));
    const std::string reward = std::to_string(Game9::reward);
    const std::string win = std::to_string(GLogic8::win_points);
    const std::string draw = std::to_string(GLogic8::draw_points);
    return {
        {"missions.hint", "Each mission costs its price and " + energy + " energy at the start.",
         "Каждое задание при старте стоит своей цены и " + energy + " энергии."},
        {"missions.duel.howto",
         "Get three in a row before the computer, which marks a random free cell. A draw pays more than a win: " +
             draw + " points against " + win + ". In the final mission only a win passes.",
         "Поставьте три в ряд раньше компьютера; он ставит знак на случайную свободную клетку. Ничья платит больше "
         "победы: " + draw + " очков против " + win + ". В финальном задании проходит только победа."},
        {"missions.final.howto",
         "All eight missions in a row, each a stage with its own price. Pass every stage to win " + reward +
             " voxtercoins. Needs " + final_energy + " energy.",
         "Все восемь заданий подряд, каждое — этап со своей ценой. Пройдите все этапы и получите " + reward +
             " вокстеркоинов. Нужно " + final_energy + " энергии."},
        {"missions.final.reward", "+" + reward + " voxtercoins", "+" + reward + " вокстеркоинов"},
    };
}

std::string mission_value_english(const std::string& key) {
    for (const ValueText& t : mission_value_texts()) {
        if (t.key == key) return t.english;
    }
    return key;
}

std::string mission_values_fragment() {
    std::string out = "# Generated from src/scene/catalogue_missions.cpp: the mission texts that spell game values.\n";
    for (const ValueText& t : mission_value_texts()) out += t.key + "\t" + t.english + "\t" + t.russian + "\n";
    return out;
}

}  // namespace vzlom::catalogue
