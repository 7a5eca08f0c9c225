/*
 * Packs a player's records and preferences into a JSON document or a prefixed base64url code, and
 * reads either form back. Reading is a chain of checks that stops at the first failure, setting a
 * refusal kind and a sentence for the player: size, code form, JSON shape, version, record names,
 * checksum, preferences, and last the caller's judge for each record. Writer and reader share one
 * digest function, so both hash the records the same way. A document is returned only when the
 * whole chain has passed.
 */
#include "platform/progress_envelope.hpp"

#include <algorithm>
#include <limits>

#include "platform/digest.hpp"
#include "platform/json_dom.hpp"

namespace vzlom {

namespace {

using ordered_json = nlohmann::ordered_json;

// Bounds on imported preferences; a document that exceeds one of them is refused whole, not
// trimmed. The two text limits count bytes, so Cyrillic letters use two each in UTF-8.
constexpr std::size_t max_pref_keys = 64;
constexpr std::size_t max_pref_key_bytes = 64;
constexpr std::size_t max_pref_string_bytes = 256;

// Returns a view into the caller's buffer, so the result is valid only as long as that text is.
std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string dump(const ordered_json& j) {
    return j.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

// The zero bytes mark where names and texts end. Without them, a record "ab" holding "c" and a
// record "a" holding "bc" would both feed "abc" to the hash. Changing this layout would make every
// document already exported fail its checksum.
std::string records_digest(const std::map<std::string, std::string>& records) {
    std::string all;
    for (const auto& [name, text] : records) {  // std::map: bytewise name order
        all += name;
        all += '\0';
        all += text;
        all += '\0';
    }
    return sha256_hex(all);
}

std::string envelope_text(const ProgressDocument& doc) {
    // The ordered JSON type keeps keys in insertion order, so the order of these assignments is
    // the order in the text.
    ordered_json root = ordered_json::object();
    root["format"] = envelope_format;
    root["version"] = envelope_version;
    root["time"] = doc.time;
    // Taken over the raw record texts, before JSON escaping; the reader hashes them again after
    // unescaping.
    root["sha256"] = records_digest(doc.records);
    ordered_json records = ordered_json::object();
    for (const auto& [name, text] : doc.records) records[name] = text;
    root["records"] = std::move(records);
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, value] : doc.prefs) {
        if (const auto* s = std::get_if<std::string>(&value)) prefs[key] = *s;
        else prefs[key] = std::get<std::int32_t>(value);
    }
    root["prefs"] = std::move(prefs);
    return dump(root);
}

std::string envelope_code(const ProgressDocument& doc) {
    return std::string(envelope_code_prefix) + base64url_encode(envelope_text(doc));
}

std::optional<ProgressDocument> parse_envelope(std::string_view input, const std::vector<std::string>& required,
                                               const RecordJudge& judge, std::string& why,
                                               EnvelopeRefusal* kind) {
    // Stands in when the caller passes no kind, so each refusal below can assign one without a
    // null check.
    EnvelopeRefusal ignored = EnvelopeRefusal::none;
    EnvelopeRefusal& k = kind ? *kind : ignored;
    k = EnvelopeRefusal::none;
    // Still a view of the input; for a code it is later pointed at the decoded bytes.
    std::string_view text = trim(input);
    const std::string_view prefix = envelope_code_prefix;
    const bool is_code = text.substr(0, prefix.size()) == prefix;
    // A code is a third longer than its document; either way the limit is the document's.
    if (input.size() > (is_code ? max_envelope_bytes * 2 : max_envelope_bytes)) {
        k = EnvelopeRefusal::too_large;
        why = "it is larger than 64 KiB (" + std::to_string(input.size()) + " bytes)";
        return std::nullopt;
    }
    // Declared outside the branch because the text view points into it for the rest of the
    // function.
    std::string decoded;
    if (is_code) {
        const auto bytes = base64url_decode(text.substr(prefix.size()));
        if (!bytes) {
            k = EnvelopeRefusal::checksum;
            why = "the code is cut or holds characters no code has";
            return std::nullopt;
        }
        decoded = std::move(*bytes);
        text = decoded;
    } else if (const std::size_t colon = text.find(':'); text.substr(0, 5) == "VZLOM" && colon > 5 && colon < 12 &&
               std::all_of(text.begin() + 5, text.begin() + static_cast<std::ptrdiff_t>(colon),
                           [](char c) { return c >= '0' && c <= '9'; })) {
        // Reached by "VZLOM", one to six digits and a colon, when the current prefix did not
        // match, as with "VZLOM2:". Without this case such a code would go to the JSON parser and
        // be reported as no export at all.
        k = EnvelopeRefusal::newer;
        why = "the code was made by a newer version of the game";
        return std::nullopt;
    }
    // The first limit is loose for codes, so the decoded size is checked too: a code of 100000
    // characters passes above but decodes to about 75000 bytes and stops here.
    if (text.size() > max_envelope_bytes) {
        k = EnvelopeRefusal::too_large;
        why = "it is larger than 64 KiB (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    nlohmann::json root;
    const json_dom::Parsed p = json_dom::parse(text, root);
    if (!p.ok) {
        k = EnvelopeRefusal::not_an_export;
        why = "it is no progress export (" + p.error + ")";
        return std::nullopt;
    }
    // The order of these tests matters: the key is looked up only once the root is known to be an
    // object that holds it, since indexing a missing key would insert a null.
    if (!root.is_object() || p.duplicate_keys || !root.contains("format") || root["format"] != envelope_format) {
        k = EnvelopeRefusal::not_an_export;
        why = "it is no progress export of this game";
        return std::nullopt;
    }
    // A missing version becomes a JSON null, which is no integer, so one test covers both absent
    // and mistyped.
    const nlohmann::json version = root.contains("version") ? root["version"] : nlohmann::json();
    if (!version.is_number_integer()) {
        k = EnvelopeRefusal::not_an_export;
        why = "its format version is missing or not a whole number";
        return std::nullopt;
    }
    // Compared in the type the number was parsed as; a huge unsigned value forced into a signed
    // one could turn negative and miss being newer. This comes before the other fields are read,
    // so a later format is reported as newer even if its layout differs.
    const bool newer = version.is_number_unsigned() ? version.get<std::uint64_t>() > envelope_version
                                                    : version.get<std::int64_t>() > envelope_version;
    if (newer) {
        k = EnvelopeRefusal::newer;
        why = "it was made by a newer version of the game (format " + version.dump() + "; this one reads up to " +
              std::to_string(envelope_version) + ")";
        return std::nullopt;
    }
    // The signed read cannot overflow here, because anything above the current version has already
    // returned; zero and negatives remain to be refused.
    if (version.get<std::int64_t>() < 1) {
        k = EnvelopeRefusal::not_an_export;
        why = "its format version " + version.dump() + " is no version of this game";
        return std::nullopt;
    }
    ProgressDocument doc;
    // Only the type and a length of at most 32 bytes are checked; the text is not parsed as a
    // date.
    if (!root.contains("time") || !root["time"].is_string() || root["time"].get<std::string>().size() > 32) {
        k = EnvelopeRefusal::not_an_export;
        why = "its time is missing or not a time";
        return std::nullopt;
    }
    doc.time = root["time"].get<std::string>();
    if (!root.contains("records") || !root["records"].is_object()) {
        k = EnvelopeRefusal::records;
        why = "it holds no records";
        return std::nullopt;
    }
    // This loop refuses names outside the required list and the next one refuses gaps, so
    // afterwards the record names are exactly the required ones.
    for (const auto& [name, value] : root["records"].items()) {
        if (std::find(required.begin(), required.end(), name) == required.end()) {
            k = EnvelopeRefusal::records;
            why = "it holds " + json_dom::excerpt(name) + ", which is no record of this game";
            return std::nullopt;
        }
        if (!value.is_string()) {
            k = EnvelopeRefusal::records;
            why = "its " + name + " is not a record's text";
            return std::nullopt;
        }
        doc.records[name] = value.get<std::string>();
    }
    for (const auto& name : required) {
        if (!doc.records.count(name)) {
            k = EnvelopeRefusal::records;
            why = "its " + name + " is missing";
            return std::nullopt;
        }
    }
    // Runs after the name checks, so a missing or foreign record is reported as such and not as a
    // checksum mismatch.
    if (!root.contains("sha256") || !root["sha256"].is_string() ||
        root["sha256"].get<std::string>() != records_digest(doc.records)) {
        k = EnvelopeRefusal::checksum;
        why = "its checksum does not match: it was cut or changed";
        return std::nullopt;
    }
    // Preferences are optional; a document without them is accepted and leaves the map empty.
    if (root.contains("prefs")) {
        const auto& prefs = root["prefs"];
        if (!prefs.is_object() || prefs.size() > max_pref_keys) {
            k = EnvelopeRefusal::not_an_export;
            why = "its preferences are not a list of settings";
            return std::nullopt;
        }
        for (const auto& [key, value] : prefs.items()) {
            if (key.empty() || key.size() > max_pref_key_bytes) {
                k = EnvelopeRefusal::not_an_export;
                why = "it holds a preference with no name or a name too long";
                return std::nullopt;
            }
            if (value.is_string() && value.get<std::string>().size() <= max_pref_string_bytes) {
                doc.prefs[key] = value.get<std::string>();
            } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                doc.prefs[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
            } else {
                // An overlong string, a fraction, a boolean, a null or a nested value ends up
                // here. Unlike loading the local preferences, which drops a bad entry and goes on,
                // one bad entry refuses the import.
                k = EnvelopeRefusal::not_an_export;
                why = "its preference " + json_dom::excerpt(key) + " holds " + json_dom::describe(value);
                return std::nullopt;
            }
        }
    }
    // The judge runs last, so it sees only records that passed the checksum. Only a damaged
    // verdict refuses the document; an imperfect one passes. With records present the judge must
    // be callable, as an empty std::function throws.
    for (const auto& [name, record] : doc.records) {
        const CopyCheck check = judge(name, record);
        if (check.state == CopyState::damaged) {
            k = EnvelopeRefusal::records;
            why = "its " + name + " cannot be used: " + check.why;
            return std::nullopt;
        }
    }
    // On success the kind is none and the caller's sentence is left as it was.
    return doc;
}

}  // namespace vzlom
