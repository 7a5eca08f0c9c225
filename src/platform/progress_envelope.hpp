#pragma once
// The document that carries a player's progress from one device to another: the exact
// texts of the record files, a few preferences, and an envelope that says what it is.
//
//   {
//     "format": "vzlom-progress",
//     "version": 1,
//     "time": "2026-12-22T12:00:00",
//     "sha256": "<64 hex digits>",
//     "records": {"AccessoriesSave.json": "<the file's text>", "Saves.json": "<the file's text>"},
//     "prefs": {"Language": "ru_RU", "best.mission3": 120}
//   }
//
// "sha256" is taken over the records in name order (bytewise), each as its name, a zero
// byte, its text (UTF-8), a zero byte. The same document travels as a text code for moving
// by hand: the prefix "VZLOM1:" and the document's bytes in base64url without padding.
// The envelope alone decides whether a document is refused; what the records hold is then
// read by the loading rules of each record (the caller's judge).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/save_file.hpp"

namespace vzlom {

inline constexpr const char* envelope_format = "vzlom-progress";
inline constexpr std::int64_t envelope_version = 1;
inline constexpr const char* envelope_code_prefix = "VZLOM1:";
// No progress of ours comes near this; a document past it is refused unread.
inline constexpr std::size_t max_envelope_bytes = 64u * 1024u;

using PrefValue = std::variant<std::string, std::int32_t>;

struct ProgressDocument {
    std::string time;                                // "YYYY-MM-DDTHH:MM:SS", local time of the export
    std::map<std::string, std::string> records;      // file name -> its exact text
    std::map<std::string, PrefValue> prefs;          // key -> value
};

// The document's text: pretty JSON, the keys in the order above, ending in a line break.
std::string envelope_text(const ProgressDocument& doc);
// The same as a text code.
std::string envelope_code(const ProgressDocument& doc);
// The checksum the envelope carries for these records.
std::string records_digest(const std::map<std::string, std::string>& records);

// Judges one record's text by its loading rules (CopyState::damaged refuses the document).
using RecordJudge = std::function<CopyCheck(const std::string& name, std::string_view text)>;

// Why a document was refused, in kinds a screen can word in the player's language.
enum class EnvelopeRefusal { none, too_large, not_an_export, newer, checksum, records };

// Reads a document or a text code (surrounding white space allowed). `required` names the
// records a document must hold; records it holds beyond them are refused too. Nothing,
// with `why` in a sentence for the player and the log, when the document is refused.
std::optional<ProgressDocument> parse_envelope(std::string_view text, const std::vector<std::string>& required,
                                               const RecordJudge& judge, std::string& why,
                                               EnvelopeRefusal* kind = nullptr);

}  // namespace vzlom
