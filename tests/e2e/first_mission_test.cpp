// A new player's first mission: the pace readout while typing, the taps still missing near
// the end, and the tutorial's last panel saying what the mission ended with.
#include <cmath>

#include "localization/LocalizationManager.hpp"
#include "mission_game.hpp"
#include "scene/first_mission.hpp"

namespace vzlom::test {
namespace {

// Taps the typing button `rate` times a second for `seconds`, spread over the frames as a
// steady finger would (or until the attempt ends).
void type_at(Harness& h, SceneObject& type, double rate, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    int done = 0;
    for (int f = 0; f < frames && type.active_in_hierarchy(); ++f) {
        while (done < std::floor(f * rate / 60.0) + 1 && type.active_in_hierarchy()) {
            h.touch(type);
            ++done;
        }
        h.frame();
    }
}

double shown_rate(const std::string& pace) {
    std::string n = pace.substr(pace.find_first_of("0123456789"));
    for (char& c : n) {
        if (c == ',') c = '.';
    }
    return std::stod(n);
}

struct PaceCase {
    double rate;
    bool final_stage;
    const char* heading;  // after 5 seconds of typing at that rate
};

struct PaceReadout : MissionGame, ::testing::WithParamInterface<PaceCase> {};
struct PaceTyping : MissionGame {};

TEST_P(PaceReadout, ShowsTheRateAndWhereItLeads) {
    const PaceCase c = GetParam();
    launch(c.final_stage ? 9 : 1);
    tap(c.final_stage ? "Missions/Game9/StartPanel/Box/Start" : "Missions/Game1/StartPanel/Box/Start");
    EXPECT_FALSE(shown("Missions/Game1/Play/Pace")) << "nothing to read before the typing";
    h->advance(4.05);
    type_at(*h, at("Missions/Game1/Play/Type"), c.rate, 5.0);
    ASSERT_TRUE(shown("Missions/Game1/Play/Pace"));
    const std::string pace = text("Missions/Game1/Play/Pace");
    EXPECT_EQ(pace.rfind("Pace: ", 0), 0u) << pace;
    EXPECT_NEAR(shown_rate(pace), c.rate, 0.3) << pace;
    const std::string heading = text("Missions/Game1/Play/Heading");
    EXPECT_EQ(heading.substr(0, std::string(c.heading).size()), c.heading) << heading;
    EXPECT_FALSE(shown("Missions/Game1/Play/TapsLeft")) << "the bar is far from full";
}

INSTANTIATE_TEST_SUITE_P(Rates, PaceReadout,
                         ::testing::Values(PaceCase{1, false, "The bar drains"},
                                           PaceCase{2, false, "Heading for: time out"},
                                           PaceCase{10, false, "Heading for: a fine"},
                                           PaceCase{16, false, "Heading for: not bad (28 s)"},
                                           PaceCase{25, false, "Heading for: excellent"},
                                           PaceCase{16, true, "Heading for: stage passed"},
                                           PaceCase{12, true, "Heading for: stage failed"}));

TEST_F(PaceTyping, APauseInTheTappingBringsThePaceDownAndTheEndShowsTheTapsLeft) {
    launch(1);
    tap("Missions/Game1/StartPanel/Box/Start");
    h->advance(4.05);
    SceneObject& type = at("Missions/Game1/Play/Type");
    type_at(*h, type, 20, 3.0);
    EXPECT_NEAR(shown_rate(text("Missions/Game1/Play/Pace")), 20, 0.3);
    h->advance(1.0);
    EXPECT_LT(shown_rate(text("Missions/Game1/Play/Pace")), 15) << "a second without a tap";
    h->advance(2.2);
    EXPECT_EQ(text("Missions/Game1/Play/Pace"), "Pace: 0.0 taps/s");
    // On to the last fifth of the bar: the taps still missing, by the bar's own steps.
    Image& bar = *get<Clicks>().PointBar;
    for (int i = 0; i < 2000 && bar.fill() < near_full; ++i) h->touch(type);
    h->frame();
    ASSERT_TRUE(shown("Missions/Game1/Play/TapsLeft"));
    const std::string shown_left = text("Missions/Game1/Play/TapsLeft");
    const int left = std::stoi(shown_left);
    EXPECT_NEAR(left, (1.0 - bar.fill()) / Clicks::tap_step, 1.0) << shown_left;
    for (int i = 0; i < left - 1; ++i) h->touch(type);
    EXPECT_FALSE(shown("Missions/Game1/EndPanel")) << "one tap short";
    h->frame();
    EXPECT_EQ(text("Missions/Game1/Play/TapsLeft"), "1 tap left");
    h->touch(type);
    h->frame();
    EXPECT_TRUE(shown("Missions/Game1/EndPanel")) << "the count was right: that many taps filled it";
    EXPECT_FALSE(shown("Missions/Game1/Play/Pace"));
}

TEST(PaceTexts, ReadInBothLanguagesAndOnlyNearTheEnd) {
    EXPECT_EQ(pace_text(15.04, 1), "Pace: 15.0 taps/s");
    EXPECT_EQ(pace_text(15.04, 0), "Темп: 15,0 нажатий/с");
    EXPECT_EQ(heading_text({PaceForecast::Heading::not_bad, 28}, false, 0), "Прогноз: неплохо (28 с)");
    EXPECT_EQ(heading_text({PaceForecast::Heading::not_bad, 28}, true, 1), "Heading for: stage passed (28 s)");
    EXPECT_EQ(heading_text({PaceForecast::Heading::fine, 30}, true, 1), "Heading for: stage failed (30 s)");
    // Only the last fifth of the bar counts its taps; the count itself is played out above.
    EXPECT_EQ(taps_left_text(0.79f, 1), "");
    EXPECT_EQ(taps_left_text(1.0f, 1), "");
    const std::string english = taps_left_text(0.9f, 1);
    EXPECT_EQ(taps_left_text(0.9f, 0), "Осталось нажатий: " + english.substr(0, english.find(' ')));
    EXPECT_EQ(taps_left_text(0.999f, 1), "1 tap left");
    // The forecast's edges: the grade counts the second under way, 20 and 30 are the bounds.
    EXPECT_EQ(forecast_pace(100, 1.0f, 18.99).heading, PaceForecast::Heading::excellent);
    EXPECT_EQ(forecast_pace(100, 1.0f, 19.0).heading, PaceForecast::Heading::not_bad);
    EXPECT_EQ(forecast_pace(100, 1.0f, 29.0).heading, PaceForecast::Heading::fine);
    EXPECT_EQ(forecast_pace(100, 1.0f, 29.0).graded, 30);
    EXPECT_EQ(forecast_pace(100, 1.0f, 120.5).heading, PaceForecast::Heading::time_out);
}

// A new player from the first start to the tutorial's last panel, by taps only.
struct NewPlayer : ::testing::Test {
    TempDir dir;
    std::unique_ptr<Harness> h;

    bool shown(const std::string& path) {
        SceneObject* o = h->find(path);
        return o && o->active_in_hierarchy();
    }
    void press(const std::string& path) {
        SceneObject* o = h->find(path);
        ASSERT_NE(o, nullptr) << path;
        const std::string why = h->pointer_blocked(*o);
        ASSERT_TRUE(why.empty()) << path << " is " << why;
        h->touch(*o);
        h->advance(0.3);
    }
    void open(const std::string& language) {
        HarnessOptions o;
        o.data_dir = dir.path();
        o.system_language = language;
        h = std::make_unique<Harness>(o);
        h->start();
        h->advance(0.5);
        press("Tutorial/FirstPanel/Box/Close");
        press("Tutorial/Panel0/Box/Close");
        press("Tutorial/Panel1/Box/Close");
    }
    void start(const std::string& language) {
        open(language);
        SceneObject& terminal = *h->find("Main/Terminal");
        for (int i = 0; i < 200 && !shown("Tutorial/Panel2"); ++i) {
            h->touch(terminal);
            h->advance(0.1);
        }
        press("Tutorial/Panel2/Box/Close");
        press("Main/Missions");
        press("Tutorial/Panel3/Box/Close");
        press("MissionMenu/Mission1");
        h->advance(1.0);
        press("Missions/Game1/StartPanel/Box/Start");
        h->advance(4.05);
    }
    std::string panel_text() {
        return h->find("Tutorial/Panel4/Box/Text")->component<Text>()->text();
    }
    std::string table(const std::string& key) {
        return h->get<LocalizationManager>().GetLocalizedValue(key);
    }
};

struct FirstMission : NewPlayer, ::testing::WithParamInterface<PaceCase> {};

// (taps a second, unused, the panel's key)
TEST_P(FirstMission, TheLastTutorialPanelSaysWhatHappened) {
    const PaceCase c = GetParam();
    start("en");
    if (c.rate > 0) {
        type_at(*h, *h->find("Missions/Game1/Play/Type"), c.rate, 120);
    } else {
        h->advance(125);  // not a tap: the time-out
    }
    ASSERT_TRUE(shown("Missions/Game1/EndPanel"));
    press("Missions/Game1/EndPanel/Box/Close");
    ASSERT_TRUE(shown("Tutorial/Panel4"));
    EXPECT_EQ(panel_text(), table(c.heading));
    EXPECT_EQ(shown("Main/HUD/Fine") || h->get<MonitorClicks>().saves.FineIsActive == 1,
              std::string(c.heading) == FirstMissionNote::fine_key)
        << "the fine text goes with a running fine";
}

INSTANTIATE_TEST_SUITE_P(Verdicts, FirstMission,
                         ::testing::Values(PaceCase{30, false, FirstMissionNote::excellent_key},
                                           PaceCase{18, false, FirstMissionNote::good_key},
                                           PaceCase{12, false, FirstMissionNote::fine_key},
                                           PaceCase{0, false, FirstMissionNote::fine_key}));

TEST_F(NewPlayer, TheFineTextAfterTheFirstMissionFollowsTheLanguage) {
    start("ru");
    h->advance(125);
    press("Missions/Game1/EndPanel/Box/Close");
    ASSERT_TRUE(shown("Tutorial/Panel4"));
    EXPECT_EQ(panel_text(), table(FirstMissionNote::fine_key));
    EXPECT_NE(panel_text().find("штраф"), std::string::npos) << panel_text();
}

// A control the tutorial holds back answers a press: its padlock shakes and a word says why;
// the call to tap the terminal shows only while the terminal takes taps.
TEST_F(NewPlayer, ALockedControlAnswersAPressAndTheTapCallFollowsTheTerminal) {
    open("en");
    EXPECT_TRUE(shown("Main/TapHint")) << "the terminal is handed over";
    SceneObject& lock = *h->find("Main/Missions/Lock");
    ASSERT_TRUE(lock.active_in_hierarchy());
    const Vec2 rest = lock.local_position();
    press("Main/Missions");  // the press lands; 0.3 s later the padlock is still swinging
    EXPECT_FALSE(shown("MissionMenu")) << "still locked";
    EXPECT_TRUE(shown("Tutorial/LockWord"));
    EXPECT_EQ(h->find("Tutorial/LockWord")->component<Text>()->text(), "Not yet: follow the tutorial");
    EXPECT_NE(lock.local_position(), rest) << "the padlock shakes";
    h->advance(1.5);
    EXPECT_FALSE(shown("Tutorial/LockWord"));
    EXPECT_EQ(lock.local_position(), rest);

    // At 3 coins the tutorial takes the terminal back: no call to tap it.
    SceneObject& terminal = *h->find("Main/Terminal");
    for (int i = 0; i < 200 && !shown("Tutorial/Panel2"); ++i) {
        h->touch(terminal);
        h->advance(0.1);
    }
    press("Tutorial/Panel2/Box/Close");
    EXPECT_FALSE(terminal.component<Button>()->interactable());
    EXPECT_FALSE(shown("Main/TapHint"));
    press("Main/Terminal");
    EXPECT_TRUE(shown("Tutorial/LockWord")) << "the terminal answers too";
}

}  // namespace
}  // namespace vzlom::test
