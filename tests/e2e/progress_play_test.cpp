// The main screen through the whole game: tapping pays, the progress survives a restart,
// a new player's tutorial hands the controls over, a fine resumes after a restart.
#include <gtest/gtest.h>

#include <memory>

#include "app/harness.hpp"
#include "missions/VzlomOn.hpp"
#include "platform/save_file.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "progress/TutorialScript.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Runs the whole game on a data directory, and a restart is a second Play built on the same
// directory. The constructor starts the harness and runs one frame, so a test sees the main screen
// as a player would. State passes from one Play to the next through the files alone, which is why
// each test calls pause before it builds the second one. The clock is handed in and defaults to
// the same noon, so no time has gone by between runs unless a test says so.
struct Play {
    std::filesystem::path dir;
    std::unique_ptr<Harness> h;
    explicit Play(std::filesystem::path data, LocalTime now = {2026, 12, 22, 12, 0, 0}) : dir(std::move(data)) {
        HarnessOptions o;
        // Reads the member, because data has already been moved from.
        o.data_dir = dir;
        o.now = now;
        h = std::make_unique<Harness>(o);
        h->start();
        h->frame();
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        // A wrong path ends the test with its name instead of dereferencing null.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string text(const std::string& path) { return at(path).component_in_children<Text>()->text(); }
    Save& saves() { return h->get<MonitorClicks>().saves; }
    bool interactive(const std::string& path) { return at(path).component<Button>()->interactable(); }
};

// A player who has finished the tutorial and closed the first panel.
void write_returning_player(const std::filesystem::path& dir, std::int32_t money = 0) {
    // The record must be on disk before the game starts, as it is read at start-up. The ASSERT
    // below leaves just this helper, not the calling test.
    Files files(dir);
    Save s;
    s.TurorialEnd = 1;
    s.FirstPanel = 1;
    s.Number = 1;
    s.koeff = 1;
    s.Money = money;
    ASSERT_TRUE(save_record(files, "Saves.json", s));
}

TEST(ProgressPlay, TwentyTapsPayACoinAndARestartContinues) {
    test::TempDir dir;
    write_returning_player(dir.path());
    {
        Play p(dir.path());
        // Twenty taps 0.15 seconds apart take 3 seconds of game time. They pay one coin and cost
        // 0.001 of energy each: 1 - 20 * 0.001 = 0.98.
        for (int i = 0; i < 20; ++i) {
            p.h->touch(p.at("Main/Terminal"));
            p.h->advance(0.15);
        }
        EXPECT_EQ(p.text("Main/HUD/Coins"), "1");
        EXPECT_EQ(p.text("Main/TapCounter"), "20");
        EXPECT_FLOAT_EQ(p.h->get<MonitorClicks>().Energy->fill(), 0.98f);
        // The 21st tap begins a new round: the counter goes from 20 to 1, the coins stay at 1 and
        // energy drops to 0.979. The restart must bring back these values, not those of the full
        // round.
        p.h->touch(p.at("Main/Terminal"));
        p.h->pause();
    }
    // The first game is gone by now, and the clock reads ten seconds after its start. That short
    // gap must not visibly refill the energy.
    Play again(dir.path(), {2026, 12, 22, 12, 0, 10});
    EXPECT_EQ(again.text("Main/HUD/Coins"), "1");
    EXPECT_EQ(again.text("Main/TapCounter"), "1");
    EXPECT_EQ(again.h->get<Moneys>().Money, 1);
    EXPECT_NEAR(again.saves().energy, 0.979f, 1e-6);
}

TEST(ProgressPlay, ANewPlayersTutorialHandsOverTheControlsOneByOne) {
    test::TempDir dir;
    // The directory holds no record, which is what makes this a new player.
    Play p(dir.path());
    EXPECT_TRUE(p.at("Tutorial/FirstPanel").active());
    EXPECT_TRUE(p.at("Tutorial/Panel0").active());
    EXPECT_FALSE(p.interactive("Main/Terminal"));
    EXPECT_FALSE(p.interactive("Main/Missions"));
    EXPECT_FALSE(p.interactive("Main/Shop"));
    p.h->touch(p.at("Tutorial/FirstPanel/Box/Close"));
    p.h->touch(p.at("Tutorial/Panel0/Box/Close"));
    p.h->touch(p.at("Tutorial/Panel1/Box/Close"));
    ASSERT_TRUE(p.interactive("Main/Terminal"));
    // Taps until the next panel appears, with 61 as a limit so that a tutorial that never moves on
    // fails the check below instead of looping for ever.
    for (int i = 0; i < 61 && !p.at("Tutorial/Panel2").active(); ++i) {
        p.h->touch(p.at("Main/Terminal"));
        p.h->frame();
    }
    EXPECT_TRUE(p.at("Tutorial/Panel2").active());
    EXPECT_FALSE(p.interactive("Main/Terminal"));
    p.h->touch(p.at("Tutorial/Panel2/Box/Close"));
    ASSERT_TRUE(p.interactive("Main/Missions"));
    p.h->touch(p.at("Main/Missions"));
    EXPECT_TRUE(p.at("MissionMenu").active());
    EXPECT_TRUE(p.at("Tutorial/Panel3").active());
    auto launchers = p.h->all<VzlomOn>();
    // Stops here on a wrong count, since the lines below index into the list. The pointers stay in
    // use until the last panel is closed.
    ASSERT_EQ(launchers.size(), 9u);
    for (VzlomOn* l : launchers) EXPECT_FALSE(l->object().component<Button>()->interactable());
    p.h->touch(p.at("Tutorial/Panel3/Box/Close"));
    EXPECT_TRUE(launchers[0]->object().component<Button>()->interactable());
    // Closing Panel3 frees the first launcher alone; the other eight and the shop wait for Panel4.
    for (std::size_t i = 1; i < launchers.size(); ++i) {
        EXPECT_FALSE(launchers[i]->object().component<Button>()->interactable());
    }
    EXPECT_FALSE(p.interactive("Main/Shop"));
    // Closing the first mission's screen shows the last panel, which hands everything over.
    p.h->get<TutorialScript>().on_first_mission_closed();
    p.h->touch(p.at("Tutorial/Panel4/Box/Close"));
    EXPECT_TRUE(p.interactive("Main/Shop"));
    for (VzlomOn* l : launchers) EXPECT_TRUE(l->object().component<Button>()->interactable());
    EXPECT_EQ(p.saves().TurorialEnd, 1);
    // The first game is still alive when the second one starts, so the files must be written here.
    p.h->pause();
    Play again(dir.path());
    EXPECT_FALSE(again.at("Tutorial/FirstPanel").active());
    EXPECT_FALSE(again.at("Tutorial/Panel0").active());
    EXPECT_TRUE(again.interactive("Main/Shop"));
    EXPECT_TRUE(again.interactive("Main/Terminal"));
}

TEST(ProgressPlay, AFineResumesAfterARestartAndShowsItsCountdown) {
    test::TempDir dir;
    write_returning_player(dir.path());
    {
        Play p(dir.path());
        p.saves().FineIsActive = 1;
        // Set before start_fine, which counts down from the record: 180 - 100 = 80 seconds, shown
        // as 01:20. The extra half second in the wait keeps the check away from a tick.
        p.saves().FineCounter = 180;
        p.h->get<FineScript>().start_fine();
        p.h->advance(100.5);
        EXPECT_EQ(p.text("Main/FineButton/FineText"), "01:20");
        p.h->pause();
    }
    Play again(dir.path());
    EXPECT_TRUE(again.at("Main/FineButton").active());
    EXPECT_EQ(again.text("Main/FineButton/FineText"), "01:20");
    // One second more than the 80 left, so the fine has run out, its button is hidden and its flag
    // is cleared.
    again.h->advance(81.0);
    EXPECT_FALSE(again.at("Main/FineButton").active());
    EXPECT_EQ(again.saves().FineIsActive, 0);
}

}  // namespace
}  // namespace vzlom
