#pragma once
// Floating-point numbers to and from text, the same on every build.
//
// The browser build's C++ library has no floating-point std::to_chars / std::from_chars, so
// every float the game writes or reads as text goes through these two instead, on the
// desktop too: a save written by one build is read back bit for bit by the other, and the
// text of a record is the same whichever build wrote it.
#include <charconv>
#include <optional>
#include <string>

namespace vzlom {

// The shortest decimal text of a finite float that reads back as exactly that float, both
// directly and through a double (as JSON readers parse it), in fixed or scientific notation,
// whichever is shorter ("0.3", "100", "1e-07"). When no 9-digit form survives the double
// path, the float's exact value as a double. Non-finite values give "inf", "-inf", "nan".
std::string shortest_float_text(float f);

// A double as the float nearest to it, when there is one: converting a double beyond the
// float range is undefined, so the few that still round to FLT_MAX are clamped by hand.
std::optional<float> nearest_float(double d);

// Reads a number at the start of [first, last) like std::from_chars in its general format:
// an optional minus sign, digits with an optional fraction and exponent, or inf / infinity /
// nan; no leading spaces or plus sign. `ptr` is past the number; `ec` is invalid_argument
// when there is none there, result_out_of_range when it overflows (or underflows to zero),
// and `out` is then left as it was. Correctly rounded, independent of the C locale.
std::from_chars_result parse_number(const char* first, const char* last, float& out);
std::from_chars_result parse_number(const char* first, const char* last, double& out);

}  // namespace vzlom
