#pragma once
// The missions' tuning values, in one table: what each mission's launch button asks of the
// player (coins held, PC power, energy), what its start button takes (the price) and what a
// decent attempt typically pays before the power bonus. Missions pay their verdict's coins plus
// the total power, so each later mission asks for the power of a later stage of the shop; the
// shop's progression table (docs/progression.md) plays this table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vzlom::catalogue {

struct MissionValues {
    const char* name;           // what the progression table calls it
    std::int32_t launch_money;  // VzlomOn::NMoney: coins the wallet must hold to launch
    std::int32_t launch_power;  // VzlomOn::NPower: PC power needed to launch
    std::int32_t price;         // the controller's NMoney: coins the start button takes
    float energy;               // what the launch checks (a fraction of the bar)
    std::int32_t typical_pay;   // a decent attempt's verdict coins, before the power bonus
};

// Missions 1 (code typing) to 9 (the final mission), in list order.
extern const std::array<MissionValues, 9> missions;
// Mission n (1 to 9).
const MissionValues& mission(int n);

// A text of the mission screens that spells one of these values (energy, the final reward,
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
