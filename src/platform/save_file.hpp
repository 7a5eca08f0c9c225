#pragma once
// Save files that never lose progress.
//
// Each save file keeps a mirror beside it, "<name>.bak". A save writes the file atomically
// (temporary file, fsync, rename, folder fsync) and only once that has succeeded writes the
// same text to the mirror, atomically too. The two are never in the middle of a change at
// the same time, so at every instant at least one of them is a complete good copy: during
// the file's write the mirror holds the previous save, during the mirror's write the file
// already holds the new one. A write that fails leaves its target as it was, and a failed
// write of the file skips the mirror, so the older good copy stays too.
//
// Loading takes the newest copy that parses and fits the record: the file first, then the
// mirror. A copy that is damaged (unreadable, too large, not a JSON object) or that does
// not fit (a value of the wrong type or range, a repeated key) is moved aside under a new
// name ("Saves.json.damaged-1"), never deleted or overwritten, and a warning says what was
// recovered from where. Only then is anything written: the copies that are missing are
// restored from the one that was taken (or, when nothing fit, written with the initial
// record), so the next autosave can never write over good data with what a failed load
// left behind. Leftover temporary files of killed writers are removed first. A copy that
// parses but holds none of the record's keys ({}, some other program's JSON) is no copy of
// the record: it counts as damaged, so it never passes for a good save over a good mirror.
//
// Files that must change together (a purchase takes coins from the player record and adds
// the item to the shop record) are written through a journal: first "SaveJournal.json", one
// atomic file with every new text, then each file with its mirror, then the journal is
// removed. A load that finds a journal completes that save from it before reading anything,
// so after a crash or a failed write every file of the group holds the new text, or, when
// the journal never became complete, every one holds the old. The journal proves itself
// first: it also holds a digest of what each file held before the save began, and is
// replayed only when every file it names still holds that or already holds the new text;
// otherwise (a stale journal, a file changed by a later save or by hand) it is kept aside
// and the files are read as they are. A file that holds no record at all is moved aside
// before the replay writes over it. The save files themselves
// keep exactly their format; the journal exists only while a joint save is under way (or
// after one failed), so a file edited by hand between runs is read as it is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/record.hpp"

namespace vzlom {

enum class LoadStatus {
    created,                // neither copy existed: the live record is the initial one
    loaded,                 // taken from the file itself
    recovered_from_backup,  // the file was missing or damaged, the mirror was good
    reset_after_damage,     // copies existed but none could be used: the initial record
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::created;
    std::vector<std::string> messages;    // the warnings logged, in order
    std::vector<std::string> kept_aside;  // where damaged copies went ("Saves.json.damaged-1")
    // The record came from a copy in which some values did not fit; those fields kept the
    // values the live record had on entry.
    bool partial = false;
    // Both copies were brought up to date by the load itself (first start, recovery).
    bool written = false;
    // The live record is still the initial one: what a first start sees.
    bool fresh() const {
        return status == LoadStatus::created || status == LoadStatus::reset_after_damage;
    }
};

inline std::string backup_name(const std::string& name) { return name + ".bak"; }

// No save of ours comes near this; a file past it counts as damaged without being read.
inline constexpr std::uintmax_t max_save_file_bytes = 16u * 1024u * 1024u;
// A journal holds a few save files.
inline constexpr std::uintmax_t max_journal_bytes = 4 * max_save_file_bytes;

// How one copy fared when parsed.
enum class CopyState { good, imperfect, damaged };
struct CopyCheck {
    CopyState state = CopyState::damaged;
    std::string why;  // for the log, when not good
};

// The journal of a joint save (see above).
inline constexpr const char* journal_name = "SaveJournal.json";
// The only files a joint save writes and a journal may name: the player record and the
// shop record. A journal naming anything else is no journal of ours.
inline constexpr const char* journal_files[] = {"Saves.json", "AccessoriesSave.json"};
inline bool is_journal_file(std::string_view name) {
    for (const char* f : journal_files) {
        if (name == f) return true;
    }
    return false;
}

// Writes several files as one step, through the journal: afterwards, or after a crash at
// any moment, a load sees every file new or every file old. True when every file and its
// mirror were written; on a failure the journal stays, and the next load (or the next joint
// save) completes the step. `done`, when given, tells which files were written. Only the
// `journal_files` can be written so; any other name fails the call before anything is written.
bool save_texts_together(Files& files, const std::vector<std::pair<std::string, std::string>>& texts,
                         std::vector<bool>* done = nullptr);

// Records whose files must never disagree: the player record and the shop record. Each
// member gives its current text; a member may also give a `stamp` step run just before its
// record is written (the player record takes the current time). A save writes its own
// record; when that record changed and another member changed too since its last write,
// they are written together through the journal, so no single write can leave one file
// with a change that needs the other. Unchanged members are not rewritten by another
// member's save. While a journal is still on disk (a joint save failed), every save is a
// joint one.
class SaveGroup {
public:
    void add(std::string name, std::function<std::string()> text, std::function<void()> stamp = {});
    bool has(const std::string& name) const;
    // Writes member `name` (see above). False when any file of the write failed.
    bool save(Files& files, const std::string& name);
    // Writes every member, the changed ones together: a purchase, a mission's start and end.
    bool save_all(Files& files);
    // No more writes from this group: the files under it were replaced (an import) and the
    // game that owns it is about to be built anew. Every save afterwards writes nothing.
    void stop() { stopped_ = true; }

private:
    struct Member {
        std::string name;
        std::function<std::string()> text;
        std::function<void()> stamp;
        std::optional<std::string> written;  // the text last known on disk; none: unknown
    };
    bool changed(const Member& m) const;
    bool write(Files& files, const std::vector<Member*>& batch, bool together);
    std::vector<Member> members_;
    bool stopped_ = false;
};

namespace detail {
// The machinery behind load_record, shared with the preferences store.
// Slots: 0 the file, 1 the mirror, 2 the file's text in a journal that could not be completed.
using CopyJudge = std::function<CopyCheck(std::string_view text, int slot)>;
inline constexpr int journal_slot = 2;
struct LoadPlan {
    LoadOutcome outcome;
    int chosen = -1;  // the copy taken: 0 the file, 1 the mirror, 2 the journal, -1 none
    bool chosen_good = false;
    std::string chosen_text;
    bool needs_write[2] = {false, false};  // slots that hold no good copy now
};
// Reads both copies, judges them, moves aside what cannot be used and logs the story.
LoadPlan plan_load(Files& files, Log& log, const std::string& name, const CopyJudge& judge);
// Restores missing copies: from the taken copy's text when it was good, else from
// `live_text()` (the live record after the load).
void finish_load(Files& files, const std::string& name, LoadPlan& plan,
                 const std::function<std::string()>& live_text);
CopyCheck judge_parse(const ParseResult& r);
}  // namespace detail

// Writes `text` as the file and then as its mirror. True when the file holds it; a failed
// mirror write is logged by Files and leaves the previous good mirror.
bool save_text(Files& files, const std::string& name, const std::string& text);

// Loads `name` (with recovery from its mirror) into `live`. Parsing starts from `live` as
// it is on entry, so the caller's initial record supplies the values of absent keys, unless
// `absent` names another record to take them from (a freshly constructed one, say); the
// initial record is still what a first start writes.
template <class R>
LoadOutcome load_record(Files& files, Log& log, const std::string& name, R& live, const R* absent = nullptr) {
    std::vector<R> parsed;
    parsed.reserve(3);
    int parsed_slot[3] = {-1, -1, -1};
    auto judge = [&](std::string_view text, int slot) {
        R candidate = absent ? *absent : live;
        const ParseResult r = from_json(text, candidate);
        if (r.ok) {
            parsed_slot[slot] = static_cast<int>(parsed.size());
            parsed.push_back(std::move(candidate));
        }
        return detail::judge_parse(r);
    };
    detail::LoadPlan plan = detail::plan_load(files, log, name, judge);
    if (plan.chosen >= 0) live = std::move(parsed[static_cast<std::size_t>(parsed_slot[plan.chosen])]);
    detail::finish_load(files, name, plan, [&] { return to_json(live); });
    return plan.outcome;
}

template <class R>
bool save_record(Files& files, const std::string& name, const R& record) {
    return save_text(files, name, to_json(record));
}

}  // namespace vzlom
