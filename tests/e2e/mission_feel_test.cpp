// What the mission screens add around the games: the end report's fields, the pause panel
// that stops game time, and the rule that a press on a locked game piece is never silent.
#include "mission_game.hpp"
#include "minigames/G4Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/services.hpp"
#include "scene/mission_panels.hpp"
#include "scene/ui.hpp"

namespace vzlom::test {
namespace {

struct MissionFeel : MissionGame {
    void SetUp() override {
        MissionGame::SetUp();
        // Presses go to whatever is topmost: the first-start panel must be out of the way.
        for (SceneObject* o : {h->find("Tutorial/FirstPanel")}) {
            if (o) o->set_active(false);
        }
    }
    void start(int n) {
        launch(n);
        tap("Missions/Game" + std::to_string(n) + "/StartPanel/Box/Start");
    }
    std::string report(int n, const std::string& part) {
        return text("Missions/Game" + std::to_string(n) + "/EndPanel/Box/" + part);
    }
    // A press and release at an object's place, as a finger does: it reaches whatever is
    // topmost there, locked or not.
    void press_at(SceneObject& o) {
        const Vec2 c = o.scene().from_centre(o.canvas_position());
        h->pointer_down(c.x, c.y);
        h->pointer_up(c.x, c.y);
    }
    bool lock_shown() { return shown("Missions/Feel/LockBadge"); }
};

// (score, verdict word, icon, reputation): the report of a target hunt, by band.
struct ReportCase {
    std::int32_t score;
    const char* word;
    const char* icon;
    std::int32_t reputation;
    int segment;
};

TEST_F(MissionFeel, TheEndReportShowsTheVerdictTheBandsAndTheGainsOfTheAttempt) {
    const ReportCase cases[] = {
        {120, "Very bad", "verdict_bad", 0, 0},
        {200, "Not bad", "verdict_ok", 10, 1},
        {330, "Excellent", "verdict_top", 20, 2},
    };
    Game2& g2 = get<Game2>();
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.score);
        // The fine the very bad attempt left runs out first: while it runs, its button stands
        // where the mission list's is.
        if (shown("Main/FineButton")) h->advance(181.0);
        ee().saves.FineIsActive = 0;
        start(2);
        finish_clock_mission(g2, c.score);
        ASSERT_TRUE(shown("Missions/Game2/EndPanel"));
        EXPECT_EQ(report(2, "VerdictWord"), c.word);
        EXPECT_EQ(at("Missions/Game2/EndPanel/Box/VerdictIcon").component<Image>()->sprite(), c.icon);
        EXPECT_EQ(report(2, "Bands/Edge0"), "181");
        EXPECT_EQ(report(2, "Bands/Edge1"), "250");
        // The game's own lines keep their texts; the gains count up beside them to the same
        // numbers the coins and reputation lines give.
        const std::int32_t credit = g2.report.coins;
        EXPECT_EQ(report(2, "Coins"), "Total voxtercoins(+ power bonus): " + std::to_string(credit));
        h->advance(1.5);
        EXPECT_EQ(report(2, "CoinsGain"), "+" + std::to_string(credit));
        EXPECT_EQ(report(2, "ReputationGain"), "+" + std::to_string(c.reputation));
        // The marker stands in the segment of the verdict.
        const float x = at("Missions/Game2/EndPanel/Box/Bands/Marker").local_position().x;
        const float middle = -300.0f + 300.0f * static_cast<float>(c.segment);
        EXPECT_NEAR(x, middle, 146.0f);
        // A very bad verdict says that a fine follows, in the report's own place for it.
        EXPECT_EQ(shown("Missions/Game2/EndPanel/Box/FineLine"), c.segment == 0);
        tap("Missions/Game2/EndPanel/Box/Close");
    }
    // The best of the three is what the next start panel offers to beat.
    launch(2);
    EXPECT_EQ(text("Missions/Game2/StartPanel/Box/Best"), "Best result: 330 points");
    EXPECT_EQ(text("Missions/Game2/StartPanel/Box/Price"), "Price " + std::to_string(g2.NMoney));
}

TEST_F(MissionFeel, CodeTypingsReportGivesItsTimeAndItsBandsInSeconds) {
    start(1);
    h->advance(4.05);
    type_to_the_end();
    ASSERT_TRUE(shown("Missions/Game1/EndPanel"));
    h->frame();  // the report is filled on the frame it appears
    const Clicks& cc = get<Clicks>();
    EXPECT_EQ(report(1, "Time"), "Time: " + std::to_string(cc.report.score) + " s");
    EXPECT_EQ(report(1, "Bands/Edge0"), "30 s");
    EXPECT_EQ(report(1, "Bands/Edge1"), "20 s");
    EXPECT_EQ(report(1, "VerdictWord"), cc.report.score < 20 ? "Excellent" : cc.report.score < 30 ? "Not bad" : "Very bad");
}

// The start panels spell each mission's row: what a band needs in its own unit, what it pays
// as a formula of the points, and the fine of the worst band; the final mission its gates.
TEST_F(MissionFeel, TheStartPanelsSpellTheRowsTheMissionsGradeBy) {
    struct Row {
        int n, band;
        const char* needs;
        const char* pays;
    };
    const Row rows[] = {
        {1, 0, "30 s or more", "coins: 0 + power, fine 3 min"},
        {1, 1, "20-29 s", "coins: 4-6 + power, rep. +10"},
        {1, 2, "under 20 s", "coins: 7-9 + power, rep. +20"},
        {2, 0, "up to 180 points", "coins: points / 40 + power, fine 3 min"},
        {3, 2, "211 points or more", "coins: points / 9 + power, rep. +20"},
        {6, 1, "2500-3999 points", "coins: points / 15 + power, rep. +10"},
        {7, 0, "up to 150 points", "coins: points + power, fine 3 min"},
        {7, 2, "311 points or more", "coins: points x 2 + power, rep. +20"},
        {8, 1, "a draw", "coins: 1000 + power, rep. +10"},
        {8, 2, "a win", "coins: 800 + power, rep. +20"},
    };
    tap("Main/Missions");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " band " + std::to_string(r.band));
        tap("MissionMenu/Mission" + std::to_string(r.n));
        h->advance(1.05);
        const std::string band = "Missions/Game" + std::to_string(r.n) + "/StartPanel/Box/Band" + std::to_string(r.band);
        EXPECT_EQ(text(band + "/Needs"), r.needs);
        EXPECT_EQ(text(band + "/Pays"), r.pays);
        tap("Missions/Game" + std::to_string(r.n) + "/StartPanel/Box/Back");
    }
    // The final mission spells its stages' gates from the same rows.
    tap("MissionMenu/Mission9");
    h->advance(1.05);
    EXPECT_EQ(text("Missions/Game9/StartPanel/Box/Band0/Wide"), "Stages 1-4: typing under 30 s, from 181, from 181, from 180 points");
    EXPECT_EQ(text("Missions/Game9/StartPanel/Box/Band1/Wide"), "Stages 5-8: from 251, from 180, from 151 points, then a win in the duel");
    // Every controller grades by the row its panels show.
    const MissionController* controllers[] = {&get<Game2>(), &get<Game3>(), &get<Game4>(), &get<Game5>(),
                                              &get<Game6>(), &get<Game7>(), &get<Game8>()};
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(&controllers[n - 2]->mission(), &mission_table::mission(n)) << n;
}

// Russian counts take the numeral's own form: "351 очко", "211 очков", "2 очка"; after "от"
// the genitive ("от 151 очка"); a range agrees with its last number.
TEST_F(MissionFeel, TheStartPanelsSpellRussianCountsByTheirNumbers) {
    ee().saves.Number = 0;
    struct Row {
        int n, band;
        const char* needs;
    };
    const Row rows[] = {
        {1, 1, "20-29 с"},
        {2, 0, "до 180 очков"},
        {5, 2, "351 очко и больше"},
        {5, 1, "250-350 очков"},
        {3, 2, "211 очков и больше"},  // 11 to 14 take the many form
        {6, 1, "2500-3999 очков"},
        {7, 1, "151-310 очков"},
    };
    h->services().prefs.set_int("best.mission3", 21);
    h->services().prefs.set_int("best.mission2", 2);
    tap("Main/Missions");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " band " + std::to_string(r.band));
        tap("MissionMenu/Mission" + std::to_string(r.n));
        h->advance(1.05);
        EXPECT_EQ(text("Missions/Game" + std::to_string(r.n) + "/StartPanel/Box/Band" + std::to_string(r.band) + "/Needs"), r.needs);
        tap("Missions/Game" + std::to_string(r.n) + "/StartPanel/Box/Back");
    }
    struct Best {
        int n;
        const char* line;
    };
    for (const Best& b : {Best{3, "Лучший результат: 21 очко"}, Best{2, "Лучший результат: 2 очка"}}) {
        tap("MissionMenu/Mission" + std::to_string(b.n));
        h->advance(1.05);
        EXPECT_EQ(text("Missions/Game" + std::to_string(b.n) + "/StartPanel/Box/Best"), b.line);
        tap("Missions/Game" + std::to_string(b.n) + "/StartPanel/Box/Back");
    }
    tap("MissionMenu/Mission9");
    h->advance(1.05);
    EXPECT_EQ(text("Missions/Game9/StartPanel/Box/Band0/Wide"), "Этапы 1-4: набор быстрее 30 с, от 181, от 181, от 180 очков");
    EXPECT_EQ(text("Missions/Game9/StartPanel/Box/Band1/Wide"), "Этапы 5-8: от 251, от 180, от 151 очка, затем победа в дуэли");
    EXPECT_EQ(text("Missions/Game9/StartPanel/Box/Band2/Wide"),
              "Каждый этап платит как обычно, последний добавляет 20000 монет. Провал этапа завершает забег");
}

// The final mission's name stands out by what its row is, wherever the row stands.
TEST_F(MissionFeel, TheStartPanelsTitleIsColouredByItsRow) {
    SceneObject& probe = h->scene().add_object("Probe");
    struct Case {
        int n;
        const mission_table::Mission& row;
        Color title;
    } cases[] = {
        {9, mission_table::mission(4), ui::color::green},
        {4, mission_table::mission(9), ui::color::amber},
        {10, mission_table::mission(9), ui::color::amber},
        {1, mission_table::mission(1), ui::color::green},
    };
    for (const Case& c : cases) {
        SceneObject& root = probe.add_child("Panel" + std::to_string(c.n) + c.row.key);
        SceneObject& panel = mission_start_panel(root, c.n, c.row, c.row.name_key(), c.row.name, c.row.howto_key(), "", {}, {});
        const Text* title = panel.find_path("Box/Title")->component<Text>();
        EXPECT_EQ(title->color(), c.title) << c.n << " " << c.row.key;
    }
    // The shipped list agrees: only the final mission's panel is amber.
    for (int n = 1; n <= 9; ++n) {
        const Text* title = at("Missions/Game" + std::to_string(n) + "/StartPanel/Box/Title").component<Text>();
        EXPECT_EQ(title->color(), n == 9 ? ui::color::amber : ui::color::green) << n;
    }
}

TEST_F(MissionFeel, ThePausePanelStopsGameTimeUntilResumed) {
    Game2& g2 = get<Game2>();
    launch(2);
    EXPECT_FALSE(shown("Final/Pause")) << "nothing to pause on the start panel";
    tap("Missions/Game2/StartPanel/Box/Start");
    h->advance(10);
    ASSERT_TRUE(shown("Final/Pause"));
    const std::int32_t clock = g2.counter;
    tap("Final/Pause");
    EXPECT_TRUE(shown("Final/PausePanel"));
    EXPECT_FALSE(shown("Final/Pause"));
    h->advance(120);
    EXPECT_EQ(g2.counter, clock) << "the clock stood still";
    EXPECT_FALSE(shown("Missions/Game2/EndPanel")) << "the attempt did not end while paused";
    EXPECT_FALSE(ee().saves.FineIsActive) << "nothing was decided";
    tap("Final/PausePanel/Box/Close");
    EXPECT_FALSE(shown("Final/PausePanel"));
    h->advance(1.0);
    EXPECT_NE(g2.counter, clock);
    h->advance(54.5);
    EXPECT_TRUE(shown("Missions/Game2/EndPanel")) << "65 seconds of game time in all";
    EXPECT_FALSE(shown("Final/Pause"));
}

// What the pause panel tells, by mission: its name, its clock as it shows, the score so far
// (code typing: how full the bar is); and a sound switch that is the HUD's own.
struct PauseCase {
    int mission;
    const char* language;
    const char* name;
    const char* status;  // with the clock's text and the score filled in below
};

struct PausePanel : MissionGame, ::testing::WithParamInterface<PauseCase> {
    void SetUp() override {
        boot(GetParam().language);
        at("Tutorial/FirstPanel").set_active(false);
    }
};

TEST_P(PausePanel, SaysWhatIsPausedAndSwitchesTheSound) {
    const PauseCase c = GetParam();
    launch(c.mission);
    const std::string root = "Missions/Game" + std::to_string(c.mission);
    tap(root + "/StartPanel/Box/Start");
    h->advance(6.0);
    if (c.mission == 1) {
        for (int i = 0; i < 44; ++i) tap(root + "/Play/Type");  // 0.11, less the drain's 0.01
    }
    ASSERT_TRUE(shown("Final/Pause"));
    tap("Final/Pause");
    ASSERT_TRUE(shown("Final/PausePanel"));
    std::string status = c.status;
    auto fill = [&status](const std::string& what, const std::string& with) {
        if (const auto where = status.find(what); where != std::string::npos) status.replace(where, what.size(), with);
    };
    if (h->find(root + "/CountPanel/Clock")) fill("CLOCK", text(root + "/CountPanel/Clock"));
    if (c.mission == 2) fill("SCORE", std::to_string(get<Game2>().PointCounter));
    if (c.mission == 6) fill("SCORE", std::to_string(get<Game6>().PointCounter));
    EXPECT_EQ(text("Final/PausePanel/Box/Status"), status);
    EXPECT_EQ(text("Final/PausePanel/Box/Mission"), text(root + "/Title"));
    if (*c.name) {
        EXPECT_EQ(text("Final/PausePanel/Box/Mission"), c.name);
    }
    EXPECT_FALSE(h->find("Final/PausePanel/Box/Leave")) << "no way out of an attempt";
    // The switch is the HUD's: the game's sounds go quiet, and the label says so.
    SceneObject& sounds = at("Main/Sounds");
    ASSERT_TRUE(sounds.active());
    tap("Final/PausePanel/Box/Sound");
    EXPECT_FALSE(sounds.active());
    EXPECT_EQ(text("Final/PausePanel/Box/Sound"), std::string(c.language) == "en" ? "Sound: off" : "Звук: выкл.");
    tap("Final/PausePanel/Box/Sound");
    EXPECT_TRUE(sounds.active());
    tap("Final/PausePanel/Box/Close");
    EXPECT_FALSE(shown("Final/PausePanel"));
}

INSTANTIATE_TEST_SUITE_P(Missions, PausePanel,
                         ::testing::Values(PauseCase{2, "en", "Target hunt", "Time: CLOCK   Points: SCORE"},
                                           PauseCase{1, "en", "Code injection", "Time: CLOCK   Bar: 10%"},
                                           PauseCase{6, "en", "Hash merge", "Points: SCORE"},
                                           PauseCase{8, "en", "Firewall duel", ""},
                                           PauseCase{2, "ru", "", "Время: CLOCK   Очки: SCORE"}));

TEST_F(MissionFeel, APressOnALockedPieceShowsTheLockAndChangesNothing) {
    // Pair matching: while a cover slides out every cover is locked.
    Game4& g4 = get<Game4>();
    start(4);
    h->advance(4.05);
    G4Logic& pairs = *g4.G4;
    press_at(*pairs.Objects[2]);
    h->frame();
    EXPECT_FALSE(lock_shown()) << "an open cover takes the press";
    EXPECT_TRUE(shown("Missions/Game4/Play/Pairs/LockVeil")) << "the board shows that it is locked";
    press_at(*pairs.Objects[9]);
    h->frame();
    EXPECT_TRUE(lock_shown()) << "the refused press is answered";
    h->advance(1.0);
    EXPECT_FALSE(lock_shown()) << "the sign goes away by itself";
    EXPECT_EQ(pairs.count, 1) << "the refused press opened nothing";
    EXPECT_FALSE(shown("Missions/Game4/Play/Pairs/LockVeil"));
}

TEST_F(MissionFeel, CardsPressedBeforeTheAnswerPhaseShowTheLock) {
    Game7& g7 = get<Game7>();
    const std::int32_t before = g7.PointCounter;
    start(7);
    h->advance(2.0);
    EXPECT_EQ(text("Missions/Game7/Play/Cards/Memorize"), "Memorize the numbers");
    press_at(*g7.gg->Cards[0]);
    h->frame();
    EXPECT_TRUE(lock_shown());
    EXPECT_EQ(g7.PointCounter, before);
    // Card order has no points label of its own: the count panel shows the score anyway.
    EXPECT_TRUE(shown("Missions/Game7/CountPanel/StandIn"));
    EXPECT_EQ(text("Missions/Game7/CountPanel/StandIn"), std::to_string(g7.PointCounter));
}

TEST_F(MissionFeel, TheDuelSaysWhichMarkIsThePlayersAndWhoseMoveItIs) {
    Game8& g8 = get<Game8>();
    start(8);
    h->frame();
    GLogic8& duel = *g8.gg;
    const Sprite mine = duel.Sprites[static_cast<std::size_t>(duel.Rand)];
    EXPECT_EQ(at("Missions/Game8/CountPanel/YouMark").component<Image>()->sprite(), mine);
    EXPECT_NE(at("Missions/Game8/CountPanel/CpuMark").component<Image>()->sprite(), mine);
    EXPECT_EQ(text("Missions/Game8/Play/Board/Turn"), "Your move");
    // A free cell: the player's mark, then the computer thinks for 2 seconds.
    for (auto& row : duel.matrix) {
        for (SceneObject* c : row.Cells) {
            if (c->component<Button>()->interactable()) {
                h->tap(*c);
                h->frame();
                EXPECT_EQ(text("Missions/Game8/Play/Board/Turn"), "Computer's move...");
                EXPECT_TRUE(shown("Missions/Game8/Play/Board/LockVeil"));
                return;
            }
        }
    }
    FAIL() << "no free cell";
}

}  // namespace
}  // namespace vzlom::test
