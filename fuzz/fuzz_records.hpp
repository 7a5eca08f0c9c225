#pragma once
// Records shaped like the game's: a save with every field kind, a shop-like record of
// arrays, and a language table. The fuzz targets read hostile text into them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record.hpp"

namespace vzlom::fuzz {

struct SaveLike {
    std::int32_t TurorialEnd = 0, Number = 0, Second = 0, Minute = 0, counter = 300, Money = 0;
    float energy = 1.0f;
    std::string label;
    std::vector<std::int32_t> ButtonCorpus = std::vector<std::int32_t>(8, 0);
    std::vector<bool> CompButton = std::vector<bool>(8, true);
    bool operator==(const SaveLike&) const = default;
};

inline void describe(SaveLike& r, FieldList& f) {
    f.add("TurorialEnd", r.TurorialEnd);
    f.add("Number", r.Number);
    f.add("Second", r.Second);
    f.add("Minute", r.Minute);
    f.add("energy", r.energy);
    f.add("counter", r.counter);
    f.add("Money", r.Money);
    f.add("label", r.label);
    f.add("ButtonCorpus", r.ButtonCorpus);
    f.add("CompButton", r.CompButton);
}

struct Entry {
    std::string key, value;
    bool operator==(const Entry&) const = default;
};
struct TableLike {
    std::vector<Entry> items;
    bool operator==(const TableLike&) const = default;
};
inline void describe(Entry& r, FieldList& f) {
    f.add("key", r.key);
    f.add("value", r.value);
}
inline void describe(TableLike& r, FieldList& f) { f.add("items", r.items); }

}  // namespace vzlom::fuzz
