#pragma once
// The persistent data folder and its files. Every whole-file write is atomic: a temporary
// file in the same folder, written, flushed and fsynced, renamed over the target, then the
// folder fsynced; a crash leaves the old file or the new one, never a mix.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vzlom {

class Log;

// The system calls a write goes through, so a test can make any of them fail. `read` is
// the one read step (a test can present an unreadable file with it).
enum class FileOp { open, write, fsync, rename, dir_fsync, read };

class Files {
public:
    explicit Files(std::filesystem::path folder, Log* log = nullptr);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    bool exists(const std::string& name) const;
    // Size in bytes of a regular file, or nothing when it is missing or not a regular file.
    // Loaders ask first so that a runaway file is never read whole into memory.
    std::optional<std::uintmax_t> size(const std::string& name) const;
    // The whole file, or nothing when it is missing or cannot be read.
    std::optional<std::string> read(const std::string& name) const;
    // Atomic whole-file write. False (with a warning logged once per run of failures) when
    // any step fails; the old file is then left as it was and the temporary file removed.
    // The one exception is a failing folder fsync: the rename has already happened, so the
    // file holds the complete new content, but we report failure because the rename may
    // not survive a power cut. The data folder is created on the first write if missing.
    bool write(const std::string& name, const std::string& content);
    // Moves a damaged file aside under a new name that never overwrites anything
    // ("Saves.json.damaged-1", "-2", ...). Returns the new name, or nothing on failure.
    // When the rename fails the content is copied to the new name instead, so it is still
    // kept; the damaged original may then stay behind under its old name.
    std::optional<std::string> keep_aside(const std::string& name);
    // True when the file is gone afterwards (a missing file counts as removed).
    bool remove(const std::string& name);
    // Names of the entries directly in the data folder (empty when it does not exist).
    std::vector<std::string> list() const;
    // Removes what killed writers leave behind: "<name>.tmp-<pid>" for the given name (every
    // such file in the folder when `name` is empty). Returns the names it removed.
    std::vector<std::string> remove_temporaries(const std::string& name = {});
    // The temporary file a write of `name` goes through.
    static std::string temporary_name(const std::string& name);

    // Fsync can be turned off (benchmarks measure both).
    void set_sync(bool sync) { sync_ = sync; }
    // Test seam: called before each step; returning an errno value (ENOSPC, EIO) fails it.
    using FaultHook = std::function<int(FileOp op, const std::string& name)>;
    void set_fault_hook(FaultHook hook) { fault_ = std::move(hook); }

    // What went wrong with the last failed operation ("write Saves.json: No space left on
    // device"), for tools and tests.
    const std::string& last_error() const { return last_failure_; }

private:
    // Runs the fault hook; a nonzero errno value from it becomes errno and fails the step.
    bool step_allowed(FileOp op, const std::string& name) const;
    void report_failure(const std::string& name, const std::string& what);
    void report_success(const std::string& name);

    std::filesystem::path folder_;
    Log* log_;
    bool sync_ = true;
    FaultHook fault_;
    std::string last_failure_;
    // Files whose writes are failing right now: their warning has been logged once, and the
    // autosave's retries stay quiet until a write of that file succeeds again.
    std::set<std::string> failing_;
};

}  // namespace vzlom
