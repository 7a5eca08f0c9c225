#pragma once
// Small records and a scratch folder shared by the data-layer tests.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record.hpp"

namespace vzlom::data_test {

// Every kind of field a save record uses.
struct Sample {
    std::int32_t count = 7;
    float energy = 1.0f;
    bool flag = false;
    std::string name = "default";
    std::vector<std::int32_t> marks{1, 0, 1};
    std::vector<bool> open{true, false};
    friend bool operator==(const Sample&, const Sample&) = default;
};

inline void describe(Sample& r, FieldList& f) {
    f.add("count", r.count);
    f.add("energy", r.energy);
    f.add("flag", r.flag);
    f.add("name", r.name);
    f.add("marks", r.marks);
    f.add("open", r.open);
}

// The shape of a language table.
struct Item {
    std::string key;
    std::string value;
    friend bool operator==(const Item&, const Item&) = default;
};
struct Table {
    std::vector<Item> items;
    friend bool operator==(const Table&, const Table&) = default;
};
inline void describe(Item& r, FieldList& f) {
    f.add("key", r.key);
    f.add("value", r.value);
}
inline void describe(Table& r, FieldList& f) { f.add("items", r.items); }

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vzlom-data-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vzlom::data_test
