// Energy: the credit for the time away, the refill routine and its countdown label.
#include <gtest/gtest.h>

#include <climits>

#include "platform/save_file.hpp"
#include "progress/countdown_text.hpp"
#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

// Minutes get a leading zero even when they have two digits: 3899 s is 64 min 59 s and reads
// "064:59", and 600 s reads "010:00". Seconds are padded to two digits.
TEST(CountdownText, FormatsMinutesAndSeconds) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {300, "05:00"}, {299, "04:59"}, {65, "01:05"}, {9, "00:09"}, {10, "00:10"},
        {0, "00:00"},   {180, "03:00"}, {75, "01:15"}, {3899, "064:59"}, {600, "010:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(countdown_text(seconds), text) << seconds;
}

struct Credit {
    const char* what;
    LocalTime stamp;
    LocalTime now;
    // Seconds left of the refill period when the record was stamped.
    std::int32_t counter;
    float energy;
    float energy_after;    // right after the credit
    std::int32_t counter_after;
};

// A missing stamp, a later date or two hours within the day gives a full bar and counter 300.
// Otherwise the seconds away come off the counter. Once they reach it, the running period adds
// 0.1, each further 300 s adds 0.1, and the rest shortens the new period. Fifty minutes with 120
// left: 3000 - 120 = 2880, which is 9 periods and 180 s, so the counter becomes 300 - 180 = 120.
TEST(OfflineCredit, CreditsTheTimeAwayByTheRules) {
    // Spelled out as separate float operations because the comparison is exact. The sum is about
    // 1.3: the credit itself does not cap the bar.
    const float fifty_minutes_later = 0.3f + 0.1f + static_cast<float>(9) * 0.1f;
    const Credit cases[] = {
        {"first start, no stamp", {0, 0, 0, 0, 0, 0}, {2026, 12, 22, 12, 0, 0}, 100, 0.2f, 1.0f, 300},
        {"yesterday, a later hour", {2026, 12, 21, 23, 0, 0}, {2026, 12, 22, 1, 0, 0}, 100, 0.2f, 1.0f, 300},
        {"a later month with a smaller day", {2026, 11, 30, 12, 0, 0}, {2026, 12, 1, 12, 0, 0}, 100, 0.2f, 1.0f, 300},
        {"two hours later the same day", {2026, 12, 22, 9, 0, 0}, {2026, 12, 22, 11, 0, 0}, 250, 0.2f, 1.0f, 300},
        {"one second short of the hour test", {2026, 12, 22, 9, 0, 0}, {2026, 12, 22, 10, 59, 59}, 300, 0.1f,
         0.1f + 0.1f + 22.0f * 0.1f, 1},
        {"fifty minutes away, 120 s of the period left", {2026, 12, 22, 10, 50, 0}, {2026, 12, 22, 11, 40, 0}, 120,
         0.3f, fifty_minutes_later, 120},
        {"two minutes inside the period", {2026, 12, 22, 10, 50, 0}, {2026, 12, 22, 10, 52, 0}, 200, 0.5f, 0.5f, 80},
        {"stored counter 0", {2026, 12, 22, 10, 0, 0}, {2026, 12, 22, 10, 0, 0}, 0, 0.5f, 0.6f, 300},
        {"clock set back", {2026, 12, 22, 10, 30, 0}, {2026, 12, 22, 10, 0, 0}, 100, 0.4f, 0.4f, 1900},
        {"exactly the rest of the period", {2026, 12, 22, 10, 0, 0}, {2026, 12, 22, 10, 5, 0}, 300, 0.4f, 0.5f, 300},
    };
    for (const Credit& c : cases) {
        test::World w;
        // The scene is not started, so the credit is checked without start-up's cap or the refill
        // routine.
        MonitorClicks& ee = w.scene.add_object("Terminal").add<MonitorClicks>();
        ee.saves.Year = c.stamp.year;
        ee.saves.Month = c.stamp.month;
        ee.saves.Day = c.stamp.day;
        ee.saves.Hour = c.stamp.hour;
        ee.saves.Minute = c.stamp.minute;
        ee.saves.Second = c.stamp.second;
        ee.saves.counter = c.counter;
        ee.saves.energy = c.energy;
        w.clock.time = c.now;
        ee.credit_time_away();
        EXPECT_EQ(ee.saves.energy, c.energy_after) << c.what;
        EXPECT_EQ(ee.saves.counter, c.counter_after) << c.what;
    }
}

// INT_MAX hours times 3600 is far beyond 32 bits, and so is the difference between stamps at
// opposite ends of the range. The counter takes its extremes too, since it is subtracted from the
// time away.
TEST(OfflineCredit, HandEditedStampsNeverOverflow) {
    const LocalTime stamps[] = {
        {2026, 12, 22, INT_MAX, INT_MAX, INT_MAX},
        {2026, 12, 22, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, 12, INT_MIN, INT_MAX},
    };
    for (const LocalTime& s : stamps) {
        for (std::int32_t counter : {INT_MIN, -1, 0, INT_MAX}) {
            test::World w;
            MonitorClicks& ee = w.scene.add_object("Terminal").add<MonitorClicks>();
            ee.saves.Year = s.year;
            ee.saves.Month = s.month;
            ee.saves.Day = s.day;
            ee.saves.Hour = s.hour;
            ee.saves.Minute = s.minute;
            ee.saves.Second = s.second;
            ee.saves.counter = counter;
            ee.credit_time_away();  // under the sanitizers: no signed overflow anywhere
            // Written as a comparison that a NaN would fail as well as a negative value.
            EXPECT_TRUE(ee.saves.energy >= 0.0f);
        }
    }
}

// A start-up with a given stored record, the clock at `now`.
struct Started {
    test::ScreenRig r;
    // The record is written and the clock set before start(), because start-up loads the one and
    // compares it with the other.
    Started(LocalTime stamp, LocalTime now, std::int32_t counter, float energy) {
        Save s;
        s.TurorialEnd = 1;
        s.FirstPanel = 1;
        s.koeff = 1;
        s.Year = stamp.year;
        s.Month = stamp.month;
        s.Day = stamp.day;
        s.Hour = stamp.hour;
        s.Minute = stamp.minute;
        s.Second = stamp.second;
        s.counter = counter;
        s.energy = energy;
        EXPECT_TRUE(save_record(r.w.files, "Saves.json", s));
        r.w.clock.time = now;
        r.start();
    }
    std::string label() { return r.text("Main/HUD/EnergyTimer"); }
};

TEST(OfflineCredit, StartUpCapsAnOverfullBarAndShowsTheCountdown) {
    {
        Started s({2026, 12, 22, 10, 50, 0}, {2026, 12, 22, 11, 40, 0}, 120, 0.3f);
        // The credit gives about 1.3 and counter 120, as in the table above. Start-up then cuts
        // the energy to 1 and puts the counter back to 300.
        EXPECT_EQ(s.r.saves().energy, 1.0f);
        EXPECT_EQ(s.r.saves().counter, 300);
        EXPECT_EQ(s.label(), "05:00");
        EXPECT_EQ(s.r.fill(), 1.0f);
    }
    {
        Started s({2026, 12, 22, 10, 50, 0}, {2026, 12, 22, 10, 52, 0}, 200, 0.5f);
        EXPECT_EQ(s.r.saves().energy, 0.5f);
        EXPECT_EQ(s.r.fill(), 0.5f);
        // 120 s away from a counter of 200 leaves 80 s.
        EXPECT_EQ(s.label(), "01:20");
        s.r.w.advance(1.0);
        EXPECT_EQ(s.label(), "01:19");
    }
    {
        Started s({2026, 12, 22, 11, 0, 0}, {2026, 12, 22, 10, 0, 0}, 299, 0.5f);  // clock set back an hour
        // Going back 3600 s lengthens the countdown instead of shortening it: 299 + 3600 = 3899.
        EXPECT_EQ(s.label(), "064:59");
    }
}

TEST(Refill, APeriodFromThreeHundredTakes301SecondsAndAddsATenth) {
    Started s({2026, 12, 22, 11, 59, 0}, {2026, 12, 22, 12, 0, 0}, 300, 0.5f);
    test::ScreenRig& r = s.r;
    // The countdown began at start-up with the stored 300 - 60.
    EXPECT_EQ(r.saves().counter, 240);
    // The extra half second keeps the checks between two ticks of the countdown, so they don't
    // hang on the exact frame. The counter has reached 0 but the period is not over: zero is shown
    // for one second before the tenth is added.
    r.w.advance(240.5);
    EXPECT_EQ(r.saves().energy, 0.5f);
    EXPECT_EQ(s.label(), "00:00");
    r.w.advance(1.0);
    EXPECT_EQ(r.saves().energy, 0.6f);
    EXPECT_EQ(r.fill(), 0.6f);
    EXPECT_EQ(s.label(), "05:00");
    // The next period from 300: 301 seconds.
    r.w.advance(300.0);
    EXPECT_EQ(r.saves().energy, 0.6f);
    EXPECT_EQ(r.saves().counter, 0);
    r.w.advance(1.0);
    // Written as a sum because 0.6f + 0.1f in float is one step above 0.7f, and the comparison is
    // exact.
    EXPECT_EQ(r.saves().energy, 0.6f + 0.1f);
    EXPECT_EQ(r.saves().counter, 300);
}

TEST(Refill, AFullBarPollsAndOneTapStartsTheCountdownAtTheNextFrame) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    EXPECT_EQ(r.text("Main/HUD/EnergyTimer"), "05:00");
    r.w.advance(10.0);
    // While the bar is full the counter stays at 300, however long the wait.
    EXPECT_EQ(r.saves().counter, 300);
    r.w.tap(r.terminal());
    EXPECT_EQ(r.fill(), 0.999f);
    // The routine notices the lowered bar in this frame but takes nothing off the counter yet. The
    // first second is counted from here.
    r.w.frame();
    EXPECT_EQ(r.saves().counter, 300);
    r.w.advance(1.0);
    EXPECT_EQ(r.saves().counter, 299);
    EXPECT_EQ(r.text("Main/HUD/EnergyTimer"), "04:59");
    // About 300.5 s into the period: the counter is at 0 and the tenth is still to come.
    r.w.advance(299.5);
    EXPECT_EQ(r.saves().energy, 0.999f);
    r.w.advance(1.0);
    EXPECT_EQ(r.saves().energy, 1.0f);  // 0.999 + 0.1, capped
    EXPECT_EQ(r.fill(), 1.0f);
    EXPECT_EQ(r.text("Main/HUD/EnergyTimer"), "05:00");
}

TEST(Refill, FillingTheBarMidCountdownLeavesItAtTheNextSecond) {
    Started s({2026, 12, 22, 11, 59, 0}, {2026, 12, 22, 12, 0, 0}, 300, 0.5f);
    test::ScreenRig& r = s.r;
    r.w.advance(100.0);
    // 240 at start-up less 100 s is 140 s.
    EXPECT_EQ(s.label(), "02:20");
    // What the rewarded energy ad does.
    r.saves().energy = 1.0f;
    // Fill and stored energy are raised together, in the middle of a second.
    r.ee().Energy->set_fill(1.0f);
    r.w.advance(1.0);
    EXPECT_EQ(r.saves().energy, 1.0f);
    // The countdown is dropped and the counter goes back to 300, with no tenth added on top of the
    // full bar.
    EXPECT_EQ(r.saves().counter, 300);
    EXPECT_EQ(s.label(), "05:00");
    r.w.advance(5.0);
    // The routine is back to polling, so the label stands still.
    EXPECT_EQ(s.label(), "05:00");
}

}  // namespace
}  // namespace vzlom
