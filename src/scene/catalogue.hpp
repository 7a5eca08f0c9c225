#pragma once
// The shop's catalogue: every price, power, taps' worth and reputation requirement, the item
// names in both languages and their pictures. The values are tuned so that a new player buys a
// case and the first parts within a few minutes, each later purchase takes a little longer at
// the income the player has then, and the whole shop takes an evening (see
// docs/progression.md, which progression_markdown() regenerates from these tables).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/basic_types.hpp"

namespace vzlom::catalogue {

struct Item {
    std::int32_t price;  // coins; for attributes the reputation required (not spent)
    std::int32_t power;  // added to the computer's total power; 0 for cases, monitors, attributes
    const char* english;
    const char* russian;
    const char* sprite;  // assets/sprites/NAME.svg
};

enum class Category { cases, monitors, videocards, processors, plats, ram, hdd, masks };

struct CategoryInfo {
    Category id;
    const char* name;     // object name of its row in the shop ("Cases", "Monitors", ...)
    const char* key;      // language table key of its title
    const char* english;  // title
    const char* russian;
    bool lockable;        // parts that a case has to open first
    bool reputation;      // priced in reputation rather than coins
    std::span<const Item> items;
};

// In shop order: cases, monitors, video cards, processors, motherboards, RAM, disks, attributes.
std::span<const CategoryInfo> categories();
const CategoryInfo& category(Category c);

// Taps' worth per monitor; monitor 0 is the one a new player has, with the record's koeff.
std::span<const std::int32_t> monitor_koeff();
inline constexpr std::int32_t starting_koeff = 1;

// The arrays the shop controller is configured with.
std::vector<std::int32_t> prices(Category c);
std::vector<std::int32_t> powers(Category c);
std::vector<Sprite> sprites(Category c);
inline constexpr const char* no_case_sprite = "case_none";

// The language table key of an item's name ("shop.item.videocards.3").
std::string item_key(Category c, std::size_t i);
// What the shop's fragment of the language tables holds: key, English, Russian per line.
std::string language_fragment();

// The missions as the progression assumes them: what the launcher asks for, what the start
// button takes and what a decent attempt pays before the power bonus. The mission screens own
// the real values; these are the plan they are fitted to.
struct MissionPlan {
    const char* name;
    std::int32_t need_power;
    std::int32_t need_money;
    std::int32_t price;
    std::int32_t typical_pay;
};
std::span<const MissionPlan> mission_plan();

// One purchase of the steady player.
struct Purchase {
    double seconds;       // play time at the purchase
    Category category;
    std::int32_t item;
    std::int32_t price;
    std::int32_t power_after;
};
// Plays the steady player through the shop (taps 4 a second; missions from the plan above
// when they pay more than tapping; energy as the game refills it; buys the cheapest thing it
// can, every item of every category) until everything is bought.
std::vector<Purchase> steady_player();
// docs/progression.md.
std::string progression_markdown();

}  // namespace vzlom::catalogue
