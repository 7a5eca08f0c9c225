// The proof that the game can be finished: a bot plays it from a first start to the final
// mission's finish panel by presses, holds and swipes only, and reports how long it took.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "bot.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {
namespace {

// Reads only the logs and counters the bot keeps, so it works whether play() reached the end or
// stopped early. The test calls it before looking at the result.
std::string report(const Bot& bot) {
    std::ostringstream out;
    out << "Bot finished the game in " << Bot::hours(bot.clock()) << " (h:mm) on the clock, "
        << Bot::hours(bot.played()) << " of it in the game, over " << bot.sessions() << " sessions\n";
    out << "Purchases (" << bot.purchases().size() << "):\n";
    for (const auto& p : bot.purchases()) {
        out << "  " << Bot::hours(p.clock) << "  " << p.item << "  " << p.price << (p.reputation ? " reputation" : "")
            << "  power " << p.power_after << "\n";
    }
    // Counts attempts by mission, then by verdict text. A key seen for the first time starts at 0,
    // and the ordered map lists missions by ascending number even when they were played in another
    // order.
    std::map<int, std::map<std::string, int>> verdicts;
    for (const auto& a : bot.attempts()) ++verdicts[a.mission][a.verdict];
    out << "Missions (" << bot.attempts().size() << "):\n";
    for (const auto& a : bot.attempts()) {
        // A negative number prints its own minus, so a plus is added from zero up: 40 gives "+40",
        // 0 gives "+0", -40 gives "-40".
        out << "  " << Bot::hours(a.clock) << "  mission " << a.mission << "  " << a.verdict << "  points "
            << a.points << "  coins " << (a.coins >= 0 ? "+" : "") << a.coins << "\n";
    }
    for (const auto& [m, v] : verdicts) {
        out << "  mission " << m << ":";
        for (const auto& [name, n] : v) out << " " << n << " " << name << ";";
        out << "\n";
    }
    out << "Terminal taps " << bot.terminal_taps() << ", interstitial ads " << bot.interstitials() << ", fines "
        << bot.fines() << "\n";
    return out.str();
}

TEST(Bot, PlaysTheWholeGameFromAFirstStartToTheFinishPanel) {
    TempDir dir;
    BotOptions o;
    o.data_dir = dir.path();
    Bot bot(o);
    const bool done = bot.play();
    const std::string text = report(bot);
    // Printed ahead of the checks so that a run that got stuck still shows how far it came.
    std::printf("%s", text.c_str());
    // ADD_FAILURE does not end the test, so every problem is listed and the properties below are
    // still recorded.
    for (const auto& p : bot.problems()) ADD_FAILURE() << p;
    EXPECT_TRUE(done);
    RecordProperty("clock_hours", std::to_string(bot.clock() / 3600));
    RecordProperty("played_hours", std::to_string(bot.played() / 3600));
    RecordProperty("purchases", static_cast<int>(bot.purchases().size()));
    RecordProperty("missions", static_cast<int>(bot.attempts().size()));
}

}  // namespace
}  // namespace vzlom::test
