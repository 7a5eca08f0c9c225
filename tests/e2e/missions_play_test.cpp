// Missions played through the whole game: from the main screen's missions button through the
// list, the start panel, the play and the end panel, back to the main screen.
#include "mission_game.hpp"

namespace vzlom::test {
namespace {

// Plays missions by tapping objects found by their scene path, then checks panels, wallet and
// saved record. Three of the cases go through the launch, the Start tap and a wait of just over
// four seconds for the countdown before they play; the refused launch ends at the message.
// Expected payments are built from the game's own fields, read from the running objects.
TEST_F(MissionGame, CodeTypingFromTheListToTheEndPanel) {
    Game1& g1 = get<Game1>();
    const std::int32_t money = mm().Money;
    launch(1);
    EXPECT_FALSE(shown("MissionMenu"));
    EXPECT_TRUE(shown("Missions/Game1/StartPanel"));
    EXPECT_EQ(mm().Money, money) << "the launch spends nothing";
    tap("Missions/Game1/StartPanel/Box/Start");
    // The price is taken at Start, not at launch, so the snapshot above must come before both.
    EXPECT_EQ(mm().Money, money - g1.NMoney);
    EXPECT_FLOAT_EQ(ee().saves.energy, 0.9f);
    EXPECT_EQ(text("Missions/Game1/Countdown"), "3");
    h->advance(4.05);
    EXPECT_TRUE(shown("Missions/Game1/Play/Type"));
    EXPECT_EQ(text("Missions/Game1/CountPanel/Clock"), "0 sec");
    type_to_the_end();
    ASSERT_TRUE(shown("Missions/Game1/EndPanel"));
    EXPECT_EQ(text("Missions/Game1/EndPanel/Box/Verdict"), " - Excellent result! Great job!");
    const Clicks& c = get<Clicks>();
    // Both halves of the account are checked at once: the price paid at Start, then the reward
    // moneyko plus the player's Power.
    EXPECT_EQ(mm().Money, money - g1.NMoney + c.moneyko + mm().Power);
    EXPECT_EQ(ee().saves.Money, mm().Money);
    EXPECT_EQ(text("Main/HUD/Coins"), std::to_string(mm().Money)) << "the wallet's label follows";
    tap("Missions/Game1/EndPanel/Box/Close");
    EXPECT_FALSE(shown("Missions"));
    EXPECT_FALSE(shown("MissionMenu"));
}

TEST_F(MissionGame, CodeLinesFallAndGoBackToTheTop) {
    launch(1);
    tap("Missions/Game1/StartPanel/Box/Start");
    h->advance(4.05);
    tap("Missions/Game1/Play/Type");
    SceneObject& line = at("Missions/Game1/Play/Lines/Line0");
    EXPECT_TRUE(line.active());
    // Read after the tap that shows the line and before time moves, or there would be no height to
    // compare the fall with.
    const float start_y = line.local_position().y;
    h->advance(1.0);
    EXPECT_LT(line.local_position().y, start_y) << "a shown line falls";
    h->advance(6.0);
    EXPECT_FALSE(line.active()) << "the bottom trigger hid it";
    // Seven seconds after the tap the line is hidden and already back at its starting place, ready
    // to be shown again.
    EXPECT_EQ(line.local_position(), (Vec2{-0.1f, 362.0f}));
}

TEST_F(MissionGame, RefusedLaunchNamesTheMissingRequirement) {
    mm().Money = 0;
    tap("Main/Missions");
    tap("MissionMenu/Mission2");
    EXPECT_TRUE(shown("Message"));
    EXPECT_EQ(text("Message/Panel/PanelText"), "It looks like you're short of coins.");
    h->advance(1.05);
    EXPECT_FALSE(shown("Missions"));
    // 3.05 seconds after the tap the message panel has hidden itself without a tap.
    h->advance(2.0);
    EXPECT_FALSE(at("Message/Panel").active());
}

TEST_F(MissionGame, AnOrdinaryMissionPaysAndClosesWithItsFine) {
    Game2& g2 = get<Game2>();
    launch(2);
    tap("Missions/Game2/StartPanel/Box/Start");
    h->advance(4.1);
    EXPECT_TRUE(g2.Obj.front()->active()) << "the targets are up";
    finish_clock_mission(g2, 100);
    EXPECT_TRUE(shown("Missions/Game2/EndPanel"));
    EXPECT_EQ(text("Missions/Game2/EndPanel/Box/Verdict"), " - Very bad, the community is dissatisfied");
    // The worst verdict also starts a fine, whose button is checked once the end panel is closed.
    EXPECT_EQ(ee().saves.FineIsActive, 1);
    for (SceneObject* o : g2.Obj) EXPECT_FALSE(o->active());
    tap("Missions/Game2/EndPanel/Box/Close");
    EXPECT_FALSE(shown("Missions"));
    EXPECT_TRUE(get<FineScript>().FineButton->active());
}

}  // namespace
}  // namespace vzlom::test
