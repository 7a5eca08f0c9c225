// The terminal tap: the counter rule per koeff, the empty-bar block, the floating words.
#include <gtest/gtest.h>

#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

struct TapCase {
    std::int32_t koeff;
    int taps;
    std::int32_t money;
    const char* label;  // the tap counter after the last tap
};

// Each tap adds koeff to a counter. At 20 or more it pays one coin per full 20 and restarts from
// 0, dropping the remainder, while the label keeps the value reached. With koeff 3 the seventh tap
// reaches 21, pays 1 and shows "21". With 45 each tap pays 2 and drops 5, so four taps give 8, not
// the 9 that 180 would give.
TEST(Click, CounterPaysByTheRuleForEachKoeff) {
    const TapCase cases[] = {
        {0, 25, 0, "0"},   {1, 19, 0, "19"},  {1, 20, 1, "20"}, {1, 21, 1, "1"},  {3, 6, 0, "18"},
        {3, 7, 1, "21"},   {3, 14, 2, "21"},  {20, 5, 5, "20"}, {39, 2, 2, "39"}, {45, 4, 8, "45"},
        {40, 1, 2, "40"},
    };
    for (const TapCase& c : cases) {
        test::ScreenRig r;
        r.returning_player();
        r.start();
        r.saves().koeff = c.koeff;
        float energy = r.saves().energy;
        for (int i = 0; i < c.taps; ++i) {
            ASSERT_TRUE(r.w.tap(r.terminal()));
            // Subtracted tap by tap in float, as the checks below are exact and a single
            // multiplication could round differently.
            energy -= 0.001f;
        }
        SCOPED_TRACE(testing::Message() << "koeff " << c.koeff << ", " << c.taps << " taps");
        EXPECT_EQ(r.mm().Money, c.money);
        EXPECT_EQ(r.saves().Money, c.money);
        EXPECT_EQ(r.mm().Mtext->text(), std::to_string(c.money));
        EXPECT_EQ(r.ee().ClickText1->text(), c.label);
        EXPECT_EQ(r.saves().clicks, r.ee().clicks);
        EXPECT_EQ(r.saves().energy, energy);
        EXPECT_EQ(r.fill(), energy);
        // One sound per tap, whether or not the tap paid.
        EXPECT_EQ(r.w.services.sounds_to_play.size(), static_cast<std::size_t>(c.taps));
    }
}

TEST(Click, AnEmptyBarBlocksTapsAndAnyPositiveFillAllowsOne) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.saves().koeff = 20;
    r.saves().energy = 0.0005f;
    // The bar's fill and the stored energy are separate values, so both are set.
    r.ee().Energy->set_fill(0.0005f);
    r.w.tap(r.terminal());  // allowed: the bar is not exactly empty
    EXPECT_EQ(r.mm().Money, 1);
    // 0.0005 - 0.001 leaves the stored energy below zero, while the fill is clamped to exactly 0
    // and so blocks the next taps.
    EXPECT_LT(r.saves().energy, 0.0f);
    EXPECT_EQ(r.fill(), 0.0f);
    const float after = r.saves().energy;
    // Drops the sound of the allowed tap, so that the final check covers the blocked ones alone.
    r.w.services.sounds_to_play.clear();
    for (int i = 0; i < 3; ++i) r.w.tap(r.terminal());
    EXPECT_EQ(r.mm().Money, 1);
    EXPECT_EQ(r.saves().energy, after);
    EXPECT_EQ(r.ee().clicks, 0);
    EXPECT_TRUE(r.w.services.sounds_to_play.empty());
}

TEST(Click, CoinsSaturateAtTheTopInsteadOfWrapping) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.saves().koeff = 45;
    // One below the 32-bit maximum: the 2 coins for koeff 45 would pass it.
    r.set_money(2147483646);
    r.w.tap(r.terminal());
    EXPECT_EQ(r.mm().Money, 2147483647);
    // Now the counter itself reaches the maximum. It must restart from 0 after paying, or the
    // second tap's addition would overflow.
    r.saves().koeff = 2147483647;
    r.w.tap(r.terminal());
    r.w.tap(r.terminal());
    EXPECT_EQ(r.mm().Money, 2147483647);
}

TEST(FloatingWords, OneWordPerTenthOfASecondAndTheFourteenthReusesTheFirst) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    std::vector<SceneObject*>& words = r.ee().Texts;
    // Stops the test here if there are too few objects, since the first 13 slots are used below.
    ASSERT_GE(words.size(), 13u);
    // Five taps in one frame show one word.
    for (int i = 0; i < 5; ++i) r.w.tap(r.terminal());
    int shown = 0;
    for (SceneObject* w : words) shown += w->active() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(words[0]->active());
    EXPECT_EQ(words[0]->component<Text>()->text(), "integer");
    const Vec2 p = words[0]->world_position();
    // The small margin allows for float rounding in the position conversions.
    EXPECT_GE(p.x, 0.1874771f - 1e-4f);
    EXPECT_LE(p.x, 2.05f + 1e-4f);
    EXPECT_GE(p.y, 0.61f - 1e-4f);
    EXPECT_LE(p.y, 1.027361f + 1e-4f);
    // Twelve more words, one tap every 0.2 s, then the fourteenth lands on the first object.
    for (int i = 1; i < 13; ++i) {
        // Longer than the tenth of a second between words, so each of these taps shows one.
        r.w.advance(0.2);
        r.w.tap(r.terminal());
        // index names the slot for the next word. After the thirteenth, at i = 12, it wraps to 0.
        EXPECT_EQ(r.ee().index, i == 12 ? 0 : i + 1);
    }
    // With all words hidden first, finding words[0] active again proves that it was reused.
    r.w.advance(3.0);  // every word has floated off the screen by now
    for (SceneObject* w : words) EXPECT_FALSE(w->active()) << w->name();
    r.w.tap(r.terminal());
    EXPECT_TRUE(words[0]->active());
    EXPECT_EQ(r.ee().index, 1);
}

}  // namespace
}  // namespace vzlom
