// The fine: its countdown, the resume after a restart, lifting, and a second fine.
#include <gtest/gtest.h>

#include "platform/save_file.hpp"
#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

struct FineRig {
    test::ScreenRig r;
    explicit FineRig(std::int32_t active = 0, std::int32_t counter = 0) {
        Save s;
        s.TurorialEnd = 1;
        s.FirstPanel = 1;
        s.koeff = 1;
        s.FineIsActive = active;
        s.FineCounter = counter;
        EXPECT_TRUE(save_record(r.w.files, "Saves.json", s));
        r.start();
    }
    SceneObject& button() { return *r.ctx.fine_button; }
    std::string label() { return r.ff().FineText->text(); }
    // What a mission does when it ends very badly, and then when its screen is closed.
    void fail_mission() {
        r.saves().FineIsActive = 1;
        r.saves().FineCounter = 180;
        r.ff().start_fine();
    }
};

TEST(Fine, CountsDownFrom180For181SecondsThenEnds) {
    FineRig f;
    EXPECT_FALSE(f.button().active());
    f.fail_mission();
    EXPECT_TRUE(f.button().active());
    EXPECT_EQ(f.label(), "03:00");
    f.r.w.advance(105.5);
    EXPECT_EQ(f.label(), "01:15");
    EXPECT_EQ(f.r.saves().FineCounter, 75);
    f.r.w.advance(75.0);
    EXPECT_EQ(f.label(), "00:00");
    EXPECT_EQ(f.r.saves().FineIsActive, 1);
    EXPECT_TRUE(f.button().active());
    f.r.w.advance(1.0);
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
    EXPECT_FALSE(f.button().active());
}

TEST(Fine, ARestartResumesFromTheStoredCounter) {
    FineRig f(1, 95);
    EXPECT_TRUE(f.button().active());
    EXPECT_EQ(f.label(), "01:35");
    f.r.w.advance(95.5);
    EXPECT_EQ(f.label(), "00:00");
    f.r.w.advance(1.0);
    EXPECT_FALSE(f.button().active());
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
}

TEST(Fine, TheAutosaveKeepsTheCountdownForTheNextStart) {
    FineRig f;
    f.fail_mission();
    f.r.w.advance(30.2);
    Save stored;
    ASSERT_TRUE(from_json(*f.r.w.files.read("Saves.json"), stored).ok);
    EXPECT_EQ(stored.FineIsActive, 1);
    // The autosave may run just before the countdown's step of the same frame.
    EXPECT_GE(stored.FineCounter, 150);
    EXPECT_LE(stored.FineCounter, 151);
}

TEST(Fine, ACounterBelowZeroEndsTheFineAtStartUpWithoutACountdown) {
    FineRig f(1, -4);
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
    EXPECT_FALSE(f.button().active());
    EXPECT_EQ(f.label(), "03:00");  // the scene's text: nothing was counted
}

TEST(Fine, LiftingStopsItAndALaterFineRunsItsFullLength) {
    FineRig f;
    f.fail_mission();
    f.r.w.advance(80.5);
    EXPECT_EQ(f.label(), "01:40");
    f.r.ff().lift();
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
    f.r.w.advance(60.0);
    EXPECT_EQ(f.label(), "01:40");
    EXPECT_EQ(f.r.saves().FineCounter, 100);
    f.fail_mission();
    f.r.w.advance(180.5);
    EXPECT_EQ(f.r.saves().FineIsActive, 1);
    EXPECT_TRUE(f.button().active());
    f.r.w.advance(1.0);
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
}

TEST(Fine, ASecondFailureDuringAFineRestartsItInsteadOfEndingItEarly) {
    FineRig f;
    f.fail_mission();
    f.r.w.advance(120.5);
    f.fail_mission();
    EXPECT_EQ(f.label(), "03:00");
    f.r.w.advance(70.0);  // the first countdown would have ended by now
    EXPECT_EQ(f.r.saves().FineIsActive, 1);
    EXPECT_TRUE(f.button().active());
    EXPECT_EQ(f.r.saves().FineCounter, 110);
    f.r.w.advance(111.0);
    EXPECT_EQ(f.r.saves().FineIsActive, 0);
    EXPECT_FALSE(f.button().active());
}

// A second very bad result while a fine counts down: the new fine is whole when its report is
// closed, however long the report stayed open.
TEST(Fine, ASecondFailureDuringARunningFineStartsAWholeNewOne) {
    for (const double report_open : {0.0, 1.0, 1.5, 10.0}) {
        SCOPED_TRACE(report_open);
        FineRig f;
        f.fail_mission();
        f.r.w.advance(100.0);
        EXPECT_EQ(f.label(), "01:20");
        // The second mission ends very badly: the flag and a fresh counter, the report open.
        f.r.saves().FineIsActive = 1;
        f.r.saves().FineCounter = 180;
        f.r.w.advance(report_open);
        EXPECT_EQ(f.r.saves().FineCounter, 180);
        EXPECT_TRUE(f.button().active());
        f.r.ff().start_fine();  // the report is closed
        EXPECT_EQ(f.label(), "03:00");
        f.r.w.advance(180.5);
        EXPECT_EQ(f.label(), "00:00");
        EXPECT_EQ(f.r.saves().FineIsActive, 1);
        f.r.w.advance(1.0);
        EXPECT_EQ(f.r.saves().FineIsActive, 0);
        EXPECT_FALSE(f.button().active());
    }
}

}  // namespace
}  // namespace vzlom
