/*
 * Exports a data folder's progress to a file and imports such a file back, from the command line
 * with no game running. Export settles the stored records, builds one document from them and the
 * preferences, and writes it out. Import validates the incoming file first, shows what it would
 * replace, gets consent, keeps a backup of existing progress and only then writes. Both return 1
 * when there is nothing usable or the player declines, and 2 when a later step fails.
 */
#include "app/transfer_cli.hpp"

#include <cstring>
#include <ctime>
#include <string>

#include "frontend/desktop_transfer.hpp"
#include "frontend/xdg_dirs.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/save_file.hpp"
#include "progress/Save.hpp"
#include "scene/progress_transfer.hpp"
#include "shop/Saves.hpp"

namespace vzlom {

namespace {

// The time given on the command line wins over the system clock, which makes export times and
// backup stamps repeatable.
LocalTime local_now(const CommandLine& cl) {
    if (cl.app.now) return *cl.app.now;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// One record is enough, and a backup copy counts even when its main file is gone, because loading
// can still draw on it.
bool has_progress(const Files& files) {
    for (const char* name : {player_record_file, shop_record_file}) {
        if (files.exists(name) || files.exists(backup_name(name))) return true;
    }
    return false;
}

// The records by the loading rules, so the files afterwards hold good copies of both.
void settle_records(Files& files, Log& log) {
    // The loaded values are dropped at the end; the calls are made for what loading does to the
    // files.
    static const Save fresh{};
    Save player;
    load_record(files, log, player_record_file, player, &fresh);
    const Saves initial = initial_shop_record();
    Saves shop = initial;
    load_record(files, log, shop_record_file, shop);
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "there is no file " + path.string();
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The parser says "larger than 64 KiB" for what is past its limit; reading stops there.
    if (!ec && size > 2 * max_envelope_bytes + 1) {
        why = "it is larger than 64 KiB (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    auto text = read_file(path);
    if (!text) why = "cannot read " + path.string() + ": " + std::strerror(errno);
    return text;
}

}  // namespace

int run_export(const CommandLine& cl) {
    Log log;
    log.set_echo(true);
    Files files(cl.app.data_dir, &log);
    if (!has_progress(files)) {
        std::fprintf(stderr, "vzlom: there is no progress in %s to export yet\n", cl.app.data_dir.string().c_str());
        return 1;
    }
    // Must come before progress_on_disk, which reads the records back from the files.
    settle_records(files, log);
    Preferences prefs(&files, &log);
    std::string why;
    const auto doc = progress_on_disk(files, prefs, local_now(cl), why);
    if (!doc) {
        std::fprintf(stderr, "vzlom: cannot export: %s\n", why.c_str());
        return 2;
    }
    // Made absolute so that a bare name such as save.json has a parent folder to open below.
    const std::filesystem::path target = std::filesystem::absolute(cl.export_file);
    Files out(target.parent_path(), nullptr);
    if (!out.write(target.filename().string(), envelope_text(*doc))) {
        std::fprintf(stderr, "vzlom: cannot export: %s\n", out.last_error().c_str());
        return 2;
    }
    std::printf("exported the progress of %s to %s\n", cl.app.data_dir.string().c_str(), target.string().c_str());
    return 0;
}

int run_import(const CommandLine& cl, std::FILE* answer, bool terminal) {
    const std::string shown = cl.import_file.string();
    std::string why;
    const auto text = read_small_file(cl.import_file, why);
    std::optional<ImportCandidate> candidate;
    // If reading failed, `why` already holds the reason, so the one message below serves both an
    // unreadable file and a rejected one.
    if (text) candidate = read_import(*text, why);
    if (!candidate) {
        std::fprintf(stderr, "vzlom: %s cannot be imported: %s; nothing was changed\n", shown.c_str(), why.c_str());
        return 1;
    }
    Log log;
    log.set_echo(true);
    Files files(cl.app.data_dir, &log);
    const bool had = has_progress(files);
    // Only read until the player said yes: what is there now, the file or else its mirror.
    auto current = [&files](const char* name) {
        // With neither file nor mirror the record reads as "{}", so a folder holding just one of
        // the two records can still be summarized.
        return files.read(name).value_or(files.read(backup_name(name)).value_or("{}"));
    };
    ProgressSummary now;
    if (had) now = summarize(current(player_record_file), current(shop_record_file));
    std::printf("%s (exported %s) replaces the progress in %s:\n%s", shown.c_str(), candidate->doc.time.c_str(),
                cl.app.data_dir.string().c_str(), replacement_report(now, candidate->incoming).c_str());
    bool go = cl.yes;
    if (!go && terminal) {
        std::printf("Replace it? [y/N] ");
        std::fflush(stdout);
        char line[16] = {};
        // The first character decides: "y" and "Yes" accept, while an empty line, end of input or
        // a null stream declines.
        go = answer && std::fgets(line, sizeof line, answer) && (line[0] == 'y' || line[0] == 'Y');
    }
    if (!go) {
        std::fprintf(stderr, "vzlom: not imported%s; nothing was changed\n",
                     terminal ? "" : " (give --yes to replace the progress)");
        return 1;
    }
    // Settling may rewrite the records, so it waits until the player has agreed.
    if (had) settle_records(files, log);
    Preferences prefs(&files, &log);
    if (had) {
        FolderTransferPort port(xdg_download_folder(XdgEnvironment::from_process()),
                                [&cl] { return file_stamp(local_now(cl)); });
        // Both steps leave their reason in `why`, and a missing document skips the backup, so one
        // check covers either failure. Without a backup the old progress is not replaced.
        const auto doc = progress_on_disk(files, prefs, local_now(cl), why);
        const auto backup = doc ? port.keep_backup(envelope_text(*doc), why) : std::nullopt;
        if (!backup) {
            std::fprintf(stderr, "vzlom: no backup of the progress could be kept (%s); nothing was changed\n",
                         why.c_str());
            return 2;
        }
        std::printf("the progress it replaces is kept in %s\n", backup->c_str());
    }
    // Comes last, since from here on the old progress survives in the backup.
    if (!write_import(files, prefs, *candidate, why)) {
        std::fprintf(stderr, "vzlom: the import could not be written: %s\n", why.c_str());
        return 2;
    }
    std::printf("imported; the next start plays it\n");
    return 0;
}

}  // namespace vzlom
