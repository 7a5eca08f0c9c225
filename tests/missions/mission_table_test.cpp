// The mission table against what every mission asks, grades, pays and gates, as the player
// meets it: launch values and price, the verdict of scores at each band's edges with its coins
// and reputation, and the final mission's gate. The classes that grade (Clicks, Game2 ..
// Game8) are checked beside the table, so a grader that stops reading its row shows here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mission_fixture.hpp"
#include "missions/MissionTable.hpp"
#include "platform/random.hpp"
#include "progress/tuning.hpp"

namespace vzlom::test {
namespace {

constexpr auto VB = VerdictBand::very_bad;
constexpr auto NB = VerdictBand::not_bad;
constexpr auto EX = VerdictBand::excellent;

struct Graded {
    std::int32_t score;
    Verdict expected;  // a drawn payment: moneyko is the draw's lowest, `drawn_to` its highest
    std::int32_t drawn_to = 0;
};

struct MissionCase {
    int n;
    std::int32_t launch_money, launch_power, price, energy;
    std::vector<Graded> grades;
    std::int32_t last_fail, first_pass;  // the final mission's gate (scores counted up)
    std::function<Verdict(std::int32_t, Random&)> graded_by;  // the class that grades it
    std::function<bool(std::int32_t)> gated_by;
};

template <Verdict (*F)(std::int32_t)>
Verdict plain(std::int32_t p, Random&) { return F(p); }

const std::vector<MissionCase>& cases() {
    static const std::vector<MissionCase> all{
        // Code typing counts seconds: fewer is better, and its coins are drawn.
        {1, 3, 0, 3, 100,
         {{-5, {EX, 7, 20}, 9}, {19, {EX, 7, 20}, 9}, {20, {NB, 4, 10}, 6}, {29, {NB, 4, 10}, 6}, {30, {VB, 0, 0}}, {125, {VB, 0, 0}}},
         30, 29, Clicks::verdict, Clicks::passes},
        // Negative scores truncate toward zero.
        {2, 10, 9, 10, 100,
         {{-50, {VB, -1, 0}}, {-39, {VB, 0, 0}}, {180, {VB, 4, 0}}, {181, {NB, 9, 10}}, {249, {NB, 12, 10}}, {250, {EX, 16, 20}}},
         180, 181, plain<Game2::verdict>, Game2::passes},
        {3, 20, 35, 20, 100,
         {{-90, {VB, -2, 0}}, {-44, {VB, 0, 0}}, {189, {VB, 4, 0}}, {190, {NB, 19, 10}}, {210, {NB, 21, 10}}, {211, {EX, 23, 20}}},
         180, 181, plain<Game3::verdict>, Game3::passes},
        {4, 40, 70, 40, 100,
         {{179, {VB, 35, 0}}, {180, {NB, 90, 10}}, {271, {NB, 135, 10}}, {310, {NB, 155, 10}}, {311, {EX, 155, 20}}},
         179, 180, plain<Game4::verdict>, Game4::passes},
        {5, 60, 130, 60, 100,
         {{249, {VB, 0, 0}}, {250, {NB, 125, 10}}, {350, {NB, 175, 10}}, {351, {EX, 175, 20}}},
         250, 251, plain<Game5::verdict>, Game5::passes},
        {6, 100, 220, 100, 100,
         {{180, {VB, 0, 0}}, {2499, {VB, 0, 0}}, {2500, {NB, 166, 10}}, {3999, {NB, 266, 10}}, {4000, {EX, 266, 20}}},
         179, 180, plain<Game6::verdict>, Game6::passes},
        // Card order pays its points, twice over from not bad on, held at the 32-bit limit.
        {7, 150, 350, 150, 100,
         {{150, {VB, 150, 0}}, {151, {NB, 302, 10}}, {310, {NB, 620, 10}}, {311, {EX, 622, 20}},
          {2000000000, {EX, 2147483647, 20}}},
         150, 151, plain<Game7::verdict>, Game7::passes},
        // The duel's results are exact; a score its game never gives is very bad.
        {8, 300, 550, 300, 100,
         {{0, {VB, 0, 0}}, {1000, {NB, 1000, 10}}, {800, {EX, 800, 20}}, {799, {VB, 0, 0}}, {900, {VB, 0, 0}}},
         1000, 800, plain<Game8::verdict>, Game8::passes},
    };
    return all;
}

TEST(MissionTable, EveryMissionAsksGradesPaysAndGatesAsItsRowSays) {
    Random random(11);
    for (const MissionCase& c : cases()) {
        SCOPED_TRACE("mission " + std::to_string(c.n));
        const mission_table::Mission& m = mission_table::mission(c.n);
        EXPECT_EQ(m.launch_money, c.launch_money);
        EXPECT_EQ(m.launch_power, c.launch_power);
        EXPECT_EQ(m.price, c.price);
        EXPECT_EQ(tuning::energy_units(m.energy), c.energy);
        for (const Graded& g : c.grades) {
            SCOPED_TRACE("score " + std::to_string(g.score));
            for (int draw = 0; draw < (g.drawn_to ? 40 : 1); ++draw) {
                const Verdict table = m.grade(g.score, random);
                const Verdict graded = c.graded_by(g.score, random);
                for (const Verdict& v : {table, graded}) {
                    EXPECT_EQ(v.band, g.expected.band);
                    EXPECT_EQ(v.autoko, g.expected.autoko);
                    if (g.drawn_to) {
                        EXPECT_GE(v.moneyko, g.expected.moneyko);
                        EXPECT_LE(v.moneyko, g.drawn_to);
                    } else {
                        EXPECT_EQ(v.moneyko, g.expected.moneyko);
                    }
                }
            }
        }
        for (const auto& passes : {std::function<bool(std::int32_t)>([&m](std::int32_t p) { return m.gate_passed(p); }), c.gated_by}) {
            EXPECT_FALSE(passes(c.last_fail));
            EXPECT_TRUE(passes(c.first_pass));
        }
    }
}

TEST(MissionTable, TheFinalMissionWalksTheOtherEightAndPaysItsReward) {
    const mission_table::Mission& final = mission_table::mission(9);
    EXPECT_EQ(final.launch_money, 1000);
    EXPECT_EQ(final.launch_power, 700);
    EXPECT_EQ(tuning::energy_units(final.energy), 800);
    EXPECT_EQ(final.typical_pay, Game9::reward);
    const auto stages = mission_table::stages();
    ASSERT_EQ(stages.size(), 8u);
    for (std::size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(&stages[i], &mission_table::mission(static_cast<int>(i) + 1));
    // Eight stages take exactly the final mission's energy.
    EXPECT_EQ(tuning::energy_units(final.energy), 8 * tuning::energy_units(stages[0].energy));
}

// A band's coins as the start panel spells them, for every rule a band can have.
TEST(MissionTable, CoinRulesSpellTheirFormula) {
    using namespace mission_table;
    struct Spelled {
        Coins coins;
        const char* formula;
    };
    for (const Spelled& s : {Spelled{no_coins(), "0"}, Spelled{coins_fixed(800), "800"}, Spelled{coins_drawn(4, 6), "4-6"},
                             Spelled{coins_share(40), "P / 40"}, Spelled{coins_times(1), "P"},
                             Spelled{coins_times(2), "P x 2"}}) {
        EXPECT_EQ(s.coins.formula(), s.formula);
    }
}

TEST(MissionTableDeathTest, ADrawnPaymentWithoutARandomSourceStopsWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(mission_table::mission(1).grade(10), "random source");
}

}  // namespace
}  // namespace vzlom::test
