// Progress that survives the clock and long play: start-ups after the clock moved, and a
// seeded soak of random play with restarts from the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/harness.hpp"
#include "platform/files.hpp"
#include "platform/random.hpp"
#include "platform/record.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Save.hpp"
#include "shop/Saves.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

HarnessOptions options_for(const std::filesystem::path& dir, LocalTime now, std::uint64_t seed = 1) {
    HarnessOptions o;
    o.data_dir = dir;
    o.now = now;
    o.seed = seed;
    return o;
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ClockCase {
    const char* name;
    std::int64_t shift_seconds;   // the clock at the next start, relative to the stamp
    float energy_before;
    std::int32_t counter_before;
    // What the offline credit must give: a full bar, or the same energy with the counter moved.
    bool full_bar;
};

class ClockChanges : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockChanges, StartUpAfterTheClockMovedStaysWithinTheRules) {
    const ClockCase& c = GetParam();
    test::TempDir dir;
    const LocalTime stamp{2026, 6, 15, 10, 30, 0};
    {
        Harness h(options_for(dir.path(), stamp));
        h.start();
        auto& ee = h.get<MonitorClicks>();
        ee.saves.energy = c.energy_before;
        ee.saves.counter = c.counter_before;
        h.set_now(stamp);
        h.pause();  // stamps the time and writes the file
    }
    Harness h(options_for(dir.path(), add_seconds(stamp, c.shift_seconds)));
    h.start();
    h.frame();
    const Save& s = h.get<MonitorClicks>().saves;
    EXPECT_TRUE(std::isfinite(s.energy)) << c.name;
    EXPECT_GE(s.energy, c.energy_before - 0.002f) << c.name;
    EXPECT_LE(s.energy, 1.0f) << c.name;
    if (c.full_bar) {
        EXPECT_EQ(s.energy, 1.0f) << c.name;
    } else {
        EXPECT_GE(s.counter, 0) << c.name;
    }
    EXPECT_LE(s.counter, std::numeric_limits<std::int32_t>::max()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockChanges,
    ::testing::Values(
        // A year back: no test of the full refill holds and the clock reads earlier in the day
        // only if the time of day is earlier; here it is the same time, so nothing is credited.
        ClockCase{"back a year", -365LL * 86400, 0.4f, 120, false},
        ClockCase{"back 5 seconds", -5, 0.4f, 120, false},
        ClockCase{"forward 5 seconds", 5, 0.4f, 120, false},
        ClockCase{"forward a day", 86400, 0.4f, 120, true},
        ClockCase{"forward ten years", 10LL * 365 * 86400, 0.4f, 120, true},
        ClockCase{"forward two hours", 2 * 3600, 0.4f, 120, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(ClockChanges, ClockSetBackLengthensTheRunningPeriod) {
    test::TempDir dir;
    const LocalTime stamp{2026, 6, 15, 10, 30, 0};
    {
        Harness h(options_for(dir.path(), stamp));
        h.start();
        auto& ee = h.get<MonitorClicks>();
        ee.saves.energy = 0.5f;
        ee.saves.counter = 100;
        h.set_now(stamp);
        h.pause();
    }
    Harness h(options_for(dir.path(), add_seconds(stamp, -60)));
    h.start();
    EXPECT_EQ(h.get<MonitorClicks>().saves.counter, 160);
    EXPECT_EQ(h.get<MonitorClicks>().saves.energy, 0.5f);
}

TEST(ClockChanges, AStampInTheFutureIsNeverCreditedAsAFullBar) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path());
    // A record written by a clock far ahead: year 2099.
    Save future;
    future.Year = 2099;
    future.Month = 12;
    future.Day = 31;
    future.Hour = 23;
    future.Minute = 59;
    future.Second = 59;
    future.energy = 0.3f;
    future.counter = 200;
    future.koeff = 1;
    {
        std::ofstream out(dir.path() / "Saves.json");
        out << to_json(future);
    }
    Harness h(options_for(dir.path(), LocalTime{2026, 6, 15, 10, 0, 0}));
    h.start();
    h.frame();
    const Save& s = h.get<MonitorClicks>().saves;
    EXPECT_TRUE(std::isfinite(s.energy));
    EXPECT_EQ(s.energy, 0.3f);
    // The period is lengthened by the clock difference of the time of day, and saturates.
    EXPECT_GT(s.counter, 200);
}

// Random play: taps on whatever button a finger can reach on screen, waits, pauses,
// restarts from the files (some clean, some as if killed), under the sanitizers in CI.
TEST(Soak, SeededRandomPlayKeepsEveryInvariant) {
    const char* hours_env = std::getenv("VZLOM_SOAK_HOURS");
    const double game_hours = hours_env ? std::atof(hours_env) : 1.0;
    test::TempDir dir;
    Random dice(20261222);
    LocalTime now{2026, 12, 22, 9, 0, 0};
    double played = 0.0;
    int restarts = 0;
    while (played < game_hours * 3600.0) {
        Harness h(options_for(dir.path(), now, dice.range(1, 1 << 30)));
        h.start();
        const double session = dice.range(300.0f, 3600.0f);
        double t = 0.0;
        while (t < session) {
            std::vector<SceneObject*> buttons;
            h.scene().for_each_object([&](SceneObject& o) {
                const auto* b = o.component<Button>();
                if (b && b->interactable() && h.pointer_blocked(o).empty()) buttons.push_back(&o);
            });
            if (!buttons.empty() && dice.range(0, 9) < 8) {
                h.touch(*buttons[static_cast<std::size_t>(dice.range(0, static_cast<std::int32_t>(buttons.size()) - 1))]);
            }
            const double step = dice.range(0, 3) == 0 ? dice.range(1.0f, 40.0f) : dice.range(0.05f, 1.0f);
            h.advance(step);
            t += step;
            if (dice.range(0, 199) == 0) {
                h.pause();
                h.resume();
            }
            const Save& s = h.get<MonitorClicks>().saves;
            ASSERT_TRUE(std::isfinite(s.energy));
            ASSERT_LE(s.energy, 1.0f + 1e-6f);
            ASSERT_GE(s.energy, -1.0f);
        }
        if (dice.range(0, 1) == 0) h.pause();  // a clean quit; otherwise a kill after the autosave
        played += t;
        now = add_seconds(now, static_cast<std::int64_t>(t) + dice.range(0, 7200));
        ++restarts;

        for (const char* name : {"Saves.json", "AccessoriesSave.json"}) {
            const std::string text = read_file(dir.path() / name);
            ASSERT_FALSE(text.empty()) << name;
            if (std::string(name) == "Saves.json") {
                Save s;
                ASSERT_TRUE(from_json(text, s).ok) << text;
                ASSERT_TRUE(std::isfinite(s.energy));
            } else {
                Saves s;
                ASSERT_TRUE(from_json(text, s).ok) << text;
                EXPECT_EQ(s.ButtonCorpus.size(), static_cast<std::size_t>(item_count::cases));
                EXPECT_EQ(s.ButtonVideocards.size(), static_cast<std::size_t>(item_count::videocards));
                EXPECT_EQ(s.ClosedPlats.size(), static_cast<std::size_t>(item_count::plats));
                EXPECT_EQ(s.CompButton.size(), static_cast<std::size_t>(item_count::cases));
            }
        }
        for (const auto& line : h.log()) {
            EXPECT_EQ(line.text.find("failed:"), std::string::npos) << line.text;
        }
    }
    EXPECT_GT(restarts, 0);
    RecordProperty("game_hours", std::to_string(played / 3600.0));
}

}  // namespace
}  // namespace vzlom
