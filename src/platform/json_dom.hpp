#pragma once
// The JSON reading that records and preferences share, for the platform layer only (it
// exposes the JSON library; game code goes through record.hpp and prefs.hpp).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vzlom::json_dom {

struct Parsed {
    bool ok = false;
    std::string error;            // why not, when !ok (always valid UTF-8)
    bool duplicate_keys = false;  // some object repeated a key; the last one won
};

// Parses a whole text into `out` under the limits of record.hpp (nesting depth, value
// count), skipping a leading UTF-8 byte-order mark. Never throws; `out` is only meaningful
// when ok.
Parsed parse(std::string_view text, nlohmann::json& out);

// A JSON string literal of `s`; bytes that are not UTF-8 become U+FFFD. Never throws.
std::string quote(std::string_view s);
// A short quoted excerpt for a log line, cut at a character boundary.
std::string excerpt(std::string_view s, std::size_t max_bytes = 40);
// What a value is, for a log line ("12.9", "\"abc\"", "an array").
std::string describe(const nlohmann::json& v);

}  // namespace vzlom::json_dom
