#pragma once
// The engine's log: information and warning lines, kept in memory for tests and tools and
// echoed to standard error so a player running from a terminal sees them.
#include <string>
#include <vector>

namespace vzlom {

enum class LogLevel { info, warning };

struct LogLine {
    LogLevel level = LogLevel::info;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
public:
    void info(std::string text);
    void warning(std::string text);
    const std::vector<LogLine>& lines() const { return lines_; }
    // Echo to standard error (on by default; quiet in tests that expect noise).
    void set_echo(bool echo) { echo_ = echo; }
    // Keeps memory bounded over a long session: only the newest lines stay.
    static constexpr std::size_t max_lines = 20000;

private:
    void add(LogLevel level, std::string text);
    std::vector<LogLine> lines_;
    bool echo_ = true;
};

}  // namespace vzlom
