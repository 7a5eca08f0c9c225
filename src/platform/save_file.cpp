#include "platform/save_file.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/digest.hpp"
#include "platform/json_dom.hpp"

namespace vzlom {

namespace {

using ordered_json = nlohmann::ordered_json;

// Guards the journal against a text that was cut or changed: it is not a secret, only a
// way to tell our own complete journal from anything else.
std::uint64_t fnv1a(std::string_view s, std::uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// What a file held before a joint save began: the SHA-256 of its text, or one of two marks.
constexpr const char* missing_mark = "missing";
constexpr const char* unreadable_mark = "unreadable";

std::string file_digest(const Files& files, const std::string& name) {
    if (!files.exists(name)) return missing_mark;
    const auto size = files.size(name);
    if (!size || *size > max_save_file_bytes) return unreadable_mark;
    const auto text = files.read(name);
    return text ? sha256_hex(*text) : unreadable_mark;
}

// Over the entries and the digests in name order, so the order of the keys in the text
// does not matter.
std::string journal_check(Entries entries, Entries before) {
    std::sort(entries.begin(), entries.end());
    std::sort(before.begin(), before.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const auto* list : {&entries, &before}) {
        for (const auto& [name, text] : *list) {
            h = fnv1a(name, h);
            h = fnv1a(std::string_view("\0", 1), h);
            h = fnv1a(text, h);
            h = fnv1a(std::string_view("\0", 1), h);
        }
        h = fnv1a(std::string_view("\1", 1), h);
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The check an earlier build wrote: over the entries alone, with no digests of the files.
std::string earlier_journal_check(Entries entries) {
    std::sort(entries.begin(), entries.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const auto& [name, text] : entries) {
        h = fnv1a(name, h);
        h = fnv1a(std::string_view("\0", 1), h);
        h = fnv1a(text, h);
        h = fnv1a(std::string_view("\0", 1), h);
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string journal_text(const Entries& entries, const Entries& before) {
    ordered_json root = ordered_json::object();
    for (const auto& [name, text] : entries) root[name] = text;
    ordered_json digests = ordered_json::object();
    for (const auto& [name, digest] : before) digests[name] = digest;
    root["before"] = std::move(digests);
    root["check"] = journal_check(entries, before);
    return root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

struct Journal {
    Entries entries;
    std::map<std::string, std::string> before;  // file name -> its digest before the save
    bool earlier = false;  // written by an earlier build: no digests of the files before it
};

// The entries of a journal text, or nothing with `why`.
std::optional<Journal> parse_journal(std::string_view text, std::string& why) {
    nlohmann::json root;
    const json_dom::Parsed p = json_dom::parse(text, root);
    if (!p.ok) {
        why = p.error;
        return std::nullopt;
    }
    if (!root.is_object() || p.duplicate_keys) {
        why = "it is not a journal of ours";
        return std::nullopt;
    }
    Journal j;
    Entries before;
    std::string check;
    for (const auto& [key, v] : root.items()) {
        if (key == "check") {
            if (!v.is_string()) break;
            check = v.get<std::string>();
            continue;
        }
        if (key == "before") {
            if (!v.is_object()) break;
            for (const auto& [name, digest] : v.items()) {
                if (!is_journal_file(name) || !digest.is_string()) break;
                before.emplace_back(name, digest.get<std::string>());
                j.before[name] = digest.get<std::string>();
            }
            continue;
        }
        if (!is_journal_file(key) || !v.is_string()) {
            why = "it names " + json_dom::excerpt(key) + ", which is no file a joint save writes";
            return std::nullopt;
        }
        nlohmann::json inner;
        const std::string t = v.get<std::string>();
        if (!json_dom::parse(t, inner).ok || !inner.is_object()) {
            why = "its text for " + key + " is not a record";
            return std::nullopt;
        }
        j.entries.emplace_back(key, t);
    }
    j.earlier = !j.entries.empty() && before.empty() && check == earlier_journal_check(j.entries);
    if (j.earlier) return j;
    if (j.entries.empty() || check != journal_check(j.entries, before)) {
        why = "it is incomplete or was changed";
        return std::nullopt;
    }
    for (const auto& [name, text] : j.entries) {
        if (!j.before.count(name)) {
            why = "it does not say what " + name + " held before the save";
            return std::nullopt;
        }
    }
    return j;
}

// A file the replay may write over: JSON text of an object with something in it. Anything
// else is kept aside first, so a replay never destroys the only trace of a damage.
bool holds_a_record(const std::string& text) {
    nlohmann::json root;
    return json_dom::parse(text, root).ok && root.is_object() && !root.empty();
}

// Completes the joint save a journal describes. Returns the entries when the journal has to
// stay (a file could not be written); the loads then take those files' texts from it.
Entries settle_journal(Files& files, Log& log) {
    files.remove_temporaries(journal_name);
    if (!files.exists(journal_name)) return {};
    std::string why;
    std::optional<Journal> journal;
    const auto size = files.size(journal_name);
    if (!size) {
        why = "it is not a readable file";
    } else if (*size > max_journal_bytes) {
        why = "it is far too large (" + std::to_string(*size) + " bytes)";
    } else if (const auto text = files.read(journal_name)) {
        journal = parse_journal(*text, why);
    } else {
        why = "it cannot be read";
    }
    // A journal is replayed only over files it can vouch for: each still as it was before
    // the joint save began, or already what the journal holds. A file changed since (a later
    // save, a copy put back by hand) means the journal is stale, and replaying it would roll
    // progress back.
    if (journal && journal->earlier) {
        // An earlier build's journal cannot say what the files held before it. It is proven
        // only where its save was under way: a file already holds its text, so the others
        // are the ones the interruption left behind. Otherwise the files stand as they are.
        bool under_way = false;
        for (const auto& [name, text] : journal->entries) {
            if (file_digest(files, name) == sha256_hex(text)) under_way = true;
        }
        if (!under_way) {
            why = "it was written by an earlier version and none of its files shows its save under way";
            journal.reset();
        }
    } else if (journal) {
        for (const auto& [name, text] : journal->entries) {
            const std::string now = file_digest(files, name);
            if (now != journal->before[name] && now != sha256_hex(text)) {
                why = name + " has changed since the save it describes began";
                journal.reset();
                break;
            }
        }
    }
    if (!journal) {
        // A journal is written whole before any file it names, so one that is not ours, not
        // complete or stale changed nothing a later save did not: the files are as they were.
        const auto aside = files.keep_aside(journal_name);
        log.warning(std::string(journal_name) + " cannot be used: " + why + "; the save files are read as they are" +
                    (aside ? " (kept as " + *aside + ")" : ""));
        return {};
    }
    std::string names;
    bool all = true;
    for (const auto& [name, text] : journal->entries) {
        names += (names.empty() ? "" : ", ") + name;
        if (files.exists(name)) {
            const auto current = files.read(name);
            if (current && *current == text) continue;
            if (!current || !holds_a_record(*current)) {
                const auto aside = files.keep_aside(name);
                if (!aside) {
                    log.warning(name + " is damaged and could not be moved aside; it is not written over");
                    all = false;
                    continue;
                }
                log.warning(name + " was damaged (kept as " + *aside + ") before the interrupted save was completed");
            }
        }
        // The file only: the mirror keeps the copy before, so a text that turns out not to fit
        // its record still leaves a good copy, and the load brings the mirror up to date.
        all = files.write(name, text) && all;
    }
    if (all) {
        files.remove(journal_name, true);
        log.info("completed the interrupted save of " + names + " from " + journal_name);
        return {};
    }
    log.warning("the interrupted save of " + names + " could not be completed yet; " + journal_name +
                " is kept and its texts are used");
    return std::move(journal->entries);
}

struct Copy {
    std::string name;
    bool exists = false;
    std::optional<std::string> text;
    CopyCheck check;
    std::optional<std::string> aside;  // where it went, when it was moved
};

std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

void inspect(Files& files, Copy& c, int slot, const detail::CopyJudge& judge) {
    c.exists = files.exists(c.name);
    if (!c.exists) return;
    const auto size = files.size(c.name);
    if (!size) {
        c.check = {CopyState::damaged, "it is not a readable file"};
        return;
    }
    if (*size > max_save_file_bytes) {
        c.check = {CopyState::damaged, "it is far too large (" + std::to_string(*size) + " bytes)"};
        return;
    }
    c.text = files.read(c.name);
    if (!c.text) {
        c.check = {CopyState::damaged, "it cannot be read"};
        return;
    }
    c.check = judge(*c.text, slot);
}

}  // namespace

CopyCheck detail::judge_parse(const ParseResult& r) {
    if (!r.ok) return {CopyState::damaged, r.error};
    // Some other program's JSON, or an emptied file: nothing in it says it is this record.
    if (r.keys_found == 0) return {CopyState::damaged, "it holds none of the record's keys"};
    if (r.clean()) return {CopyState::good, {}};
    std::vector<std::string> why;
    if (r.duplicate_keys) why.push_back("a key occurs more than once");
    const std::size_t shown = std::min<std::size_t>(r.warnings.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) why.push_back(r.warnings[i]);
    if (r.warnings.size() > shown) why.push_back("and " + std::to_string(r.warnings.size() - shown) + " more");
    return {CopyState::imperfect, join(why, "; ")};
}

detail::LoadPlan detail::plan_load(Files& files, Log& log, const std::string& name, const CopyJudge& judge) {
    LoadPlan plan;
    LoadOutcome& out = plan.outcome;

    const auto pending = settle_journal(files, log);

    std::vector<std::string> leftovers = files.remove_temporaries(name);
    for (auto& t : files.remove_temporaries(backup_name(name))) leftovers.push_back(std::move(t));
    if (!leftovers.empty()) log.info("removed what an interrupted save left behind: " + join(leftovers, ", "));

    Copy copies[2];
    copies[0].name = name;
    copies[1].name = backup_name(name);
    for (int slot = 0; slot < 2; ++slot) inspect(files, copies[slot], slot, judge);

    // A joint save that could not be completed holds the newest text of this file.
    for (const auto& [entry, text] : pending) {
        if (entry != name) continue;
        const CopyCheck check = judge(text, journal_slot);
        if (check.state == CopyState::good) {
            plan.chosen = journal_slot;
            plan.chosen_good = true;
            plan.chosen_text = text;
        }
    }

    // The newest copy that fits wins; failing that, the newest that parsed at all.
    for (CopyState wanted : {CopyState::good, CopyState::imperfect}) {
        for (int slot = 0; slot < 2 && plan.chosen < 0; ++slot) {
            if (copies[slot].exists && copies[slot].check.state == wanted) plan.chosen = slot;
        }
    }

    auto warn = [&](std::string line) {
        log.warning(line);
        out.messages.push_back(std::move(line));
    };

    // Every copy that is not good is moved aside before anything can write over it.
    std::vector<std::string> story;
    for (int slot = 0; slot < 2; ++slot) {
        Copy& c = copies[slot];
        if (!c.exists || c.check.state == CopyState::good) continue;
        const bool damaged = c.check.state == CopyState::damaged;
        warn(c.name + (damaged ? " cannot be used: " : " has values that do not fit: ") + c.check.why);
        c.aside = files.keep_aside(c.name);
        const std::string what = c.name + (damaged ? " is damaged" : " has values that do not fit");
        if (c.aside) {
            out.kept_aside.push_back(*c.aside);
            story.push_back(what + " (kept as " + *c.aside + ")");
        } else {
            story.push_back(what + " (it could not be moved aside)");
        }
    }

    const Copy* chosen = plan.chosen >= 0 && plan.chosen < 2 ? &copies[plan.chosen] : nullptr;
    if (!copies[0].exists && chosen == &copies[1]) story.push_back(name + " is missing");
    if (plan.chosen == journal_slot) {
        out.status = LoadStatus::loaded;
        story.push_back("took " + name + " from " + journal_name);
    } else if (chosen) {
        plan.chosen_good = chosen->check.state == CopyState::good;
        plan.chosen_text = *chosen->text;
        out.partial = !plan.chosen_good;
        out.status = plan.chosen == 0 ? LoadStatus::loaded : LoadStatus::recovered_from_backup;
        if (plan.chosen == 1) story.push_back("recovered from " + chosen->name);
        if (!plan.chosen_good) {
            story.push_back("took what fits from " + chosen->name + ", the rest keeps its initial values");
        }
    } else if (plan.chosen < 0) {
        const bool any = copies[0].exists || copies[1].exists;
        out.status = any ? LoadStatus::reset_after_damage : LoadStatus::created;
        if (any) story.push_back("starting from the initial record");
    }
    // A good file with a missing mirror is ordinary (the mirror's write failed once): no noise.
    if (!story.empty()) warn(join(story, "; "));

    for (int slot = 0; slot < 2; ++slot) {
        const Copy& c = copies[slot];
        const bool holds_good = c.exists && c.check.state == CopyState::good;
        // A damaged copy that could not be moved stays untouched: better a stale mirror
        // than writing over the only trace of what went wrong.
        const bool stuck = c.exists && !holds_good && !c.aside;
        plan.needs_write[slot] = !holds_good && !stuck;
        // A mirror one save behind (the writer stopped between the two writes) catches up now,
        // so that the two copies never drift further apart than one save.
        if (holds_good && plan.chosen_good && slot != plan.chosen && *c.text != plan.chosen_text) {
            plan.needs_write[slot] = true;
        }
    }
    return plan;
}

void detail::finish_load(Files& files, const std::string& name, LoadPlan& plan,
                         const std::function<std::string()>& live_text) {
    if (!plan.needs_write[0] && !plan.needs_write[1]) return;
    const std::string text = plan.chosen_good ? plan.chosen_text : live_text();
    const std::string names[2] = {name, backup_name(name)};
    bool all = true;
    for (int slot = 0; slot < 2; ++slot) {
        if (!plan.needs_write[slot]) continue;
        if (!files.write(names[slot], text)) {
            all = false;
            break;  // the mirror is never newer than the file
        }
    }
    plan.outcome.written = all;
}

bool save_text(Files& files, const std::string& name, const std::string& text) {
    if (!files.write(name, text)) return false;
    files.write(backup_name(name), text);
    return true;
}

bool save_texts_together(Files& files, const std::vector<std::pair<std::string, std::string>>& texts,
                         std::vector<bool>* done) {
    if (done) done->assign(texts.size(), false);
    if (texts.empty()) return true;
    // Nothing is touched before the journal is complete on disk.
    Entries before;
    for (const auto& [name, text] : texts) {
        // Only the record files: a journal never names anything else.
        if (!is_journal_file(name)) return false;
        before.emplace_back(name, file_digest(files, name));
    }
    if (!files.write(journal_name, journal_text(texts, before))) return false;
    bool all = true;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Go on after a failure: the journal completes the rest at the next load anyway, and
        // every file written now is one fewer to depend on it.
        const bool ok = save_text(files, texts[i].first, texts[i].second);
        if (done) (*done)[i] = ok;
        all = all && ok;
    }
    if (all) files.remove(journal_name, true);
    return all;
}

void SaveGroup::add(std::string name, std::function<std::string()> text, std::function<void()> stamp) {
    for (Member& m : members_) {
        if (m.name == name) {
            m.text = std::move(text);
            m.stamp = std::move(stamp);
            m.written.reset();
            return;
        }
    }
    members_.push_back({std::move(name), std::move(text), std::move(stamp), std::nullopt});
}

bool SaveGroup::has(const std::string& name) const {
    return std::any_of(members_.begin(), members_.end(), [&](const Member& m) { return m.name == name; });
}

bool SaveGroup::changed(const Member& m) const { return !m.written || *m.written != m.text(); }

bool SaveGroup::save(Files& files, const std::string& name) {
    Member* own = nullptr;
    for (Member& m : members_) {
        if (m.name == name) own = &m;
    }
    if (!own) return false;
    std::vector<Member*> batch;
    if (files.exists(journal_name)) {
        for (Member& m : members_) batch.push_back(&m);
        return write(files, batch, true);
    }
    batch.push_back(own);
    if (changed(*own)) {
        for (Member& m : members_) {
            if (&m != own && changed(m)) batch.push_back(&m);
        }
    }
    return write(files, batch, batch.size() > 1);
}

bool SaveGroup::save_all(Files& files) {
    std::vector<Member*> batch;
    std::size_t changes = 0;
    for (Member& m : members_) {
        batch.push_back(&m);
        changes += changed(m) ? 1 : 0;
    }
    return write(files, batch, changes > 1 || files.exists(journal_name));
}

bool SaveGroup::write(Files& files, const std::vector<Member*>& batch, bool together) {
    if (stopped_) return false;
    std::vector<std::pair<std::string, std::string>> texts;
    for (Member* m : batch) {
        if (m->stamp) m->stamp();
        texts.emplace_back(m->name, m->text());
    }
    if (!together) {
        bool all = true;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const bool ok = save_text(files, texts[i].first, texts[i].second);
            if (ok) batch[i]->written = texts[i].second;
            else batch[i]->written.reset();
            all = all && ok;
        }
        return all;
    }
    std::vector<bool> done;
    const bool all = save_texts_together(files, texts, &done);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (done[i]) batch[i]->written = texts[i].second;
        else batch[i]->written.reset();
    }
    return all;
}

}  // namespace vzlom
