#pragma once
// Where a progress export goes and where an import comes from: the one thing each front end
// provides for moving progress between devices. The desktop keeps files in the user's
// downloads folder; a browser hands the bytes to a download and takes them from a file
// picker or a pasted code. The game builds and checks the documents (progress_envelope.hpp);
// a port only moves bytes.
#include <optional>
#include <string>

namespace vzlom {

class TransferPort {
public:
    virtual ~TransferPort() = default;
    // Keeps an export document. Where it went, in words the player can follow (a file's
    // path), or nothing with `why` when it could not be kept.
    virtual std::optional<std::string> keep_export(const std::string& document, std::string& why) = 0;
    // Keeps the progress an import is about to replace, under a name of its own. Where it
    // went, or nothing with `why` (the import then does not go ahead).
    virtual std::optional<std::string> keep_backup(const std::string& document, std::string& why) = 0;
    // The document (or text code) to import, with where it came from in `from`; nothing
    // with `why` when there is none.
    virtual std::optional<std::string> fetch_import(std::string& from, std::string& why) = 0;
};

}  // namespace vzlom
