#pragma once
// Moving progress between devices, for every front end: what an export holds, what an import
// would replace, and the import itself. The documents are those of progress_envelope.hpp;
// the records inside are read by the same loading rules as the files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/basic_types.hpp"
#include "platform/progress_envelope.hpp"

namespace vzlom {

class Files;
class Preferences;

inline constexpr const char* player_record_file = "Saves.json";
inline constexpr const char* shop_record_file = "AccessoriesSave.json";

// What a player sees of a progress: before an import, the one it replaces and the one it brings.
struct ProgressSummary {
    std::int32_t coins = 0;
    std::int32_t reputation = 0;
    std::int32_t power = 0;          // what the shop's items give
    std::int32_t items = 0;          // items owned
    bool fine = false;               // a fine is running
    std::int32_t fine_seconds = 0;   // seconds left of it
};
ProgressSummary summarize(std::string_view player_text, std::string_view shop_text);

// The preferences that are progress and travel with it: "Language" and the missions' best
// results. The window's place and size, full screen and "LanguageNum" stay on the device.
bool is_progress_pref(const std::string& key);

// "YYYY-MM-DDTHH:MM:SS".
std::string time_text(LocalTime t);

// The progress the data folder holds now, as a document stamped `now`. Nothing, with `why`,
// when a record file is missing or unreadable. A running game saves jointly first.
std::optional<ProgressDocument> progress_on_disk(const Files& files, const Preferences& prefs, LocalTime now,
                                                 std::string& why);

// A document that passed the envelope and the records' loading rules, ready to write.
struct ImportCandidate {
    ProgressDocument doc;
    std::string player_text;   // what the import writes: the exported text when it fits the
    std::string shop_text;     //   record whole, else what the loading rules took from it
    ProgressSummary incoming;
};
// Reads a document or a text code; nothing, with `why`, when it is refused.
std::optional<ImportCandidate> read_import(std::string_view text, std::string& why,
                                          EnvelopeRefusal* kind = nullptr);

// Writes the candidate's records as one joint save and its preferences as a language switch
// does ("Language" set, the other progress preferences replaced). The caller has kept a
// backup of what it replaces. False, with `why`, when the records could not be written: the
// journal then completes them at the next start, or nothing was changed.
bool write_import(Files& files, Preferences& prefs, const ImportCandidate& candidate, std::string& why);

// The lines that tell what an import replaces, in English for the command line.
std::string replacement_report(const ProgressSummary& now, const ProgressSummary& incoming);

}  // namespace vzlom
