#pragma once
// The persistent data folder and its files. Every whole-file write is atomic: a temporary
// file in the same folder, written, flushed and fsynced, renamed over the target, then the
// folder fsynced; a crash leaves the old file or the new one, never a mix.
//
// Nothing planted in the folder can redirect a write: the temporary file gets a name nobody
// can guess and is created exclusively without following a link, and a target that is a
// link (or anything but a regular file) is never renamed over. Reads do not follow a link
// either, so no file outside the folder is ever read as a save.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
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
    // A binary file of a fixed layout read straight into place: its first bytes fill `head`
    // (one read), then `body` is shown them and the size of the rest and gives the buffer of
    // exactly that size the rest goes to (one read), or an empty one to refuse. True only
    // when the file holds exactly those bytes; a file cut short, longer, or refused is false
    // (the buffers may then hold anything).
    using BodyPlace = std::function<std::span<char>(std::uintmax_t rest)>;
    bool read_exact(const std::string& name, std::span<char> head, const BodyPlace& body) const;
    // Atomic whole-file write. False (with a warning logged once per run of failures) when
    // any step fails; the old file is then left as it was and the temporary file removed.
    // The one exception is a failing folder fsync: the rename has already happened, so the
    // file holds the complete new content, but we report failure because the rename may
    // not survive a power cut. The data folder is created on the first write if missing.
    bool write(const std::string& name, const std::string& content);
    // The same write of the pieces one after another, each in one go (a large binary
    // file is never copied into one buffer first, nor written in slices).
    bool write(const std::string& name, std::initializer_list<std::string_view> parts);
    // Moves a damaged file aside under a new name that never overwrites anything
    // ("Saves.json.damaged-1", "-2", ...). Returns the new name, or nothing on failure.
    // When the rename fails the content is copied to the new name instead, so it is still
    // kept; the damaged file may then also stay behind under its old name. A failure is
    // logged as what it is (the damaged file could not be kept aside), never as a failed save.
    std::optional<std::string> keep_aside(const std::string& name);
    // True when the file is gone afterwards (a missing file counts as removed). With `durable`
    // the folder is fsynced afterwards, so the removal survives a power cut.
    bool remove(const std::string& name, bool durable = false);
    // Names of the entries directly in the data folder (empty when it does not exist).
    std::vector<std::string> list() const;
    // Removes what killed writers leave behind: "<name>.tmp-<suffix>" for the given name
    // (every such file in the folder when `name` is empty). Returns the names it removed.
    // Only one game runs on a folder (FolderLock), so no temporary here is still being written.
    std::vector<std::string> remove_temporaries(const std::string& name = {});
    // A fresh name for the temporary file of a write of `name`: "<name>.tmp-" and 16 random
    // hexadecimal digits, different at every call.
    static std::string temporary_name(const std::string& name);

    // Called after each change that reached the folder (a completed write, a file moved
    // aside, a removal). The browser build keeps the folder in memory and copies it to its
    // persistent storage from here; elsewhere there is none.
    using ChangeHook = std::function<void(const std::string& name)>;
    void set_change_hook(ChangeHook hook) { changed_ = std::move(hook); }

    // Fsync can be turned off (benchmarks measure both).
    void set_sync(bool sync) { sync_ = sync; }
    // Test seam: called before each step; returning an errno value (ENOSPC, EIO) fails it.
    using FaultHook = std::function<int(FileOp op, const std::string& name)>;
    void set_fault_hook(FaultHook hook) { fault_ = std::move(hook); }

    // What went wrong with the last failed operation ("write Saves.json: No space left on
    // device"), for tools and tests.
    const std::string& last_error() const { return last_failure_; }
    // Whether the writes of some file are failing now (from its first failure until a write
    // of it succeeds again), and the errno value of the latest failed write.
    bool failing() const { return !failing_.empty(); }
    int failing_errno() const { return failing_errno_; }
    // Called when failing() changes: the game tells the player progress is not being kept.
    using HealthHook = std::function<void(bool failing)>;
    void set_health_hook(HealthHook hook) { health_ = std::move(hook); }

private:
    // Runs the fault hook; a nonzero errno value from it becomes errno and fails the step.
    bool step_allowed(FileOp op, const std::string& name) const;
    // The write itself; `quiet` leaves the log to the caller (keep_aside words its own failure).
    bool write_file(const std::string& name, std::initializer_list<std::string_view> parts, bool quiet);
    // `consequence` says what the failure left on disk, for the log.
    void report_failure(const std::string& name, const std::string& what, const char* consequence);
    void report_success(const std::string& name);

    std::filesystem::path folder_;
    Log* log_;
    bool sync_ = true;
    FaultHook fault_;
    ChangeHook changed_;
    std::string last_failure_;
    // Files whose writes are failing right now: their warning has been logged once, and the
    // autosave's retries stay quiet until a write of that file succeeds again.
    std::set<std::string> failing_;
    int failing_errno_ = 0;
    HealthHook health_;
};

// Files outside the data folder (the game's assets, its font, a script's output), read and
// written whole through the same system calls. A link is followed here: installed assets
// may be links. Nothing when the file is missing, is not a regular file or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& file);
// An atomic whole-file write, as Files::write does it in the file's folder but without
// fsync (nothing written this way is progress); false with `error` saying which step failed.
bool write_file(const std::filesystem::path& file, const std::string& content, std::string* error = nullptr);

// One running game per data folder: an advisory lock (flock) on "vzlom.lock" in the folder,
// held for the whole run. Two games on one folder would overwrite each other's progress, and
// the second one's start-up would remove the first one's save in progress. Taking the lock
// creates the folder and the lock file when they are missing, which also proves that the
// folder can keep progress at all; a second start changes no file.
class FolderLock {
public:
    static constexpr const char* file_name = "vzlom.lock";
    // The lock, or null with `error` saying why the folder cannot be used ("another game is
    // running on it", "it is not a folder", "cannot create it: Permission denied").
    static std::unique_ptr<FolderLock> take(const std::filesystem::path& folder, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace vzlom
