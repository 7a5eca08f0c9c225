/*
 * Checks how a list of arguments becomes a CommandLine, or is refused with a message naming the
 * option at fault. Accepted lists go through one helper that fails the test on a refusal and hands
 * the result back for field checks; refused lists sit in a table and call the parser directly. The
 * lists hold options only, with no program name in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace vzlom {
namespace {

// EXPECT_TRUE does not stop the test, so after a refusal the caller still compares whatever was
// filled in, and the parser's own message is printed with the failure.
CommandLine parsed(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string error;
    EXPECT_TRUE(parse_command_line(args, cl, error)) << error;
    return cl;
}

TEST(CommandLine, ReadsEveryOption) {
    // Covers both spellings, a value as the next argument and a value after '='. The seed is 2^64
    // - 1, which a signed 64-bit integer or a double could not hold exactly.
    const CommandLine cl = parsed({"--data-dir", "/tmp/d", "--assets-dir=/tmp/a", "--font", "/f.ttf", "--seed",
                                   "18446744073709551615", "--now", "2026-01-31T08:09:10", "--system-language", "RU",
                                   "--platform", "ios", "--ads", "primary=empty,second=fail-load", "--fullscreen",
                                   "--headless", "--script", "s.txt"});
    EXPECT_EQ(cl.app.data_dir, "/tmp/d");
    EXPECT_EQ(cl.app.assets_dir, "/tmp/a");
    EXPECT_EQ(cl.app.font, "/f.ttf");
    EXPECT_EQ(cl.app.seed, 18446744073709551615ull);
    EXPECT_EQ(cl.app.now, (LocalTime{2026, 1, 31, 8, 9, 10}));
    EXPECT_EQ(cl.app.system_language, "ru");
    EXPECT_EQ(cl.app.platform, PlatformKind::ios);
    EXPECT_EQ(cl.app.ads, "primary=empty,second=fail-load");
    EXPECT_TRUE(cl.app.fullscreen);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.script, "s.txt");
}

TEST(CommandLine, PlatformDefaultsToTheDesktopInTheWindowAndAndroidHeadless) {
    EXPECT_EQ(parsed({}).app.platform, PlatformKind::other);
    EXPECT_FALSE(parsed({}).app.seed.has_value());
    // The default depends on --headless, but a platform given by name wins over it, as the next
    // line shows. The script is there because --headless alone is refused.
    EXPECT_EQ(parsed({"--headless", "--script", "s"}).app.platform, PlatformKind::android);
    EXPECT_EQ(parsed({"--headless", "--script", "s", "--platform", "other"}).app.platform, PlatformKind::other);
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
}

TEST(CommandLine, BadOptionsAndValuesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* names;  // a part of the message
    };
    // Several values are only just wrong: the long seed is 2^64, one past the largest accepted,
    // and 30 February has the right shape but is no real day.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unknown option 'stray'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--font"}, "--font needs a file"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--now", "2026-02-30T00:00:00"}, "--now needs a date and time"},
        {{"--now"}, "--now needs a date and time"},
        {{"--system-language", "eng"}, "--system-language needs a two-letter language code"},
        {{"--system-language", "e1"}, "--system-language needs a two-letter language code"},
        {{"--platform", "windows"}, "--platform needs android, ios or other, not 'windows'"},
        {{"--ads", "primary=sometimes"}, "--ads: "},
        {{"--ads", "third=fill"}, "--ads: "},
        {{"--ads"}, "--ads needs settings"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s.txt"}, "--script runs only with --headless"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(parse_command_line(c.args, cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vzlom
