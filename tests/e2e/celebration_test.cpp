// The reward moments' own objects: a burst of sparks, a banner where it covers none of the
// game's words (none over a report) and, for power, a ring on the HUD's figure. Each is up at
// its moment, gone within a second and a half of game time and lets every tap through; the
// game's own words keep their texts.
#include <cmath>
#include <map>

#include "canvas_box.hpp"
#include "mission_game.hpp"

namespace vzlom::test {
namespace {

constexpr double moment_seconds = 1.5;


struct Celebration : MissionGame {
    int sparks_flying() {
        int n = 0;
        SceneObject& holder = at("Tutorial/Sparks");
        for (std::size_t i = 0; i < holder.child_count(); ++i) n += holder.child(i)->active() ? 1 : 0;
        return n;
    }
    bool anything_up() { return shown("Tutorial/RewardBanner") || shown("Tutorial/PowerGlow") || sparks_flying() > 0; }
    // The texts of the game's labels under `root`.
    std::map<std::string, std::string> words(const std::string& root, std::initializer_list<const char*> names) {
        std::map<std::string, std::string> out;
        for (const char* n : names) out[n] = text(root + "/" + n);
        return out;
    }
    void expect_gone_in_time() {
        h->advance(moment_seconds);
        EXPECT_FALSE(anything_up()) << "over within a second and a half";
    }
};

TEST_F(Celebration, APassedMissionSparklesOverItsReportAndLeavesItsLinesAlone) {
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        boot(language);
        launch(2);
        tap("Missions/Game2/StartPanel/Box/Start");
        finish_clock_mission(get<Game2>(), 400);
        h->frame();
        ASSERT_TRUE(shown("Missions/Game2/EndPanel"));
        EXPECT_GT(sparks_flying(), 8);
        const std::string box = "Missions/Game2/EndPanel/Box";
        const auto before = words(box, {"Verdict", "Coins", "Reputation", "Points"});
        EXPECT_EQ(h->pointer_blocked(at(box + "/Close")), "") << "the report's button takes a tap at once";
        expect_gone_in_time();
        EXPECT_EQ(words(box, {"Verdict", "Coins", "Reputation", "Points"}), before);
        EXPECT_TRUE(shown("Missions/Game2/EndPanel")) << "the report stays until closed";
    }
}

TEST_F(Celebration, APurchaseThatRaisesThePowerRingsTheHudFigureWhichKeepsItsNumber) {
    mm().Power = 0;
    tap("Main/Shop");
    h->advance(0.5);
    tap("Shop/ShopPanel/Box/Tabs/TabCases");
    tap("Shop/ShopPanel/Box/Pages/Cases/0");
    h->advance(moment_seconds);
    ASSERT_FALSE(anything_up()) << "a case adds no power";
    tap("Shop/ShopPanel/Box/Tabs/TabRAM");
    tap("Shop/ShopPanel/Box/Pages/RAM/0");
    h->frame();
    ASSERT_TRUE(shown("Tutorial/PowerGlow"));
    EXPECT_GT(sparks_flying(), 8);
    // The ring sits on the HUD's figure; the figure reads the wallet's power on every frame.
    const CanvasBox ring = box_of(at("Tutorial/PowerGlow"));
    const Vec2 figure = at("Main/HUD/PowerValue").canvas_position();
    EXPECT_TRUE(ring.meets({figure.x - 50, figure.x + 50, figure.y - 1, figure.y + 1}));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(text("Main/HUD/PowerValue"), std::to_string(mm().Power));
        h->advance(0.05);
    }
    // The next purchase is a tap away while the moment runs.
    EXPECT_EQ(h->pointer_blocked(at("Shop/ShopPanel/Box/Pages/RAM/1")), "");
    EXPECT_EQ(h->pointer_blocked(at("Shop/ShopPanel/Box/Close")), "");
    const CanvasBox banner = box_of(at("Tutorial/RewardBanner"));
    EXPECT_FALSE(banner.meets(box_of(at("Main/HUD/Bar")))) << "the HUD stays in sight";
    expect_gone_in_time();
    EXPECT_EQ(text("Main/HUD/PowerValue"), std::to_string(mm().Power));
}

TEST_F(Celebration, AStagePassedSparklesFromItsDot) {
    launch(9);
    tap("Missions/Game9/StartPanel/Box/Start");
    h->advance(4.05);
    type_to_the_end();
    h->frame();
    ASSERT_TRUE(shown("Final/Panel"));
    EXPECT_GT(sparks_flying(), 8);
    // The burst starts on the stage's dot.
    const Vec2 dot = at("Final/StageStrip/Dot0").canvas_position();
    const Vec2 spark = at("Tutorial/Sparks/Spark0").canvas_position();
    EXPECT_LT(std::abs(spark.x - dot.x) + std::abs(spark.y - dot.y), 40.0f);
    const std::string stage_words = text("Final/Panel/Box/Text");
    expect_gone_in_time();
    EXPECT_EQ(text("Final/Panel/Box/Text"), stage_words);
}

TEST_F(Celebration, TheFinalWonCountsUpItsRewardAndEndsOnIt) {
    at("Final/EndPanel").set_active(true);  // as the final mission's success shows it
    h->frame();
    ASSERT_TRUE(shown("Tutorial/RewardBanner"));
    EXPECT_GT(sparks_flying(), 8);
    const std::string reward = text("Final/EndPanel/Box/Reward");
    h->advance(0.1);
    EXPECT_NE(text("Tutorial/RewardBanner/Number"), "+" + std::to_string(Game9::reward) + " voxtercoins")
        << "still counting";
    h->advance(0.9);
    EXPECT_EQ(text("Tutorial/RewardBanner/Number"), "+" + std::to_string(Game9::reward) + " voxtercoins");
    EXPECT_FALSE(box_of(at("Tutorial/RewardBanner")).meets(box_of(at("Final/EndPanel/Box"))));
    EXPECT_EQ(h->pointer_blocked(at("Final/EndPanel/Box/Close")), "");
    expect_gone_in_time();
    EXPECT_EQ(text("Final/EndPanel/Box/Reward"), reward);
}

}  // namespace
}  // namespace vzlom::test
