// Drumming: several fingers tapping in turn on the terminal and on the typing button, each
// release over the button it landed on one press, while every other control and the pointer
// calls see the first finger alone.
#include <cmath>
#include <functional>

#include "mission_game.hpp"
#include "progress/tuning.hpp"

namespace vzlom::test {
namespace {

struct Drum : MissionGame {
    Game9& g9() { return get<Game9>(); }
    Clicks& clicks() { return get<Clicks>(); }
    Image& bar() { return *clicks().PointBar; }
    Vec2 point(const std::string& path) { return h->pointer_point(at(path)); }
    void down(std::int64_t id, Vec2 p) { h->finger_down(id, p.x, p.y); }
    void up(std::int64_t id, Vec2 p) { h->finger_up(id, p.x, p.y); }

    // The final mission's first stage, typing from its first second.
    void start_final_typing() {
        launch(9);
        tap("Missions/Game9/StartPanel/Box/Start");
        ASSERT_EQ(g9().counter, 1);
        h->advance(4.05);
        ASSERT_TRUE(shown("Missions/Game1/Play/Type"));
    }
    // Two fingers in turn at a steady rate until the bar is full: a tap whenever the rate
    // says one is due, frames of 1/60 s between.
    void drum_through_first_stage(int taps_per_second) {
        start_final_typing();
        const Vec2 p = point("Missions/Game1/Play/Type");
        const Vec2 q{p.x - 30.0f, p.y};
        long frames = 0, taps = 0;
        down(1, p);
        while (frames < 60 * 125 && !shown("Missions/Game1/EndPanel")) {
            if (taps * 60 <= frames * taps_per_second) {
                const std::int64_t lifting = taps % 2 == 0 ? 1 : 2, landing = taps % 2 == 0 ? 2 : 1;
                down(landing, landing == 1 ? p : q);
                up(lifting, lifting == 1 ? p : q);
                ++taps;
            } else {
                h->frame();
                ++frames;
            }
        }
        ASSERT_TRUE(shown("Missions/Game1/EndPanel"));
        EXPECT_FALSE(clicks().report.timed_out);
    }
};

// Two fingers in turn, each landing while the other is still down, as thumbs drum: every
// release is one press, whichever finger is the pointer at the time.
TEST_F(Drum, TwoFingersInTurnCountEveryTapOnTheTerminalAndTheTypingButton) {
    auto drum = [&](const std::string& path, const std::function<long()>& count) {
        SCOPED_TRACE(path);
        const Vec2 p = point(path);
        const Vec2 q{p.x + 20.0f, p.y - 10.0f};  // the other thumb, beside the first
        const long before = count();
        down(1, p);
        for (int i = 0; i < 40; ++i) {
            const std::int64_t lifting = i % 2 == 0 ? 1 : 2, landing = i % 2 == 0 ? 2 : 1;
            down(landing, landing == 1 ? p : q);
            up(lifting, lifting == 1 ? p : q);
            h->advance(1.0 / 30.0);  // two frames between taps: 30 taps a second
        }
        up(1, p);  // the finger still down after the last turn
        EXPECT_EQ(count() - before, 41);
    };
    // Each counted tap takes its energy.
    drum("Main/Terminal", [&] { return std::lround((1.0f - ee().saves.energy) / tuning::energy_per_tap); });
    launch(1);
    tap("Missions/Game1/StartPanel/Box/Start");
    h->advance(4.05);
    drum("Missions/Game1/Play/Type", [&] { return std::lround(bar().fill() / Clicks::tap_step); });
}

// A resting finger on another button presses nothing while two fingers drum, and the
// touch count and the first touch report the pointer alone.
TEST_F(Drum, AFingerOnAnotherButtonDoesNothingWhileTwoDrum) {
    start_final_typing();
    const Vec2 p = point("Missions/Game1/Play/Type"), o = point("Final/Pause");
    down(1, p);  // the pointer, drumming
    down(9, o);  // a resting finger on the pause button
    const float fill = bar().fill();
    for (int i = 0; i < 10; ++i) {
        down(2, p);
        up(2, p);
    }
    up(9, o);  // lifted over the button it landed on, and still nothing
    EXPECT_FLOAT_EQ(bar().fill(), fill + 10 * Clicks::tap_step);
    EXPECT_FALSE(shown("Final/PausePanel")) << "the pause button answered an extra finger";
    EXPECT_FALSE(h->scene().time_held());
    EXPECT_EQ(h->scene().input().touch_count(), 1);
    EXPECT_EQ(h->scene().input().first_touch().position, p);
    up(1, p);
    EXPECT_FLOAT_EQ(bar().fill(), fill + 11 * Clicks::tap_step);

    // The pointer itself on the pause button pauses, as ever, while another finger drums.
    down(1, o);
    down(2, p);
    up(2, p);
    EXPECT_FLOAT_EQ(bar().fill(), fill + 12 * Clicks::tap_step);
    up(1, o);
    EXPECT_TRUE(shown("Final/PausePanel"));
}

// Each extra finger's release is tested at that moment: no press on a locked button, a
// hidden one, or away from where the finger landed.
TEST_F(Drum, AnExtraFingerPressesOnlyAShownUnlockedButtonItLiftsOver) {
    start_final_typing();
    SceneObject& type = at("Missions/Game1/Play/Type");
    Button& button = *type.component<Button>();
    const Vec2 p = point("Missions/Game1/Play/Type");
    struct Case {
        const char* name;
        std::function<void()> before_lift, after;
        Vec2 lift_at;
    };
    const Case cases[] = {
        {"locked", [&] { button.set_interactable(false); }, [&] { button.set_interactable(true); }, p},
        {"hidden", [&] { type.set_active(false); }, [&] { type.set_active(true); }, p},
        {"lifted off it", [] {}, [] {}, Vec2{p.x, p.y + 300.0f}},
    };
    down(1, p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        down(2, p);
        const float fill = bar().fill();
        c.before_lift();
        up(2, c.lift_at);
        EXPECT_EQ(bar().fill(), fill);
        c.after();
    }
    down(2, p);
    up(2, p);  // and the same finger presses again once the button is back
    EXPECT_FLOAT_EQ(bar().fill(), Clicks::tap_step);
}

TEST_F(Drum, NoPressAfterTheBarIsFullAndOneStageTransition) {
    start_final_typing();
    const Vec2 p = point("Missions/Game1/Play/Type");
    bar().set_fill(1.0f - Clicks::tap_step);
    for (std::int64_t id = 1; id <= 4; ++id) down(id, p);
    up(2, p);  // fills the bar: the attempt ends
    ASSERT_TRUE(shown("Missions/Game1/EndPanel"));
    ASSERT_TRUE(g9().transition_pending());
    const std::int32_t money = mm().Money;
    const std::int32_t fine = ee().saves.FineIsActive;
    up(3, p);
    up(4, p);
    up(1, p);
    EXPECT_EQ(mm().Money, money) << "a press after the end paid again";
    EXPECT_EQ(ee().saves.FineIsActive, fine);
    h->advance(3.1);
    EXPECT_EQ(g9().stage(), 2);
    for (const LogLine& l : h->log()) EXPECT_NE(l.level, LogLevel::warning) << l.text;
}

// Two fingers at a steady rate through the whole first stage, the drain included: 16 taps
// a second is "not bad" and passes, 15 is graded 30 and does not.
TEST_F(Drum, SixteenTapsASecondByTwoFingersPassTheFirstStage) {
    drum_through_first_stage(16);
    EXPECT_EQ(clicks().report.band, VerdictBand::not_bad) << "graded " << clicks().report.score;
    EXPECT_LT(clicks().report.score, 30);
    EXPECT_EQ(text("Final/Panel/Box/Text"), "You have completed this stage. Wait for the next one");
}

TEST_F(Drum, FifteenTapsASecondAreGradedThirtyAndDoNotCope) {
    drum_through_first_stage(15);
    EXPECT_EQ(clicks().report.band, VerdictBand::very_bad);
    EXPECT_EQ(clicks().report.score, 30);
    EXPECT_TRUE(shown("Final/Panel/Box/Close")) << "the did-not-cope panel";
}

// The typing mission's start panel and the tutorial's mission-list panel say how to type
// fast on the device in use, in both languages.
TEST(DrumTexts, TheTypingHowToAndTheTutorialSayHowToTypeFastOnTheDevice) {
    struct Case {
        PlatformKind platform;
        const char* language;
        const char* way;  // in both texts
    };
    const Case cases[] = {
        {PlatformKind::android, "en", "with several fingers"},
        {PlatformKind::ios, "ru", "несколькими пальцами"},
        {PlatformKind::other, "en", "both hands"},
        {PlatformKind::other, "ru", "обеими руками"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.platform == PlatformKind::other ? " keyboard" : " touch"));
        HarnessOptions o;
        o.platform = c.platform;
        o.system_language = c.language;
        Harness h(o);
        h.start();
        h.advance(0.1);
        for (const char* path : {"Missions/Game1/StartPanel/Box/HowTo", "Tutorial/Panel3/Box/Text"}) {
            const SceneObject* label = h.find(path);
            ASSERT_NE(label, nullptr) << path;
            const std::string text = label->component<Text>()->text();
            EXPECT_NE(text.find(c.way), std::string::npos) << path << ": " << text;
        }
        for (const LogLine& l : h.log()) EXPECT_NE(l.level, LogLevel::warning) << l.text;
    }
}

}  // namespace
}  // namespace vzlom::test
