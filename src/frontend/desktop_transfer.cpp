/*
 * Keeps progress documents as files in one folder and finds the newest export again. Both kinds of
 * saving go through keep, which builds a free name from a prefix and the stamp; fetch_import
 * recognises exports by that same prefix, so the two must agree. Failures return an empty optional
 * and put the reason in why.
 */
#include "frontend/desktop_transfer.hpp"

#include <cstdio>
#include <system_error>

#include "platform/files.hpp"
#include "platform/progress_envelope.hpp"

namespace vzlom {

// Zero-padded fields from year down to second make the order of names the order of times, which
// fetch_import uses to break ties.
std::string file_stamp(LocalTime t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

FolderTransferPort::FolderTransferPort(std::filesystem::path folder, std::function<std::string()> stamp)
    : folder_(std::move(folder)), stamp_(std::move(stamp)) {}

std::optional<std::string> FolderTransferPort::keep(const std::string& prefix, const std::string& document,
                                                    std::string& why) {
    if (folder_.empty()) {
        why = "there is no downloads folder to keep it in";
        return std::nullopt;
    }
    Files files(folder_);
    const std::string base = prefix + (stamp_ ? stamp_() : std::string("progress"));
    std::string name = base + ".json";
    // A second file with the same stamp gets "-2" before ".json", a third "-3".
    for (int n = 2; files.exists(name) && n < 1000; ++n) name = base + "-" + std::to_string(n) + ".json";
    if (!files.write(name, document)) {
        why = files.last_error();
        return std::nullopt;
    }
    return files.path(name).string();
}

std::optional<std::string> FolderTransferPort::keep_export(const std::string& document, std::string& why) {
    return keep(export_prefix, document, why);
}

std::optional<std::string> FolderTransferPort::keep_backup(const std::string& document, std::string& why) {
    return keep(backup_prefix, document, why);
}

std::optional<std::string> FolderTransferPort::fetch_import(std::string& from, std::string& why) {
    Files files(folder_);
    std::string newest;
    std::filesystem::file_time_type newest_time{};
    const std::string prefix = export_prefix;
    for (const std::string& name : files.list()) {
        // The length test stops prefix and ending from overlapping and keeps the position given to
        // compare in range.
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 5 ||
            name.compare(name.size() - 5, 5, ".json") != 0 || !files.size(name)) {
            continue;
        }
        std::error_code ec;
        const auto t = std::filesystem::last_write_time(files.path(name), ec);
        // A file whose time cannot be read, for instance because it has just been deleted, is
        // passed over.
        if (ec) continue;
        if (newest.empty() || t > newest_time || (t == newest_time && name > newest)) {
            newest = name;
            newest_time = t;
        }
    }
    if (newest.empty()) {
        why = "there is no " + prefix + "*.json file in " + folder_.string();
        return std::nullopt;
    }
    from = files.path(newest).string();
    const auto size = files.size(newest);
    // The size is checked before reading, so an oversized file is not loaded into memory.
    if (size && *size > max_envelope_bytes) {
        why = from + " is larger than 64 KiB (" + std::to_string(*size) + " bytes)";
        return std::nullopt;
    }
    auto text = files.read(newest);
    if (!text) why = from + " cannot be read";
    return text;
}

}  // namespace vzlom
