#include "platform/save_file.hpp"

#include <algorithm>
#include <optional>

namespace vzlom {

namespace {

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

    std::vector<std::string> leftovers = files.remove_temporaries(name);
    for (auto& t : files.remove_temporaries(backup_name(name))) leftovers.push_back(std::move(t));
    if (!leftovers.empty()) log.info("removed what an interrupted save left behind: " + join(leftovers, ", "));

    Copy copies[2];
    copies[0].name = name;
    copies[1].name = backup_name(name);
    for (int slot = 0; slot < 2; ++slot) inspect(files, copies[slot], slot, judge);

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

    const Copy* chosen = plan.chosen >= 0 ? &copies[plan.chosen] : nullptr;
    if (!copies[0].exists && chosen == &copies[1]) story.push_back(name + " is missing");
    if (chosen) {
        plan.chosen_good = chosen->check.state == CopyState::good;
        plan.chosen_text = *chosen->text;
        out.partial = !plan.chosen_good;
        out.status = plan.chosen == 0 ? LoadStatus::loaded : LoadStatus::recovered_from_backup;
        if (plan.chosen == 1) story.push_back("recovered from " + chosen->name);
        if (!plan.chosen_good) {
            story.push_back("took what fits from " + chosen->name + ", the rest keeps its initial values");
        }
    } else {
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

}  // namespace vzlom
