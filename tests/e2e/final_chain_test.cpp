// The final mission through the whole game: the eight stages in a row, their gates, the stage
// panel between them, the did-not-cope panel, the 20000 reward and the finish panel, and the
// chain flag back at 0 whichever way the final mission's screens are closed.
#include "mission_game.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom::test {
namespace {

struct FinalChain : MissionGame {
    float energy_taken = 0.0f;  // by the stage starts, counted as they happen

    Game9& g9() { return get<Game9>(); }

    void start_chain() {
        launch(9);
        const float before = ee().saves.energy;
        tap("Missions/Game9/StartPanel/Box/Start");
        energy_taken = before - ee().saves.energy;
        ASSERT_EQ(g9().counter, 1);
    }
    // Stage 1 passes when the bar fills in the first seconds.
    void pass_typing() {
        h->advance(4.05);
        type_to_the_end();
        ASSERT_TRUE(shown("Final/Panel"));
        EXPECT_EQ(text("Final/Panel/Box/Text"), "You have completed this stage. Wait for the next one");
    }
    // The 3 seconds of the stage panel; then the next stage runs. Returns in the frame the
    // stage started, so that its clock can be followed exactly.
    void next_stage(int n) {
        h->advance(2.5);
        ASSERT_TRUE(shown("Final/Panel")) << "the stage panel stays 3 s";
        for (int f = 0; f < 60 && g9().stage() != n; ++f) {
            const float before = ee().saves.energy;
            h->frame();
            if (g9().stage() == n) energy_taken += before - ee().saves.energy;
        }
        ASSERT_FALSE(at("Final/Panel").active()) << "stage " << n;
        ASSERT_EQ(g9().stage(), n);
        ASSERT_TRUE(shown("Missions/Game" + std::to_string(n))) << "stage " << n;
        ASSERT_FALSE(shown("Missions/Game" + std::to_string(n) + "/StartPanel"));
    }
    // Plays stages 1 .. last, each passing its gate by the smallest score that passes.
    void pass_stages_up_to(int last) {
        const std::int32_t gate[9] = {0, 0, 181, 181, 180, 251, 180, 151, 800};
        pass_typing();
        for (int n = 2; n <= last; ++n) {
            next_stage(n);
            if (HasFatalFailure()) return;
            end_with_score(n, gate[n]);
            ASSERT_TRUE(shown("Final/Panel")) << "stage " << n << " passes";
            // Stages 2 to 5 still show their own end panel; 6 and 7 go straight on.
            EXPECT_EQ(shown("Missions/Game" + std::to_string(n) + "/EndPanel"), n <= 5) << "stage " << n;
        }
    }
    void expect_closed() {
        EXPECT_EQ(g9().counter, 0);
        EXPECT_FALSE(shown("Missions"));
        EXPECT_FALSE(at("Final/Panel").active());
        for (int n = 1; n <= 9; ++n) {
            EXPECT_FALSE(at("Missions/Game" + std::to_string(n)).active()) << "mission " << n << " left up";
        }
    }
};

TEST_F(FinalChain, EveryStagePassedPaysTwentyThousandAndTheFinishPanelStays) {
    start_chain();
    pass_stages_up_to(7);
    ASSERT_FALSE(HasFatalFailure());
    next_stage(8);
    const std::int32_t before = mm().Money;
    end_with_score(8, 800);
    EXPECT_TRUE(shown("Final/EndPanel"));
    EXPECT_FALSE(shown("Missions/Game8/EndPanel")) << "the last stage gets no end panel of its own";
    // The moment of the win counts the reward up, beside the wallet that has it already.
    h->frame();
    EXPECT_EQ(text("Tutorial/RewardBanner/Title"), "Hack complete!");
    h->advance(1.2);
    EXPECT_EQ(text("Tutorial/RewardBanner/Number"), "+20000 voxtercoins");
    EXPECT_EQ(g9().finish, 1);
    EXPECT_EQ(mm().Money, before + 20000);
    EXPECT_EQ(ee().saves.Money, mm().Money);
    EXPECT_NEAR(energy_taken, 0.8f, 1e-5f) << "0.1 per stage";
    EXPECT_EQ(g9().counter, 1);
    tap("Final/EndPanel/Box/Close");
    expect_closed();
    EXPECT_TRUE(shown("Final/FinishPanel"));
    tap("Final/FinishPanel/Box/Close");
    EXPECT_FALSE(shown("Final/FinishPanel"));

    // A later final mission that fails at stage 2 with 180 shows the finish panel again.
    set_energy(1.0f);
    start_chain();
    pass_typing();
    next_stage(2);
    end_with_score(2, 180);
    EXPECT_TRUE(shown("Final/Panel/Box/Close")) << "the did-not-cope panel";
    EXPECT_EQ(text("Final/Panel/Box/Text"),
              "You did not cope with this stage, now you will have to wait for some time");
    EXPECT_TRUE(shown("Missions/Game2/EndPanel"));
    EXPECT_EQ(text("Missions/Game2/EndPanel/Box/Verdict"), " - Very bad, the community is dissatisfied");
    EXPECT_EQ(ee().saves.FineIsActive, 1);
    h->advance(5.0);
    EXPECT_EQ(g9().stage(), 2) << "the chain stopped";
    tap("Final/Panel/Box/Close");
    expect_closed();
    EXPECT_TRUE(shown("Final/FinishPanel"));
    EXPECT_TRUE(get<FineScript>().FineButton->active()) << "closing the failed stage starts its fine";
}

TEST_F(FinalChain, AStageFiveScoreOf250StopsTheChainOnANotBadVerdict) {
    start_chain();
    pass_stages_up_to(4);  // stage 4 passes with 180
    ASSERT_FALSE(HasFatalFailure());
    next_stage(5);
    ee().saves.FineIsActive = 0;  // stage 3 passed on a very bad 181, which fined the player
    end_with_score(5, 250);
    EXPECT_TRUE(shown("Final/Panel/Box/Close"));
    EXPECT_EQ(text("Missions/Game5/EndPanel/Box/Verdict"), " - The result is not bad, but it can be better");
    EXPECT_EQ(ee().saves.FineIsActive, 0);
    // The stage's own end panel lies under the did-not-cope panel: the player closes that.
    EXPECT_EQ(h->pointer_blocked(at("Missions/Game5/EndPanel/Box/Close")).rfind("covered by Final/Panel", 0), 0u);
    tap("Final/Panel/Box/Close");
    expect_closed();
    if (shown("Final/FinishPanel")) tap("Final/FinishPanel/Box/Close");

    // The next ordinary mission runs as an ordinary mission.
    launch(2);
    tap("Missions/Game2/StartPanel/Box/Start");
    finish_clock_mission(get<Game2>(), 250);
    EXPECT_FALSE(at("Final/Panel").active());
    EXPECT_TRUE(shown("Missions/Game2/EndPanel"));
    EXPECT_FALSE(shown("Missions/Game3")) << "an earlier stage's screen is not left over this one";
    EXPECT_FALSE(g9().transition_pending());
}

TEST_F(FinalChain, ADrawInTheLastStageFailsTheFinalMission) {
    start_chain();
    pass_stages_up_to(7);
    ASSERT_FALSE(HasFatalFailure());
    next_stage(8);
    const std::int32_t before = mm().Money;
    end_with_score(8, 1000);
    EXPECT_TRUE(shown("Final/Panel/Box/Close"));
    EXPECT_FALSE(shown("Final/EndPanel"));
    EXPECT_EQ(g9().finish, 0);
    EXPECT_EQ(text("Missions/Game8/EndPanel/Box/Verdict"), " - The result is not bad, but it can be better");
    EXPECT_EQ(mm().Money, before + 1000 + mm().Power);
    tap("Final/Panel/Box/Close");
    expect_closed();
    EXPECT_FALSE(shown("Final/FinishPanel"));
}

TEST_F(FinalChain, ATypingTimeOutShowsOnlyItsEndPanelUntilClosed) {
    start_chain();
    h->advance(125.1);
    EXPECT_TRUE(shown("Missions/Game1/EndPanel"));
    EXPECT_FALSE(at("Final/Panel").active());
    EXPECT_EQ(g9().counter, 1);
    h->advance(10.0);
    EXPECT_EQ(g9().counter, 1);
    tap("Missions/Game1/EndPanel/Box/Close");
    expect_closed();
}

TEST_F(FinalChain, TypingGradedThirtyFailsTheFirstStage) {
    start_chain();
    h->advance(4.0 + 29 + 0.05);  // the label shows 29 s: graded 30
    get<Clicks>().PointBar->set_fill(0.999f);
    tap("Missions/Game1/Play/Type");
    EXPECT_TRUE(shown("Final/Panel/Box/Close"));
    EXPECT_TRUE(shown("Missions/Game1/EndPanel"));
    tap("Final/Panel/Box/Close");
    expect_closed();
    EXPECT_EQ(ee().saves.FineIsActive, 1);
}

TEST_F(FinalChain, EnergyOfPointEightStartsTheChain) {
    set_energy(0.799f);  // a tap short
    launch(9);
    tap("Missions/Game9/StartPanel/Box/Start");
    EXPECT_EQ(g9().counter, 0);
    EXPECT_EQ(text("Message/Panel/PanelText"),
              "The last task requires a lot of effort, so fill up all the energy.");
    EXPECT_TRUE(shown("Message/Panel"));
    h->advance(3.05);
    EXPECT_FALSE(at("Message/Panel").active());
    EXPECT_TRUE(shown("Missions/Game9/StartPanel")) << "the start panel stays";

    set_energy(0.8f);
    tap("Missions/Game9/StartPanel/Box/Start");
    EXPECT_EQ(g9().counter, 1);
    EXPECT_TRUE(shown("Missions/Game1"));
}

TEST_F(FinalChain, AFullBarAfterTwoMissionsStillStartsTheChain) {
    // Two missions from a full bar leave 0.79999995 in 32-bit floats; the bar shows 800.
    float energy = 1.0f;
    energy -= 0.1f;
    energy -= 0.1f;
    ASSERT_LT(energy, 0.8f);
    set_energy(energy);
    launch(9);
    tap("Missions/Game9/StartPanel/Box/Start");
    EXPECT_EQ(g9().counter, 1);
}

// A passed stage's report lies under the stage panel until the next stage comes: no finger
// can close it during the transition, so the chain goes on.
TEST_F(FinalChain, APassedStagesReportCannotBeClosedDuringTheTransition) {
    start_chain();
    pass_typing();
    EXPECT_EQ(h->pointer_blocked(at("Missions/Game1/EndPanel/Box/Close")).rfind("covered by Final/Panel", 0), 0u);
    EXPECT_EQ(g9().counter, 1);
    next_stage(2);
    EXPECT_TRUE(shown("Missions/Game2")) << "the next stage is on screen";
}

}  // namespace
}  // namespace vzlom::test
