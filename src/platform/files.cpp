#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

bool is_pid_suffix(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

Files::Files(fs::path folder, Log* log) : folder_(std::move(folder)), log_(log) {}

std::string Files::temporary_name(const std::string& name) {
    return name + ".tmp-" + std::to_string(static_cast<long long>(::getpid()));
}

bool Files::exists(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    return fs::exists(fs::symlink_status(path(name), ec));
}

std::optional<std::uintmax_t> Files::size(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path(name), ec)) return std::nullopt;
    const std::uintmax_t n = fs::file_size(path(name), ec);
    if (ec) return std::nullopt;
    return n;
}

bool Files::step_allowed(FileOp op, const std::string& name) const {
    if (!fault_) return true;
    const int e = fault_(op, name);
    if (e == 0) return true;
    errno = e;
    return false;
}

std::optional<std::string> Files::read(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (!step_allowed(FileOp::read, name)) return std::nullopt;
    Fd f;
    f.fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

void Files::report_failure(const std::string& name, const std::string& what) {
    last_failure_ = what;
    // One warning per streak: the autosave retries every 30 seconds, and a full disk would
    // otherwise fill the log with the same line.
    if (failing_.insert(name).second && log_) {
        log_->warning(what + " (the file keeps its previous content; retrying at the next save)");
    }
}

void Files::report_success(const std::string& name) {
    if (failing_.erase(name) > 0 && log_) log_->info(name + " is being saved again");
}

bool Files::write(const std::string& name, const std::string& content) {
    if (name.empty()) {
        report_failure(name, "cannot write a file without a name");
        return false;
    }
    const fs::path target = path(name);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string tmp_name = temporary_name(name);
    const fs::path tmp = path(tmp_name);

    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (!ec && dir.has_parent_path()) fsync_folder(dir.parent_path());  // best effort
    }

    auto fail = [&](FileOp op, int err, bool remove_tmp) {
        if (remove_tmp) ::unlink(tmp.c_str());
        report_failure(name, std::string("could not save ") + name + ": " + op_name(op) + ": " +
                                 errno_text(err));
        return false;
    };

    if (!step_allowed(FileOp::open, name)) return fail(FileOp::open, errno, false);
    Fd f;
    f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f.fd < 0) return fail(FileOp::open, errno, false);

    if (!step_allowed(FileOp::write, name) || !write_all(f.fd, content.data(), content.size())) {
        return fail(FileOp::write, errno, true);
    }
    if (sync_ && (!step_allowed(FileOp::fsync, name) || ::fsync(f.fd) != 0)) {
        return fail(FileOp::fsync, errno, true);
    }
    // Close reports delayed write errors on some file systems: a failure here is a failed write.
    if (::close(f.release()) != 0) return fail(FileOp::write, errno, true);

    if (!step_allowed(FileOp::rename, name) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        return fail(FileOp::rename, errno, true);
    }
    if (sync_ && (!step_allowed(FileOp::dir_fsync, name) || !fsync_folder(dir))) {
        return fail(FileOp::dir_fsync, errno, false);
    }
    report_success(name);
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
        return aside;
    }
    const int err = errno;
    // Renaming can fail where writing works (some removable media); a copy keeps the bytes.
    if (auto content = read(name); content && write(aside, *content)) {
        remove(name);
        return aside;
    }
    last_failure_ = "could not move " + name + " aside: " + errno_text(err);
    if (log_) log_->warning(last_failure_);
    return std::nullopt;
}

bool Files::remove(const std::string& name) {
    if (name.empty()) return false;
    if (::unlink(path(name).c_str()) == 0 || errno == ENOENT) return true;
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
        if (at == std::string::npos || !is_pid_suffix(entry.substr(at + 5))) continue;
        if (!name.empty() && entry.compare(0, at, name) != 0) continue;
        if (remove(entry)) removed.push_back(entry);
    }
    return removed;
}

}  // namespace vzlom
