#include "platform/number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/number_text_sample.hpp"

namespace vzlom {
namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

float read_float(const std::string& s) {
    float f = -42.0f;
    const auto r = parse_number(s.data(), s.data() + s.size(), f);
    EXPECT_EQ(r.ec, std::errc{}) << s;
    EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
    return f;
}

// Through a double, as a JSON reader takes it.
float read_via_double(const std::string& s) {
    double d = 0.0;
    parse_number(s.data(), s.data() + s.size(), d);
    return static_cast<float>(d);
}

TEST(NumberText, EveryFloatOfTheSampleReadsBackBitIdenticalAndAsShortAsTheStandardForm) {
    for (int i = 0; i < number_text_sample::count; ++i) {
        const float f = number_text_sample::value(i);
        const std::string s = shortest_float_text(f);
        ASSERT_EQ(bits(read_float(s)), bits(f)) << s;
        ASSERT_EQ(bits(read_via_double(s)), bits(f)) << s;
        // The standard library's shortest form, where this one has it.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, f);
        ASSERT_LE(s.size(), static_cast<std::size_t>(r.ptr - buf) + 1) << s << " vs " << std::string(buf, r.ptr);
    }
}

TEST(NumberText, FormsAPersonWouldWrite) {
    const struct {
        float f;
        const char* text;
    } cases[] = {
        {0.3f, "0.3"},      {1.0f, "1"},           {-0.0f, "-0"},      {100.0f, "100"},
        {1e-7f, "1e-07"},   {0.0001f, "1e-04"}, {0.001f, "0.001"},   {1.5e10f, "1.5e+10"}, {16777216.0f, "16777216"},
        {FLT_MAX, "3.4028235e+38"}, {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortest_float_text(c.f), c.text);
    EXPECT_EQ(shortest_float_text(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// The reader must behave exactly as std::from_chars does where the desktop library has it:
// the same end, the same error, the same value, and the value untouched on an error.
TEST(NumberText, ReadsLikeTheStandardReader) {
    const char* inputs[] = {
        "0.5", "-2.25", "12", "1e3", "1E-3", "1e", "1e+", "1e+x", ".5", "5.", "-.5", "-",
        ".", "", " 1", "+1", "0x10", "1.5px", "64.5%", "3,5", "inf", "-Infinity", "nan", "NaN(123)",
        "infx", "1e400", "-1e400", "1e-400", "1e-45", "3.4028235e38", "3.5e38", "00012.500",
        "12abc", "e5", "--1", "1..2", "0.000000000000000000000000000000000000000000001",
    };
    for (const char* in : inputs) {
        const std::string s(in);
        {
            float mine = 7.0f, theirs = 7.0f;
            const auto a = parse_number(s.data(), s.data() + s.size(), mine);
            const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
            EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "float " << s;
            EXPECT_EQ(a.ec, b.ec) << "float " << s;
            if (!std::isnan(theirs)) {
                EXPECT_EQ(bits(mine), bits(theirs)) << "float " << s;
            }
        }
        {
            double mine = 7.0, theirs = 7.0;
            const auto a = parse_number(s.data(), s.data() + s.size(), mine);
            const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
            EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "double " << s;
            EXPECT_EQ(a.ec, b.ec) << "double " << s;
            if (!std::isnan(theirs)) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << "double " << s;
            }
        }
    }
}

// The browser build computes the same fingerprint (web/tests/number_text_check.cpp): a save
// written by either build is the same text, and reads back the same in the other.
TEST(NumberText, TheSampleHasTheFingerprintBothBuildsShare) {
    EXPECT_EQ(number_text_sample::fingerprint(), number_text_sample::expected);
}

}  // namespace
}  // namespace vzlom
