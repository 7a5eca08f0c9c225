// The progression table's steady player plays by the game's own rules: what taps pay and
// cost on the real terminal, how long the real refill takes and what it adds, and what the
// real shop unlocks with each case.
#include <gtest/gtest.h>

#include <cmath>

#include "missions/Game9.hpp"
#include "missions/VzlomOn.hpp"
#include "progress/tuning.hpp"
#include "shop/shop_rig.hpp"

namespace vzlom {
namespace {

using catalogue::Category;

TEST(ProgressionRules, TapsPayAndCostWhatTheTerminalPaysAndCosts) {
    const catalogue::PlayerRules rules = catalogue::player_rules();
    for (std::int32_t koeff : catalogue::monitor_koeff()) {
        for (std::int32_t taps : {1, 19, 20, 41, rules.mission_energy}) {
            // A fresh rig for each pair starts the wallet and the bar anew, so the totals below
            // come from these taps alone.
            test::ScreenRig r;
            r.returning_player();
            r.start();
            r.saves().koeff = koeff;
            for (int i = 0; i < taps; ++i) ASSERT_TRUE(r.w.tap(r.terminal()));
            SCOPED_TRACE(testing::Message() << "koeff " << koeff << ", " << taps << " taps");
            EXPECT_EQ(r.mm().Money, catalogue::coins_for_taps(koeff, taps));
            // A tap costs one unit whatever koeff is: 41 taps from a full bar must leave 41 units
            // spent.
            EXPECT_EQ(tuning::energy_units(1.0f - r.saves().energy), taps);
        }
    }
    EXPECT_EQ(rules.energy_full, 1000);  // the bar's "1000 energy"
}

TEST(ProgressionRules, ARefillPeriodLastsAndAddsWhatTheTableAssumes) {
    const catalogue::PlayerRules rules = catalogue::player_rules();
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.w.advance(1.0);
    // A mission takes its energy from a full bar.
    r.saves().energy = 1.0f - tuning::mission_energy;
    // The record and the bar each hold the energy, so both are set to the same value before the
    // refill is timed.
    r.ee().Energy->set_fill(r.saves().energy);
    const float before = r.saves().energy;
    double seconds = 0;
    // Runs frame by frame until the energy first changes; the limit of 1000 seconds ends the loop
    // if no refill comes, and the checks below then fail instead of hanging.
    while (r.saves().energy == before && seconds < 1000) {
        r.w.frame();
        seconds += 1.0 / 60.0;
    }
    EXPECT_NEAR(seconds, rules.refill_seconds, 2.0 / 60.0);
    EXPECT_EQ(tuning::energy_units(r.saves().energy - before), rules.refill_energy);
    EXPECT_EQ(tuning::energy_units(tuning::mission_energy), rules.mission_energy);
}

TEST(ProgressionRules, EachCaseOpensWhatTheTableAssumes) {
    for (std::int32_t n = 0; n < item_count::cases; ++n) {
        // Each case gets its own shop, so what an earlier case unlocked cannot carry over.
        test::ShopRig s(100000);
        ASSERT_TRUE(s.press("Cases", n));
        for (const catalogue::CategoryInfo& c : catalogue::categories()) {
            if (!c.lockable) continue;
            // The category's `locked` is a pointer to a member, applied here to the live shop
            // record.
            const auto& locks = s.bb().save.*Buyaccessories::category(c.id).locked;
            const std::int32_t last = Buyaccessories::last_opened_by_case(n, c.id);
            for (std::size_t i = 0; i < c.items.size(); ++i) {
                // With `last` 2, items 0 to 2 must be open (0) and the rest locked (1). The cast
                // keeps the comparison signed: against an unsigned index, a `last` of -1 would
                // turn into a huge number.
                EXPECT_EQ(locks[i], static_cast<std::int32_t>(i) > last) << "case " << n << ", " << c.name << " " << i;
            }
        }
    }
}

TEST(ProgressionRules, TheMissionPlanIsTheMissionTable) {
    const auto plan = catalogue::mission_plan();
    ASSERT_EQ(plan.size(), 8u);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Addresses are compared, so a copy of the table with equal values would not pass.
        EXPECT_EQ(&plan[i], &mission_table::missions[i]);
        EXPECT_EQ(plan[i].energy, VzlomOn::energy_needed);
    }
    EXPECT_EQ(mission_table::mission(9).energy, Game9::energy_needed);
    EXPECT_EQ(tuning::energy_units(Game9::energy_needed), 800);
}

}  // namespace
}  // namespace vzlom
