#pragma once
// The shop record: what the player owns in the component shop. One live instance sits in
// Buyaccessories::save; other components go through `bb` each time, because loading the file
// replaces the whole record.
#include <cstdint>
#include <vector>

#include "platform/record.hpp"

namespace vzlom {

class Log;

// Items per category; every array of the record has exactly its category's count.
namespace item_count {
inline constexpr std::int32_t cases = 8;
inline constexpr std::int32_t monitors = 5;
inline constexpr std::int32_t videocards = 12;
inline constexpr std::int32_t processors = 12;
inline constexpr std::int32_t plats = 8;
inline constexpr std::int32_t ram = 8;
inline constexpr std::int32_t hdd = 8;
inline constexpr std::int32_t masks = 4;
}  // namespace item_count

struct Saves {
    std::int32_t MaskIndex = 0;  // the attribute owned; 0 means none
    // 1 where the item was bought.
    std::vector<std::int32_t> ButtonCorpus;
    std::vector<std::int32_t> ButtonMonitor;
    std::vector<std::int32_t> ButtonVideocards;
    std::vector<std::int32_t> ButtonProcessors;
    std::vector<std::int32_t> ButtonPlats;
    std::vector<std::int32_t> ButtonHDD;
    std::vector<std::int32_t> ButtonRAM;
    std::vector<std::int32_t> ButtonMask;
    // The best item owned per category (purchases only go up; -1: none).
    std::int32_t CorpusIndex = 0;
    std::int32_t MonitorIndex = 0;
    std::int32_t VideocardsIndex = 0;
    std::int32_t ProcessorsIndex = 0;
    std::int32_t RAMindex = 0;
    std::int32_t HDDindex = 0;
    std::int32_t PlatsIndex = 0;
    // Power of the owned item per category; their sum is the computer's total power.
    std::int32_t VideocardsPower = 0;
    std::int32_t ProcessorPower = 0;
    std::int32_t PlatsPower = 0;
    std::int32_t RAMPower = 0;
    std::int32_t HDDPower = 0;
    std::int32_t BoughtComp1 = 0;     // a case was bought: the computer picture shows it
    std::int32_t BoughtMonitor1 = 0;  // a monitor numbered 2 or higher was bought
    // True where the item's buy button is interactive.
    std::vector<bool> CompButton;
    std::vector<bool> MonitorButton;
    std::vector<bool> VideocardsButton;
    std::vector<bool> ProcessorsButton;
    std::vector<bool> RamButtons;
    std::vector<bool> RomButton;
    std::vector<bool> PlatsButton;
    // True where the item is still locked (its lock overlay shows).
    std::vector<bool> ClosedVideocards;
    std::vector<bool> ClosedProcessors;
    std::vector<bool> ClosedRAM;
    std::vector<bool> ClosedHDD;
    std::vector<bool> ClosedPlats;
};

inline void describe(Saves& r, FieldList& f) {
    f.add("MaskIndex", r.MaskIndex);
    f.add("ButtonCorpus", r.ButtonCorpus);
    f.add("ButtonMonitor", r.ButtonMonitor);
    f.add("ButtonVideocards", r.ButtonVideocards);
    f.add("ButtonProcessors", r.ButtonProcessors);
    f.add("ButtonPlats", r.ButtonPlats);
    f.add("ButtonHDD", r.ButtonHDD);
    f.add("ButtonRAM", r.ButtonRAM);
    f.add("ButtonMask", r.ButtonMask);
    f.add("CorpusIndex", r.CorpusIndex);
    f.add("MonitorIndex", r.MonitorIndex);
    f.add("VideocardsIndex", r.VideocardsIndex);
    f.add("ProcessorsIndex", r.ProcessorsIndex);
    f.add("RAMindex", r.RAMindex);
    f.add("HDDindex", r.HDDindex);
    f.add("PlatsIndex", r.PlatsIndex);
    f.add("VideocardsPower", r.VideocardsPower);
    f.add("ProcessorPower", r.ProcessorPower);
    f.add("PlatsPower", r.PlatsPower);
    f.add("RAMPower", r.RAMPower);
    f.add("HDDPower", r.HDDPower);
    f.add("BoughtComp1", r.BoughtComp1);
    f.add("BoughtMonitor1", r.BoughtMonitor1);
    f.add("CompButton", r.CompButton);
    f.add("MonitorButton", r.MonitorButton);
    f.add("VideocardsButton", r.VideocardsButton);
    f.add("ProcessorsButton", r.ProcessorsButton);
    f.add("RamButtons", r.RamButtons);
    f.add("RomButton", r.RomButton);
    f.add("PlatsButton", r.PlatsButton);
    f.add("ClosedVideocards", r.ClosedVideocards);
    f.add("ClosedProcessors", r.ClosedProcessors);
    f.add("ClosedRAM", r.ClosedRAM);
    f.add("ClosedHDD", r.ClosedHDD);
    f.add("ClosedPlats", r.ClosedPlats);
}

// The record a new player starts with: nothing owned (indexes -1, so item 0 can be bought),
// monitor 0 and no attribute, cases and monitors for sale, the five lockable categories locked
// and their buttons off until a case opens them.
Saves initial_shop_record();

// Makes a loaded record safe to use: every array brought to its item count (missing entries
// take `initial`'s value, extra ones dropped) and every index kept inside its category, so no
// later step can read past an array. Each change is logged as a warning naming the field.
void fit_to_item_counts(Saves& record, const Saves& initial, Log* log);

}  // namespace vzlom
