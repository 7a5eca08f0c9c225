/*
 * Checks the step that turns script text into a list of commands, without a harness or a scene. A
 * good script gives commands that carry their line number and a decoded argument; a bad line gives
 * a message with script name and line number, and no commands at all. The error string tells the
 * two outcomes apart, so the tests look at it as well as at the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/script.hpp"

namespace vzlom {
namespace {

TEST(ScriptParse, ReadsEveryCommand) {
    const std::string text =
        "# a comment\n"
        "\n"
        "tap Main/Terminal\n"
        "  press   Missions/Game 2/Target 3  \r\n"
        "release Missions/Game 2/Target 3\n"
        "swipe left\n"
        "swipe up\n"
        "wait 1.5\n"
        "wait 0\n"
        "pause\n"
        "resume\n"
        "clock 2024-02-29T23:59:58\n"
        "screenshot out/main.PNG\n"
        "dump state.json\n"
        "quit";
    std::string error;
    const ParsedScript s = parse_script(text, error, "t.txt");
    ASSERT_EQ(error, "");
    // An ASSERT, because the checks below index up to 12 and would read past the end of a shorter
    // list.
    ASSERT_EQ(s.commands.size(), 13u);
    EXPECT_EQ(s.commands[0].op, ScriptOp::tap);
    EXPECT_EQ(s.commands[0].argument, "Main/Terminal");
    EXPECT_EQ(s.commands[0].line, 3);
    // Names may hold spaces; the line's edges and a Windows line end are not part of them.
    EXPECT_EQ(s.commands[1].argument, "Missions/Game 2/Target 3");
    EXPECT_EQ(s.commands[3].direction, (Vec2{-1, 0}));
    // Up is positive y, the scene's own direction, not the downward y of image rows.
    EXPECT_EQ(s.commands[4].direction, (Vec2{0, 1}));
    EXPECT_DOUBLE_EQ(s.commands[5].seconds, 1.5);
    EXPECT_EQ(s.commands[7].op, ScriptOp::pause);
    EXPECT_EQ(s.commands[9].time, (LocalTime{2024, 2, 29, 23, 59, 58}));
    // The extension is accepted in capitals, and the name keeps its spelling.
    EXPECT_EQ(s.commands[10].argument, "out/main.PNG");
    EXPECT_EQ(s.commands[12].op, ScriptOp::quit);
    EXPECT_EQ(s.commands[12].line, 15);
}

TEST(ScriptParse, EachBadLineIsNamedWithWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Near misses matter most here. nan compares false with both limits, so a test for "below 0 or
    // above 86400" alone would let it through. '+024' has the width of a year and would pass a
    // number reader that takes signs. 2023 has no 29 February, while the test above accepts that
    // day in 2024.
    const Case cases[] = {
        {"jump Main", "unknown command 'jump'"},
        {"Tap Main/Terminal", "unknown command 'Tap'"},
        {"tap", "tap needs an object path"},
        {"press   ", "press needs an object path"},
        {"release", "release needs an object path"},
        {"swipe", "swipe needs left, right, up or down, not ''"},
        {"swipe diagonal", "swipe needs left, right, up or down, not 'diagonal'"},
        {"key", "key needs escape, space or type, not ''"},
        {"key F1", "key needs escape, space or type, not 'F1'"},
        {"wait", "wait needs seconds from 0 to 86400, not ''"},
        {"wait soon", "wait needs seconds from 0 to 86400, not 'soon'"},
        {"wait -1", "wait needs seconds from 0 to 86400, not '-1'"},
        {"wait 1e300", "wait needs seconds from 0 to 86400, not '1e300'"},
        {"wait nan", "wait needs seconds from 0 to 86400, not 'nan'"},
        {"wait inf", "wait needs seconds from 0 to 86400, not 'inf'"},
        {"wait 2s", "wait needs seconds from 0 to 86400, not '2s'"},
        {"wait 86401", "wait needs seconds from 0 to 86400, not '86401'"},
        {"clock tomorrow", "clock needs YYYY-MM-DDTHH:MM:SS, not 'tomorrow'"},
        {"clock 2023-02-29T12:00:00", "clock needs YYYY-MM-DDTHH:MM:SS, not '2023-02-29T12:00:00'"},
        {"clock 2024-13-01T12:00:00", "clock needs YYYY-MM-DDTHH:MM:SS, not '2024-13-01T12:00:00'"},
        {"clock 2024-01-01T24:00:00", "clock needs YYYY-MM-DDTHH:MM:SS, not '2024-01-01T24:00:00'"},
        {"clock 2024-01-01 12:00:00", "clock needs YYYY-MM-DDTHH:MM:SS, not '2024-01-01 12:00:00'"},
        {"clock +024-01-01T12:00:00", "clock needs YYYY-MM-DDTHH:MM:SS, not '+024-01-01T12:00:00'"},
        {"screenshot", "screenshot needs a FILE.png, not ''"},
        {"screenshot shot.jpg", "screenshot needs a FILE.png, not 'shot.jpg'"},
        {"dump", "dump needs a file name"},
        {"pause now", "pause takes no argument, not 'now'"},
        {"resume 1", "resume takes no argument, not '1'"},
        {"quit please", "quit takes no argument, not 'please'"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string text = std::string("# header\ntap Main/Terminal\n") + c.line + "\nquit\n";
        const ParsedScript s = parse_script(text, error, "play.txt");
        EXPECT_EQ(error, std::string("play.txt:3: ") + c.message) << c.line;
        // The valid tap before the bad line is dropped too, so a script with a mistake never gets
        // to play its first half.
        EXPECT_TRUE(s.commands.empty()) << c.line;
    }
}

TEST(ScriptParse, ArbitraryBytesNeverBreakTheParser) {
    std::string junk;
    // 7919 is odd, so the products run through all 256 byte values before repeating, 16 times over
    // in 4096 bytes. Zero bytes and line ends are among them.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    std::string error;
    parse_script(junk, error);
    EXPECT_FALSE(error.empty());
    // Control bytes in a message are made visible, and a long argument is cut.
    parse_script(std::string("wait \x01\x02") + std::string(500, '9'), error);
    EXPECT_EQ(error.find('\x01'), std::string::npos);
    // The argument is 502 bytes long, so a message under 200 cannot be quoting it whole.
    EXPECT_LT(error.size(), 200u);
    // An empty script is a valid one that does nothing.
    EXPECT_TRUE(parse_script("", error).commands.empty());
    // The string still held the previous message before the empty script was parsed, so success
    // has to clear it.
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace vzlom
