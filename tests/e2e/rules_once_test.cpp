// Each rule of the game lives in one place, and every screen that shows it reads that place:
// the tap payout, the energy units, the end of an attempt's payment and fine, the values the
// texts spell, and the two language tests. A screen that spells a rule of its own shows here.
#include "mission_game.hpp"

#include "minigames/G4Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "missions/ClockMission.hpp"
#include "missions/MissionTable.hpp"
#include "missions/MissionTexts.hpp"
#include "progress/countdown_text.hpp"
#include "progress/tuning.hpp"
#include "scene/main_feel.hpp"
#include "scene/mission_cards.hpp"

namespace vzlom::test {
namespace {

struct RulesOnce : MissionGame {
    void SetUp() override {
        MissionGame::SetUp();
        at("Tutorial/FirstPanel").set_active(false);
    }
};

// The caption under the terminal says what the terminal pays: the taps from an empty counter
// to the first coin, or the coins of one tap, by the counter's own rule.
TEST_F(RulesOnce, TheTapCaptionSaysWhatTheTerminalPays) {
    for (std::int32_t koeff : {1, 2, 3, 7, 10, 19, 20, 21, 39, 40, 55}) {
        SCOPED_TRACE(koeff);
        std::int32_t counter = 0, taps = 0;
        tuning::TapPay pay{0, 0};
        while (pay.coins == 0) {
            pay = tuning::tap_pay(counter + koeff);
            counter = pay.clicks;
            ++taps;
        }
        const std::string rate = "+" + std::to_string(koeff) + " a tap · ";
        const std::string said = taps > 1   ? rate + std::to_string(taps) + " taps = 1 coin"
                                 : pay.coins == 1 ? rate + "1 coin a tap"
                                                  : rate + std::to_string(pay.coins) + " coins a tap";
        EXPECT_EQ(tap_rate_caption(koeff, 1), said);
        ee().saves.koeff = koeff;
        h->frame();
        EXPECT_EQ(text("Main/TapCaption"), said);
    }
}

// The HUD, the mission cards and the start panels count energy in the same units.
TEST_F(RulesOnce, EveryScreenCountsEnergyInTheSameUnits) {
    const float bar = 0.0994f;
    set_energy(bar);
    h->frame();
    EXPECT_EQ(text("Main/HUD/EnergyValue"), std::to_string(tuning::bar_units(bar)) + "/" + std::to_string(tuning::bar_units(1.0f)));
    const std::int32_t needed = tuning::energy_units(mission_table::mission(2).energy);
    EXPECT_EQ(mission_card_state({0, 0, needed}, 0, 0, bar).missing_energy, needed - tuning::bar_units(bar));
    set_energy(1.0f);
    launch(2);
    EXPECT_EQ(text("Missions/Game2/StartPanel/Box/Energy"), "Energy " + std::to_string(needed));
}

// Typing and the timed missions end an attempt alike: a very bad verdict sets the same fine,
// and every verdict pays its coins with the power bonus; the start panel says the same fine.
TEST_F(RulesOnce, EveryEndOfAnAttemptFinesAndPaysByOneRule) {
    launch(2);
    EXPECT_NE(text("Missions/Game2/StartPanel/Box/Band0/Pays").find("fine " + std::to_string(tuning::fine_seconds / 60) + " min"),
              std::string::npos);
    tap("Missions/Game2/StartPanel/Box/Start");
    Game2& g2 = get<Game2>();
    finish_clock_mission(g2, 0);
    EXPECT_EQ(ee().saves.FineIsActive, 1);
    EXPECT_EQ(ee().saves.FineCounter, tuning::fine_seconds);
    EXPECT_EQ(g2.report.coins, mission_table::mission(2).grade(0).moneyko + mm().Power);

    ee().saves.FineIsActive = 0;
    ee().saves.FineCounter = 0;
    Clicks& typing = get<Clicks>();
    typing.StopGame();  // the time-out
    EXPECT_EQ(ee().saves.FineIsActive, 1);
    EXPECT_EQ(ee().saves.FineCounter, tuning::fine_seconds);
}

// The texts that spell a value read the constant the game plays by.
TEST_F(RulesOnce, TextsSpellTheValuesTheGamePlaysBy) {
    // A full bar shows the refill's whole period.
    h->frame();
    EXPECT_EQ(text("Main/HUD/EnergyTimer"), countdown_text(tuning::refill_countdown));
    // The tutorial's lines of code a coin, as the terminal counts them.
    EXPECT_NE(text("Tutorial/Panel1").find(std::to_string(tuning::clicks_per_coin) + " lines of code bring a coin"),
              std::string::npos);
    // What each mission's how-to spells, as its row and its game play it.
    const mission_table::Mission& typing = mission_table::mission(1);
    struct HowTo {
        int n;
        std::string says;
    };
    const HowTo howtos[] = {
        {1, "Under " + std::to_string(typing.bands[2].high + 1) + " s is excellent, " + std::to_string(typing.bands[0].low) +
                " s or more brings a fine"},
        {2, std::to_string(mission_table::mission(2).play_seconds) + " seconds"},
        {3, std::to_string(mission_table::mission(3).play_seconds) + " seconds"},
        {4, "Every pair is worth " + std::to_string(G4Logic::pair_points) + " points. " +
                std::to_string(ClockMission::count_seconds) + " seconds"},
        {5, std::to_string(mission_table::mission(5).play_seconds) + " seconds"},
        {7, "from 1 to " + std::to_string(G7Logic::card_count) + " within " + std::to_string(G7Logic::answer_seconds) +
                " seconds"},
    };
    tap("Main/Missions");
    for (const HowTo& w : howtos) {
        SCOPED_TRACE(w.n);
        tap("MissionMenu/Mission" + std::to_string(w.n));
        h->advance(1.05);
        const std::string panel = "Missions/Game" + std::to_string(w.n) + "/StartPanel/Box/";
        EXPECT_NE(text(panel + "HowTo").find(w.says), std::string::npos) << text(panel + "HowTo");
        tap(panel + "Back");
    }
}

// Two language tests, each written once: the shop's English is number 1 alone, every other
// screen's any number but 0.
TEST_F(RulesOnce, TheShopAndTheOtherScreensEachTestTheLanguageOnce) {
    struct Number {
        std::int32_t number;
        bool shop, texts;
    };
    for (const Number& n : {Number{0, false, false}, Number{1, true, true}, Number{2, false, true}}) {
        SCOPED_TRACE(n.number);
        EXPECT_EQ(shop_in_english(n.number), n.shop);
        EXPECT_EQ(texts_in_english(n.number), n.texts);
        ee().saves.Number = n.number;
        EXPECT_EQ(mission_texts::pick(n.number, mission_texts::coins_line) == std::string(mission_texts::coins_line.english), n.texts);
    }
}

}  // namespace
}  // namespace vzlom::test
