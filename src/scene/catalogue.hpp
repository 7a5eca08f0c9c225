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
#include "scene/catalogue_missions.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom::catalogue {

struct Item {
    std::int32_t price;  // coins; for attributes the reputation required (not spent)
    std::int32_t power;  // added to the computer's total power; 0 for cases, monitors, attributes
    const char* english;
    const char* russian;
    const char* sprite;  // assets/sprites/NAME.svg
};

// The shop's categories; what the shop controller keeps of each is Buyaccessories::category().
using Category = ShopCategory;

struct CategoryInfo {
    Category id;
    const char* name;     // object name of its row in the shop ("Cases", "Monitors", ...)
    const char* lower;    // its part of the item keys ("shop.item.cases.3")
    const char* key;      // language table key of its title
    const char* english;  // title
    const char* russian;
    bool lockable;        // parts that a case has to open first (as the shop controller says)
    bool reputation;      // priced in reputation rather than coins (as the shop controller says)
    float picture_w, picture_h;  // the cards' picture size, in each category's proportions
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

// The missions as the progression plays them: missions 1 to 8 of the mission table (the final
// mission comes once the shop is nearly complete).
std::span<const mission_table::Mission> mission_plan();

// The rules the steady player of the progression plays by, each taken from the game: the tap
// payout and the energy it costs, the refill period and step, a mission's energy, and which
// parts each case opens.
struct PlayerRules {
    std::int32_t energy_full;     // taps a full bar holds
    std::int32_t mission_energy;  // taps' worth of energy a mission takes
    std::int32_t refill_energy;   // taps' worth of energy a refill period adds
    std::int32_t refill_seconds;  // one refill period
};
PlayerRules player_rules();
// Coins `taps` taps pay from an empty counter with a monitor of this `koeff`, by the terminal's
// own rule.
std::int64_t coins_for_taps(std::int32_t koeff, std::int32_t taps);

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
// can, every item of every category, in the order the shop's unlock rule allows) until
// everything is bought.
std::vector<Purchase> steady_player();
// docs/progression.md.
std::string progression_markdown();

}  // namespace vzlom::catalogue
