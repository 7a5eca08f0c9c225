#include "scene/catalogue_missions.hpp"

#include "minigames/G4Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "missions/ClockMission.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/VzlomOn.hpp"
#include "progress/tuning.hpp"

namespace vzlom::catalogue {

std::vector<ValueText> mission_value_texts() {
    const std::string energy = std::to_string(tuning::energy_units(VzlomOn::energy_needed));
    const std::string final_energy = std::to_string(tuning::energy_units(mission_table::mission(9).energy));
    const std::string reward = std::to_string(Game9::reward);
    const std::string win = std::to_string(GLogic8::win_points);
    const std::string draw = std::to_string(GLogic8::draw_points);
    const std::string pair = std::to_string(G4Logic::pair_points);
    const std::string clock = std::to_string(ClockMission::count_seconds);
    const std::string lines = std::to_string(tuning::clicks_per_coin);
    using mission_texts::russian_plural;
    return {
        {"tutorial.1",
         "Tap the terminal to write code. Every tap costs a little energy, and " + lines +
             " lines of code bring a coin. Earn 3 coins.",
         "Нажимай на терминал, чтобы писать код. Каждое нажатие тратит немного энергии, а " + lines +
             russian_plural(tuning::clicks_per_coin, " строка кода приносит", " строки кода приносят", " строк кода приносят") +
             " монету. Заработай 3 монеты."},
        {"missions.pairs.howto",
         "Open two covers at a time and find the pairs. Every pair is worth " + pair + " points. " + clock + " seconds.",
         "Открывайте по две карты и находите пары. Каждая пара — " + pair +
             russian_plural(G4Logic::pair_points, " очко", " очка", " очков") + ". " + clock +
             russian_plural(ClockMission::count_seconds, " секунда", " секунды", " секунд") + "."},
        {"missions.hint", "Each mission costs its price and " + energy + " energy at the start.",
         "Каждое задание при старте стоит своей цены и " + energy + " энергии."},
        {"missions.duel.howto",
         "Get three in a row before the computer does. A win is " + win + " points, a draw " + draw + ".",
         "Поставьте три в ряд раньше компьютера. Победа — " + win + " очков, ничья — " + draw + "."},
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
    std::string out = "# Generated from src/scene/catalogue_missions.cpp: the texts of the missions and the tutorial that spell game values.\n";
    for (const ValueText& t : mission_value_texts()) out += t.key + "\t" + t.english + "\t" + t.russian + "\n";
    return out;
}

}  // namespace vzlom::catalogue
