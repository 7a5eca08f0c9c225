/*
 * Keeps string and integer settings in a sorted map and writes the whole map out as one JSON
 * object. Loading hands a parsing judge to the shared save-file planner and takes over the map of
 * whichever copy it chose, so nothing is parsed twice. Both setters go through one path that skips
 * equal values and then stores. Storing either writes at once or, while a batch is open, only
 * marks the data dirty for the outermost batch to write when it ends.
 */
#include "platform/prefs.hpp"

#include <limits>

#include "platform/files.hpp"
#include "platform/json_dom.hpp"
#include "platform/log.hpp"

namespace vzlom {

namespace {

using json = nlohmann::json;
using Values = std::map<std::string, std::variant<std::string, std::int32_t>>;

// Reads a stored text into `out`; entries of another type are dropped and named in `why`.
CopyCheck parse_store(std::string_view text, Values& out) {
    json root;
    const json_dom::Parsed p = json_dom::parse(text, root);
    if (!p.ok) return {CopyState::damaged, p.error};
    if (!root.is_object()) return {CopyState::damaged, "the top level is " + json_dom::describe(root) + ", not an object"};
    std::string why;
    // Repeated keys do not reject the text; they only lower the verdict to imperfect, and the
    // entries are still taken.
    if (p.duplicate_keys) why = "a key occurs more than once";
    for (const auto& [key, v] : root.items()) {
        if (v.is_string()) {
            out[key] = v.get<std::string>();
            continue;
        }
        if (v.is_number_integer()) {
            // The JSON library keeps non-negative parsed integers as unsigned, so they are
            // compared as unsigned. Read as a signed 64-bit number, 18446744073709551615 would
            // turn into -1 and seem to fit.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                  : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits) {
                out[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
                continue;
            }
        }
        if (!why.empty()) why += "; ";
        why += json_dom::quote(key) + " must be a string or a 32-bit integer, not " + json_dom::describe(v);
    }
    return {why.empty() ? CopyState::good : CopyState::imperfect, why};
}

}  // namespace

Preferences::Preferences(Files* files, Log* log) : files_(files), log_(log) {
    if (!files_) return;
    // The planner takes a log by reference, so a silent local one stands in when the caller gave
    // none.
    Log quiet;
    quiet.set_echo(false);
    Log& sink = log_ ? *log_ : quiet;
    // One map per copy slot, filled by the judge, so the chosen slot's values can be moved out
    // below.
    Values parsed[3];
    auto judge = [&](std::string_view text, int slot) { return parse_store(text, parsed[slot]); };
    detail::LoadPlan plan = detail::plan_load(*files_, sink, file_name, judge);
    // A negative choice means no copy was taken, and the values stay empty.
    if (plan.chosen >= 0) values_ = std::move(parsed[plan.chosen]);
    // The values must be in place by now, because the callback builds its text from them. The plan
    // is still in use here, so its outcome is moved out only afterwards.
    detail::finish_load(*files_, file_name, plan, [this] { return to_text(); });
    outcome_ = std::move(plan.outcome);
}

bool Preferences::has_key(const std::string& key) const { return values_.count(key) > 0; }

std::string Preferences::get_string(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

std::int32_t Preferences::get_int(const std::string& key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

void Preferences::set_string(const std::string& key, const std::string& value) { set(key, value); }
void Preferences::set_int(const std::string& key, std::int32_t value) { set(key, value); }

void Preferences::set(const std::string& key, Value value) {
    const auto it = values_.find(key);
    // Variants of different types never compare equal, so replacing the string "5" with the number
    // 5 does count as a change and is stored.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    store();
}

void Preferences::remove(const std::string& key) {
    if (values_.erase(key) > 0) store();
}

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, v] : values_) out.push_back(key);
    return out;
}

std::string Preferences::to_text() const {
    json root = json::object();
    for (const auto& [key, v] : values_) {
        if (const auto* s = std::get_if<std::string>(&v)) root[key] = *s;
        else root[key] = std::get<std::int32_t>(v);
    }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw
    // in the middle of a save.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void Preferences::store() {
    if (batch_depth_ > 0) {
        dirty_ = true;
        return;
    }
    // Cleared on a real write, so that a closing batch does not store the same values a second
    // time.
    dirty_ = false;
    if (files_) save_text(*files_, file_name, to_text());
}

}  // namespace vzlom
