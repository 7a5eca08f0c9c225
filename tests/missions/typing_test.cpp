// The code-typing mission: its controller's countdown and elapsed count, the time-out, the
// bar that 401 taps fill, the verdict by elapsed seconds, the code lines, the close.
#include <gtest/gtest.h>

#include <set>

#include "minigames/G1Logic.hpp"
#include "mission_fixture.hpp"

namespace vzlom::test {
namespace {

// The member order matters: g and c are references into what w builds, so w must come first, and
// w.typing() must already have set g.ss, which is dereferenced here.
struct Typing : ::testing::Test {
    MissionWorld w;
    Game1& g = w.typing();
    Clicks& c = *g.ss;

    // StopGame hides both the click panel and the mission's object, so they are shown again here;
    // that lets a test call this a second time after a close.
    void start() {
        w.click_panel.set_active(true);
        g.object().set_active(true);
        g.StartGame();
    }
    // Taps until the bar is full (the drain may cost a few more).
    void fill_bar() {
        for (int i = 0; i < 2000 && c.PointBar->fill() < 1.0f; ++i) c.Click();
    }
    // Runs to the moment the elapsed label shows `seconds`.
    void until_label(int seconds) { w.advance(4.0 + seconds + 0.05); }
};

// Times run from StartGame: "3" at once, "2" after 1 s, "1" after 2 s, "Start!" after 3 s, and
// typing from 4 s on. The first step of 1.05 s puts each check 0.05 s past its change, so rounding
// of frame times cannot decide the result.
TEST_F(Typing, CountdownThenElapsedSeconds) {
    start();
    EXPECT_EQ(g.schetchiK->text(), "3");
    EXPECT_TRUE(g.counter->active());
    EXPECT_TRUE(g.Computer->active());
    EXPECT_TRUE(g.Bar->active());
    EXPECT_FALSE(g.StartPanel->active());
    w.advance(1.05);
    EXPECT_EQ(g.schetchiK->text(), "2");
    w.advance(1.0);
    EXPECT_EQ(g.schetchiK->text(), "1");
    w.advance(1.0);
    EXPECT_EQ(g.schetchiK->text(), "Start!");
    EXPECT_FALSE(g.Button->active());
    w.advance(1.0);  // 4 s: typing starts
    EXPECT_TRUE(g.Button->active());
    EXPECT_FALSE(g.counter->active());
    EXPECT_TRUE(g.CountPanel->active());
    EXPECT_EQ(g.schetchik1->text(), "0 sec");
    EXPECT_EQ(g.schetchik, 1);  // one ahead of the label
    w.advance(7.0);
    EXPECT_EQ(g.schetchik1->text(), "7 sec");
}

// The limit of 125 s includes the 4 s countdown. At 124.9 s the label still reads 120 and the
// attempt is open; 0.2 s later it has ended, with the label left at 120.
TEST_F(Typing, TimeOutAt125SecondsPaysNothingAndFines) {
    w.mm.Money = 10;
    w.mm.Autoritate = 4;
    start();
    // The price of 3 is taken at the start, 10 - 3 = 7, and the balance must still be 7 after the
    // time-out, which neither pays nor refunds.
    EXPECT_EQ(w.mm.Money, 7);
    w.advance(124.9);
    EXPECT_FALSE(g.EndPanel->active());
    EXPECT_EQ(g.schetchik1->text(), "120 sec");
    w.advance(0.2);
    EXPECT_TRUE(g.EndPanel->active());
    EXPECT_EQ(c.EndText[0]->text(), " - How much time has passed, and you haven't written the code...");
    EXPECT_EQ(c.EndText[1]->text(), "total voxtercoins: 0 coins");
    EXPECT_EQ(c.EndText[2]->text(), "total reputation: 0, didn't deserve it");
    EXPECT_EQ(w.ee.saves.FineIsActive, 1);
    EXPECT_EQ(w.ee.saves.FineCounter, 180);
    EXPECT_EQ(w.mm.Money, 7);
    EXPECT_EQ(w.mm.Autoritate, 4);
    EXPECT_FALSE(g.Button->active());
    EXPECT_FALSE(g.Computer->active());
    EXPECT_FALSE(g.Bar->active());
    // The elapsed count and the drain have stopped.
    const float fill = c.PointBar->fill();
    w.advance(10.0);
    EXPECT_EQ(g.schetchik1->text(), "120 sec");
    EXPECT_EQ(c.PointBar->fill(), fill);
}

// Number 0 selects the Russian texts. It is set before the start so that the whole attempt, the
// elapsed label included, runs in that language.
TEST_F(Typing, RussianTimeOut) {
    w.ee.saves.Number = 0;
    start();
    w.advance(125.1);
    EXPECT_EQ(c.EndText[0]->text(), " - Сколько времени прошло, а вы не написали код...");
    EXPECT_EQ(c.EndText[1]->text(), "Итого вокстеркоинов: 0 коинов");
    EXPECT_EQ(c.EndText[2]->text(), "Итого репутации: 0, не заслужили");
    EXPECT_EQ(g.schetchik1->text(), "120 сек");
}

TEST_F(Typing, FourHundredAndOneTapsFillTheBar) {
    start();
    w.advance(4.05);
    // The bar is emptied and the clock then stands still, so the drain takes nothing between taps
    // and the count is exact. The end panel must open within the 401st Click itself, with no frame
    // in between.
    c.PointBar->set_fill(0.0f);
    for (int i = 0; i < 400; ++i) c.Click();
    EXPECT_LT(c.PointBar->fill(), 1.0f);
    EXPECT_FALSE(g.EndPanel->active());
    c.Click();
    EXPECT_EQ(c.PointBar->fill(), 1.0f);
    EXPECT_TRUE(g.EndPanel->active());
}

// An empty bar must read exactly 0 after 3.05 s, not a negative fill. From 0.5, the next 3 s cost
// 0.01 and leave 0.49, which shows that the drain does run.
TEST_F(Typing, DrainStopsAtZero) {
    start();
    EXPECT_EQ(c.PointBar->fill(), 0.0f);
    w.advance(3.05);
    EXPECT_EQ(c.PointBar->fill(), 0.0f);
    c.PointBar->set_fill(0.5f);
    w.advance(3.0);
    EXPECT_FLOAT_EQ(c.PointBar->fill(), 0.49f);
}

struct GradeCase {
    int label;           // the elapsed label when the bar fills
    std::int32_t number; // language
    const char* verdict;
    std::int32_t min_coins, max_coins, reputation;
    bool fine;
};

// The graded value is one more than the label, so the rows sit on both sides of the band edges:
// label 18 is graded 19 and excellent, 19 is graded 20 and not bad, 28 is still not bad at 29, and
// 29 is graded 30 and very bad.
TEST(TypingVerdicts, ByTheElapsedSeconds) {
    const std::vector<GradeCase> cases{
        {18, 1, " - Excellent result! Great job!", 7, 9, 20, false},          // graded 19
        {19, 1, " - The result is not bad, but it can be better", 4, 6, 10, false},  // 20
        {28, 0, " - Результат неплохой, но можно лучше", 4, 6, 10, false},   // 29
        {29, 1, " - Very bad, the community is dissatisfied", 0, 0, 0, true},  // 30
        {29, 0, " - Очень плохо, сообщество недовольно", 0, 0, 0, true},
    };
    for (const auto& k : cases) {
        // A new world for each row keeps the money, reputation and fine of one verdict out of the
        // next.
        MissionWorld w;
        Game1& g = w.typing();
        Clicks& c = *g.ss;
        w.ee.saves.Number = k.number;
        w.mm.Money = 100;
        w.mm.Power = 12;
        // With no price to pay, the final balance is 100 plus the drawn coins plus 12 for the
        // power: a draw of 8 must end at 120. Unlike the time-out, a very bad result still ends at
        // 112.
        g.NMoney = 0;
        g.StartGame();
        w.advance(4.0 + k.label + 0.05);
        // English keeps the built-in " sec"; a Russian run reads it in Russian.
        ASSERT_EQ(g.schetchik1->text(), std::to_string(k.label) + (k.number != 0 ? " sec" : " сек"));
        // One tap now completes the bar, and since no time passes between the label check and that
        // tap, the grade belongs to exactly this label.
        c.PointBar->set_fill(0.999f);
        c.Click();
        const std::string what = "label " + std::to_string(k.label);
        ASSERT_TRUE(g.EndPanel->active()) << what;
        EXPECT_EQ(c.EndText[0]->text(), k.verdict) << what;
        EXPECT_GE(c.moneyko, k.min_coins) << what;
        EXPECT_LE(c.moneyko, k.max_coins) << what;
        EXPECT_EQ(c.autoko, k.reputation) << what;
        EXPECT_EQ(w.mm.Money, 100 + c.moneyko + 12) << what;  // very bad still pays the power
        EXPECT_EQ(w.ee.saves.Money, w.mm.Money) << what;
        EXPECT_EQ(w.mm.Autoritate, k.reputation) << what;
        EXPECT_EQ(w.mtext.text(), std::to_string(w.mm.Money)) << what;
        EXPECT_EQ(w.ee.saves.FineIsActive, k.fine ? 1 : 0) << what;
        const std::string coins = k.number ? "total voxtercoins(+ power bonus): " : "Итого вокстеркоинов(+ бонус мощности): ";
        const std::string rep = k.number ? "total reputation: " : "Итого репутации: ";
        EXPECT_EQ(c.EndText[1]->text(), coins + std::to_string(c.moneyko + 12)) << what;
        EXPECT_EQ(c.EndText[2]->text(), rep + std::to_string(k.reputation)) << what;
        EXPECT_FALSE(g.Button->active());
        EXPECT_FALSE(g.counter1->active());
        EXPECT_FALSE(g.CountPanel->active());
        // Nothing keeps running: no time-out later.
        w.advance(130.0);
        // Those 130 s reach past the 125 s limit however early the bar was filled, so a countdown
        // still alive would have replaced the verdict with the time-out text.
        EXPECT_EQ(c.EndText[0]->text(), k.verdict) << what;
    }
}

// Scores 0 and 25 lie inside their bands. Comparing whole sets catches a limit that is never drawn
// as well as a value outside the range, and the fixed seed makes the 200 draws repeatable.
TEST(TypingVerdicts, CoinDrawsCoverTheirWholeRange) {
    vzlom::Random r(7);
    std::set<std::int32_t> excellent, not_bad;
    for (int i = 0; i < 200; ++i) {
        excellent.insert(Clicks::verdict(0, r).moneyko);
        not_bad.insert(Clicks::verdict(25, r).moneyko);
    }
    EXPECT_EQ(excellent, (std::set<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(not_bad, (std::set<std::int32_t>{4, 5, 6}));
}

TEST_F(Typing, AtMostOneLinePerTenthOfASecondAndLinesWrapAfterThirteen) {
    start();
    w.advance(4.05);
    // The fill is compared with this reading because both taps come at the same moment: each must
    // add tap_step, although the second shows no line.
    const float before = c.PointBar->fill();
    c.Click();
    EXPECT_TRUE(c.Texts[0]->active());
    EXPECT_EQ(c.log, 1);
    c.Click();  // still within 0.1 s: no line, but the bar fills
    EXPECT_FALSE(c.Texts[1]->active());
    EXPECT_FLOAT_EQ(c.PointBar->fill(), before + 2 * Clicks::tap_step);
    const std::set<std::string> texts{"Console.Writeline(CheatsOn)", "using namespace System.IO",
                                      "public void Cheat0(string AimBot)"};
    EXPECT_TRUE(texts.count(c.TEXTS[0]->text()));
    // Steps of 0.15 s clear the 0.1 s limit, so each tap shows a line. Together with the first
    // one, these twelve use up all thirteen objects, and index is back at 0.
    for (int i = 1; i < 13; ++i) {
        w.advance(0.15);
        c.Click();
        EXPECT_TRUE(c.Texts[static_cast<std::size_t>(i)]->active()) << i;
    }
    EXPECT_EQ(c.index, 0);
    // The first line is still showing from the start of the test; hiding it makes its return proof
    // that the fourteenth tap reused it.
    c.Texts[0]->set_active(false);
    w.advance(0.15);
    c.Click();  // the fourteenth line reuses the first object
    EXPECT_TRUE(c.Texts[0]->active());
    EXPECT_EQ(c.index, 1);
}

// The two colliders differ in the name of their object: "Screen" must leave the line where it is,
// while "1" hides it and moves it to the top, resetting x from 40 to -0.1 as well as y.
TEST(G1Logic, GoesBackToTheTopOnTheBottomTrigger) {
    MissionWorld w;
    SceneObject& line = w.main.add_child("Line");
    line.set_local_position({40, -300});
    G1Logic& logic = line.add<G1Logic>();
    logic.Text = &line;
    SceneObject& other = w.main.add_child("Screen");
    Collider& other_shape = other.add<Collider>();
    logic.on_trigger_enter(other_shape);
    EXPECT_TRUE(line.active());
    EXPECT_EQ(line.local_position(), (Vec2{40, -300}));
    SceneObject& bottom = w.main.add_child("1");
    logic.on_trigger_enter(bottom.add<Collider>());
    EXPECT_FALSE(line.active());
    EXPECT_EQ(line.local_position(), (Vec2{-0.1f, 362.0f}));
}

TEST_F(Typing, ClosingShowsTutorialPanelFourForANewPlayerAndStartsAFine) {
    start();
    w.advance(125.1);  // time-out: fine pending
    g.StopGame();
    EXPECT_TRUE(w.tutorial_panels[4]->active());
    EXPECT_TRUE(w.fine_button.active());
    EXPECT_FALSE(g.object().active());
    EXPECT_FALSE(w.click_panel.active());
    EXPECT_FALSE(g.game9->active());
    EXPECT_FALSE(g.EndPanel->active());

    // The second world is the opposite case: TurorialEnd is 1 and no time-out left a fine pending,
    // so closing must show neither the tutorial panel nor the fine button.
    MissionWorld w2;
    Game1& g2 = w2.typing();
    w2.ee.saves.TurorialEnd = 1;
    g2.StopGame();
    EXPECT_FALSE(w2.tutorial_panels[4]->active());
    EXPECT_FALSE(w2.fine_button.active());
}

// The second attempt gets its full 125 s: 4.05 + 121 = 125.05 s after its own start the end panel
// is open, and its label began again at 0, so nothing of the first count is carried over.
TEST_F(Typing, EachAttemptStartsItsCountdownAtThree) {
    start();
    w.advance(125.1);
    g.StopGame();
    start();
    EXPECT_EQ(g.schetchiK->text(), "3");
    w.advance(4.05);
    EXPECT_EQ(g.schetchik1->text(), "0 sec");
    w.advance(121.0);
    EXPECT_TRUE(g.EndPanel->active());
}

}  // namespace
}  // namespace vzlom::test

namespace vzlom::test {
namespace {

// In the final mission the first stage passes below 30 graded seconds: a bar filled while
// the label shows 28 (graded 29) goes on, one filled at 29 (graded 30) does not.
TEST(TypingGate, TwentyNineGoesOnThirtyDoesNot) {
    for (int label_at_fill : {28, 29}) {
        MissionWorld w;
        Game1& g = w.typing();
        Game9& g9 = w.final_mission(&g, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The final mission is put on its first stage, which makes stage 2 the next one, as the
        // log line checked at the end names it.
        g9.counter = 1;
        g.StartGame();
        w.advance(4.0 + label_at_fill + 0.05);
        ASSERT_EQ(g.schetchik1->text(), std::to_string(label_at_fill) + " sec");
        g.ss->PointBar->set_fill(0.999f);
        g.ss->Click();
        const bool goes_on = label_at_fill == 28;
        EXPECT_EQ(g9.transition_pending(), goes_on) << label_at_fill;
        EXPECT_TRUE(g9.Panel->active()) << label_at_fill;
        // The button is the way out after a failed stage; while a transition is pending it stays
        // hidden, so the two checks must always be opposite.
        EXPECT_EQ(g9.Button->active(), !goes_on) << label_at_fill;
        EXPECT_EQ(text_of(g9.text), goes_on ? "You have completed this stage. Wait for the next one"
                                            : "You did not cope with this stage, now you will have to wait for some time")
            << label_at_fill;
        EXPECT_TRUE(g.EndPanel->active()) << "the typing end panel shows either way";
        // This rig leaves the later stages out: the chain says so where it stops.
        w.advance(Game9::transition_seconds + 0.1);
        // The message appears once the transition time has run out and the chain looks for its
        // next stage. After a failure no transition runs, so the log must not mention stage 2.
        EXPECT_EQ(w.logged("stage 2 is not wired"), goes_on) << label_at_fill;
    }
}

}  // namespace
}  // namespace vzlom::test
