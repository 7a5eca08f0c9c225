/*
 * Turns a float into short decimal text that reads back to the same value, and parses such text
 * again, using '.' under any C locale. Printing relies on parsing: each snprintf candidate goes
 * through parse_number, and the first to survive is laid out in fixed or scientific form. Parsing
 * finds where the number ends, then hands just that text to strtof or strtod, so the hexadecimal
 * and leading spaces they would accept stay out.
 */
#include "platform/number_text.hpp"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace vzlom {

namespace {

// printf and strtod use the C locale's decimal point; the game never changes the locale,
// but a host that did must not turn "0.5" into "0,5" or 0.
const char* locale_point() {
    const char* point = std::localeconv()->decimal_point;
    // Null means no swapping is needed.
    return point && *point && std::strcmp(point, ".") != 0 ? point : nullptr;
}

// Plain == treats 0 and -0 as equal, so the sign is compared too; NaN never matches.
bool same_float(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

// A number in scientific notation ("1.5e-07", as printf's %e writes it), in fixed notation
// instead when that is no longer.
std::string shortest_layout(const std::string& s) {
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    const bool negative = s[0] == '-';
    std::string mantissa = s.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string fixed = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent >= 0) {
        // The point belongs after exponent + 1 digits: "1e+02" is padded to "100", while
        // "1.25e+01" is split into "12.5".
        if (n <= exponent + 1) {
            fixed += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
        } else {
            fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                     digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // A tie goes to fixed: "1e-03" becomes "0.001". "1.5e-07" stays, since "0.00000015" is longer.
    return fixed.size() <= s.size() ? fixed : s;
}

// Scans the number's extent at `first`: what std::from_chars would consume.
const char* scan_number(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if ((p[i] | 0x20) != w[i]) return false;
        }
        return true;
    };
    // The longer word is tried first, or "infinity" would end after "inf".
    if (word("infinity")) return p + 8;
    if (word("inf")) return p + 3;
    if (word("nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            // Without the closing bracket only "nan" is consumed.
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    int digits = 0;
    while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    // Returning the start means no number, as for "-" or "."; "5." and ".5" both pass.
    if (digits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exp_digits = q;
        while (q != last && *q >= '0' && *q <= '9') ++q;
        // An exponent counts only with digits: "1e+" ends after the "1".
        if (q != exp_digits) p = q;
    }
    return p;
}

bool has_nonzero_digit(const std::string& s) {
    for (char c : s) {
        // Exponent digits don't make a value nonzero: "0e5" is still zero.
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

template <class T>
std::from_chars_result parse_as(const char* first, const char* last, T& out) {
    const char* end = scan_number(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The C functions need a terminated string, which the caller's range may not be.
    std::string text(first, end);
    if (const char* point = locale_point()) {
        for (char& c : text) {
            if (c == '.') c = *point;
        }
    }
    errno = 0;
    char* stop = nullptr;
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(text.c_str(), &stop);
    } else {
        value = std::strtod(text.c_str(), &stop);
    }
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    const bool finite_text = text.find_first_of("iInN") == std::string::npos;
    // A written "inf" is a value, but infinity from digits is overflow. Zero with ERANGE is
    // underflow only if the mantissa had a nonzero digit: a double "1e-400" fails, "0e-400" gives
    // 0. Subnormal results pass. On failure `out` is left untouched.
    if (finite_text && (std::isinf(value) || (errno == ERANGE && value == 0 && has_nonzero_digit(text)))) {
        return {end, std::errc::result_out_of_range};
    }
    out = value;
    return {end, std::errc{}};
}

}  // namespace

std::optional<float> nearest_float(double d) {
    constexpr double max = static_cast<double>(FLT_MAX);
    constexpr double rounds_to_max = max + 0x1p103;  // half a step past FLT_MAX
    // From the halfway point on, rounding would give infinity, so there is no nearest float.
    // Values between FLT_MAX and that point are clamped below, because casting an out-of-range
    // double is undefined.
    if (!std::isfinite(d) || std::fabs(d) >= rounds_to_max) return std::nullopt;
    if (d > max) return FLT_MAX;
    if (d < -max) return -FLT_MAX;
    return static_cast<float>(d);
}

std::string shortest_float_text(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char buf[48];
    const auto print = [&buf](const char* format, int precision, double d) {
        std::snprintf(buf, sizeof buf, format, precision, d);
        if (const char* point = locale_point()) {
            if (char* c = std::strchr(buf, *point)) *c = '.';
        }
        return std::string(buf);
    };
    // Nine significant digits identify any float, so the search stops there; 0.1f succeeds at one
    // digit, as "1e-01", laid out as "0.1".
    for (int digits = 1; digits <= 9; ++digits) {
        const std::string text = print("%.*e", digits - 1, static_cast<double>(f));
        const char* end = text.data() + text.size();
        float direct = 0.0f;
        double wide = 0.0;
        if (parse_number(text.data(), end, direct).ec == std::errc{} && same_float(direct, f) &&
            parse_number(text.data(), end, wide).ec == std::errc{}) {
            // Text read as a double and then narrowed is rounded twice and can differ from a
            // direct float read, so both must give f. FLT_MAX passes as "3.4028235e+38", slightly
            // above it, thanks to the clamp in nearest_float.
            if (const std::optional<float> through_double = nearest_float(wide);
                through_double && same_float(*through_double, f)) {
                return shortest_layout(text);
            }
        }
    }
    return print("%.*g", 17, static_cast<double>(f));
}

std::from_chars_result parse_number(const char* first, const char* last, float& out) { return parse_as(first, last, out); }
std::from_chars_result parse_number(const char* first, const char* last, double& out) {
    return parse_as(first, last, out);
}

}  // namespace vzlom
