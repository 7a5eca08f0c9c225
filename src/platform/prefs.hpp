#pragma once
// Key-value preferences kept across runs in the data folder ("prefs.json"), written
// atomically at every change.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace vzlom {

class Files;
class Log;

class Preferences {
public:
    Preferences(Files* files, Log* log);  // loads what is stored
    bool has_key(const std::string& key) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    std::int32_t get_int(const std::string& key, std::int32_t fallback = 0) const;
    void set_string(const std::string& key, const std::string& value);
    void set_int(const std::string& key, std::int32_t value);

private:
    void store();
    Files* files_;
    Log* log_;
    std::map<std::string, std::variant<std::string, std::int32_t>> values_;
};

}  // namespace vzlom
