/*
 * Keeps the wallet's fields, the player record and the labels in step, and totals the shop
 * record's component powers.
 */
#include "progress/Moneys.hpp"

#include <string>

#include "platform/saturate.hpp"
#include "platform/wired.hpp"
#include "progress/Save.hpp"
#include "shop/Buyaccessories.hpp"
#include "shop/Saves.hpp"

namespace vzlom {

void Moneys::on_start() {
    recompute_power(wired(bb, "Moneys::bb").save);
}

void Moneys::recompute_power(const Saves& s) {
    std::int32_t p = sat_add(s.VideocardsPower, s.ProcessorPower);
    p = sat_add(p, s.PlatsPower);
    p = sat_add(p, s.HDDPower);
    Power = sat_add(p, s.RAMPower);
}

// A negative delta spends; nothing here stops Money going below zero, so callers check the price
// first. At 2147483000, adding 1000 holds at 2147483647.
void Moneys::add_money(std::int64_t delta, Save& record) {
    Money = sat_add(Money, delta);
    record.Money = Money;
    wired(Mtext, "Moneys::Mtext").set_text(std::to_string(record.Money));
}

void Moneys::add_autoritate(std::int64_t delta, Save& record) {
    Autoritate = sat_add(Autoritate, delta);
    record.Autoritate = Autoritate;
    wired(Atext, "Moneys::Atext").set_text(std::to_string(record.Autoritate));
}

// Reads the wallet's fields, not the record, and leaves the record untouched.
void Moneys::show() {
    wired(Mtext, "Moneys::Mtext").set_text(std::to_string(Money));
    wired(Atext, "Moneys::Atext").set_text(std::to_string(Autoritate));
}

}  // namespace vzlom
