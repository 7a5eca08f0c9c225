#pragma once
// The wallet: the live coins, reputation and total computer power, with their labels. During
// play the wallet is authoritative; every change is copied into the player record at once so
// that the record is always ready to be written.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class Buyaccessories;
struct Save;
struct Saves;

class Moneys : public Component {
public:
    Buyaccessories* bb = nullptr;  // source of the component powers
    std::int32_t Money = 0;        // coins
    std::int32_t Autoritate = 0;   // reputation
    std::int32_t moneyko = 0;      // coin part of the next mission payout (mission controllers)
    std::int32_t autoko = 0;       // reputation part of the next mission payout
    Text* Mtext = nullptr;         // shows Money
    Text* Atext = nullptr;         // shows Autoritate
    std::int32_t Power = 0;        // sum of the five component powers of the shop record

    // Sums the shop record's powers into Power. The shop record is already loaded by then:
    // it is read in the shop's creation step and every component is created before any starts.
    void on_start() override;

    // Power = video card + processor + motherboard + disk + RAM power, saturating.
    void recompute_power(const Saves& shop);

    // The three steps of every wallet change, saturating at the 32-bit limits: change the
    // field, copy it into the record, show it. Missions and the shop use these.
    void add_money(std::int64_t delta, Save& record);
    void add_autoritate(std::int64_t delta, Save& record);
    // Shows the fields as plain decimals.
    void show();
};

}  // namespace vzlom
