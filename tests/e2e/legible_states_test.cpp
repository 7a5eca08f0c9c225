// States the player reads at a glance: a Buy the wallet cannot reach, what a mission card
// still misses, the message bar beside the HUD's energy readout, and the wallet's delta.
#include "canvas_box.hpp"
#include "mission_game.hpp"
#include "scene/catalogue.hpp"

namespace vzlom::test {
namespace {


// Drives a running game with taps and simulated time, then reads visibility, colours, texts and
// canvas boxes back from the scene. The helpers turn an item index into the path of its shop
// button and fetch that button's image or label; open_cases brings up the tab that holds them.
// Tests write Money directly and then let a frame or more run, so the screens can react before
// anything is read.
struct LegibleStates : MissionGame {
    std::string buy(int item) { return "Shop/ShopPanel/Box/Pages/Cases/" + std::to_string(item); }
    Image& look(int item) { return *at(buy(item)).component<Image>(); }
    Text& label(int item) { return *at(buy(item) + "/Label").component<Text>(); }
    void open_cases() {
        tap("Main/Shop");
        h->advance(0.5);
        tap("Shop/ShopPanel/Box/Tabs/TabCases");
        h->frame();
    }
};

TEST_F(LegibleStates, ABuyTheWalletCannotReachLooksOutOfReachAndStillAnswers) {
    // Index 3 of the price list belongs to the button named 3 and to Card3, so the price and the
    // paths below must change together.
    const std::int32_t price = catalogue::prices(catalogue::Category::cases)[3];
    open_cases();
    // The reference look is taken before the wallet is touched, so the starting wallet has to
    // cover the price; otherwise the affordable cases below could not match it.
    const Color fill = look(3).color(), frame = look(3).outline(), words = label(3).color();
    struct Case {
        std::int32_t wallet;
        bool short_of;
    };
    // The order crosses the price both ways: short at price - 1 and 0, affordable from exactly
    // price up, then short again at 1. A look that changed once and never came back would fail.
    for (const Case& c : {Case{price - 1, true}, Case{0, true}, Case{price, false}, Case{price * 10, false},
                          Case{1, true}}) {
        SCOPED_TRACE(c.wallet);
        mm().Money = c.wallet;
        h->frame();
        EXPECT_EQ(shown(buy(3) + "/Short"), c.short_of) << "a mark beside the colour";
        EXPECT_EQ(look(3).color() == fill, !c.short_of);
        EXPECT_EQ(look(3).outline() == frame, !c.short_of);
        EXPECT_EQ(label(3).color() == words, !c.short_of);
        EXPECT_EQ(label(3).text(), "Buy") << "the shop's own word";
        // The button has to stay interactable while it looks out of reach, because the refusal
        // tapped for below depends on the press getting through.
        EXPECT_TRUE(at(buy(3)).component<Button>()->interactable()) << "the flag stays the shop's";
        // The text is read only when the state line is shown, so a hidden line and a line with
        // other words both count as not short.
        EXPECT_EQ(shown("Shop/ShopPanel/Box/Pages/Cases/Card3/State") &&
                      text("Shop/ShopPanel/Box/Pages/Cases/Card3/State/Text") == "Short of coins",
                  c.short_of)
            << "and a word";
    }
    // Out of reach, a tap still says why.
    mm().Money = price - 1;
    h->frame();
    tap(buy(3));
    EXPECT_TRUE(shown("Message/Panel"));
    // An unchanged wallet, one coin below the price, shows that the tap bought nothing.
    EXPECT_EQ(mm().Money, price - 1);
}

TEST_F(LegibleStates, TheMessageBarLeavesTheEnergyBarAndItsClockInSight) {
    open_cases();
    mm().Money = 0;
    h->frame();
    tap(buy(3));
    ASSERT_TRUE(shown("Message/Panel"));
    const CanvasBox bar = box_of(at("Message/Panel"));
    for (const char* part : {"EnergyIcon", "EnergyTrack", "EnergyBar", "EnergyValue", "ClockIcon", "FullTag",
                             "EnergyTimer", "EnergyButton", "Coins", "PowerValue"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(bar.meets(box_of(at(std::string("Main/HUD/") + part))));
    }
    // Canvas coordinates have their origin in the centre, so the top edge lies at half the height.
    EXPECT_LE(bar.top, canvas_height / 2.0f) << "on the canvas";
    tap("Shop/ShopPanel/Box/Close");

    // On the main screen it leaves the buttons beside it free as well.
    h->advance(5.0);
    // The refusal from the shop must have gone by itself, so that the box measured next belongs to
    // the bar as it is shown over the main screen.
    ASSERT_FALSE(shown("Message/Panel"));
    at("Message/Panel").set_active(true);  // as the game's refusals show it
    h->frame();
    const CanvasBox on_main = box_of(at("Message/Panel"));
    for (const char* part : {"Main/Missions", "Main/Shop", "Main/HUD/EnergyBar", "Main/HUD/EnergyTimer"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(on_main.meets(box_of(at(part))));
    }
    // Hidden by hand so that the bar found over the mission list can only come from the tap on
    // mission 9.
    at("Message/Panel").set_active(false);

    // Over the mission list, which covers the HUD, it takes the top edge's middle: the
    // list's title and close button and every card stay clear.
    h->advance(5.0);
    tap("Main/Missions");
    h->advance(0.5);
    tap("MissionMenu/Mission9");
    h->frame();
    ASSERT_TRUE(shown("Message/Panel"));
    const CanvasBox over_list = box_of(at("Message/Panel"));
    EXPECT_FALSE(over_list.meets(box_of(at("MissionMenu/Close"))));
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(over_list.meets(box_of(at("MissionMenu/Mission" + std::to_string(n)))));
    }
}

TEST_F(LegibleStates, TheWalletDeltaTellsTheLatestChangeOnly) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> changes;  // each a moment after the last
        double gap;
        std::string shows;
    };
    // The sums would differ from what is expected: -3 then -15 must show -15 and not -18, and -15
    // then +40 must show +40 and not +25.
    const std::vector<Case> cases = {
        {"a price, then a dearer purchase", {-3, -15}, 0.3, "-15"},
        {"the same, once the first has counted", {-3, -15}, 1.0, "-15"},
        {"a loss, then a gain", {-15, 40}, 0.3, "+40"},
        {"two gains", {2, 1}, 0.2, "+1"},
        {"one change", {-260}, 0, "-260"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h->advance(5.0);  // any earlier delta has gone
        ASSERT_FALSE(shown("Main/HUD/CoinsGain"));
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            // The gap comes before every change but the first: 0.3 s lands while the earlier
            // change is still counting, 1.0 s after it has finished.
            if (i > 0) h->advance(c.gap);
            mm().Money += c.changes[i];
            h->frame();
        }
        h->advance(0.7);  // the count is done, the label holds
        ASSERT_TRUE(shown("Main/HUD/CoinsGain"));
        EXPECT_EQ(text("Main/HUD/CoinsGain"), c.shows);
    }
}

TEST_F(LegibleStates, ADeltaThatWaitedUnderAMissionScreenIsTheLatestOne) {
    launch(2);
    ASSERT_TRUE(shown("Missions/Game2/StartPanel"));
    // Two changes 0.3 s apart while the start panel covers the HUD; the label must later read -15,
    // not the sum -18.
    mm().Money -= 3;
    h->advance(0.3);
    mm().Money -= 15;
    h->advance(0.3);
    EXPECT_FALSE(shown("Main/HUD/CoinsGain")) << "it waits while covered";
    tap("Missions/Game2/StartPanel/Box/Back");
    // Time spent under the mission list must not use the delta up, since it still has to appear
    // once the list closes.
    h->advance(3.0);
    EXPECT_FALSE(shown("Main/HUD/CoinsGain")) << "nor under the mission list";
    tap("MissionMenu/Close");
    h->advance(0.8);
    ASSERT_TRUE(shown("Main/HUD/CoinsGain"));
    EXPECT_EQ(text("Main/HUD/CoinsGain"), "-15");
}

TEST_F(LegibleStates, WhatACardMissesStandsOnAPillInsideTheCard) {
    struct Case {
        const char* language;
        std::int32_t coins, power;
        float energy;
    };
    // An empty wallet in both languages brings out the missing rows with texts of different
    // lengths; the rich case is the one where the coins row must be gone.
    for (const Case& c : {Case{"en", 0, 0, 0.0f}, Case{"ru", 0, 0, 0.0f}, Case{"en", 100000, 5000, 1.0f}}) {
        SCOPED_TRACE(c.language + std::to_string(c.coins));
        boot(c.language);
        mm().Money = c.coins;
        mm().Power = c.power;
        set_energy(c.energy);
        tap("Main/Missions");
        h->advance(0.5);
        for (int n = 2; n <= 9; ++n) {
            const std::string card = "MissionMenu/Mission" + std::to_string(n);
            const CanvasBox frame = box_of(at(card));
            for (const char* row : {"Coins", "Power", "Energy"}) {
                SCOPED_TRACE(card + "/" + row);
                const std::string words = card + "/" + row + "Missing";
                const std::string pill = words + "Pill";
                // Compared before the skip below, so a pill left behind without its words is
                // caught too.
                ASSERT_EQ(shown(words), shown(pill)) << "the pill goes with its words";
                if (!shown(words)) continue;
                const Text& t = *at(words).component<Text>();
                EXPECT_GE(t.size(), 23);
                EXPECT_TRUE(t.bold());
                EXPECT_TRUE(shown(pill + "/Mark")) << "a mark on the row's icon";
                const CanvasBox p = box_of(at(pill));
                const CanvasBox w = box_of(at(words));
                // The words (left-aligned, monospaced) end inside the pill, the pill inside the card.
                std::size_t glyphs = 0;
                // Counts UTF-8 characters rather than bytes by skipping continuation bytes, whose
                // top two bits are 10. A Cyrillic letter takes two bytes but adds one glyph.
                for (const char ch : t.text()) glyphs += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                // The width is estimated at 0.602 of the font size per glyph: 10 glyphs at size 23
                // end about 138.5 units right of the left edge.
                const float end = w.left + static_cast<float>(glyphs) * 0.602f * static_cast<float>(t.size());
                EXPECT_LT(p.left, w.left);
                EXPECT_LT(end, p.right);
                EXPECT_LE(p.right, frame.right);
            }
        }
        const bool short_of = c.coins == 0;
        // The loop above passes over hidden rows, so this makes sure that at least mission 9's
        // coins row really was there to measure when the wallet was empty.
        EXPECT_EQ(shown("MissionMenu/Mission9/CoinsMissing"), short_of);
    }
}

}  // namespace
}  // namespace vzlom::test
