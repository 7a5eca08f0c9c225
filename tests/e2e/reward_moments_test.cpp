// The reward moments: a banner of our own (and a chime) for a purchase that raises the power,
// a mission passed, a final stage passed; none for a failed mission. The game's objects keep
// their values: the banner only counts up to them.
#include "mission_game.hpp"
#include "scene/ui.hpp"

namespace vzlom::test {
namespace {

struct RewardMoments : MissionGame {
    bool banner() { return shown("Tutorial/RewardBanner"); }
    std::string banner_title() { return text("Tutorial/RewardBanner/Title"); }
};

TEST_F(RewardMoments, APurchaseThatRaisesThePowerCountsUpToTheNewPower) {
    mm().Power = 0;
    tap("Main/Shop");
    h->advance(0.5);
    tap("Shop/ShopPanel/Box/Tabs/TabCases");
    tap("Shop/ShopPanel/Box/Pages/Cases/0");
    h->advance(0.1);
    EXPECT_FALSE(banner()) << "a case adds no power";
    tap("Shop/ShopPanel/Box/Tabs/TabRAM");
    const std::int32_t before = mm().Power;
    tap("Shop/ShopPanel/Box/Pages/RAM/0");
    const std::int32_t after = mm().Power;
    ASSERT_GT(after, before);
    h->frame();
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner_title(), "Power up! +" + std::to_string(after - before));
    h->advance(1.2);
    EXPECT_EQ(text("Tutorial/RewardBanner/Number"), "Power " + std::to_string(after)) << "counted up to it";
    EXPECT_EQ(mm().Power, after) << "the wallet's own number is untouched";
    h->advance(3.0);
    EXPECT_FALSE(banner()) << "it goes by itself";
}

// A passed mission's report fills the screen and counts its own gains: no banner over it.
TEST_F(RewardMoments, NoBannerCoversAMissionsReport) {
    for (std::int32_t score : {400, 10}) {
        SCOPED_TRACE(score);
        ee().saves.FineIsActive = 0;
        set_energy(1.0f);
        launch(2);
        tap("Missions/Game2/StartPanel/Box/Start");
        finish_clock_mission(get<Game2>(), score);
        h->frame();
        ASSERT_TRUE(shown("Missions/Game2/EndPanel"));
        EXPECT_FALSE(banner());
        tap("Missions/Game2/EndPanel/Box/Close");
    }
}

// A final stage passed: its dot on the stage strip turns green and pops, with the stage panel.
TEST_F(RewardMoments, AFinalStagePassedTurnsItsDotGreen) {
    launch(9);
    tap("Missions/Game9/StartPanel/Box/Start");
    h->advance(4.05);
    SceneObject& dot = at("Final/StageStrip/Dot0");
    EXPECT_EQ(dot.component<Image>()->color(), ui::color::amber) << "the stage that runs";
    type_to_the_end();
    h->frame();
    ASSERT_TRUE(shown("Final/Panel"));
    EXPECT_FALSE(banner()) << "the stage's report stays in sight";
    EXPECT_EQ(dot.component<Image>()->color(), ui::color::green);
    EXPECT_GT(dot.local_scale().x, 1.2f) << "popping";
    h->advance(1.0);
    EXPECT_FLOAT_EQ(dot.local_scale().x, 1.0f);
    EXPECT_EQ(dot.component<Image>()->color(), ui::color::green);
}

}  // namespace
}  // namespace vzlom::test
