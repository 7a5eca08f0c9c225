/*
 * Supplies the shop's goods with their prices, power and names in two languages, and simulates a
 * whole game to show how fast they can be bought. One constexpr table ties the item lists to the
 * shop's categories in enum order, and a compile-time check holds it to the shop's own counts.
 * Price lists, language lines and the simulation read that table. The simulation steps second by
 * second through refill, mission or taps, then purchases, and the report prints the resulting
 * purchases beside the tables they came from.
 */
#include "scene/catalogue.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "missions/VzlomOn.hpp"
#include "platform/saturate.hpp"
#include "progress/tuning.hpp"
#include "shop/Saves.hpp"

namespace vzlom::catalogue {

namespace {

// Cases open the parts; each costs clearly more than the parts of the tier before it.
constexpr std::array<Item, 8> cases{{
    {15, 0, "Beige box", "Бежевый ящик", "case0"},
    {30, 0, "Office tower", "Офисная башня", "case1"},
    {50, 0, "Student midi", "Студенческий миди", "case2"},
    {90, 0, "Mesh tower", "Сетчатая башня", "case3"},
    {250, 0, "Glass side", "Стеклянный бок", "case4"},
    {400, 0, "Liquid-cooled", "С водянкой", "case5"},
    {700, 0, "Server rack", "Серверная стойка", "case6"},
    {1000, 0, "RGB monolith", "RGB-монолит", "case7"},
}};

// Monitor 0 is the player's from the start. The first one is cheap, so the very first minute
// of tapping already doubles what a tap is worth.
constexpr std::array<Item, 5> monitors{{
    {0, 0, "14\" CRT", "ЭЛТ 14\"", "monitor0"},
    {10, 0, "17\" LCD", "ЖК 17\"", "monitor1"},
    {30, 0, "24\" Full HD", "24\" Full HD", "monitor2"},
    {200, 0, "27\" 144 Hz", "27\" 144 Гц", "monitor3"},
    {600, 0, "Curved 34\" neon", "34\" изогнутый", "monitor4"},
}};
// Read by monitor number, so it needs one entry for each row of `monitors`. Owning monitor 1 makes
// a tap count 2 toward a coin, and monitor 4 makes it count 40.
constexpr std::array<std::int32_t, 5> koeff_per_monitor{1, 2, 5, 10, 40};

// The five power categories: power grows about half again per step, the price a little
// faster, so that every purchase pays for itself within a few missions.
constexpr std::array<Item, 12> videocards{{
    {8, 3, "Raster 3", "Растр 3", "videocard0"},
    {10, 5, "Raster 5", "Растр 5", "videocard1"},
    {15, 8, "Vector 6X", "Вектор 6X", "videocard2"},
    {22, 12, "Vector 8X", "Вектор 8X", "videocard3"},
    {35, 18, "Voxel 9", "Воксель 9", "videocard4"},
    {50, 26, "Voxel 9 Pro", "Воксель 9 Pro", "videocard5"},
    {90, 38, "Photon 10", "Фотон 10", "videocard6"},
    {150, 55, "Photon 10 Max", "Фотон 10 Max", "videocard7"},
    {230, 80, "Quasar 11", "Квазар 11", "videocard8"},
    {350, 115, "Quasar 11 Ultra", "Квазар 11 Ultra", "videocard9"},
    {550, 165, "Singularity", "Сингулярность", "videocard10"},
    {850, 240, "Singularity XL", "Сингулярность XL", "videocard11"},
}};
// A row's position is its item number, which the shop record, the language keys and the simulation
// use, so inserting or reordering rows changes what an existing number means. A new row needs the
// array size here and the shop's count for the category raised together, as in_shop_order compares
// the two.
constexpr std::array<Item, 12> processors{{
    {8, 2, "Pebble 1", "Галька 1", "cpu0"},
    {11, 4, "Pebble 2", "Галька 2", "cpu1"},
    {18, 6, "Flint 2", "Кремень 2", "cpu2"},
    {25, 9, "Flint 4", "Кремень 4", "cpu3"},
    {40, 14, "Quartz 4", "Кварц 4", "cpu4"},
    {55, 20, "Quartz 6", "Кварц 6", "cpu5"},
    {100, 30, "Silicon 8", "Силикон 8", "cpu6"},
    {170, 44, "Silicon 12", "Силикон 12", "cpu7"},
    {260, 64, "Graphene 16", "Графен 16", "cpu8"},
    {400, 92, "Graphene 24", "Графен 24", "cpu9"},
    {620, 132, "Neutron 32", "Нейтрон 32", "cpu10"},
    {950, 190, "Neutron 64", "Нейтрон 64", "cpu11"},
}};
constexpr std::array<Item, 8> plats{{
    {10, 2, "Mini board", "Мини-плата", "motherboard0"},
    {14, 5, "Micro board", "Микро-плата", "motherboard1"},
    {28, 10, "ATX basic", "ATX базовая", "motherboard2"},
    {60, 20, "ATX plus", "ATX плюс", "motherboard3"},
    {130, 36, "ATX gamer", "ATX игровая", "motherboard4"},
    {280, 62, "Extreme board", "Экстрим-плата", "motherboard5"},
    {500, 105, "Workstation board", "Рабочая станция", "motherboard6"},
    {1000, 170, "Dual-socket server", "Серверная 2×CPU", "motherboard7"},
}};
constexpr std::array<Item, 8> ram{{
    {6, 1, "2 GB", "2 ГБ", "ram0"},
    {12, 3, "4 GB", "4 ГБ", "ram1"},
    {30, 6, "8 GB", "8 ГБ", "ram2"},
    {70, 12, "16 GB", "16 ГБ", "ram3"},
    {150, 22, "32 GB", "32 ГБ", "ram4"},
    {300, 38, "64 GB", "64 ГБ", "ram5"},
    {550, 64, "128 GB", "128 ГБ", "ram6"},
    {1100, 105, "256 GB", "256 ГБ", "ram7"},
}};
// Each step gives the same power as the RAM step of that number. The first costs the same, 6
// coins, and the simulated buyer then takes RAM first, because on equal prices the earlier
// category stays picked.
constexpr std::array<Item, 8> hdd{{
    {6, 1, "80 GB HDD", "HDD 80 ГБ", "hdd0"},
    {13, 3, "250 GB HDD", "HDD 250 ГБ", "hdd1"},
    {35, 6, "1 TB HDD", "HDD 1 ТБ", "hdd2"},
    {80, 12, "256 GB SSD", "SSD 256 ГБ", "hdd3"},
    {170, 22, "1 TB SSD", "SSD 1 ТБ", "hdd4"},
    {330, 38, "2 TB NVMe", "NVMe 2 ТБ", "hdd5"},
    {600, 64, "4 TB NVMe", "NVMe 4 ТБ", "hdd6"},
    {1200, 105, "16 TB array", "Массив 16 ТБ", "hdd7"},
}};
// Reputation: about 7, 20 and 47 missions of 15 reputation each.
constexpr std::array<Item, 4> masks{{
    {0, 0, "No attribute", "Без атрибута", "mask0"},
    {100, 0, "Hoodie", "Худи", "mask1"},
    {300, 0, "White mask", "Белая маска", "mask2"},
    {700, 0, "Cyber helmet", "Кибершлем", "mask3"},
}};

// Both flags come from the shop's own category records, so the catalogue keeps no second copy that
// could disagree with them.
constexpr bool lockable(Category c) { return Buyaccessories::category(c).lockable(); }
constexpr bool reputation(Category c) { return Buyaccessories::category(c).reputation; }

constexpr std::array<CategoryInfo, 8> all{{
    {Category::cases, "Cases", "cases", "shop.cat.cases", "Cases", "Корпуса", lockable(Category::cases),
     reputation(Category::cases), 72, 90, cases},
    {Category::monitors, "Monitors", "monitors", "shop.cat.monitors", "Monitors", "Мониторы",
     lockable(Category::monitors), reputation(Category::monitors), 120, 90, monitors},
    {Category::videocards, "Videocards", "videocards", "shop.cat.videocards", "Video cards", "Видеокарты",
     lockable(Category::videocards), reputation(Category::videocards), 92, 92, videocards},
    {Category::processors, "Processors", "processors", "shop.cat.processors", "Processors", "Процессоры",
     lockable(Category::processors), reputation(Category::processors), 92, 92, processors},
    {Category::plats, "Plats", "plats", "shop.cat.plats", "Motherboards", "Мат. платы", lockable(Category::plats),
     reputation(Category::plats), 92, 92, plats},
    {Category::ram, "RAM", "ram", "shop.cat.ram", "RAM", "ОЗУ", lockable(Category::ram), reputation(Category::ram),
     92, 92, ram},
    {Category::hdd, "HDD", "hdd", "shop.cat.hdd", "Disks", "Накопители", lockable(Category::hdd),
     reputation(Category::hdd), 92, 92, hdd},
    {Category::masks, "Masks", "masks", "shop.cat.masks", "Attributes", "Атрибуты", lockable(Category::masks),
     reputation(Category::masks), 92, 92, masks},
}};

// Proves that row i holds category i and that its item count is the shop's. The id test is needed
// beside the count: RAM and disks both have 8 items, so swapping their rows would pass a check of
// counts alone.
constexpr bool in_shop_order() {
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].id != static_cast<Category>(i) ||
            static_cast<std::int32_t>(all[i].items.size()) != Buyaccessories::category(all[i].id).count) {
            return false;
        }
    }
    return true;
}
static_assert(in_shop_order(), "the catalogue lists every category in shop order with its item count");

}  // namespace

std::span<const CategoryInfo> categories() { return all; }

// The direct index works because in_shop_order has proved that a row's position equals its id.
// There is no range check, so `c` must be one of the listed categories.
const CategoryInfo& category(Category c) { return all[static_cast<std::size_t>(c)]; }

std::span<const std::int32_t> monitor_koeff() { return koeff_per_monitor; }

std::vector<std::int32_t> prices(Category c) {
    std::vector<std::int32_t> out;
    for (const Item& i : category(c).items) out.push_back(i.price);
    return out;
}

// Entry i belongs to item i. Cases, monitors and attributes give zeros, since they add no power.
std::vector<std::int32_t> powers(Category c) {
    std::vector<std::int32_t> out;
    for (const Item& i : category(c).items) out.push_back(i.power);
    return out;
}

std::vector<Sprite> sprites(Category c) {
    std::vector<Sprite> out;
    for (const Item& i : category(c).items) out.emplace_back(i.sprite);
    return out;
}

// RAM item 3 gets "shop.item.ram.3". The number is the row in the item table, so moving a row
// moves its name to another key.
std::string item_key(Category c, std::size_t i) {
    return std::string("shop.item.") + category(c).lower + "." + std::to_string(i);
}

// Builds one line for each text: key, English, Russian, parted by tabs. Nothing is escaped, so a
// caption must hold no tab or line break. Each category's own line comes before its items, as
// "shop.cat.ram" before "shop.item.ram.0".
std::string language_fragment() {
    std::string out;
    // The shop screen's own captions.
    const char* screen[][3] = {
        {"shop.title", "COMPONENT SHOP", "МАГАЗИН КОМПЛЕКТУЮЩИХ"},
        {"shop.close", "Close", "Закрыть"},
        {"shop.owned", "Starter", "Стартовый"},
        {"shop.none", "Default", "Базовый"},
        {"shop.hint", "Parts add power; power raises every mission's pay. A case unlocks the parts.",
         "Детали дают мощность, а мощность повышает награду за каждое задание. Корпус открывает детали."},
    };
    for (const auto& line : screen) out += std::string(line[0]) + "\t" + line[1] + "\t" + line[2] + "\n";
    for (const CategoryInfo& c : all) {
        out += std::string(c.key) + "\t" + c.english + "\t" + c.russian + "\n";
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            out += item_key(c.id, i) + "\t" + c.items[i].english + "\t" + c.items[i].russian + "\n";
        }
    }
    return out;
}

std::span<const mission_table::Mission> mission_plan() { return mission_table::stages(); }

// The values are positional: full bar, energy of a mission, energy of one refill, seconds between
// refills. Energy is turned into whole units so that the simulation can add and compare it
// exactly. One unit is what one tap costs there, which is why a mission's energy can also be read
// as a number of taps.
PlayerRules player_rules() {
    return {
        tuning::energy_units(1.0f),
        tuning::energy_units(VzlomOn::energy_needed),
        tuning::energy_units(tuning::refill_step),
        tuning::refill_period_seconds,
    };
}

// Replays the taps one by one, because tap_pay decides both the coins of a tap and the clicks
// carried into the next, so multiplying koeff by taps would not give the same sum. It starts with
// no clicks, and clicks left at the end bring nothing. With zero taps or fewer the result is 0.
std::int64_t coins_for_taps(std::int32_t koeff, std::int32_t taps) {
    std::int32_t clicks = 0;
    std::int64_t coins = 0;
    for (std::int32_t k = 0; k < taps; ++k) {
        const tuning::TapPay pay = tuning::tap_pay(sat_add(clicks, koeff));
        coins += pay.coins;
        clicks = pay.clicks;
    }
    return coins;
}

// ---- the steady player ---------------------------------------------------------------------

namespace {

constexpr int taps_per_second = 4;
constexpr int mission_seconds = 90;        // start panel, 65 s of play, end panel
constexpr int reputation_per_mission = 15; // between "not bad" (10) and "excellent" (20)

// The simulated player's state. `rules` must stay declared before `energy` and `refill`, since
// members are initialised in order of declaration and those two start from it. `owned` and `power`
// are indexed by category id.
struct Player {
    PlayerRules rules = player_rules();
    std::int64_t money = 0;
    std::int64_t reputation = 0;
    std::int32_t energy = rules.energy_full;
    std::int32_t refill = rules.refill_seconds;
    std::int32_t koeff = starting_koeff;
    std::int32_t clicks = 0;
    // The number of the item owned in each category; the next one to buy is this plus one.
    std::array<std::int32_t, 8> owned{};
    // The power of the newest item only, not a sum over the category: going from video card 0 to 1
    // changes 3 to 5, not to 8.
    std::array<std::int32_t, 8> power{};

    Player() {
        // What a new player owns: the shop's initial record.
        const Saves start = initial_shop_record();
        for (const CategoryInfo& c : all) {
            // `index` is a pointer to a member of Saves. The .* operator binds after the call and
            // the dot, so this reads the category's own field from the starting record.
            owned[static_cast<std::size_t>(c.id)] = start.*Buyaccessories::category(c.id).index;
        }
    }
    std::int32_t total_power() const {
        std::int32_t p = 0;
        for (std::int32_t x : power) p += x;
        return p;
    }
    // Coins the energy of a mission brings when spent on taps instead.
    std::int64_t tap_value() const { return coins_for_taps(koeff, rules.mission_energy); }
    bool open(const CategoryInfo& c, std::int32_t i) const {
        if (!c.lockable) return true;
        return i <= Buyaccessories::last_opened_by_case(owned[static_cast<std::size_t>(Category::cases)], c.id);
    }
    // One second of the terminal: taps as long as the bar holds energy.
    void tap_for_a_second() {
        for (int k = 0; k < taps_per_second && energy > 0; ++k) {
            const tuning::TapPay pay = tuning::tap_pay(sat_add(clicks, koeff));
            money += pay.coins;
            clicks = pay.clicks;
            energy -= 1;
        }
    }
    // One second of the refill: a period runs while the bar is not full.
    void refill_for_a_second() {
        if (energy < rules.energy_full) {
            // Counting from the period minus one down past zero takes exactly one period: with 3
            // seconds the counter starts at 2, goes to 1 and 0, and refills on reaching -1. A full
            // bar keeps setting the counter back, so no waiting time is saved up while nothing is
            // missing.
            if (--refill < 0) {
                energy = std::min(rules.energy_full, energy + rules.refill_energy);
                refill = rules.refill_seconds - 1;
            }
        } else {
            refill = rules.refill_seconds - 1;
        }
    }
};

}  // namespace

// Plays at most 12 hours, 43,200 steps of one second, and returns the purchases in the order made.
// Within a step the refill comes first, then a mission or taps, then shopping, so coins earned in
// a second can be spent in the same second. Shopping and refills go on during a mission, but taps
// do not. If the time runs out first, the list simply ends with what was bought.
std::vector<Purchase> steady_player() {
    Player p;
    std::vector<Purchase> bought;
    int busy = 0;
    // Fixed when the mission starts, so a part bought while it runs raises only later missions. A
    // mission started at second 10 pays at second 100, and the next can start at 101.
    std::int64_t payout = 0;
    for (int t = 1; t <= 12 * 3600; ++t) {
        p.refill_for_a_second();
        if (busy > 0) {
            if (--busy == 0) {
                p.money += payout;
                p.reputation += reputation_per_mission;
            }
        } else {
            const std::int32_t power = p.total_power();
            const mission_table::Mission* best = nullptr;
            std::int64_t best_net = 0;
            for (const mission_table::Mission& m : mission_plan()) {
                // What the mission leaves after its price, power bonus included: typical pay 20,
                // power 10 and price 5 would leave 25. It must beat the coins from spending a
                // mission's energy on taps, and of equal missions the earlier in the plan is kept.
                const std::int64_t net = m.typical_pay + power - m.price;
                if (power >= m.launch_power && net > p.tap_value() && (!best || net > best_net)) {
                    best = &m;
                    best_net = net;
                }
            }
            if (best) {
                // Missions pay more than taps: keep the energy for them.
                const std::int32_t needed = tuning::energy_units(best->energy);
                // Three outcomes follow. With enough energy and coins the mission starts. With too
                // few coins `best` is cleared, so this second goes to taps. With the coins but too
                // little energy `best` stays set, which stops the taps and lets the bar fill. The
                // larger of the two sums is needed to start, but only the price is taken.
                if (p.energy >= needed && p.money >= std::max(best->launch_money, best->price)) {
                    p.money -= best->price;
                    payout = best->typical_pay + power;
                    p.energy -= p.rules.mission_energy;
                    busy = mission_seconds;
                } else if (p.money < std::max(best->launch_money, best->price)) {
                    best = nullptr;  // cannot afford it yet: tap instead
                }
            }
            if (!best) p.tap_for_a_second();
        }
        // Shopping: the cheapest thing that can be bought, as long as the coins last.
        for (;;) {
            const CategoryInfo* pick = nullptr;
            std::int32_t pick_item = 0;
            for (const CategoryInfo& c : all) {
                const std::int32_t i = p.owned[static_cast<std::size_t>(c.id)] + 1;
                if (i >= static_cast<std::int32_t>(c.items.size()) || !p.open(c, i)) continue;
                const Item& it = c.items[static_cast<std::size_t>(i)];
                // A reputation item is compared with the reputation earned, which is never spent.
                // Once reached it replaces any pick made so far and ends the search, as it costs
                // no coins. Other items replace the pick only when strictly cheaper.
                if (c.reputation) {
                    if (p.reputation < it.price) continue;
                } else if (pick && it.price >= pick->items[static_cast<std::size_t>(pick_item)].price) {
                    continue;
                }
                pick = &c;
                pick_item = i;
                if (c.reputation) break;
            }
            if (!pick) break;
            const Item& it = pick->items[static_cast<std::size_t>(pick_item)];
            if (!pick->reputation) {
                // The pick is the cheapest open item, so when it is too dear nothing else can be
                // bought either.
                if (p.money < it.price) break;
                p.money -= it.price;
            }
            // Stored before the purchase is recorded, so that the total power in the record
            // already includes this item.
            p.owned[static_cast<std::size_t>(pick->id)] = pick_item;
            p.power[static_cast<std::size_t>(pick->id)] = it.power;
            if (pick->id == Category::monitors) p.koeff = koeff_per_monitor[static_cast<std::size_t>(pick_item)];
            bought.push_back({static_cast<double>(t), pick->id, pick_item, it.price, p.total_power()});
        }
        bool done = true;
        for (const CategoryInfo& c : all) {
            // Item numbers start at 0: in a category of 8, owning item 7 means nothing is left to
            // buy.
            if (p.owned[static_cast<std::size_t>(c.id)] + 1 < static_cast<std::int32_t>(c.items.size())) done = false;
        }
        if (done) break;
    }
    return bought;
}

// Writes the rules, the mission plan, the purchases and the catalogue as one Markdown text.
// Figures are taken from the constants and tables in use, so they follow a change there, while the
// sentences around them are fixed and need editing by hand when a rule itself changes.
std::string progression_markdown() {
    auto clock = [](double s) {
        char buf[32];
        const int total = static_cast<int>(s);
        // Seconds are dropped, not rounded: 3725 gives "1:02".
        std::snprintf(buf, sizeof buf, "%d:%02d", total / 3600, (total / 60) % 60);
        return std::string(buf);
    };
    auto minutes = [](double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", s / 60.0);
        return std::string(buf);
    };
    std::string md;
    md += "# Progression\n\n";
    md += "Generated from the shop catalogue (src/scene/catalogue.cpp) by `progression_markdown()`;\n";
    md += "regenerate with `VZLOM_REGENERATE=1 build/vzlom_tests --gtest_filter=Catalogue.*` (which also\n";
    md += "rewrites assets/Languages/parts/shop.tsv and mission_values.tsv; then run scripts/gen_languages\n";
    md += "for the tables). The steady player plays by the game's own rules (src/progress/tuning.hpp, the\n";
    md += "shop's unlock table, the mission table); tests/shop/progression_test.cpp checks them against\n";
    md += "the running game.\n\n";
    const PlayerRules rules = player_rules();
    const auto n = [](auto v) { return std::to_string(v); };
    char tap_cost[32];
    // With %g a float of 0.1 prints as "0.1"; std::to_string would print "0.100000".
    std::snprintf(tap_cost, sizeof tap_cost, "%g", static_cast<double>(tuning::energy_per_tap));
    char tenth[32];
    std::snprintf(tenth, sizeof tenth, "%g", static_cast<double>(tuning::refill_step));
    md += "## The steady player\n\n";
    md += "- taps " + n(taps_per_second) + " times a second; a tap costs " + tap_cost +
          " of the energy bar and counts `koeff` toward a coin\n";
    md += "  (" + n(tuning::clicks_per_coin) + " pay one coin, " + n(2 * tuning::clicks_per_coin) +
          " or more pay two);\n";
    md += "- starts with a full bar; the bar refills " + std::string(tenth) + " every " + n(rules.refill_seconds) +
          " seconds while it is not full (no ads\n";
    md += "  watched, no time away: both only make it faster);\n";
    md += "- goes on the best open mission of the plan below whenever it pays more than spending the same\n";
    md += "  " + std::string(tenth) + " energy on " + n(rules.mission_energy) +
          " taps, and then keeps its energy for missions; a mission takes " + n(mission_seconds) + " seconds and\n";
    md += "  pays its typical coins plus the total power, and " + n(reputation_per_mission) + " reputation;\n";
    md += "- buys the cheapest item it can as soon as the coins allow, every item of every category\n";
    md += "  (skipping items is allowed by the game and makes the shop quicker), and each attribute as\n";
    md += "  soon as its reputation is reached.\n\n";
    md += "## Mission plan\n\n";
    md += "What the table assumes of the missions (launch requirement: power and coins; price taken by\n";
    md += "the start button; typical pay before the power bonus). The final mission comes once the shop\n";
    md += "is nearly complete.\n\n";
    md += "| Mission | Power needed | Coins needed | Price | Typical pay |\n|---|---|---|---|---|\n";
    for (const mission_table::Mission& m : mission_plan()) {
        md += "| " + std::string(m.name) + " | " + n(m.launch_power) + " | " + n(m.launch_money) + " | " +
              n(m.price) + " | " + n(m.typical_pay) + " |\n";
    }
    md += "\n## Purchases\n\n";
    md += "| # | Play time (h:mm) | Purchase | Price | Minutes since the last | Total power after |\n";
    md += "|---|---|---|---|---|---|\n";
    // Starts at zero, so the first row's gap is the time since the game began. Items bought in the
    // same second show 0.0.
    double last = 0;
    int k = 0;
    for (const Purchase& p : steady_player()) {
        const CategoryInfo& c = category(p.category);
        const Item& it = c.items[static_cast<std::size_t>(p.item)];
        const std::string price =
            c.reputation ? std::to_string(p.price) + " reputation" : std::to_string(p.price);
        md += "| " + std::to_string(++k) + " | " + clock(p.seconds) + " | " + c.english + " " +
              std::to_string(p.item) + ": " + it.english + " | " + price + " | " + minutes(p.seconds - last) +
              " | " + std::to_string(p.power_after) + " |\n";
        last = p.seconds;
    }
    md += "\n## Catalogue\n\n";
    for (const CategoryInfo& c : all) {
        md += "### " + std::string(c.english) + "\n\n";
        if (c.id == Category::monitors) {
            md += "| # | Name | Price | koeff |\n|---|---|---|---|\n";
        } else if (c.reputation) {
            md += "| # | Name | Reputation needed |\n|---|---|---|\n";
        } else {
            md += "| # | Name | Price | Power |\n|---|---|---|---|\n";
        }
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const Item& it = c.items[i];
            md += "| " + std::to_string(i) + " | " + it.english + " | " + std::to_string(it.price);
            if (c.id == Category::monitors) {
                md += " | " + std::to_string(koeff_per_monitor[i]);
            } else if (!c.reputation) {
                md += " | " + std::to_string(it.power);
            }
            md += " |\n";
        }
        md += "\n";
    }
    md += "A case opens RAM, disks and motherboards 0 to its number, and video cards and processors\n";
    // Joins the limits into one sentence. With 8 cases, a comma follows numbers 0 to 5, "and"
    // follows 6, and 7 closes the sentence. A limit of 0 is written as "0" rather than "0 to 0".
    for (std::int32_t k = 0; k < item_count::cases; ++k) {
        const std::int32_t last = Buyaccessories::last_opened_by_case(k, Category::videocards);
        md += last == 0 ? std::string("0") : "0 to " + n(last);
        if (k + 2 < item_count::cases) {
            md += ", ";
        } else if (k + 1 < item_count::cases) {
            md += " and ";
        } else {
            md += " for cases 0 to " + n(item_count::cases - 1) + ".\n\n";
        }
    }
    md += "## Checked by play\n\n";
    md += "The bot of tests/e2e/bot_test.cpp plays the real game from a first start to the final\n";
    md += "mission's finish panel; docs/bot.md has its timeline and compares it with this table.\n";
    return md;
}

}  // namespace vzlom::catalogue
