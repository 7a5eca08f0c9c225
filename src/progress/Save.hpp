#pragma once
// The player record: everything the player keeps outside the shop. One live instance sits in
// MonitorClicks::saves; every other component reaches it through its `ee` pointer each time,
// because loading the file replaces the whole record.
#include <cstdint>

#include "platform/record.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

// Which built-in texts the record's language number picks. The shop shows its English texts
// for number 1 alone; the missions, the readouts and every other screen show English for any
// number but 0. Both tests are the game's own and stay apart.
constexpr bool shop_in_english(std::int32_t number) { return number == 1; }
constexpr bool texts_in_english(std::int32_t number) { return number != 0; }

struct Save {
    std::int32_t TurorialEnd = 0;  // 1 once the tutorial is finished (the key is spelt so in the file)
    std::int32_t Number = 0;       // language number: 1 picks the English built-in texts
    std::int32_t FirstPanel = 0;   // 1 once the first-start panel was closed for good
    std::int32_t koeff = 0;        // what one tap adds to the tap counter
    // Local time of the last pause. Second stands before Minute, as in every file already out there.
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Second = 0;
    std::int32_t Minute = 0;
    float energy = 1.0f;            // fraction of the bar; 0.1 is "100 energy" for the player
    std::int32_t counter = tuning::refill_countdown;  // seconds left in the running refill period
    std::int32_t FineCounter = 0;   // seconds left of the running fine
    std::int32_t FineIsActive = 0;  // 1 while a fine is in force
    std::int32_t Money = 0;         // copy of the wallet's coins, always ready to be written
    std::int32_t Power = 0;         // kept as loaded; the live total lives in the wallet
    std::int32_t Autoritate = 0;    // copy of the wallet's reputation
    std::int32_t clicks = 0;        // the tap counter toward the next coin
};

inline void describe(Save& r, FieldList& f) {
    f.add("TurorialEnd", r.TurorialEnd);
    f.add("Number", r.Number);
    f.add("FirstPanel", r.FirstPanel);
    f.add("koeff", r.koeff);
    f.add("Year", r.Year);
    f.add("Month", r.Month);
    f.add("Day", r.Day);
    f.add("Hour", r.Hour);
    f.add("Second", r.Second);
    f.add("Minute", r.Minute);
    f.add("energy", r.energy);
    f.add("counter", r.counter);
    f.add("FineCounter", r.FineCounter);
    f.add("FineIsActive", r.FineIsActive);
    f.add("Money", r.Money);
    f.add("Power", r.Power);
    f.add("Autoritate", r.Autoritate);
    f.add("clicks", r.clicks);
}

}  // namespace vzlom
