/*
 * Moves the player's progress out to a document and back in through the front end's port, and
 * shows a bar while saves fail. Both ways start from the records on disk, so the running game is
 * saved first. An import takes two steps: Import() parses and parks a candidate, and Confirm()
 * takes it up, writing it only once a backup is kept. The panel's show() presents the outcomes,
 * while build_transfer() creates the panel, its buttons and the bar, and wires them together.
 */
#include "scene/transfer_panels.hpp"

#include <cerrno>

#include "localization/LocalizationManager.hpp"
#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/services.hpp"
#include "platform/transfer_port.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/context.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace {

// Texts on these panels are read at rest, the notice while playing.
constexpr int panel_text_size = 24;
constexpr int notice_text_size = 27;

// There is no text for `none`: it leaves the switch with `not_an_export` and gets the same key, as
// would a kind added later without its own case.
const char* refusal_key(EnvelopeRefusal k) {
    switch (k) {
        case EnvelopeRefusal::too_large: return "transfer.why.too_large";
        case EnvelopeRefusal::newer: return "transfer.why.newer";
        case EnvelopeRefusal::checksum: return "transfer.why.checksum";
        case EnvelopeRefusal::records: return "transfer.why.records";
        case EnvelopeRefusal::not_an_export:
        case EnvelopeRefusal::none: break;
    }
    return "transfer.why.not_an_export";
}

// Takes an errno value. A full disk and an exceeded quota read the same to the player, and so do
// the three permission cases; any other number, 0 included, gets the general reason.
const char* reason_key(int err) {
    if (err == ENOSPC || err == EDQUOT) return "save.reason.full";
    if (err == EROFS || err == EACCES || err == EPERM) return "save.reason.readonly";
    return "save.reason.error";
}

}  // namespace

// A key without a translation is returned as it is, so a gap in the language table shows on the
// panel instead of leaving a blank.
std::string ProgressTransferPanel::word(const std::string& key) const {
    if (lm) {
        if (auto it = lm->localizedText.find(key); it != lm->localizedText.end()) return it->second;
    }
    return key;
}

// `title_key` is looked up here, but `text` must arrive already translated, because callers join
// it with paths and error details.
void ProgressTransferPanel::show(const std::string& title_key, const std::string& text, bool asking) {
    if (title) title->set_text(word(title_key));
    if (body) body->set_text(text);
    if (confirm) confirm->set_active(asking);
    if (cancel) {
        // Beside "Import" while asking, alone in the middle otherwise.
        cancel->set_local_position({asking ? 160.0f : 0.0f, -230.0f});
        if (Text* t = cancel->find_child("Label")->component<Text>()) {
            t->set_text(word(asking ? "transfer.cancel" : "transfer.close"));
        }
    }
    object().set_active(true);
}

void ProgressTransferPanel::Export() {
    // An export abandons an import still waiting for its yes, since show() is about to reuse the
    // panel for another message.
    candidate_.reset();
    Services& sv = services();
    if (!sv.transfer) return show("transfer.export_title", word("transfer.no_port"), false);
    // The export is read from disk below, so a failed save stops here; going on would export older
    // progress as if it were current.
    if (ee && !ee->save_progress()) {
        return show("transfer.export_title", word("transfer.not_saved") + "\n" + sv.files.last_error(), false);
    }
    std::string why;
    const auto doc = progress_on_disk(sv.files, sv.prefs, sv.clock.now(), why);
    std::optional<std::string> where;
    // Both steps report through `why`, and `where` stays empty if either one fails, so the single
    // check below covers both.
    if (doc) where = sv.transfer->keep_export(envelope_text(*doc), why);
    if (!where) {
        sv.log.warning("the export did not work: " + why);
        return show("transfer.export_title", word("transfer.export_failed") + "\n" + why, false);
    }
    sv.log.info("progress exported to " + *where);
    show("transfer.export_title", word("transfer.exported") + "\n" + *where, false);
}

void ProgressTransferPanel::Import() {
    candidate_.reset();
    Services& sv = services();
    if (!sv.transfer) return show("transfer.import_title", word("transfer.no_port"), false);
    std::string why;
    // Cleared so that a name left by an earlier import can't turn "no file" into "refused" below:
    // an empty name after a failed fetch means no file was found.
    from_.clear();
    const auto text = sv.transfer->fetch_import(from_, why);
    if (!text) {
        sv.log.warning("nothing to import: " + why);
        const std::string lead = from_.empty() ? word("transfer.no_file") : word("transfer.refused");
        return show("transfer.import_title", lead + "\n" + why, false);
    }
    EnvelopeRefusal kind = EnvelopeRefusal::none;
    auto candidate = read_import(*text, why, &kind);
    if (!candidate) {
        sv.log.warning(from_ + " cannot be imported: " + why);
        // The player gets the text for `kind` and the file's name; the detailed `why` goes only to
        // the log.
        return show("transfer.import_title", word("transfer.refused") + "\n" + word(refusal_key(kind)) + "\n" + from_,
                    false);
    }
    // What it replaces is the progress as it stands this moment, saved first.
    if (ee) ee->save_progress();
    // The progress comes from memory but the shop record from its file, with "{}" standing in when
    // that can't be read. Without `ee` the "now" column shows a default summary.
    const ProgressSummary now =
        ee ? summarize(to_json(ee->saves), sv.files.read(shop_record_file).value_or("{}")) : ProgressSummary{};
    const ProgressSummary& in = candidate->incoming;
    // With a = 120 and b = 300 the line ends in ": 120 → 300", the present value first.
    auto row = [&](const char* key, std::int32_t a, std::int32_t b) {
        return word(key) + ": " + std::to_string(a) + " → " + std::to_string(b) + "\n";
    };
    auto fine = [&](const ProgressSummary& s) {
        return s.fine ? word("transfer.fine_running") + " (" + std::to_string(s.fine_seconds) + " s)"
                      : word("transfer.fine_none");
    };
    std::string text_shown = word("transfer.confirm") + "\n" + from_ + "\n\n" + word("transfer.now_then") + "\n" +
                             row("transfer.coins", now.coins, in.coins) +
                             row("transfer.reputation", now.reputation, in.reputation) +
                             row("transfer.power", now.power, in.power) + row("transfer.items", now.items, in.items) +
                             word("transfer.fine") + ": " + fine(now) + " → " + fine(in) + "\n\n" +
                             word("transfer.backup_note");
    // Moved only after the text is built, because `in` refers into the candidate.
    candidate_ = std::move(candidate);
    show("transfer.import_title", text_shown, true);
}

void ProgressTransferPanel::Confirm() {
    if (!candidate_) return;
    Services& sv = services();
    // Taken out before any work, so a second press finds nothing to confirm, and a failure below
    // needs a fresh Import().
    const ImportCandidate candidate = std::move(*candidate_);
    candidate_.reset();
    std::string why;
    if (ee && !ee->save_progress()) why = sv.files.last_error();
    std::optional<std::string> backup;
    // `why` doubles as the go-ahead: a failed save has filled it, and the backup is then skipped.
    if (why.empty()) {
        const auto doc = progress_on_disk(sv.files, sv.prefs, sv.clock.now(), why);
        if (doc && sv.transfer) backup = sv.transfer->keep_backup(envelope_text(*doc), why);
    }
    // A failed save, unreadable records, a missing port and a refused backup all end here, before
    // any imported record is written.
    if (!backup) {
        sv.log.warning("import not done: no backup could be kept: " + why);
        return show("transfer.import_title", word("transfer.backup_failed") + "\n" + why, false);
    }
    sv.log.info("the progress before the import is kept in " + *backup);
    if (!write_import(sv.files, sv.prefs, candidate, why)) {
        sv.log.warning("the import could not be written: " + why);
        return show("transfer.import_title", word("transfer.write_failed") + "\n" + why, false);
    }
    sv.log.info("imported the progress from " + from_ + " (exported " + candidate.doc.time + ")");
    // Nothing of this scene may write again: the files under it are the imported ones now.
    if (ee) ee->save_group().stop();
    // Raised only after the write succeeded and saving stopped; on the failures above the scene
    // keeps running with its own progress.
    sv.restart_wanted = true;
}

void ProgressTransferPanel::Close() {
    candidate_.reset();
    object().set_active(false);
}

void SaveNotice::on_start() {
    // The hook's flag is ignored because refresh() asks for the state itself. It holds a bare
    // `this`, so on_destroy() must clear it.
    services().files.set_health_hook([this](bool) { refresh(); });
    if (lm) lm->OnLanguageChanged.subscribe([this] { refresh(); });
    // Catches a failure that began before the hook was set.
    refresh();
}

void SaveNotice::on_destroy() { services().files.set_health_hook({}); }

void SaveNotice::refresh() {
    const Files& files = services().files;
    const bool failing = files.failing();
    // The text is rebuilt only while failing; the bar's visibility below follows the state even
    // without a label or language manager.
    if (failing && label && lm) {
        auto word = [this](const std::string& key) {
            const auto it = lm->localizedText.find(key);
            return it != lm->localizedText.end() ? it->second : key;
        };
        label->set_text("⚠ " + word("save.notice") + ": " + word(reason_key(files.failing_errno())));
    }
    object().set_active(failing);
}

void build_transfer(SceneContext& ctx) {
    if (!ctx.settings) return;
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(*ctx.settings, "TransferPanel", 900, 600, &box);
    ProgressTransferPanel& p = panel.add<ProgressTransferPanel>();
    p.ee = ctx.ee;
    p.lm = ctx.localization;
    p.title = &ui::label(*box, "Title", "", {0, 250}, 800, 50, ui::title_size, ui::color::green);
    p.body = &ui::label(*box, "Text", "", {0, 30}, 840, 380, panel_text_size, ui::color::text);
    ProgressTransferPanel* pp = &p;
    p.confirm = &ui::button(*box, "Confirm", {-160, -230}, 280, 90, [pp](SceneObject&) { pp->Confirm(); },
                            "transfer.import", "Import", ui::ButtonStyle::warning, panel_text_size);
    p.cancel = &ui::button(*box, "Close", {160, -230}, 280, 90, [pp](SceneObject&) { pp->Close(); },
                           "transfer.close", "Close", ui::ButtonStyle::ghost, panel_text_size);

    if (SceneObject* settings_box = ctx.settings->find_path("SettingsPanel/Box")) {
        // Centres 228 apart and 212 wide, the two buttons leave a gap of 16.
        constexpr float y = -95;
        ui::button(*settings_box, "Export", {-114, y}, 212, 90, [pp](SceneObject&) { pp->Export(); },
                   "settings.export", "Export progress", ui::ButtonStyle::normal, panel_text_size);
        ui::button(*settings_box, "Import", {114, y}, 212, 90, [pp](SceneObject&) { pp->Import(); }, "settings.import",
                   "Import progress", ui::ButtonStyle::normal, panel_text_size);
    }

    // A bar along the bottom edge, where every screen keeps the least, drawn solid so it
    // reads over anything; it catches no touch.
    SceneObject& bar = ui::rect(*ctx.settings, "SaveNotice", {0, -338}, 760, 44, ui::color::panel_solid, 8,
                                ui::color::amber);
    Text& line = ui::label(bar, "Text", "", {0, 0}, 740, 40, notice_text_size, ui::color::amber);
    line.set_wrap(false);
    SaveNotice& notice = bar.add<SaveNotice>();
    notice.label = &line;
    notice.lm = ctx.localization;
    // Hidden until refresh() finds the files failing.
    bar.set_active(false);
}

}  // namespace vzlom
