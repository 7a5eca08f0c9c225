/*
 * Builds the starting shop record and repairs a loaded one so that its arrays and indexes agree
 * with item_count. The repair first brings the array lengths right, then clamps the indexes
 * against the same counts, so afterwards an index other than -1 addresses an existing element.
 * Array values of the right length, powers and the two Bought fields pass through unchanged.
 */
#include "shop/Saves.hpp"

#include <string>

#include "platform/log.hpp"

namespace vzlom {

Saves initial_shop_record() {
    using namespace item_count;
    // The power fields and the two Bought fields are not assigned below because their in-class
    // initialisers already make them 0.
    Saves s;
    s.MaskIndex = 0;
    s.ButtonCorpus.assign(cases, 0);
    s.ButtonMonitor.assign(monitors, 0);
    s.ButtonVideocards.assign(videocards, 0);
    s.ButtonProcessors.assign(processors, 0);
    s.ButtonPlats.assign(plats, 0);
    s.ButtonHDD.assign(hdd, 0);
    s.ButtonRAM.assign(ram, 0);
    s.ButtonMask.assign(masks, 0);
    // These -1 assignments matter: the in-class default is 0, which would name item 0 as owned.
    s.CorpusIndex = -1;
    s.MonitorIndex = 0;
    s.VideocardsIndex = -1;
    s.ProcessorsIndex = -1;
    s.RAMindex = -1;
    s.HDDindex = -1;
    s.PlatsIndex = -1;
    s.CompButton.assign(cases, true);
    s.MonitorButton.assign(monitors, true);
    s.VideocardsButton.assign(videocards, false);
    s.ProcessorsButton.assign(processors, false);
    s.RamButtons.assign(ram, false);
    s.RomButton.assign(hdd, false);
    s.PlatsButton.assign(plats, false);
    s.ClosedVideocards.assign(videocards, true);
    s.ClosedProcessors.assign(processors, true);
    s.ClosedRAM.assign(ram, true);
    s.ClosedHDD.assign(hdd, true);
    s.ClosedPlats.assign(plats, true);
    return s;
}

namespace {

// Keeps what was loaded and touches only the tail. With a count of 12, a list of 10 keeps entries
// 0 to 9 and takes 10 and 11 from initial; a list of 15 loses its last three. T{} steps in where
// initial is itself too short.
template <class T>
void fit(std::vector<T>& v, const std::vector<T>& initial, std::size_t count, const char* name, Log* log) {
    if (v.size() == count) return;
    if (log) {
        log->warning("AccessoriesSave.json: " + std::string(name) + " has " + std::to_string(v.size()) +
                     " entries instead of " + std::to_string(count) + "; brought to " + std::to_string(count));
    }
    // Read before resize, which would otherwise hide where the loaded values end. After a cut had
    // exceeds count, so the loop does not run.
    const std::size_t had = v.size();
    v.resize(count);
    for (std::size_t i = had; i < count; ++i) v[i] = i < initial.size() ? initial[i] : T{};
}

// Accepts lowest up to count - 1 and moves anything else to the nearer end: with a count of 12,
// index 12 becomes 11, and with a floor of -1, index -7 becomes -1.
void keep_in(std::int32_t& index, std::int32_t lowest, std::int32_t count, const char* name, Log* log) {
    if (index >= lowest && index < count) return;
    const std::int32_t fixed = index < lowest ? lowest : count - 1;
    if (log) {
        log->warning("AccessoriesSave.json: " + std::string(name) + " " + std::to_string(index) +
                     " is outside the catalogue; taken as " + std::to_string(fixed));
    }
    // Assigned after the warning, which has to quote the rejected value.
    index = fixed;
}

}  // namespace

void fit_to_item_counts(Saves& s, const Saves& in, Log* log) {
    using namespace item_count;
    // Each call must pair the same field of both records with its own category's count; RomButton,
    // for instance, goes with hdd.
    fit(s.ButtonCorpus, in.ButtonCorpus, cases, "ButtonCorpus", log);
    fit(s.ButtonMonitor, in.ButtonMonitor, monitors, "ButtonMonitor", log);
    fit(s.ButtonVideocards, in.ButtonVideocards, videocards, "ButtonVideocards", log);
    fit(s.ButtonProcessors, in.ButtonProcessors, processors, "ButtonProcessors", log);
    fit(s.ButtonPlats, in.ButtonPlats, plats, "ButtonPlats", log);
    fit(s.ButtonHDD, in.ButtonHDD, hdd, "ButtonHDD", log);
    fit(s.ButtonRAM, in.ButtonRAM, ram, "ButtonRAM", log);
    fit(s.ButtonMask, in.ButtonMask, masks, "ButtonMask", log);
    fit(s.CompButton, in.CompButton, cases, "CompButton", log);
    fit(s.MonitorButton, in.MonitorButton, monitors, "MonitorButton", log);
    fit(s.VideocardsButton, in.VideocardsButton, videocards, "VideocardsButton", log);
    fit(s.ProcessorsButton, in.ProcessorsButton, processors, "ProcessorsButton", log);
    fit(s.RamButtons, in.RamButtons, ram, "RamButtons", log);
    fit(s.RomButton, in.RomButton, hdd, "RomButton", log);
    fit(s.PlatsButton, in.PlatsButton, plats, "PlatsButton", log);
    fit(s.ClosedVideocards, in.ClosedVideocards, videocards, "ClosedVideocards", log);
    fit(s.ClosedProcessors, in.ClosedProcessors, processors, "ClosedProcessors", log);
    fit(s.ClosedRAM, in.ClosedRAM, ram, "ClosedRAM", log);
    fit(s.ClosedHDD, in.ClosedHDD, hdd, "ClosedHDD", log);
    fit(s.ClosedPlats, in.ClosedPlats, plats, "ClosedPlats", log);
    // Monitor 0 and "no attribute" are the floor of those two; the rest may own nothing (-1).
    keep_in(s.MaskIndex, 0, masks, "MaskIndex", log);
    keep_in(s.MonitorIndex, 0, monitors, "MonitorIndex", log);
    keep_in(s.CorpusIndex, -1, cases, "CorpusIndex", log);
    keep_in(s.VideocardsIndex, -1, videocards, "VideocardsIndex", log);
    keep_in(s.ProcessorsIndex, -1, processors, "ProcessorsIndex", log);
    keep_in(s.RAMindex, -1, ram, "RAMindex", log);
    keep_in(s.HDDindex, -1, hdd, "HDDindex", log);
    keep_in(s.PlatsIndex, -1, plats, "PlatsIndex", log);
}

}  // namespace vzlom
