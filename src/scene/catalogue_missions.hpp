#pragma once
// The texts of the missions and the tutorial that spell game values (energy, verdict edges,
// play times, a pair's points, the lines a coin, the final reward, the duel's points),
// formatted from the game's own numbers: the mission table's (missions/MissionTable.hpp) and
// the games' constants. Their language fragment is generated from here.
#include <string>
#include <vector>

#include "missions/MissionTable.hpp"

namespace vzlom::catalogue {

// A text of the mission screens that spells one of the game's values (energy, the final reward,
// the duel's points), formatted from the game's own numbers.
struct ValueText {
    std::string key;
    std::string english;
    std::string russian;
};
std::vector<ValueText> mission_value_texts();
// The English text of one of them; the key itself when there is none.
std::string mission_value_english(const std::string& key);
// What the missions' value fragment of the language tables holds: key, English, Russian a line.
std::string mission_values_fragment();

}  // namespace vzlom::catalogue
