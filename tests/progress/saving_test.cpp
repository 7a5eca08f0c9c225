// When the player record reaches the disk: every write carries its time, so a kill never
// refills the bar; a mission's start and end are written at once, with the shop record;
// a stamp that is no time of the calendar counts as none.
#include <gtest/gtest.h>

#include <memory>

#include "app/harness.hpp"
#include "missions/Game7.hpp"
#include "platform/files.hpp"
#include "platform/save_file.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

std::unique_ptr<Harness> game(const std::filesystem::path& dir, LocalTime now) {
    HarnessOptions o;
    o.data_dir = dir;
    o.now = now;
    auto h = std::make_unique<Harness>(o);
    h->start();
    h->frame();
    return h;
}

Save on_disk(const std::filesystem::path& dir) {
    Files files(dir);
    Save s;
    EXPECT_TRUE(from_json(files.read("Saves.json").value_or(""), s).clean());
    return s;
}

void returning_player(const std::filesystem::path& dir, Save s) {
    s.TurorialEnd = 1;
    s.FirstPanel = 1;
    s.koeff = 1;
    Files files(dir);
    ASSERT_TRUE(save_record(files, "Saves.json", s));
}

TEST(Saving, AKillCreditsOnlyTheTimeSinceTheLastWrite) {
    for (const bool first_session : {true, false}) {
        SCOPED_TRACE(first_session ? "a first session" : "a returning player");
        test::TempDir dir;
        const LocalTime start{2026, 12, 22, 12, 0, 0};
        if (!first_session) {
            Save s;
            s.Year = 2026;
            s.Month = 12;
            s.Day = 22;
            s.Hour = 11;
            s.Minute = 59;
            s.energy = 1.0f;
            returning_player(dir.path(), s);
        }
        std::int32_t counter_written = 0;
        {
            auto h = game(dir.path(), start);
            auto& ee = h->get<MonitorClicks>();
            ee.saves.energy = 0.5f;
            ee.Energy->set_fill(0.5f);
            h->advance(95.0);  // the autosave wrote at 30, 60 and 90 seconds
            const Save s = on_disk(dir.path());
            EXPECT_EQ(s.Minute * 60 + s.Second, 90);
            counter_written = s.counter;
            EXPECT_LT(counter_written, 300);
            // Killed here: no pause, no last write.
        }
        auto h = game(dir.path(), add_seconds(start, 95));
        const Save& s = h->get<MonitorClicks>().saves;
        // The five seconds since the last write are credited, nothing the refill had counted.
        EXPECT_FLOAT_EQ(s.energy, 0.5f);
        EXPECT_EQ(s.counter, counter_written - 5);
    }
}

TEST(Saving, AResumeAfterAPauseStillCreditsNothing) {
    test::TempDir dir;
    auto h = game(dir.path(), {2026, 12, 22, 12, 0, 0});
    auto& ee = h->get<MonitorClicks>();
    ee.saves.energy = 0.5f;
    ee.Energy->set_fill(0.5f);
    h->advance(10.0);
    const Save before = ee.saves;
    h->pause();
    h->set_now({2026, 12, 22, 18, 0, 0});
    h->resume();
    h->frame();
    // Six hours away: not a second of it is credited (the frame after the resume may tick once).
    EXPECT_FLOAT_EQ(ee.saves.energy, before.energy);
    EXPECT_GE(ee.saves.counter, before.counter - 1);
}

TEST(Saving, AMissionsStartAndEndAreOnDiskAtOnce) {
    test::TempDir dir;
    Save s;
    s.Money = 5000;
    s.Autoritate = 10;
    returning_player(dir.path(), s);
    auto h = game(dir.path(), {2026, 12, 22, 12, 0, 0});
    h->advance(31.0);  // past the first autosave: what follows is the mission's own writes
    auto& g7 = h->get<Game7>();
    g7.StartGame();
    Save disk = on_disk(dir.path());
    EXPECT_EQ(disk.Money, 5000 - g7.NMoney);
    EXPECT_FLOAT_EQ(disk.energy, h->get<MonitorClicks>().saves.energy);
    EXPECT_EQ(disk.Minute * 60 + disk.Second, 31);

    h->advance(2.0);
    g7.PointCounter = 1000000;  // an excellent score
    g7.schetchik();
    disk = on_disk(dir.path());
    EXPECT_EQ(disk.Money, h->get<Moneys>().Money);
    EXPECT_GT(disk.Money, 5000 - g7.NMoney);
    EXPECT_EQ(disk.Autoritate, h->get<Moneys>().Autoritate);

    // A very bad end: the fine is on disk before the report is closed.
    h->advance(1.0);
    g7.StartGame();
    g7.PointCounter = 0;
    g7.schetchik();
    disk = on_disk(dir.path());
    EXPECT_EQ(disk.FineIsActive, 1);
    EXPECT_EQ(disk.FineCounter, 180);
}

struct StampCase {
    const char* what;
    Save stamp;             // only the time fields matter
    bool full_bar;          // a full bar (no stamp, or the rules' full refill)
    std::int32_t counter;   // otherwise, the running period afterwards
    bool warned = full_bar; // the log says the stamp is no time
};

Save stamped(int y, int mo, int d, int h, int mi, int s) {
    Save r;
    r.Year = y;
    r.Month = mo;
    r.Day = d;
    r.Hour = h;
    r.Minute = mi;
    r.Second = s;
    return r;
}

TEST(Saving, AStampOutsideTheCalendarIsNoStamp) {
    const std::vector<StampCase> cases = {
        {"hour 25", stamped(2026, 12, 22, 25, 0, 0), true, 0},
        {"hour 2147483647", stamped(2026, 12, 22, 2147483647, 0, 0), true, 0},
        {"minute 60", stamped(2026, 12, 22, 11, 60, 0), true, 0},
        {"second 60", stamped(2026, 12, 22, 11, 0, 60), true, 0},
        {"negative minute", stamped(2026, 12, 22, 11, -5, 0), true, 0},
        {"month 13", stamped(2026, 13, 22, 11, 0, 0), true, 0},
        {"day 32", stamped(2026, 12, 32, 11, 0, 0), true, 0},
        {"February 30", stamped(2026, 2, 30, 11, 0, 0), true, 0},
        {"year 2147483647", stamped(2147483647, 12, 22, 11, 0, 0), true, 0},
        // Valid stamps keep the rule: a time later in the day lengthens the running period.
        {"later today", stamped(2026, 12, 22, 12, 30, 0), false, 100 + 1800},
        {"year 9999, last second", stamped(9999, 12, 31, 23, 59, 59), false, 100 + 43199},
        // A real leap day is a time (the month rule fills the bar); a false one is not.
        {"leap day", stamped(2028, 2, 29, 12, 0, 10), true, 0, false},
        {"no leap day", stamped(2026, 2, 29, 12, 0, 10), true, 0, true},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Save s = c.stamp;
        s.energy = 0.3f;
        s.counter = 100;
        returning_player(dir.path(), s);
        auto h = game(dir.path(), {2026, 12, 22, 12, 0, 0});
        const Save& live = h->get<MonitorClicks>().saves;
        int warned = 0;
        for (const auto& l : h->log()) warned += l.text.find("is not a valid time") != std::string::npos;
        if (c.full_bar) {
            EXPECT_EQ(live.energy, 1.0f);
            EXPECT_EQ(live.counter, 300);
        } else {
            EXPECT_FLOAT_EQ(live.energy, 0.3f);
            EXPECT_EQ(live.counter, c.counter);
        }
        EXPECT_EQ(warned, c.warned ? 1 : 0);
    }
}

}  // namespace
}  // namespace vzlom
