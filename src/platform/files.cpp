#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/log.hpp"

namespace vzlom {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every path out of a write.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

const char* op_name(FileOp op) {
    switch (op) {
        case FileOp::open: return "open";
        case FileOp::write: return "write";
        case FileOp::fsync: return "fsync";
        case FileOp::rename: return "rename";
        case FileOp::dir_fsync: return "folder fsync";
        case FileOp::read: return "read";
    }
    return "?";
}

std::string errno_text(int e) { return std::error_code(e, std::generic_category()).message(); }

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

// What our writers put after ".tmp-": 16 hexadecimal digits (older versions used the
// process number, which a killed one of them may have left too).
bool is_temporary_suffix(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    bool digits = true, hex = s.size() == 16;
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9';
        digits = digits && digit;
        hex = hex && (digit || (c >= 'a' && c <= 'f'));
    }
    return digits || hex;
}

std::uint64_t random_word() {
    std::uint64_t v = 0;
#ifdef __EMSCRIPTEN__
    // The browser's C library declares getrandom but has only getentropy (the page's crypto).
    if (::getentropy(&v, sizeof v) == 0) return v;
#else
    if (::getrandom(&v, sizeof v, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof v)) return v;
#endif
    // No entropy yet (very early boot): still unique, and the exclusive open makes a guess harmless.
    static std::uint64_t counter = 0;
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return (static_cast<std::uint64_t>(ts.tv_nsec) << 20) ^ static_cast<std::uint64_t>(ts.tv_sec) ^
           (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
}

// The target may be replaced by the rename only when it is missing or a regular file: a link
// planted there is refused, as is a folder or a device.
constexpr const char* kept_content = "the file keeps its previous content";

bool target_replaceable(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return true;
}

}  // namespace

Files::Files(fs::path folder, Log* log) : folder_(std::move(folder)), log_(log) {}

std::string Files::temporary_name(const std::string& name) {
    static const char hex[] = "0123456789abcdef";
    std::uint64_t v = random_word();
    std::string suffix(16, '0');
    for (char& c : suffix) {
        c = hex[v & 15];
        v >>= 4;
    }
    return name + ".tmp-" + suffix;
}

bool Files::exists(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    return fs::exists(fs::symlink_status(path(name), ec));
}

std::optional<std::uintmax_t> Files::size(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    // A link is not followed: lstat sees the link itself, which is no regular file.
    struct stat st {};
    if (::lstat(path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

bool Files::step_allowed(FileOp op, const std::string& name) const {
    if (!fault_) return true;
    const int e = fault_(op, name);
    if (e == 0) return true;
    errno = e;
    return false;
}

namespace {

// Opens a regular file for reading, or returns -1. O_NONBLOCK so that a planted FIFO cannot
// hang the start-up; fstat then refuses it.
int open_regular(const fs::path& file, int flags, struct stat& st) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `size` bytes into `data`; the count read (short only at the end of the file),
// or -1.
ssize_t read_all(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// The rest of an open file: in one read of the size fstat gave, then whatever a file that
// grew meanwhile still holds.
std::optional<std::string> read_whole(int fd, const struct stat& st) {
    std::string out(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(out.size() + 65536);
        const ssize_t n = read_all(fd, out.data() + used, out.size() - used);
        if (n < 0) return std::nullopt;
        used += static_cast<std::size_t>(n);
        if (used < out.size()) break;
    }
    out.resize(used);
    return out;
}

}  // namespace

std::optional<std::string> Files::read(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (!step_allowed(FileOp::read, name)) return std::nullopt;
    struct stat st {};
    Fd f;
    f.fd = open_regular(path(name), O_NOFOLLOW, st);
    if (f.fd < 0) return std::nullopt;
    return read_whole(f.fd, st);
}

bool Files::read_exact(const std::string& name, std::span<char> head, const BodyPlace& body) const {
    if (name.empty() || !step_allowed(FileOp::read, name)) return false;
    struct stat st {};
    Fd f;
    f.fd = open_regular(path(name), O_NOFOLLOW, st);
    if (f.fd < 0) return false;
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size < head.size() || read_all(f.fd, head.data(), head.size()) != static_cast<ssize_t>(head.size())) return false;
    const std::span<char> rest = body(size - head.size());
    if (rest.size() != size - head.size()) return false;
    if (read_all(f.fd, rest.data(), rest.size()) != static_cast<ssize_t>(rest.size())) return false;
    // Nothing after them: a file that grew since fstat is not what was asked for either.
    char extra;
    return read_all(f.fd, &extra, 1) == 0;
}

std::optional<std::string> read_file(const fs::path& file) {
    struct stat st {};
    Fd f;
    f.fd = open_regular(file, 0, st);
    if (f.fd < 0) return std::nullopt;
    return read_whole(f.fd, st);
}

bool write_file(const fs::path& file, const std::string& content, std::string* error) {
    const fs::path name = file.filename();
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string why;
    struct stat st {};
    if (name.empty() || name == "." || name == "..") {
        why = "no file name in " + file.string();
    } else if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // Unlike the data folder, a folder named here is never made: a typing error in it
        // would otherwise leave files in a new folder nobody looks in.
        why = "no folder " + dir.string();
    } else {
        Files folder(dir);
        folder.set_sync(false);
        if (folder.write(name.string(), content)) return true;
        why = folder.last_error();
    }
    if (error) *error = why;
    return false;
}

void Files::report_failure(const std::string& name, const std::string& what, const char* consequence) {
    last_failure_ = what;
    const bool was_failing = failing();
    // One warning per streak: the autosave retries every 30 seconds, and a full disk would
    // otherwise fill the log with the same line.
    if (failing_.insert(name).second && log_) {
        log_->warning(what + " (" + consequence + "; retrying at the next save)");
    }
    if (!was_failing && health_) health_(true);
}

void Files::report_success(const std::string& name) {
    if (failing_.erase(name) == 0) return;
    if (log_) log_->info(name + " is being saved again");
    if (failing_.empty() && health_) health_(false);
}

bool Files::write(const std::string& name, const std::string& content) { return write_file(name, {content}, false); }

bool Files::write(const std::string& name, std::initializer_list<std::string_view> parts) {
    return write_file(name, parts, false);
}

bool Files::write_file(const std::string& name, std::initializer_list<std::string_view> parts, bool quiet) {
    if (name.empty()) {
        if (!quiet) report_failure(name, "cannot write a file without a name", kept_content);
        return false;
    }
    const fs::path target = path(name);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmp_name;
    fs::path tmp;

    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (!ec && dir.has_parent_path()) fsync_folder(dir.parent_path());  // best effort
    }

    auto fail = [&](FileOp op, int err, bool remove_tmp, const char* consequence = kept_content) {
        if (remove_tmp) ::unlink(tmp.c_str());
        const std::string what = std::string("could not save ") + name + ": " + op_name(op) + ": " + errno_text(err);
        if (quiet) {
            last_failure_ = what;
        } else {
            failing_errno_ = err;
            report_failure(name, what, consequence);
        }
        return false;
    };

    if (!step_allowed(FileOp::open, name)) return fail(FileOp::open, errno, false);
    Fd f;
    // Exclusive and without following a link: whatever lies in the folder under a name like
    // ours, we never write into it. A clash with a stale name only means trying another.
    for (int attempt = 0; attempt < 8 && f.fd < 0; ++attempt) {
        tmp_name = temporary_name(name);
        tmp = path(tmp_name);
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (f.fd < 0 && errno != EEXIST) break;
    }
    if (f.fd < 0) return fail(FileOp::open, errno, false);

    if (!step_allowed(FileOp::write, name)) return fail(FileOp::write, errno, true);
    for (const std::string_view part : parts) {
        if (!write_all(f.fd, part.data(), part.size())) return fail(FileOp::write, errno, true);
    }
    if (sync_ && (!step_allowed(FileOp::fsync, name) || ::fsync(f.fd) != 0)) {
        return fail(FileOp::fsync, errno, true);
    }
    // Close reports delayed write errors on some file systems: a failure here is a failed write.
    if (::close(f.release()) != 0) return fail(FileOp::write, errno, true);

    if (!target_replaceable(target)) return fail(FileOp::rename, errno, true);
    if (!step_allowed(FileOp::rename, name) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        return fail(FileOp::rename, errno, true);
    }
    if (sync_ && (!step_allowed(FileOp::dir_fsync, name) || !fsync_folder(dir))) {
        return fail(FileOp::dir_fsync, errno, false,
                    "the file already holds the new content, but it may not survive a power cut");
    }
    if (!quiet) report_success(name);
    if (changed_) changed_(name);
    return true;
}

std::optional<std::string> Files::keep_aside(const std::string& name) {
    if (!exists(name)) return std::nullopt;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = name + ".damaged-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    if (step_allowed(FileOp::rename, name) && ::rename(path(name).c_str(), path(aside).c_str()) == 0) {
        if (sync_) fsync_folder(path(name).parent_path());  // best effort: the move is what matters
        if (changed_) changed_(aside);
        return aside;
    }
    const int err = errno;
    // Renaming can fail where writing works (some removable media); a copy keeps the bytes.
    std::string copy_failure = "it cannot be read";
    if (auto content = read(name)) {
        if (write_file(aside, {*content}, true)) {
            remove(name);
            return aside;
        }
        copy_failure = last_failure_.substr(last_failure_.find(": ") + 2);
    }
    last_failure_ = "could not keep the damaged " + name + " aside as " + aside + ": rename: " + errno_text(err) +
                    ", and no copy could be made (" + copy_failure + "); it stays where it is, untouched";
    if (log_) log_->warning(last_failure_);
    return std::nullopt;
}

bool Files::remove(const std::string& name, bool durable) {
    if (name.empty()) return false;
    if (::unlink(path(name).c_str()) == 0) {
        if (durable && sync_) fsync_folder(path(name).parent_path());
        if (changed_) changed_(name);
        return true;
    }
    if (errno == ENOENT) return true;
    last_failure_ = "could not remove " + name + ": " + errno_text(errno);
    return false;
}

std::vector<std::string> Files::list() const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::vector<std::string> Files::remove_temporaries(const std::string& name) {
    std::vector<std::string> removed;
    for (const std::string& entry : list()) {
        const std::size_t at = entry.rfind(".tmp-");
        if (at == std::string::npos || !is_temporary_suffix(entry.substr(at + 5))) continue;
        if (!name.empty() && entry.compare(0, at, name) != 0) continue;
        if (remove(entry)) removed.push_back(entry);
    }
    return removed;
}

std::unique_ptr<FolderLock> FolderLock::take(const fs::path& folder, std::string& error) {
    error.clear();
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            error = "it is not a folder";
            return nullptr;
        }
    } else {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            error = "it cannot be created: " + errno_text(ec.value());
            return nullptr;
        }
    }
    const fs::path lock = folder / file_name;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = std::string("the lock file ") + file_name + " cannot be created there: " + errno_text(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK ? "another game is running on it (close that one first)" : "it cannot be locked: " + errno_text(e);
        return nullptr;
    }
    // Only now: a second game must not find a folder where the first one cannot write.
    if (::access(folder.c_str(), W_OK) != 0) {
        const int e = errno;
        ::close(fd);
        error = "it cannot be written: " + errno_text(e);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    // Closing releases the lock; the file stays, so that a second game never races the
    // removal of a lock file it has just opened.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vzlom
