// The timed controllers' start, clock, play-object timing, close and way back.
#include <gtest/gtest.h>

#include "mission_fixture.hpp"

namespace vzlom::test {
namespace {

// Seconds from the start button at which the clock's label is read (just after each change).
struct ClockReading {
    // Whole seconds since the start; the test reads the label 0.1 s later, so that frame rounding
    // cannot put the reading before the change.
    double at;
    // Game2 writes "60 sec" where the other three write the bare number between spaces; "Start!"
    // and "End!" are the same for all.
    const char* game2;
    const char* others;
};

TEST(MissionClock, TimelineFromTheStartButton) {
    // The lead-in takes seconds 0 to 3 and the minute begins at 4, so the label shows 60 - (t -
    // 4): 59 at second 5 and 1 at second 63.
    const std::vector<ClockReading> readings{
        {0.0, "3 sec", " 3 "},  {1.0, "2 sec", " 2 "},   {2.0, "1 sec", " 1 "},   {3.0, "Start!", "Start!"},
        {4.0, "60 sec", " 60 "}, {5.0, "59 sec", " 59 "}, {63.0, "1 sec", " 1 "}, {64.0, "End!", "End!"},
    };
    MissionWorld w;
    Game2& g2 = w.controller<Game2>("Game2", 2);
    Game3& g3 = w.controller<Game3>("Game3", 2);
    Game4& g4 = w.controller<Game4>("Game4", 2);
    Game5& g5 = w.controller<Game5>("Game5", 1);
    std::vector<ClockMission*> all{&g2, &g3, &g4, &g5};
    for (ClockMission* g : all) g->StartGame();
    double now = 0.0;
    for (const auto& r : readings) {
        // now already includes the 0.1 s offset, so the first step is 0.1 s and the step from
        // reading 0 to reading 1 is exactly 1 s.
        w.advance(r.at - now + 0.1);
        now = r.at + 0.1;
        EXPECT_EQ(g2.CounterT->text(), r.game2) << "at " << r.at;
        for (ClockMission* g : {static_cast<ClockMission*>(&g3), static_cast<ClockMission*>(&g4),
                                static_cast<ClockMission*>(&g5)}) {
            EXPECT_EQ(g->CounterT->text(), r.others) << "at " << r.at;
        }
    }
    // Not over at 64.9 s; over at 65.
    w.advance(64.9 - now);
    // "End!" has been on the label since second 64, but the attempt stays open for one more
    // second.
    for (ClockMission* g : all) EXPECT_FALSE(g->EndPanel->active());
    w.advance(0.2);
    for (ClockMission* g : all) {
        EXPECT_TRUE(g->EndPanel->active());
        EXPECT_FALSE(g->Counter->active());
        EXPECT_EQ(g->Bool, 0);
    }
    // The clock stopped with the attempt.
    const std::string last = g3.CounterT->text();
    w.advance(3.0);
    EXPECT_EQ(g3.CounterT->text(), last);
}

TEST(MissionClock, PlayObjectsGoUpFourSecondsAfterTheStartAndDownAtTheEnd) {
    MissionWorld w;
    Game3& g = w.controller<Game3>("Game3", 3);
    g.Button1 = &g.object().add_child("Left");
    g.Button2 = &g.object().add_child("Right");
    g.Player = &g.object().add_child("0");
    // They start hidden so that the checks right after StartGame prove it shows them at once,
    // unlike Obj, which waits 4 seconds.
    for (SceneObject* o : {g.Button1, g.Button2, g.Player}) o->set_active(false);
    g.StartGame();
    EXPECT_EQ(text_of(g.PointText), "0 Points");
    EXPECT_TRUE(g.Button1->active() && g.Button2->active() && g.Player->active());
    EXPECT_FALSE(g.StartPanel->active());
    for (SceneObject* o : g.Obj) EXPECT_FALSE(o->active());
    w.advance(3.9);
    for (SceneObject* o : g.Obj) EXPECT_FALSE(o->active());
    w.advance(0.2);
    for (SceneObject* o : g.Obj) EXPECT_TRUE(o->active());
    // 3.9 + 0.2 + 61 makes 65.1 s, just past the end of the attempt.
    w.advance(61.0);
    for (SceneObject* o : g.Obj) EXPECT_FALSE(o->active());
}

TEST(MissionClock, Game5ShowsItsGridOnlyAfterTheDelay) {
    MissionWorld w;
    Game5& g = w.controller<Game5>("Game5", 1);
    g.Obj->set_active(true);  // Game5 does not hide its grid at the start
    g.StartGame();
    EXPECT_TRUE(g.Obj->active());
    // The grid is hidden by hand, since otherwise it would already be visible and the show at 4
    // seconds could not be seen.
    g.Obj->set_active(false);
    w.advance(4.1);
    EXPECT_TRUE(g.Obj->active());
}

TEST(MissionStart, TakesThePriceAndATenthOfTheEnergyWithoutChecks) {
    MissionWorld w;
    Game2& g = w.controller<Game2>("Game2", 1);
    // The price is more than the player has. VzlomOn::OnVzlom checks money and energy but spends
    // nothing; StartGame spends without checking, so both values may go below zero: 10 - 25 = -15.
    g.NMoney = 25;
    w.mm.Money = 10;
    w.ee.saves.energy = 0.05f;
    g.StartGame();
    EXPECT_EQ(w.mm.Money, -15);
    // The wallet, the saved record and the label must agree after the price is taken.
    EXPECT_EQ(w.ee.saves.Money, -15);
    EXPECT_EQ(w.mtext.text(), "-15");
    EXPECT_FLOAT_EQ(w.ee.saves.energy, 0.05f - 0.1f);
    EXPECT_EQ(w.energy_bar.fill(), 0.0f);  // the bar clamps
    EXPECT_EQ(g.PointCounter, 0);
    EXPECT_EQ(g.counter, 2);  // 3 shown, then counted down
}

TEST(MissionStart, LogicEndedMembersShowTheirBoards) {
    MissionWorld w;
    // Seven objects, one more than the six cards, so that showing the whole list would be noticed.
    Game7& g7 = w.controller<Game7>("Game7", 7);
    for (SceneObject* o : g7.Obj) o->set_active(false);
    g7.StartGame();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(g7.Obj[i]->active());
    EXPECT_FALSE(g7.Obj[6]->active());  // only the six cards
    EXPECT_TRUE(g7.CountPanel->active() && g7.PointText->active());
    Game8& g8 = w.controller<Game8>("Game8", 1);
    g8.Obj->set_active(false);
    g8.StartGame();
    EXPECT_TRUE(g8.Obj->active());
    EXPECT_FALSE(g8.StartPanel->active());
}

TEST(MissionClose, StartsAPendingFineOrOnlyHides) {
    for (bool fined : {false, true}) {
        MissionWorld w;
        Game2& g = w.controller<Game2>("Game2", 1);
        w.click_panel.set_active(true);
        g.object().set_active(true);
        g.StartGame();
        // Points are set after StartGame because it resets PointCounter to 0. Of the two results,
        // 10 leads to a fine and 250 does not.
        g.PointCounter = fined ? 10 : 250;
        w.advance(65.0);
        // The end of the attempt only records the fine; StopGame is what brings up its button.
        EXPECT_EQ(w.ee.saves.FineIsActive, fined ? 1 : 0);
        EXPECT_FALSE(w.fine_button.active());  // pending until the screen closes
        g.StopGame();
        EXPECT_FALSE(g.EndPanel->active());
        EXPECT_FALSE(w.click_panel.active());
        EXPECT_FALSE(g.object().active());
        EXPECT_EQ(w.fine_button.active(), fined);
        if (fined) {
            w.advance(1.0);
            // One second after the close the counter reads 179, so the fine's countdown is running
            // by then.
            EXPECT_EQ(w.ee.saves.FineCounter, 179);
        }
    }
}

TEST(MissionBack, ReturnsToTheListAndSpendsNothing) {
    MissionWorld w;
    Game4& g = w.controller<Game4>("Game4");
    w.mm.Money = 50;
    w.click_panel.set_active(true);
    g.object().set_active(true);
    w.list.set_active(false);
    // Back is called before StartGame, the step that takes the price and the energy, so both must
    // be unchanged.
    g.Back();
    EXPECT_FALSE(g.object().active());
    EXPECT_FALSE(w.click_panel.active());
    EXPECT_TRUE(w.list.active());
    EXPECT_EQ(w.mm.Money, 50);
    EXPECT_EQ(w.ee.saves.energy, 1.0f);
}

TEST(Schetchik, CountsDownStartsAndEnds) {
    MissionWorld w;
    Text& t = label(w.main, "Label");
    Schetchik& s = t.object().add<Schetchik>();
    s.schetchiK = &t;
    // The usual values: 3 and 1.
    s.schetchik = 3;
    s.Bool = 1;
    // Text() here is the component's own routine, not the label type. It writes the first number
    // as soon as it starts, before any time passes.
    s.start_routine(s.Text());
    EXPECT_EQ(t.text(), " 3 ");
    // The extra 0.05 s carries through the steps below, so each reading falls just after a change:
    // "Start!" at 3.05 s, 60 at 4.05 s and "End!" at 64.05 s.
    w.advance(2.05);
    EXPECT_EQ(t.text(), " 1 ");
    w.advance(1.0);
    EXPECT_EQ(t.text(), "Start!");
    w.advance(1.0);
    EXPECT_EQ(t.text(), " 60 ");
    w.advance(59.0);
    EXPECT_EQ(t.text(), " 1 ");
    w.advance(1.0);
    EXPECT_EQ(t.text(), "End!");
    // The routine has finished, so the last text stays.
    w.advance(5.0);
    EXPECT_EQ(t.text(), "End!");

    // Bool 0: one countdown and "End!", no "Start!".
    s.schetchik = 2;
    s.Bool = 0;
    // The first run has already ended, so no two routines write to the label at once.
    s.start_routine(s.Text());
    EXPECT_EQ(t.text(), " 2 ");
    w.advance(1.05);
    EXPECT_EQ(t.text(), " 1 ");
    w.advance(1.0);
    EXPECT_EQ(t.text(), "End!");

    // Scene value 0 with Bool 1: "Start!" at once, then 60 down.
    s.schetchik = 0;
    s.Bool = 1;
    s.start_routine(s.Text());
    // Counting from 0 shows no number at all, so "Start!" is the first text and 60 follows a
    // second later.
    EXPECT_EQ(t.text(), "Start!");
    w.advance(1.05);
    EXPECT_EQ(t.text(), " 60 ");
}

}  // namespace
}  // namespace vzlom::test
