/*
 * Builds the in-mission labels for time and points in the language the record's number picks, and
 * turns a label already on screen into the other language. To do that, relabel parses the number
 * back out of the shown text and feeds it to the same builders, so every form they produce must
 * stay recognisable to it.
 */
#include "missions/MissionTexts.hpp"

#include <charconv>
#include <string_view>

namespace vzlom::mission_texts {

namespace {

constexpr std::string_view sec_en = " sec", sec_ru = " сек";
constexpr std::string_view point_en = " Point", points_en = " Points";
constexpr std::string_view prefix_en = "Points: ", prefix_ru = "Очки: ";

// The whole text is a decimal integer (an optional minus sign, then digits).
bool read_int(std::string_view s, std::int32_t& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Both tests matter: the first rejects non-numbers and values beyond 32 bits, the second
    // rejects trailing characters, as in "12a".
    return ec == std::errc{} && p == end;
}

bool cut_suffix(std::string_view s, std::string_view suffix, std::int32_t& n) {
    // The strict size comparison demands at least one character before the suffix.
    return s.size() > suffix.size() && s.ends_with(suffix) && read_int(s.substr(0, s.size() - suffix.size()), n);
}

}  // namespace

const char* russian_plural(std::int64_t n, const char* one, const char* few, const char* many) {
    // The 64-bit parameter lets even the lowest 32-bit score be negated without overflow.
    n = n < 0 ? -n : n;
    const std::int64_t last = n % 10, two = n % 100;
    // Tested before the last digit, or 11 would read as `one` and 12 as `few`.
    if (two >= 11 && two <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

std::string seconds_label(std::int32_t number, std::int32_t seconds) {
    return std::to_string(seconds) + std::string(texts_in_english(number) ? sec_en : sec_ru);
}

std::string points_label(std::int32_t number, std::int32_t score) {
    if (number == 0) return std::to_string(score) + russian_plural(score, " очко", " очка", " очков");
    // C++'s remainder takes the sign of the score, as the rule wants: -1 % 10 is -1.
    return std::to_string(score) + std::string(score % 10 == 1 ? point_en : points_en);
}

std::string points_prefix_label(std::int32_t number, std::int32_t score) {
    return std::string(texts_in_english(number) ? prefix_en : prefix_ru) + std::to_string(score);
}

std::string relabel(const std::string& shown, std::int32_t number) {
    const std::string_view s = shown;
    std::int32_t n = 0;
    if (cut_suffix(s, sec_en, n) || cut_suffix(s, sec_ru, n)) return seconds_label(number, n);
    for (std::string_view suffix : {points_en, point_en, std::string_view(" очков"), std::string_view(" очка"),
                                    std::string_view(" очко")}) {
        // The plural is chosen afresh from the number, not translated: "22 Points" becomes "22
        // очка", and "21 Point" becomes "21 очко".
        if (cut_suffix(s, suffix, n)) return points_label(number, n);
    }
    for (std::string_view prefix : {prefix_en, prefix_ru}) {
        if (s.size() > prefix.size() && s.starts_with(prefix) && read_int(s.substr(prefix.size()), n)) {
            return points_prefix_label(number, n);
        }
    }
    return shown;
}

}  // namespace vzlom::mission_texts
