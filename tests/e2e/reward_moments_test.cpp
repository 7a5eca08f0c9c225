// The reward moments: a banner of our own (and a chime) for a purchase that raises the power,
// a mission passed, a final stage passed; none for a failed mission. The game's objects keep
// their values: the banner only counts up to them.
#include "mission_game.hpp"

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

TEST_F(RewardMoments, APassedMissionGetsItsMomentAFailedOneDoesNot) {
    struct Case {
        std::int32_t score;
        bool moment;
    };
    for (const Case& c : {Case{400, true}, Case{10, false}}) {
        SCOPED_TRACE(c.score);
        ee().saves.FineIsActive = 0;
        set_energy(1.0f);
        launch(2);
        tap("Missions/Game2/StartPanel/Box/Start");
        finish_clock_mission(get<Game2>(), c.score);
        h->frame();
        ASSERT_TRUE(shown("Missions/Game2/EndPanel"));
        EXPECT_EQ(banner(), c.moment);
        if (c.moment) {
            EXPECT_EQ(banner_title(), "Mission passed");
        }
        tap("Missions/Game2/EndPanel/Box/Close");
        h->advance(4.0);
        EXPECT_FALSE(banner());
    }
}

struct RewardMomentsInRussian : RewardMoments {
    void SetUp() override { boot("ru"); }
};

TEST_F(RewardMomentsInRussian, AFinalStagePassedSaysWhich) {
    launch(9);
    tap("Missions/Game9/StartPanel/Box/Start");
    h->advance(4.05);
    type_to_the_end();
    h->frame();
    ASSERT_TRUE(shown("Final/Panel"));
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner_title(), "Этап 1 из 8 пройден");
}

}  // namespace
}  // namespace vzlom::test
