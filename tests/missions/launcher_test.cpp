// The mission launcher: the three requirements in their order, the message panel protocol,
// the launch after one second, nothing spent.
#include <gtest/gtest.h>

#include <functional>

#include "minigames/GLogic8.hpp"
#include "mission_fixture.hpp"
#include "progress/Sound.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom::test {
namespace {

struct Launch : ::testing::Test {
    MissionWorld w;
    SceneObject& card = w.list.add_child("Mission2");
    VzlomOn& l = card.add<VzlomOn>();
    SceneObject& root = w.click_panel.add_child("Game2");
    SceneObject& start_panel = root.add_child("StartPanel");
    SceneObject& image = w.list.add_child("Launch");
    Animation& anim = image.add_child("Animation").add<Animation>(std::vector<Sprite>{"launch0", "launch1"}, 0.1f);

    Launch() {
        l.bb = &w.bb;
        l.Panel = &w.message_panel;
        l.PanelText = &w.message_text.object();
        l.ee = &w.ee;
        l.mm = &w.mm;
        l.ClickPanel = &w.click_panel;
        l.Game = &root;
        l.VzlomPanel = &w.list;
        l.StartPanel = &start_panel;
        l.Image = &anim;
        l.image = &image;
        l.NMoney = 20;
        l.NPower = 10;
        root.set_active(false);
        start_panel.set_active(false);
        image.set_active(false);
    }
};

struct Requirement {
    std::int32_t money, power;
    float energy;
    const char* english;  // nullptr: the mission launches
    const char* russian;
};

TEST_F(Launch, RequirementsInTheirOrder) {
    const char* coins_en = "It looks like you're short of coins.";
    const char* coins_ru = "Похоже, вам не хватает монет.";
    const char* power_en = "It looks like your PC's power is not enough";
    const char* power_ru = "Похоже, вам не хватает мощности ПК.";
    const char* energy_en = "Your energy is not enough to go on a mission. Usually 100 energy is required";
    const char* energy_ru = "Вашей энергии недостаточно для выхода на задание. Обычно требуется 100 энергии";
    const std::vector<Requirement> cases{
        {20, 10, 0.1f, nullptr, nullptr},  // every bound passes at equality
        {19, 9, 0.0f, coins_en, coins_ru},  // coins first
        {19, 10, 1.0f, coins_en, coins_ru},
        {20, 9, 0.0f, power_en, power_ru},  // then power, coins exactly enough
        {500, 9, 1.0f, power_en, power_ru},
        {20, 10, 0.099f, energy_en, energy_ru},
    };
    for (const auto& c : cases) {
        for (std::int32_t number : {1, 0}) {
            MissionWorld& world = w;
            world.mm.Money = c.money;
            world.mm.Power = c.power;
            world.ee.saves.energy = c.energy;
            world.ee.saves.Number = number;
            world.message_text.set_text("");
            world.click_panel.set_active(false);
            world.list.set_active(true);
            l.OnVzlom();
            const std::string what = std::to_string(c.money) + "/" + std::to_string(c.power) + "/" +
                                     std::to_string(c.energy) + " lang " + std::to_string(number);
            if (!c.english) {
                EXPECT_TRUE(image.active()) << what;
                EXPECT_TRUE(anim.playing()) << what;
                EXPECT_EQ(world.message_text.text(), "") << what;
            } else {
                EXPECT_EQ(world.message_text.text(), number ? c.english : c.russian) << what;
                EXPECT_TRUE(world.message_panel.active()) << what;
            }
            world.advance(3.1);  // lets the message panel and the launch finish
            EXPECT_FALSE(world.message_panel.active());
            EXPECT_EQ(world.bb.PanelIsActive, 0);
            EXPECT_EQ(world.mm.Money, c.money) << "the launcher spends nothing";
            EXPECT_EQ(world.ee.saves.energy, c.energy);
        }
    }
}

TEST_F(Launch, ABarThatShows100AfterNineMissionsStillLaunches) {
    // Nine steps of 0.1 from a full bar leave 0.099999927 in 32-bit floats.
    float energy = 1.0f;
    for (int i = 0; i < 9; ++i) energy -= 0.1f;
    ASSERT_LT(energy, 0.1f);
    w.mm.Money = 20;
    w.mm.Power = 10;
    w.ee.saves.energy = energy;
    l.OnVzlom();
    EXPECT_TRUE(image.active());
    EXPECT_EQ(w.message_text.text(), "");
}

TEST_F(Launch, OpensTheStartPanelOneSecondLater) {
    w.mm.Money = 20;
    w.mm.Power = 10;
    l.OnVzlom();
    w.advance(0.95);
    EXPECT_FALSE(w.click_panel.active());
    EXPECT_TRUE(w.list.active());
    w.advance(0.1);
    EXPECT_TRUE(w.click_panel.active());
    EXPECT_TRUE(root.active());
    EXPECT_TRUE(start_panel.active());
    EXPECT_FALSE(w.list.active());
    EXPECT_FALSE(image.active());
}

TEST_F(Launch, RefusalWhileAnotherMessageIsUpOnlyReplacesItsText) {
    // The shop's message opened the panel 1 s ago.
    w.bb.PanelIsActive = 1;
    w.message_panel.set_active(true);
    w.message_text.set_text("shop message");
    w.mm.Money = 0;
    l.OnVzlom();
    EXPECT_EQ(w.message_text.text(), "It looks like you're short of coins.");
    w.advance(5.0);
    // No second timer: the panel is the other message's to close.
    EXPECT_TRUE(w.message_panel.active());
    EXPECT_EQ(w.bb.PanelIsActive, 1);

    // A refusal of its own keeps the panel for 3 s; a second one meanwhile starts no timer.
    w.bb.PanelIsActive = 0;
    w.message_panel.set_active(false);
    l.OnVzlom();
    w.advance(2.0);
    w.mm.Money = 20;
    w.mm.Power = 0;
    l.OnVzlom();
    EXPECT_EQ(w.message_text.text(), "It looks like your PC's power is not enough");
    w.advance(1.05);
    EXPECT_FALSE(w.message_panel.active());
    EXPECT_EQ(w.bb.PanelIsActive, 0);
}

TEST_F(Launch, AHiddenMessageLabelIsShownAgain) {
    // Closing the mission list hides the label; the next refusal must be readable.
    w.message_text.object().set_active(false);
    w.mm.Money = 0;
    l.OnVzlom();
    EXPECT_TRUE(w.message_text.object().active());
}

// A scene that forgot the wallet or the player record is told which one, not left with a
// mission card that silently does nothing; so is a scene that forgot a reference of any other
// family of scene-wired components (one forgotten field each).
TEST_F(Launch, AMissingWiringStopsWithTheFieldsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    l.mm = nullptr;
    EXPECT_DEATH(l.OnVzlom(), "VzlomOn::mm is not wired");
    l.mm = &w.mm;
    l.ee = nullptr;
    EXPECT_DEATH(l.OnVzlom(), "VzlomOn::ee is not wired");

    struct Forgotten {
        const char* family;
        const char* message;
        std::function<void(MissionWorld&)> play;  // builds the piece without the field and uses it
    };
    const Forgotten cases[] = {
        {"a timed mission's close", "MissionController::EndPanel is not wired",
         [](MissionWorld& m) {
             Game2& g = m.controller<Game2>("Game2", 1);
             g.EndPanel = nullptr;
             g.StopGame();
         }},
        {"the typing mission's close for a new player", "Game1::tt is not wired",
         [](MissionWorld& m) {
             Game1& g = m.typing();
             g.tt = nullptr;
             m.ee.saves.TurorialEnd = 0;
             g.StopGame();
         }},
        {"a mini-game's new board", "GLogic8::WinText is not wired",
         [](MissionWorld& m) { m.scene.add_object("Board").add<GLogic8>().generation(); }},
        {"the puzzle's start", "GameController::gameResult is not wired",
         [](MissionWorld& m) { m.scene.add_object("Puzzle").add<GameController>().StartGame(); }},
        {"the main screen's sound switch", "Sound::SoundGJ is not wired",
         [](MissionWorld& m) { m.scene.add_object("HUD").add<Sound>().SoundOnOff(); }},
    };
    for (const Forgotten& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_DEATH(c.play(w), c.message);
    }
}

}  // namespace
}  // namespace vzlom::test
