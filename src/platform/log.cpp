/*
 * Both levels share one path, which echoes a line before storing it in the bounded history.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace vzlom {

void Log::info(std::string text) { add(LogLevel::info, std::move(text)); }
void Log::warning(std::string text) { add(LogLevel::warning, std::move(text)); }

void Log::add(LogLevel level, std::string text) {
    if (echo_) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::warning ? "warning: " : "", text.c_str());
    }
    // Dropping the oldest 10000 at once keeps the costly front erase rare.
    if (lines_.size() >= max_lines) lines_.erase(lines_.begin(), lines_.begin() + max_lines / 2);
    lines_.push_back({level, std::move(text)});
}

}  // namespace vzlom
