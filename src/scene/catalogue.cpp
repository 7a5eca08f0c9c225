#include "scene/catalogue.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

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

constexpr std::array<CategoryInfo, 8> all{{
    {Category::cases, "Cases", "shop.cat.cases", "Cases", "Корпуса", false, false, cases},
    {Category::monitors, "Monitors", "shop.cat.monitors", "Monitors", "Мониторы", false, false, monitors},
    {Category::videocards, "Videocards", "shop.cat.videocards", "Video cards", "Видеокарты", true, false,
     videocards},
    {Category::processors, "Processors", "shop.cat.processors", "Processors", "Процессоры", true, false,
     processors},
    {Category::plats, "Plats", "shop.cat.plats", "Motherboards", "Материнские платы", true, false, plats},
    {Category::ram, "RAM", "shop.cat.ram", "RAM", "Оперативная память", true, false, ram},
    {Category::hdd, "HDD", "shop.cat.hdd", "Disks", "Накопители", true, false, hdd},
    {Category::masks, "Masks", "shop.cat.masks", "Attributes", "Атрибуты", false, true, masks},
}};

// Typical pay: what a decent attempt's verdict pays before the power bonus. Card order pays
// twice its points: four of the six cards (200 points) pay 400.
constexpr std::array<MissionPlan, 8> mission_ladder{{
    {"code typing", 0, 3, 3, 6},
    {"pop-up targets", 9, 10, 10, 15},
    {"falling-item catcher", 35, 20, 20, 25},
    {"pair matching", 70, 40, 40, 120},
    {"hidden-target grid", 130, 60, 60, 150},
    {"tile-merge puzzle", 220, 100, 100, 180},
    {"card order", 350, 150, 150, 400},
    {"three in a row", 550, 300, 300, 800},
}};

const char* lower_name(Category c) {
    switch (c) {
        case Category::cases: return "cases";
        case Category::monitors: return "monitors";
        case Category::videocards: return "videocards";
        case Category::processors: return "processors";
        case Category::plats: return "plats";
        case Category::ram: return "ram";
        case Category::hdd: return "hdd";
        case Category::masks: return "masks";
    }
    return "?";
}

}  // namespace

std::span<const CategoryInfo> categories() { return all; }

const CategoryInfo& category(Category c) {
    for (const auto& info : all) {
        if (info.id == c) return info;
    }
    return all[0];
}

std::span<const std::int32_t> monitor_koeff() { return koeff_per_monitor; }

std::vector<std::int32_t> prices(Category c) {
    std::vector<std::int32_t> out;
    for (const Item& i : category(c).items) out.push_back(i.price);
    return out;
}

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

std::string item_key(Category c, std::size_t i) {
    return std::string("shop.item.") + lower_name(c) + "." + std::to_string(i);
}

std::string language_fragment() {
    std::string out;
    // The shop screen's own captions.
    const char* screen[][3] = {
        {"shop.title", "COMPONENT SHOP", "МАГАЗИН КОМПЛЕКТУЮЩИХ"},
        {"shop.close", "Close", "Закрыть"},
        {"shop.locked", "Needs a better case", "Нужен корпус получше"},
        {"shop.owned", "Yours", "Твой"},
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

std::span<const MissionPlan> mission_plan() { return mission_ladder; }

// ---- the steady player ---------------------------------------------------------------------

namespace {

constexpr int taps_per_second = 4;
constexpr int mission_seconds = 90;        // start panel, 65 s of play, end panel
constexpr int reputation_per_mission = 15; // between "not bad" (10) and "excellent" (20)
constexpr int energy_full = 1000;          // in taps: a tap costs 0.001 of the bar
constexpr int energy_mission = 100;        // a mission costs 0.1
constexpr int refill_seconds = 301;        // a period counts 300 down to 0

// How far a case opens video cards and processors; the other parts open 0 to the case number.
constexpr std::array<std::int32_t, 8> fast_parts_open{0, 1, 3, 5, 6, 8, 9, 11};

struct Player {
    std::int64_t money = 0;
    std::int64_t reputation = 0;
    int energy = energy_full;
    int refill = refill_seconds;
    std::int32_t koeff = starting_koeff;
    std::int32_t clicks = 0;
    std::array<std::int32_t, 8> owned{-1, 0, -1, -1, -1, -1, -1, 0};
    std::array<std::int32_t, 8> power{};

    std::int32_t total_power() const {
        std::int32_t p = 0;
        for (std::int32_t x : power) p += x;
        return p;
    }
    // Coins a tenth of the bar brings when spent on taps.
    double tap_value() const {
        if (koeff >= 40) return 200.0;
        if (koeff >= 20) return 100.0;
        if (koeff <= 0) return 0.0;
        return 100.0 / std::ceil(20.0 / koeff);
    }
    bool open(const CategoryInfo& c, std::int32_t i) const {
        if (!c.lockable) return true;
        const std::int32_t k = owned[static_cast<std::size_t>(Category::cases)];
        if (k < 0) return false;
        const bool fast = c.id == Category::videocards || c.id == Category::processors;
        return i <= (fast ? fast_parts_open[static_cast<std::size_t>(k)] : k);
    }
};

}  // namespace

std::vector<Purchase> steady_player() {
    Player p;
    std::vector<Purchase> bought;
    int busy = 0;
    std::int64_t payout = 0;
    for (int t = 1; t <= 12 * 3600; ++t) {
        if (p.energy < energy_full) {
            if (--p.refill < 0) {
                p.energy = std::min(energy_full, p.energy + energy_mission);
                p.refill = refill_seconds - 1;
            }
        } else {
            p.refill = refill_seconds - 1;
        }
        if (busy > 0) {
            if (--busy == 0) {
                p.money += payout;
                p.reputation += reputation_per_mission;
            }
        } else {
            const std::int32_t power = p.total_power();
            const MissionPlan* best = nullptr;
            std::int64_t best_net = 0;
            for (const MissionPlan& m : mission_ladder) {
                const std::int64_t net = m.typical_pay + power - m.price;
                if (power >= m.need_power && net > p.tap_value() && (!best || net > best_net)) {
                    best = &m;
                    best_net = net;
                }
            }
            if (best) {
                // Missions pay more than taps: keep the energy for them.
                if (p.energy >= energy_mission && p.money >= std::max(best->need_money, best->price)) {
                    p.money -= best->price;
                    payout = best->typical_pay + power;
                    p.energy -= energy_mission;
                    busy = mission_seconds;
                } else if (p.money < std::max(best->need_money, best->price)) {
                    best = nullptr;  // cannot afford it yet: tap instead
                }
            }
            if (!best) {
                for (int k = 0; k < taps_per_second && p.energy > 0; ++k) {
                    p.clicks += p.koeff;
                    p.energy -= 1;
                    if (p.clicks >= 40) {
                        p.money += 2;
                        p.clicks = 0;
                    }
                    if (p.clicks >= 20) {
                        p.money += 1;
                        p.clicks = 0;
                    }
                }
            }
        }
        // Shopping: the cheapest thing that can be bought, as long as the coins last.
        for (;;) {
            const CategoryInfo* pick = nullptr;
            std::int32_t pick_item = 0;
            for (const CategoryInfo& c : all) {
                const std::int32_t i = p.owned[static_cast<std::size_t>(c.id)] + 1;
                if (i >= static_cast<std::int32_t>(c.items.size()) || !p.open(c, i)) continue;
                const Item& it = c.items[static_cast<std::size_t>(i)];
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
                if (p.money < it.price) break;
                p.money -= it.price;
            }
            p.owned[static_cast<std::size_t>(pick->id)] = pick_item;
            p.power[static_cast<std::size_t>(pick->id)] = it.power;
            if (pick->id == Category::monitors) p.koeff = koeff_per_monitor[static_cast<std::size_t>(pick_item)];
            bought.push_back({static_cast<double>(t), pick->id, pick_item, it.price, p.total_power()});
        }
        bool done = true;
        for (const CategoryInfo& c : all) {
            if (p.owned[static_cast<std::size_t>(c.id)] + 1 < static_cast<std::int32_t>(c.items.size())) done = false;
        }
        if (done) break;
    }
    return bought;
}

std::string progression_markdown() {
    auto clock = [](double s) {
        char buf[32];
        const int total = static_cast<int>(s);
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
    md += "rewrites assets/Languages/parts/shop.tsv; then run scripts/gen_languages for the tables).\n\n";
    md += "## The steady player\n\n";
    md += "- taps 4 times a second; a tap costs 0.001 of the energy bar and counts `koeff` toward a coin\n";
    md += "  (20 pay one coin, 40 or more pay two);\n";
    md += "- starts with a full bar; the bar refills 0.1 every 301 seconds while it is not full (no ads\n";
    md += "  watched, no time away: both only make it faster);\n";
    md += "- goes on the best open mission of the plan below whenever it pays more than spending the same\n";
    md += "  0.1 energy on 100 taps, and then keeps its energy for missions; a mission takes 90 seconds and\n";
    md += "  pays its typical coins plus the total power, and 15 reputation;\n";
    md += "- buys the cheapest item it can as soon as the coins allow, every item of every category\n";
    md += "  (skipping items is allowed by the game and makes the shop quicker), and each attribute as\n";
    md += "  soon as its reputation is reached.\n\n";
    md += "## Mission plan\n\n";
    md += "What the table assumes of the missions (launch requirement: power and coins; price taken by\n";
    md += "the start button; typical pay before the power bonus). The final mission comes once the shop\n";
    md += "is nearly complete.\n\n";
    md += "| Mission | Power needed | Coins needed | Price | Typical pay |\n|---|---|---|---|---|\n";
    for (const MissionPlan& m : mission_ladder) {
        md += "| " + std::string(m.name) + " | " + std::to_string(m.need_power) + " | " +
              std::to_string(m.need_money) + " | " + std::to_string(m.price) + " | " +
              std::to_string(m.typical_pay) + " |\n";
    }
    md += "\n## Purchases\n\n";
    md += "| # | Play time (h:mm) | Purchase | Price | Minutes since the last | Total power after |\n";
    md += "|---|---|---|---|---|---|\n";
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
    md += "0, 0 to 1, 0 to 3, 0 to 5, 0 to 6, 0 to 8, 0 to 9 and 0 to 11 for cases 0 to 7.\n\n";
    md += "## Checked by play\n\n";
    md += "The bot of tests/e2e/bot_test.cpp plays the real game from a first start to the final\n";
    md += "mission's finish panel; docs/bot.md has its timeline and compares it with this table.\n";
    return md;
}

}  // namespace vzlom::catalogue
