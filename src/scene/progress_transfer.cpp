/*
 * Turns the two saved records and the progress preferences into one document for export, and a
 * received document back into files and preferences. Export goes through progress_on_disk. Import
 * takes two steps: read_import parses, filters and summarizes without writing, then write_import
 * stores the candidate it returned. Both records pass through read_player and read_shop wherever
 * they are judged, summarized or imported, so a preview follows the same rules as the data that
 * gets written.
 */
#include "scene/progress_transfer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/save_file.hpp"
#include "progress/Save.hpp"
#include "shop/Saves.hpp"

namespace vzlom {

namespace {

Save read_player(std::string_view text, ParseResult* result = nullptr) {
    Save r;
    const ParseResult p = from_json(text, r);
    if (result) *result = p;
    return r;
}

// The initial record serves twice: as the values the text is read over, and as the reference for
// fitting the lists to the item counts. The fitting is skipped when parsing failed.
Saves read_shop(std::string_view text, ParseResult* result = nullptr) {
    const Saves initial = initial_shop_record();
    Saves r = initial;
    const ParseResult p = from_json(text, r);
    if (p.ok) fit_to_item_counts(r, initial, nullptr);
    if (result) *result = p;
    return r;
}

// Counts entries equal to exactly 1, so {1, 0, 2, 1} gives 2.
std::int32_t owned(const std::vector<std::int32_t>& v) {
    std::int32_t n = 0;
    for (std::int32_t x : v) n += x == 1 ? 1 : 0;
    return n;
}

// The callback parse_envelope gets for judging records. Any name other than the player's is read
// as the shop record; the values are dropped and just the parse result counts.
CopyCheck judge_record(const std::string& name, std::string_view text) {
    ParseResult r;
    if (name == player_record_file) read_player(text, &r);
    else read_shop(text, &r);
    return detail::judge_parse(r);
}

}  // namespace

ProgressSummary summarize(std::string_view player_text, std::string_view shop_text) {
    const Save p = read_player(player_text);
    const Saves s = read_shop(shop_text);
    ProgressSummary out;
    out.coins = p.Money;
    out.reputation = p.Autoritate;
    out.fine = p.FineIsActive == 1;
    out.fine_seconds = out.fine ? p.FineCounter : 0;
    // The first cast makes the whole sum 64-bit. Two powers of 2,000,000,000 add up to
    // 4,000,000,000, which the clamp then brings down to 2,147,483,647 instead of overflowing.
    const std::int64_t power = static_cast<std::int64_t>(s.VideocardsPower) + s.ProcessorPower + s.PlatsPower +
                               s.RAMPower + s.HDDPower;
    out.power = static_cast<std::int32_t>(std::clamp<std::int64_t>(power, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}));
    out.items = owned(s.ButtonCorpus) + owned(s.ButtonMonitor) + owned(s.ButtonVideocards) +
                owned(s.ButtonProcessors) + owned(s.ButtonPlats) + owned(s.ButtonHDD) + owned(s.ButtonRAM) +
                owned(s.ButtonMask);
    return out;
}

bool is_progress_pref(const std::string& key) {
    if (key == "Language") return true;
    const std::string best = "best.mission";
    // The exact length lets a single character follow the prefix: "best.mission9" passes,
    // "best.mission10" fails here and "best.mission0" fails the digit range below.
    if (key.size() != best.size() + 1 || key.compare(0, best.size(), best) != 0) return false;
    const char n = key.back();
    return n >= '1' && n <= '9';
}

std::string time_text(LocalTime t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<ProgressDocument> progress_on_disk(const Files& files, const Preferences& prefs, LocalTime now,
                                                 std::string& why) {
    ProgressDocument doc;
    doc.time = time_text(now);
    for (const char* name : {player_record_file, shop_record_file}) {
        const auto size = files.size(name);
        if (!size) {
            why = std::string("there is no ") + name + " in " + files.folder().string();
            return std::nullopt;
        }
        // The size is checked first, so an oversized file is never loaded; it is reported like one
        // that failed to read.
        const auto text = *size <= max_envelope_bytes ? files.read(name) : std::nullopt;
        if (!text) {
            why = std::string(name) + " cannot be read";
            return std::nullopt;
        }
        doc.records[name] = *text;
    }
    for (const std::string& key : prefs.keys()) {
        if (!is_progress_pref(key)) continue;
        if (key == "Language") doc.prefs[key] = prefs.get_string(key);
        else doc.prefs[key] = prefs.get_int(key);
    }
    return doc;
}

std::optional<ImportCandidate> read_import(std::string_view text, std::string& why, EnvelopeRefusal* kind) {
    auto doc = parse_envelope(text, {player_record_file, shop_record_file}, judge_record, why, kind);
    if (!doc) return std::nullopt;
    ImportCandidate c;
    const std::string& player = doc->records[player_record_file];
    const std::string& shop = doc->records[shop_record_file];
    ParseResult pr, sr;
    const Save p = read_player(player, &pr);
    const Saves s = read_shop(shop, &sr);
    // A text that fits whole is written as it came; one with values that do not fit is
    // written as what the loading rules took from it, so the files stay clean.
    c.player_text = pr.clean() ? player : to_json(p);
    c.shop_text = sr.clean() ? shop : to_json(s);
    // Summarized from the texts that will be written, not the received ones, so the preview
    // matches the result.
    c.incoming = summarize(c.player_text, c.shop_text);
    // Only the progress preferences travel; anything else in the document stays out.
    for (auto it = doc->prefs.begin(); it != doc->prefs.end();) {
        // The value's type must suit its key as well: "Language" needs a string and a mission
        // result must not be one. Otherwise write_import would store a string under a mission key.
        const bool keep = is_progress_pref(it->first) &&
                          (it->first == "Language") == std::holds_alternative<std::string>(it->second);
        it = keep ? std::next(it) : doc->prefs.erase(it);
    }
    // Moved last, because player and shop refer to strings inside this document.
    c.doc = std::move(*doc);
    return c;
}

bool write_import(Files& files, Preferences& prefs, const ImportCandidate& c, std::string& why) {
    // Records go first: if they fail, the function returns before any preference has changed.
    if (!save_texts_together(files, {{player_record_file, c.player_text}, {shop_record_file, c.shop_text}})) {
        why = files.last_error();
        return false;
    }
    Preferences::Batch batch(prefs);
    for (const std::string& key : prefs.keys()) {
        // Clears results the import lacks. With best.mission2 on the device and just best.mission1
        // in the document, mission 2's result is removed. "Language" stays when the document
        // brings none.
        if (is_progress_pref(key) && key != "Language" && !c.doc.prefs.count(key)) prefs.remove(key);
    }
    for (const auto& [key, value] : c.doc.prefs) {
        if (const auto* s = std::get_if<std::string>(&value)) prefs.set_string(key, *s);
        else prefs.set_int(key, std::get<std::int32_t>(value));
    }
    return true;
}

std::string replacement_report(const ProgressSummary& now, const ProgressSummary& in) {
    auto line = [](const char* what, std::int32_t a, std::int32_t b) {
        return std::string("  ") + what + ": " + std::to_string(a) + " -> " + std::to_string(b) + "\n";
    };
    auto fine = [](const ProgressSummary& s) {
        return s.fine ? "running (" + std::to_string(s.fine_seconds) + " s left)" : std::string("none");
    };
    return line("coins", now.coins, in.coins) + line("reputation", now.reputation, in.reputation) +
           line("power", now.power, in.power) + line("items", now.items, in.items) + "  fine: " + fine(now) +
           " -> " + fine(in) + "\n";
}

}  // namespace vzlom
