// The end of an attempt as the player sees it: verdict text, coins with the power bonus,
// reputation, points, fine, in both languages. The bands themselves are the mission table's
// (mission_table_test.cpp).
#include <gtest/gtest.h>

#include <functional>

#include "mission_fixture.hpp"

namespace vzlom::test {
namespace {

// The end of one attempt, driven as the mini-game would drive it.
struct EndCase {
    // Picks the class in make() and the way the attempt ends in play_to_end(), so both must get
    // the same number.
    int member;             // 2 .. 8
    std::int32_t score;
    std::int32_t number;    // language number
    const char* verdict;
    // The power bonus is added after the score is turned into coins: Game4 with 290 points earns
    // 145, and 145 + 35 gives 180.
    std::int32_t credit;    // coins added, power bonus included
    std::int32_t reputation;
    bool fine;
};

// Games 2 to 5 get no explicit end call: the attempt has to finish by itself while the world's
// time advances. Games 6 to 8 end when their own schetchik() is called, here without a StartGame()
// first.
void play_to_end(MissionWorld& w, MissionController& c, int member, std::int32_t score) {
    if (member <= 5) {
        c.StartGame();
        c.PointCounter = score;
        w.advance(65.0);
    } else {
        c.PointCounter = score;
        // The casts are unchecked, so c must be the object make() built for this same member;
        // another type would be undefined behaviour.
        if (member == 6) static_cast<Game6&>(c).schetchik();
        if (member == 7) static_cast<Game7&>(c).schetchik();
        if (member == 8) static_cast<Game8&>(c).schetchik();
    }
}

MissionController& make(MissionWorld& w, int member) {
    switch (member) {
        case 2: return w.controller<Game2>("Game2", 2);
        case 3: return w.controller<Game3>("Game3", 2);
        case 4: return w.controller<Game4>("Game4", 2);
        case 5: return w.controller<Game5>("Game5", 1);
        case 6: return w.controller<Game6>("Game6", 1);
        case 7: return w.controller<Game7>("Game7", 6);
        // Takes 8 and also any number not listed above, so a new member needs its own case here
        // and its own branch in play_to_end().
        default: return w.controller<Game8>("Game8", 1);
    }
}

TEST(MissionVerdicts, EndOfAttemptPaysAndFillsTheEndPanel) {
    const char* ex_en = " - Excellent result! Great job!";
    const char* nb_en = " - The result is not bad, but it can be better";
    const char* vb_en = " - Very bad, the community is dissatisfied";
    const char* ex_ru = " - Отличный результат! Прекрасная работа!";
    const char* nb_ru = " - Результат неплохой, но можно лучше";
    const char* vb_ru = " - Очень плохо, сообщество недовольно";
    constexpr std::int32_t power = 35;
    // Reputation and fine follow the verdict: 20 for excellent, 10 for not bad, 0 and a fine for
    // very bad. Fractions of a coin are dropped, as 311 points in Game4 give 155. In Game8 a
    // higher score is not a better verdict: 800 is excellent, 1000 only not bad.
    const std::vector<EndCase> cases{
        {2, -50, 1, vb_en, power - 1, 0, true},
        {2, 181, 0, nb_ru, power + 9, 10, false},
        {3, -90, 0, vb_ru, power - 2, 0, true},
        {3, 211, 1, ex_en, power + 23, 20, false},
        {4, 290, 1, nb_en, power + 145, 10, false},
        {4, 311, 0, ex_ru, power + 155, 20, false},
        {5, 250, 1, nb_en, power + 125, 10, false},
        {6, 4000, 7, ex_en, power + 266, 20, false},  // any non-zero number is English
        {7, 100, 1, vb_en, power + 100, 0, true},
        {7, 151, 0, nb_ru, power + 302, 10, false},
        {8, 1000, 1, nb_en, power + 1000, 10, false},
        {8, 800, 0, ex_ru, power + 800, 20, false},
        {8, 0, 1, vb_en, power, 0, true},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so no money, reputation or fine carries over from the one
        // before.
        MissionWorld w;
        MissionController& g = make(w, c.member);
        // Set after the controller is built, so the end texts must follow the language current at
        // the end of the attempt.
        w.ee.saves.Number = c.number;
        w.mm.Money = 1000;
        w.mm.Autoritate = 5;
        w.mm.Power = power;
        g.NMoney = 0;
        play_to_end(w, g, c.member, c.score);
        const std::string what = "Game" + std::to_string(c.member) + " score " + std::to_string(c.score);
        const bool en = c.number != 0;
        EXPECT_TRUE(g.EndPanel->active()) << what;
        EXPECT_EQ(g.EndText[0]->text(), c.verdict) << what;
        EXPECT_EQ(g.EndText[1]->text(),
                  std::string(en ? "Total voxtercoins(+ power bonus): " : "Итого вокстеркоинов(+ бонус мощности): ") +
                      std::to_string(c.credit))
            << what;
        EXPECT_EQ(g.EndText[2]->text(),
                  std::string(en ? "Total reputation: " : "Итого репутации: ") + std::to_string(c.reputation))
            << what;
        EXPECT_EQ(g.EndText[3]->text(),
                  std::string(en ? "Total points: " : "Итого очков: ") + std::to_string(c.score))
            << what;
        // A losing score can still raise the balance: Game2 with -50 points loses 1 coin, gains
        // the bonus of 35 and ends at 1034.
        EXPECT_EQ(w.mm.Money, 1000 + c.credit) << what;
        EXPECT_EQ(w.ee.saves.Money, w.mm.Money) << what;
        EXPECT_EQ(w.mm.Autoritate, 5 + c.reputation) << what;
        EXPECT_EQ(w.ee.saves.Autoritate, w.mm.Autoritate) << what;
        // moneyko holds the coins without the power bonus, unlike the total on the panel.
        EXPECT_EQ(w.mm.moneyko, c.credit - power) << what;
        EXPECT_EQ(w.mm.autoko, c.reputation) << what;
        EXPECT_EQ(w.ee.saves.FineIsActive, c.fine ? 1 : 0) << what;
        EXPECT_EQ(w.ee.saves.FineCounter, c.fine ? 180 : 0) << what;
        // The HUD shows plain numbers after every mission, 7 and 8 included.
        EXPECT_EQ(w.mtext.text(), std::to_string(w.mm.Money)) << what;
        EXPECT_EQ(w.atext.text(), std::to_string(w.mm.Autoritate)) << what;
        EXPECT_FALSE(g.PointText->active()) << what;
        EXPECT_FALSE(g.CountPanel->active()) << what;
    }
}

// Two sums pass the 32-bit maximum of 2147483647: 1000 coins plus the bonus make 2147484000, and
// adding that to the balance goes further still. The panel's total and the balance must each stop
// at the maximum.
TEST(MissionVerdicts, CoinsSaturateInsteadOfWrapping) {
    MissionWorld w;
    Game8& g = w.controller<Game8>("Game8", 1);
    w.mm.Money = 2147483000;
    w.mm.Power = 2147483000;
    g.PointCounter = 1000;
    g.schetchik();
    EXPECT_EQ(w.mm.Money, 2147483647);
    EXPECT_EQ(g.EndText[1]->text(), "Total voxtercoins(+ power bonus): 2147483647");
}

TEST(MissionVerdicts, SecondEndOfALogicEndedAttemptIsIgnored) {
    MissionWorld w;
    Game8& g = w.controller<Game8>("Game8", 1);
    g.PointCounter = 1000;
    g.schetchik();
    g.schetchik();
    // Paid once: a second payment would make 2000.
    EXPECT_EQ(w.mm.Money, 1000);
    EXPECT_TRUE(w.logged("already ended"));
    // A new attempt may end again.
    g.StartGame();
    g.PointCounter = 800;
    g.schetchik();
    EXPECT_EQ(w.mm.Money, 1000 + 800);
}

TEST(MissionVerdicts, Game7KeepsItsScoreAcrossAttempts) {
    MissionWorld w;
    Game7& g = w.controller<Game7>("Game7", 6);
    g.StartGame();
    // Added rather than assigned, because the carried-over score is what this test watches.
    g.PointCounter += 300;  // six cards
    g.schetchik();
    EXPECT_EQ(g.EndText[0]->text(), " - The result is not bad, but it can be better");
    g.StopGame();
    g.StartGame();
    EXPECT_EQ(g.PointCounter, 300);
    g.PointCounter += 50;
    g.schetchik();
    EXPECT_EQ(g.EndText[0]->text(), " - Excellent result! Great job!");
    // Two coins a point on the whole carried score, 350 * 2, and not 100 for the 50 new points.
    // The first attempt's 600 is replaced, not added to.
    EXPECT_EQ(w.mm.moneyko, 700);
    EXPECT_EQ(g.EndText[3]->text(), "Total points: 350");
}

}  // namespace
}  // namespace vzlom::test
