#pragma once
// Key-value preferences kept across runs in the data folder ("prefs.json"), written
// atomically at every change, with the same mirror and recovery as the save files
// (save_file.hpp): a damaged store is kept aside with a warning and we start from its
// mirror, or empty. Values are strings or 32-bit integers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/save_file.hpp"

namespace vzlom {

class Files;
class Log;

class Preferences {
public:
    static constexpr const char* file_name = "prefs.json";

    // Loads what is stored. Without `files` the store lives in memory only.
    Preferences(Files* files, Log* log);
    bool has_key(const std::string& key) const;
    // The stored value, or `fallback` when the key is missing or holds the other type.
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    std::int32_t get_int(const std::string& key, std::int32_t fallback = 0) const;
    // Setting the value a key already holds writes nothing.
    void set_string(const std::string& key, const std::string& value);
    void set_int(const std::string& key, std::int32_t value);
    // Removing a key that is not there writes nothing.
    void remove(const std::string& key);
    // Every key stored, in sorted order.
    std::vector<std::string> keys() const;

    // Several changes stored with one write at the end (the window's geometry at quit is
    // five keys; each change alone would cost two fsynced writes).
    class Batch {
    public:
        explicit Batch(Preferences& p) : p_(p) { ++p_.batch_depth_; }
        ~Batch() {
            if (--p_.batch_depth_ == 0 && p_.dirty_) p_.store();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& p_;
    };

    // How the stored file fared at start-up.
    const LoadOutcome& load_outcome() const { return outcome_; }
    // The text stored in the file: a JSON object of strings and integers, keys sorted.
    std::string to_text() const;

private:
    using Value = std::variant<std::string, std::int32_t>;
    void set(const std::string& key, Value value);
    void store();
    Files* files_;
    Log* log_;
    std::map<std::string, Value> values_;
    LoadOutcome outcome_;
    int batch_depth_ = 0;
    bool dirty_ = false;  // changed inside a batch, not yet stored
};

}  // namespace vzlom
