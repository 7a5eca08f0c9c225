#pragma once
// The desktop's side of moving progress: exports and backups are files in one folder (the
// user's downloads folder), named by the time they were made, never written over; an
// import takes the newest export there.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/basic_types.hpp"
#include "platform/transfer_port.hpp"

namespace vzlom {

class FolderTransferPort : public TransferPort {
public:
    // `stamp` names the files ("20261222-120000").
    FolderTransferPort(std::filesystem::path folder, std::function<std::string()> stamp);
    std::optional<std::string> keep_export(const std::string& document, std::string& why) override;
    std::optional<std::string> keep_backup(const std::string& document, std::string& why) override;
    // The newest "vzlom-progress-*.json" in the folder (backups are not taken).
    std::optional<std::string> fetch_import(std::string& from, std::string& why) override;
    const std::filesystem::path& folder() const { return folder_; }

    static constexpr const char* export_prefix = "vzlom-progress-";
    static constexpr const char* backup_prefix = "vzlom-backup-";

private:
    std::optional<std::string> keep(const std::string& prefix, const std::string& document, std::string& why);
    std::filesystem::path folder_;
    std::function<std::string()> stamp_;
};

// "20261222-120000": a time as a part of a file name.
std::string file_stamp(LocalTime t);

}  // namespace vzlom
