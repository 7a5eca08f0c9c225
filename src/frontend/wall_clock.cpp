/*
 * Keeps a chosen start time as a difference in seconds from the system clock, which each reading
 * adds before splitting the sum into local date fields.
 */
#include "frontend/wall_clock.hpp"

#include <chrono>
#include <ctime>

namespace vzlom {

namespace {

LocalTime to_local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become January 2024.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

Ticks steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

WallClock::WallClock(std::optional<LocalTime> start) {
    if (start) {
        std::tm tm{};
        tm.tm_year = start->year - 1900;
        tm.tm_mon = start->month - 1;
        tm.tm_mday = start->day;
        tm.tm_hour = start->hour;
        tm.tm_min = start->minute;
        tm.tm_sec = start->second;
        // Has mktime work out daylight saving for that date; 0 would put a summer start an hour
        // off.
        tm.tm_isdst = -1;
        offset_ = static_cast<std::int64_t>(std::mktime(&tm)) - static_cast<std::int64_t>(std::time(nullptr));
    }
}

LocalTime WallClock::now() const { return to_local(static_cast<std::time_t>(std::time(nullptr) + offset_)); }

}  // namespace vzlom
