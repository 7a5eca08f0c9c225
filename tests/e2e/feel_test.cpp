// What the main screen and the mission list answer and show: the desktop keys, the mission
// labels in Russian, the fine holding the missions back, the HUD's numbers, the mission
// cards' states and a tutorial that survives a restart.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/harness.hpp"
#include "localization/LocalizationManager.hpp"
#include "missions/Game2.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/save_file.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "scene/main_feel.hpp"
#include "scene/mission_cards.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// A player past the tutorial, last seen at the harness's start time (nothing credited).
Save returning_player(std::int32_t number = 1) {
    // The date and hour match the default start time of Game below, so no time has passed since
    // the player was last seen. Number picks the language: 1 is English and 0 Russian. The energy
    // and its counter keep their defaults, which the HUD test reads as a full bar and 05:00.
    Save s;
    s.TurorialEnd = 1;
    s.FirstPanel = 1;
    s.Number = number;
    s.koeff = 1;
    s.Year = 2026;
    s.Month = 12;
    s.Day = 22;
    s.Hour = 12;
    s.Money = 500;
    s.Autoritate = 30;
    return s;
}

// A running game over its own temporary directory. The constructor puts the record on disk and
// then starts the harness, so a test sees the record as the game loads it. With write false the
// directory stays empty and the game begins as on a first run. Changes made to a component after
// the start, such as Power, belong to the running harness.
struct Game {
    test::TempDir dir;
    std::unique_ptr<Harness> h;
    explicit Game(const Save& record, LocalTime now = {2026, 12, 22, 12, 0, 0}, bool write = true) {
        if (write) {
            Files files(dir.path());
            EXPECT_TRUE(save_record(files, "Saves.json", record));
        }
        // This has to follow the write, since the harness reads the directory when it starts.
        restart(now);
    }
    // Starts the game again over the same directory, so only what was saved carries over.
    // References taken from the old harness, such as the keyboard hooks, must not be used
    // afterwards. A saved language wins over the English system language set here: a record with
    // Number 0 comes up in Russian.
    void restart(LocalTime now = {2026, 12, 22, 12, 0, 0}) {
        // The old harness goes first. Assigning the new one alone would build it while the old one
        // still had the directory in use.
        h.reset();
        HarnessOptions o;
        o.data_dir = dir.path();
        o.now = now;
        o.system_language = "en";
        h = std::make_unique<Harness>(o);
        h->start();
        h->frame();
    }
    // A path that finds nothing throws with its name, so the test fails with a readable reason
    // instead of going through a null pointer.
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Asks about the whole chain of parents, so an active object under a hidden panel counts as
    // not shown. The object itself must exist, or at() throws.
    bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
    std::string text(const std::string& path) { return at(path).component<Text>()->text(); }
    Save& saves() { return h->get<MonitorClicks>().saves; }
    // A real pointer tap at an object's centre: whatever lies on top there takes it.
    void touch(const std::string& path) {
        // canvas_position() is measured from the canvas centre, and from_centre() turns it into
        // the coordinates the pointer calls take.
        const Vec2 c = h->scene().from_centre(at(path).canvas_position());
        h->pointer_down(c.x, c.y);
        h->frame();
        h->pointer_up(c.x, c.y);
        h->frame();
    }
    // Starts from the main screen and needs a mission the player can afford, since a locked card
    // answers with a refusal. The 1.1 seconds let the start panel come up.
    void open_mission(int n) {
        h->tap(at("Main/Missions"));
        h->tap(at("MissionMenu/Mission" + std::to_string(n)));
        h->advance(1.1);
    }
};

TEST(Keys, SpaceTapsWhatIsInFrontAndEscClosesTheTopmostPanel) {
    Game g(returning_player());
    KeyboardHooks& keys = g.h->keys();
    ASSERT_TRUE(keys.on_space && keys.on_escape && keys.on_type);
    // Reads the terminal's counter afresh on each call, so the checks below compare the current
    // count.
    auto taps = [&] { return g.h->get<MonitorClicks>().clicks; };

    // The main screen in front: Space writes code, other keys do nothing there.
    keys.on_space();
    EXPECT_EQ(taps(), 1);
    keys.on_type();
    EXPECT_EQ(taps(), 1);

    // Each panel: Space reaches nothing under it, Esc closes it.
    struct PanelCase {
        const char* open;   // the control that opens it
        const char* panel;  // what Esc must close
    };
    // The count stays at 1 through the whole table: a Space that got through a panel to the
    // terminal would make it 2. Esc closes each panel before the next is opened from the main
    // screen.
    const PanelCase panels[] = {
        {"Main/HUD/Settings", "Settings/SettingsPanel"},
        {"Main/Missions", "MissionMenu"},
        {"Main/Shop", "Shop/ShopPanel"},
        {"Main/HUD/EnergyButton", "Ads/EnergyOffer"},
    };
    for (const PanelCase& c : panels) {
        g.h->tap(g.at(c.open));
        ASSERT_TRUE(g.shown(c.panel)) << c.panel;
        keys.on_space();
        EXPECT_EQ(taps(), 1) << c.panel;
        keys.on_escape();
        EXPECT_FALSE(g.shown(c.panel)) << c.panel;
    }
    // Two panels at once: Esc takes the top one first.
    g.h->tap(g.at("Main/Missions"));
    // Settings opens over the mission list, so the first Esc must leave the list up and the second
    // must close it.
    g.h->tap(g.at("Main/HUD/Settings"));
    keys.on_escape();
    EXPECT_FALSE(g.shown("Settings/SettingsPanel"));
    EXPECT_TRUE(g.shown("MissionMenu"));
    keys.on_escape();
    EXPECT_FALSE(g.shown("MissionMenu"));
    keys.on_space();
    EXPECT_EQ(taps(), 2);
}

TEST(Keys, TheTypingMissionTakesKeysAsTapsAndEscLeavesItsPanels) {
    Game g(returning_player());
    KeyboardHooks& keys = g.h->keys();
    g.open_mission(1);
    ASSERT_TRUE(g.shown("Missions/Game1/StartPanel"));
    keys.on_escape();  // Back
    EXPECT_FALSE(g.shown("Missions/Game1"));
    EXPECT_TRUE(g.shown("MissionMenu"));
    // Back returned to the mission list, so the card is tapped directly; open_mission() would
    // begin at the main screen.
    g.h->tap(g.at("MissionMenu/Mission1"));
    g.h->advance(1.1);
    g.h->tap(g.at("Missions/Game1/StartPanel/Box/Start"));
    g.h->advance(4.5);  // the countdown, then the TYPE button
    ASSERT_TRUE(g.shown("Missions/Game1/Play/Type"));
    Image& bar = *g.at("Missions/Game1/Play/Bar/Fill").component<Image>();
    const std::int32_t taps = g.h->get<MonitorClicks>().clicks;
    keys.on_type();
    keys.on_space();
    // Two presses at 0.0025 of the bar each, which shows that Space types here just as any other
    // key does.
    EXPECT_FLOAT_EQ(bar.fill(), 0.005f);
    EXPECT_EQ(g.h->get<MonitorClicks>().clicks, taps);  // the terminal under it took none
    // During play Esc pauses, and the pause panel takes no typing; Esc again goes on.
    keys.on_escape();
    ASSERT_TRUE(g.shown("Final/PausePanel"));
    keys.on_type();
    EXPECT_FLOAT_EQ(bar.fill(), 0.005f);
    keys.on_escape();
    EXPECT_FALSE(g.shown("Final/PausePanel"));
    keys.on_type();
    // The third counted press: 3 x 0.0025. The key sent during the pause added nothing, then or
    // later.
    EXPECT_FLOAT_EQ(bar.fill(), 0.0075f);
}

// The built-in unit labels, in both languages and back.
TEST(MissionLabels, RussianRunsReadTheUnitsInRussian) {
    namespace tx = mission_texts;
    struct Case {
        std::int32_t value;
        const char* english_points;
        const char* russian_points;
    };
    // In English the listed values ending in 1 take "Point", 11 and 21 included, while -1 takes
    // "Points". Russian leaves the sign aside and looks at the last two digits: 21 takes "очко"
    // and 22 "очка", but 11 and 112 take "очков".
    const Case cases[] = {
        {1, "1 Point", "1 очко"},     {2, "2 Points", "2 очка"},     {5, "5 Points", "5 очков"},
        {11, "11 Point", "11 очков"}, {21, "21 Point", "21 очко"},   {22, "22 Points", "22 очка"},
        {-1, "-1 Points", "-1 очко"}, {0, "0 Points", "0 очков"},    {112, "112 Points", "112 очков"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tx::points_label(1, c.value), c.english_points);
        EXPECT_EQ(tx::points_label(0, c.value), c.russian_points);
        // The second argument is the language wanted, 0 for Russian and 1 for English. Both
        // directions must give exactly the text that points_label() builds, so a label can be
        // switched back and forth without drifting.
        EXPECT_EQ(tx::relabel(c.english_points, 0), c.russian_points);
        EXPECT_EQ(tx::relabel(c.russian_points, 1), c.english_points);
    }
    EXPECT_EQ(tx::seconds_label(1, 7), "7 sec");
    EXPECT_EQ(tx::seconds_label(0, 7), "7 сек");
    EXPECT_EQ(tx::points_prefix_label(1, 30), "Points: 30");
    EXPECT_EQ(tx::points_prefix_label(0, 30), "Очки: 30");
    EXPECT_EQ(tx::relabel("Очки: -30", 1), "Points: -30");
    EXPECT_EQ(tx::relabel("12 sec", 0), "12 сек");
    // Anything else stays as it is: report lines, plain numbers, words that look close.
    for (const char* other : {"Total points: 5", "17", " 5 ", "sec", "x sec", "Points: ", "5 Pointsy", ""}) {
        EXPECT_EQ(tx::relabel(other, 0), other);
        EXPECT_EQ(tx::relabel(other, 1), other);
    }
}

TEST(MissionLabels, ALanguageSwitchInTheMiddleOfAnAttemptRelabelsThem) {
    Save s = returning_player(0);
    Game g(s);
    // Gives the player enough power for the second mission, as the record alone brings only coins
    // and energy.
    g.h->get<Moneys>().Power = 100;
    g.open_mission(2);
    g.h->tap(g.at("Missions/Game2/StartPanel/Box/Start"));
    g.h->advance(6.0);
    const std::string clock = "Missions/Game2/CountPanel/Clock", points = "Missions/Game2/CountPanel/Points";
    ASSERT_TRUE(g.shown(clock));
    EXPECT_NE(g.text(clock).find(" сек"), std::string::npos) << g.text(clock);
    // The stem " оч" is common to all three Russian forms, so the check holds whatever the score
    // is by now. " Point" below does the same for the English pair.
    EXPECT_NE(g.text(points).find(" оч"), std::string::npos) << g.text(points);
    g.h->get<LocalizationManager>().CurrentLanguage(LocalizationManager::english);
    // No frame runs between the switch and these checks: the labels on screen must change within
    // the switch itself. The second that follows checks that the game's own next updates are in
    // English too.
    EXPECT_NE(g.text(clock).find(" sec"), std::string::npos) << g.text(clock);
    EXPECT_NE(g.text(points).find(" Point"), std::string::npos) << g.text(points);
    g.h->advance(1.0);
    EXPECT_NE(g.text(clock).find(" sec"), std::string::npos) << g.text(clock);
}

TEST(Fine, ItsButtonCoversTheMissionsButtonUntilItEnds) {
    Save s = returning_player();
    s.FineIsActive = 1;
    s.FineCounter = 20;
    Game g(s);
    ASSERT_TRUE(g.shown("Main/FineButton"));
    // A real tap where the missions button is reaches the fine button and its ad offer.
    g.touch("Main/Missions");
    EXPECT_FALSE(g.shown("MissionMenu"));
    EXPECT_TRUE(g.shown("Ads/FineOffer"));
    g.h->tap(g.at("Ads/FineOffer/Box/Close"));
    // Outlasts the 20 seconds left on the fine.
    g.h->advance(22.0);
    EXPECT_FALSE(g.shown("Main/FineButton"));
    g.touch("Main/Missions");
    EXPECT_TRUE(g.shown("MissionMenu"));
}

TEST(Fine, TheReportOfAFailedAttemptSaysAFineFollows) {
    Game g(returning_player());
    g.open_mission(1);
    g.h->tap(g.at("Missions/Game1/StartPanel/Box/Start"));
    g.h->advance(131.0);  // no typing at all: the time-out fails the attempt
    ASSERT_TRUE(g.shown("Missions/Game1/EndPanel"));
    ASSERT_TRUE(g.shown("Missions/Game1/EndPanel/Box/FineLine"));
    // The fine's 180 seconds as minutes and seconds; the 75 passed directly below gives 01:15 in
    // the same way.
    EXPECT_EQ(g.text("Missions/Game1/EndPanel/Box/FineLine"), "A fine follows: 03:00 without missions");
    g.h->tap(g.at("Missions/Game1/EndPanel/Box/Close"));
    g.h->frame();
    EXPECT_TRUE(g.shown("Main/FineButton"));
    EXPECT_EQ(fine_follows_text(0, 75), "Следом штраф: 01:15 без заданий");
}

TEST(Hud, ShowsPowerAndEnergyAsNumbersAndAFullBarAsFull) {
    Save s = returning_player();
    s.energy = 0.64f;
    s.counter = 200;
    Game g(s);
    g.h->get<Moneys>().Power = 137;
    // The HUD takes the new power over on a frame.
    g.h->frame();
    EXPECT_EQ(g.text("Main/HUD/PowerValue"), "137");
    EXPECT_EQ(g.text("Main/HUD/EnergyValue"), "640/1000");
    EXPECT_FALSE(g.shown("Main/HUD/FullTag"));
    EXPECT_TRUE(g.shown("Main/HUD/ClockIcon"));
    // 200 seconds on the counter are 3 minutes and 20 seconds.
    EXPECT_EQ(g.text("Main/HUD/EnergyTimer"), "03:20");

    Game full(returning_player());
    EXPECT_EQ(full.text("Main/HUD/EnergyValue"), "1000/1000");
    EXPECT_EQ(full.text("Main/HUD/EnergyTimer"), "05:00");
    EXPECT_TRUE(full.shown("Main/HUD/FullTag"));
    EXPECT_FALSE(full.shown("Main/HUD/ClockIcon"));
    full.h->tap(full.at("Main/Terminal"));
    full.h->frame();
    // One tap costs 0.001 of the bar, a single unit of the 1000, and that is enough to take the
    // full tag away.
    EXPECT_EQ(full.text("Main/HUD/EnergyValue"), "999/1000");
    EXPECT_FALSE(full.shown("Main/HUD/FullTag"));
    EXPECT_EQ(full.text("Main/TapCaption"), "+1 a tap · 20 taps = 1 coin");

    struct Units {
        float energy;
        std::int32_t shown;
    };
    // The result is held within 0 to 1000 and rounded to the nearest unit: 0.79999995 gives 800,
    // where cutting off would give 799, and 0.0994 gives 99. Not-a-number counts as an empty bar.
    for (const Units& u : {Units{1.0f, 1000}, Units{1.3f, 1000}, Units{0.0f, 0}, Units{-0.001f, 0},
                           Units{0.79999995f, 800}, Units{0.0994f, 99}, Units{0.999f, 999},
                           Units{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(tuning::bar_units(u.energy), u.shown) << u.energy;
    }
    struct Rate {
        std::int32_t koeff;
        const char* english;
        const char* russian;
    };
    // A coin takes 20 points. Below that the caption counts taps, rounded up: 20 / 3 gives 7. From
    // 20 on it counts whole coins a tap: 45 / 20 gives 2. Zero has its own wording, as no number
    // of taps would earn a coin.
    for (const Rate& r : {Rate{1, "+1 a tap · 20 taps = 1 coin", "+1 за тап · 20 тапов = монета"},
                          Rate{3, "+3 a tap · 7 taps = 1 coin", "+3 за тап · 7 тапов = монета"},
                          Rate{10, "+10 a tap · 2 taps = 1 coin", "+10 за тап · 2 тапа = монета"},
                          Rate{20, "+20 a tap · 1 coin a tap", "+20 за тап · 1 монета за тап"},
                          Rate{45, "+45 a tap · 2 coins a tap", "+45 за тап · 2 монеты за тап"},
                          Rate{0, "+0 a tap · no coins yet", "+0 за тап · монет пока нет"}}) {
        EXPECT_EQ(tap_rate_caption(r.koeff, 1), r.english);
        EXPECT_EQ(tap_rate_caption(r.koeff, 0), r.russian);
    }
}

// (needs, wallet, bar) -> what the card says; equality passes, as the launcher checks.
TEST(MissionCards, StateByWalletAndBar) {
    struct Case {
        MissionNeeds needs;
        std::int32_t money, power;
        float energy;
        MissionCardState want;
    };
    // Needs are coins, power and energy units; the wanted state is ready, then what is missing of
    // each in that order. With 0.05 of the bar, 100 - 50 leaves 50 units missing. A debt adds to
    // the coins missing: 3 - (-5) = 8.
    const Case cases[] = {
        {{10, 9, 100}, 10, 9, 0.1f, {true, 0, 0, 0}},
        {{10, 9, 100}, 9, 9, 1.0f, {false, 1, 0, 0}},
        {{10, 9, 100}, 0, 0, 0.05f, {false, 10, 9, 50}},
        {{10, 9, 100}, 50, 3, 0.0f, {false, 0, 6, 100}},
        {{10, 9, 100}, 50, 9, 0.0996f, {true, 0, 0, 0}},   // within half a tap
        {{10, 9, 100}, 50, 9, 0.0994f, {false, 0, 0, 1}},  // a tap short
        {{1000, 700, 800}, 1000, 700, 0.79999995f, {true, 0, 0, 0}},
        {{1000, 700, 800}, 999, 700, 0.64f, {false, 1, 0, 160}},
        {{3, 0, 100}, -5, 0, 1.0f, {false, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mission_card_state(c.needs, c.money, c.power, c.energy), c.want)
            << c.money << " coins, " << c.power << " power, " << c.energy << " energy";
    }
}

TEST(MissionCards, TheListShowsEachCardsStateAndWhatIsMissing) {
    Save s = returning_player();
    s.Money = 15;
    s.energy = 0.64f;
    s.counter = 100;
    Game g(s);
    g.h->get<Moneys>().Power = 20;
    g.h->tap(g.at("Main/Missions"));
    g.h->frame();
    EXPECT_EQ(g.text("MissionMenu/Mission1/State"), "READY");
    EXPECT_FALSE(g.shown("MissionMenu/Mission1/CoinsMissing"));
    EXPECT_EQ(g.text("MissionMenu/Mission3/State"), "LOCKED");
    // The third mission costs 20 coins and 35 power against the 15 and 20 held here. The bar's 640
    // units cover its energy, so that line stays hidden, while the ninth mission's 800 leave 160
    // missing.
    EXPECT_EQ(g.text("MissionMenu/Mission3/CoinsMissing"), "need 5 more");
    EXPECT_EQ(g.text("MissionMenu/Mission3/PowerMissing"), "need 15 more");
    EXPECT_FALSE(g.shown("MissionMenu/Mission3/EnergyMissing"));
    EXPECT_EQ(g.text("MissionMenu/Mission9/EnergyMissing"), "need 160 more");
    // The refusal still names only the first missing requirement.
    g.h->tap(g.at("MissionMenu/Mission3"));
    EXPECT_EQ(g.text("Message/Panel/PanelText"), "It looks like you're short of coins.");
    // Russian, at once.
    g.h->get<LocalizationManager>().CurrentLanguage(LocalizationManager::russian);
    g.h->frame();
    EXPECT_EQ(g.text("MissionMenu/Mission3/State"), "ЗАКРЫТО");
    EXPECT_EQ(g.text("MissionMenu/Mission3/CoinsMissing"), "нужно ещё 5");
}

TEST(Tutorial, ARestartAfterTheCoinStepGoesOnFromIt) {
    Game g(Save{}, {2026, 12, 22, 12, 0, 0}, false);
    g.h->tap(g.at("Tutorial/FirstPanel/Box/Close"));
    g.h->tap(g.at("Tutorial/Panel0/Box/Close"));
    g.h->tap(g.at("Tutorial/Panel1/Box/Close"));
    // The panel comes with the third coin. At one point a tap and 20 points a coin that is 60
    // taps, and the limit of 61 keeps a failing run from looping forever.
    for (int i = 0; i < 61 && !g.shown("Tutorial/Panel2"); ++i) g.h->tap(g.at("Main/Terminal"));
    ASSERT_TRUE(g.shown("Tutorial/Panel2"));
    // The pause comes before the restart because the next harness has only the saved record to go
    // on.
    g.h->pause();
    g.restart();
    EXPECT_FALSE(g.shown("Tutorial/Panel0"));
    EXPECT_TRUE(g.shown("Tutorial/Panel2"));
    g.h->tap(g.at("Tutorial/Panel2/Box/Close"));
    EXPECT_TRUE(g.at("Main/Missions").component<Button>()->interactable());
}

// (record of an unfinished tutorial) -> where a restart picks it up.
TEST(Tutorial, ARestartPicksUpWhereTheRecordShowsThePlayerGot) {
    struct Case {
        std::int32_t money, reputation, fine;
        const char* panel;
        bool missions;  // the missions button handed over
    };
    // Three coins mean the coin step is done. Fewer coins send the player back to the start,
    // unless reputation or a fine shows that a mission has already been played; then the last
    // panel comes up with the missions button unlocked.
    const Case cases[] = {
        {0, 0, 0, "Tutorial/Panel0", false},
        {2, 0, 0, "Tutorial/Panel0", false},
        {3, 0, 0, "Tutorial/Panel2", false},
        {2, 10, 0, "Tutorial/Panel4", true},
        {0, 0, 1, "Tutorial/Panel4", true},
    };
    for (const Case& c : cases) {
        Save s;
        s.FirstPanel = 1;
        s.koeff = 1;
        s.Money = c.money;
        s.Autoritate = c.reputation;
        s.FineIsActive = c.fine;
        // A running fine needs time left on it as well as its flag.
        s.FineCounter = c.fine ? 100 : 0;
        Game g(s);
        for (int i = 0; i < 5; ++i) {
            const std::string panel = "Tutorial/Panel" + std::to_string(i);
            // Checks all five panels, so exactly the wanted one may be up.
            EXPECT_EQ(g.shown(panel), panel == c.panel) << panel << " for " << c.money << " coins";
        }
        EXPECT_EQ(g.at("Main/Missions").component<Button>()->interactable(), c.missions) << c.panel;
    }
}

TEST(AwayNote, AStartThatCreditedEnergySaysHowMuch) {
    Save s = returning_player();
    s.energy = 0.5f;
    s.counter = 100;
    // The first 100 seconds finish the period in the record, and the other 600 hold two full ones
    // of 300. Three periods at 100 units each make the 300 in the note.
    Game g(s, {2026, 12, 22, 12, 11, 40});  // 700 s: the running period and two more
    EXPECT_TRUE(g.shown("Main/Effects/AwayNote"));
    EXPECT_EQ(g.text("Main/Effects/AwayNote/Text"), "While you were away: +300 energy");
    g.h->advance(6.0);
    EXPECT_FALSE(g.shown("Main/Effects/AwayNote"));
    // Started at the very time the record was last seen, so there is nothing to credit and no
    // note.
    Game none(returning_player());
    EXPECT_FALSE(none.shown("Main/Effects/AwayNote"));
    // The Russian note addresses the player formally, as every Russian text of the game.
    s.Number = 0;
    Game ru(s, {2026, 12, 22, 12, 11, 40});
    EXPECT_EQ(ru.text("Main/Effects/AwayNote/Text"), "Пока вас не было: +300 энергии");
}

}  // namespace
}  // namespace vzlom
