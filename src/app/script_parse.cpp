// Reading automation scripts, kept apart from playing them so the parser can be fuzzed
// without the rest of the game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>

#include "app/script.hpp"
#include "platform/number_text.hpp"

namespace vzlom {

// Quotes script text for an error message. Control bytes become '?', so a stray tab or escape
// cannot break up the message, while bytes from 0x80 up pass unchanged thanks to the unsigned
// cast. Only the first 80 bytes are kept: an 81-byte text shows 80 and then "...".
std::string shown(std::string_view s) {
    std::string out = "'";
    for (char c : s.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (s.size() > 80) out += "...";
    return out + "'";
}

namespace {

std::string_view trim(std::string_view s) {
    // '\r' counts as blank because parse_script splits on '\n' alone; a line ending in "\r\n"
    // would otherwise carry the '\r' into its argument.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Succeeds only when the number fills the whole text: "12a" stops at the 'a' and fails, and so
// does a value too large for int. A leading '-' is accepted here, so callers that want digits only
// must check for that first.
bool whole_int(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ends_with_png(std::string_view s) {
    if (s.size() < 4) return false;
    std::string tail(s.substr(s.size() - 4));
    // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII file name
    // can contain.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

struct Spelling {
    std::string_view word;
    ScriptOp op;
};
// Words match exactly, case included. A command added here also needs a case in parse_line's
// switch, or it is reported as unknown.
constexpr Spelling commands[] = {
    {"tap", ScriptOp::tap},       {"press", ScriptOp::press},   {"release", ScriptOp::release},
    {"swipe", ScriptOp::swipe},   {"wait", ScriptOp::wait},     {"pause", ScriptOp::pause},
    {"resume", ScriptOp::resume}, {"clock", ScriptOp::clock},   {"screenshot", ScriptOp::screenshot},
    {"dump", ScriptOp::dump},     {"quit", ScriptOp::quit},     {"key", ScriptOp::key},
};

// One command line (already trimmed, not blank, not a comment). Empty on success.
std::string parse_line(std::string_view text, ScriptCommand& cmd) {
    // Only the first run of blanks separates word from argument, so "tap Main Panel/Buy" gives the
    // argument "Main Panel/Buy" with its inner space kept.
    const std::size_t gap = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, gap);
    // The npos test comes first because substr throws when it starts past the end; a lone word
    // such as "quit" gets an empty argument.
    const std::string_view arg = gap == std::string_view::npos ? std::string_view{} : trim(text.substr(gap));
    const Spelling* found = nullptr;
    for (const auto& s : commands) {
        if (s.word == word) found = &s;
    }
    if (!found) return "unknown command " + shown(word);
    cmd.op = found->op;
    const std::string name(word);
    switch (cmd.op) {
        case ScriptOp::tap:
        case ScriptOp::press:
        case ScriptOp::release:
            if (arg.empty()) return name + " needs an object path";
            cmd.argument = arg;
            return {};
        case ScriptOp::swipe:
            // Directions are unit steps with y pointing up, so "up" is +1.
            if (arg == "left") cmd.direction = {-1, 0};
            else if (arg == "right") cmd.direction = {1, 0};
            else if (arg == "up") cmd.direction = {0, 1};
            else if (arg == "down") cmd.direction = {0, -1};
            else return "swipe needs left, right, up or down, not " + shown(arg);
            cmd.argument = arg;
            return {};
        case ScriptOp::key:
            if (arg != "escape" && arg != "space" && arg != "type") {
                return "key needs escape, space or type, not " + shown(arg);
            }
            cmd.argument = arg;
            return {};
        case ScriptOp::wait: {
            double s = 0.0;
            const auto r = parse_number(arg.data(), arg.data() + arg.size(), s);
            // The parse must end exactly at the end of the argument: "5" passes, "5s" does not.
            const bool number = !arg.empty() && r.ec == std::errc() && r.ptr == arg.data() + arg.size();
            // NaN compares false with both limits, so the range tests alone would let it through;
            // isfinite stops it.
            if (!number || !std::isfinite(s) || s < 0.0 || s > max_script_wait) {
                return "wait needs seconds from 0 to 86400, not " + shown(arg);
            }
            cmd.seconds = s;
            return {};
        }
        case ScriptOp::clock:
            // The time is stored in the command only when the whole text is valid, and the text
            // itself is kept beside it.
            if (!parse_local_time(arg, cmd.time)) return "clock needs YYYY-MM-DDTHH:MM:SS, not " + shown(arg);
            cmd.argument = arg;
            return {};
        case ScriptOp::screenshot:
            if (!ends_with_png(arg)) return "screenshot needs a FILE.png, not " + shown(arg);
            cmd.argument = arg;
            return {};
        case ScriptOp::dump:
            if (arg.empty()) return "dump needs a file name";
            cmd.argument = arg;
            return {};
        case ScriptOp::pause:
        case ScriptOp::resume:
        case ScriptOp::quit:
            if (!arg.empty()) return name + " takes no argument, not " + shown(arg);
            return {};
    }
    return "unknown command " + shown(word);
}

}  // namespace

bool parse_local_time(std::string_view t, LocalTime& out) {
    // Exactly YYYY-MM-DDTHH:MM:SS.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
    // These are the 14 places between the separators. Checking for digits first keeps out signs,
    // which whole_int would accept, as in a month of "-1".
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u}) {
        if (t[i] < '0' || t[i] > '9') return false;
    }
    LocalTime v;
    if (!whole_int(t.substr(0, 4), v.year) || !whole_int(t.substr(5, 2), v.month) || !whole_int(t.substr(8, 2), v.day) ||
        !whole_int(t.substr(11, 2), v.hour) || !whole_int(t.substr(14, 2), v.minute) ||
        !whole_int(t.substr(17, 2), v.second)) {
        return false;
    }
    // The month must be in range before it indexes the table below. Hour, minute and second need
    // no lower limit, since two plain digits cannot be negative. A leap second, 60, is refused.
    if (v.year < 1970 || v.month < 1 || v.month > 12 || v.hour > 23 || v.minute > 59 || v.second > 59) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
    // 2100.
    const bool leap = (v.year % 4 == 0 && v.year % 100 != 0) || v.year % 400 == 0;
    const int in_month = days[v.month - 1] + (v.month == 2 && leap ? 1 : 0);
    if (v.day < 1 || v.day > in_month) return false;
    // Written only after every check, so a refused text leaves the caller's value as it was.
    out = v;
    return true;
}

// Returns nothing and sets error on failure. An empty file is a success with an empty string, so
// test the optional and not the text. On success error is left untouched. Once the file is open,
// every path runs down to the single close, so don't add an early return in between.
std::optional<std::string> read_script_file(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.string();
    // Non-blocking, so that a pipe or a device never hangs the start; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read the script " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> out;
    // Asks about the open descriptor rather than the path, so the type and size belong to the very
    // file that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = "cannot read the script " + name + ": " + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = "the script " + name + " is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error = "the script " + name + " is not a regular file (a device or a pipe cannot be a script)";
    } else if (static_cast<std::uintmax_t>(st.st_size) > max_script_bytes) {
        error = "the script " + name + " is " + std::to_string(st.st_size) + " bytes; a script is at most " +
                std::to_string(max_script_bytes);
    } else {
        std::string text;
        // The size is only a hint to avoid regrowing; the loop reads until the end of the file,
        // whatever fstat said.
        text.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read the script " + name + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) {
                // The result is set only at the end of the file, so a read error or an overrun
                // halfway never hands back part of a script.
                out = std::move(text);
                break;
            }
            // The file may grow while we read it: the limit holds for what is read, too.
            if (text.size() + static_cast<std::size_t>(n) > max_script_bytes) {
                error = "the script " + name + " is larger than " + std::to_string(max_script_bytes) + " bytes";
                break;
            }
            text.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return out;
}

// All or nothing: the first bad line empties the result and puts "name:line: reason" in error. A
// script of blanks and comments is valid and gives no commands, so callers must test error, not
// the command list, as vzlom_web_run does.
ParsedScript parse_script(std::string_view text, std::string& error, std::string_view name) {
    ParsedScript out;
    error.clear();
    int line = 0;
    std::size_t at = 0;
    // With "quit\n" the first pass ends at 4 and moves to 5, which equals the size; one more pass
    // sees an empty last line, moves to 6 and stops. Each pass moves forward by at least one, so
    // the loop ends.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        // Counted before anything is skipped, so numbers in messages match those in a text editor.
        ++line;
        // Measured before trimming, so long comments and runs of blanks are refused too.
        if (raw.size() > max_script_line_bytes) {
            error = std::string(name) + ":" + std::to_string(line) + ": the line is " + std::to_string(raw.size()) +
                    " bytes long; a script line is at most " + std::to_string(max_script_line_bytes);
            return {};
        }
        const std::string_view content = trim(raw);
        if (content.empty() || content.front() == '#') continue;
        ScriptCommand cmd;
        cmd.line = line;
        if (std::string why = parse_line(content, cmd); !why.empty()) {
            error = std::string(name) + ":" + std::to_string(line) + ": " + why;
            return {};
        }
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace vzlom
