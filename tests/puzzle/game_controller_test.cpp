// The puzzle's score keeper: one instance, a clean start, and one result per game.
#include <gtest/gtest.h>

#include "puzzle_fixture.hpp"

namespace vzlom {
namespace {

using test::Puzzle;

TEST(GameController, FirstInstanceWinsForAllThreeSingletons) {
    Puzzle p;
    EXPECT_EQ(GameController::Instance, p.keeper);
    EXPECT_EQ(Field::Instance, p.field);
    EXPECT_EQ(ColorManager::Instance, p.palette);
    // A complete second set is added while the first is alive. The newcomers must not take over
    // the static pointers, since the cells, the board and the keeper find each other through them.
    SceneObject& second = p.w.scene.add_object("Second");
    auto& keeper = second.add<GameController>();
    auto& palette = second.add<ColorManager>();
    auto& field = second.add<Field>();
    EXPECT_EQ(GameController::Instance, p.keeper);
    EXPECT_EQ(Field::Instance, p.field);
    EXPECT_EQ(ColorManager::Instance, p.palette);
    EXPECT_NE(&keeper, p.keeper);
    EXPECT_NE(&palette, p.palette);
    EXPECT_NE(&field, p.field);
}

TEST(GameController, InstancesGoAwayWithTheirScene) {
    {
        // The inner scope destroys the puzzle with its scene. The pointers, the score and the
        // running flag are static and outlive one test, so without this reset the next puzzle
        // would find a dead instance and an old score.
        Puzzle p;
        p.keeper->StartGame();
        ASSERT_TRUE(GameController::GameStarted());
    }
    EXPECT_EQ(GameController::Instance, nullptr);
    EXPECT_EQ(Field::Instance, nullptr);
    EXPECT_EQ(ColorManager::Instance, nullptr);
    EXPECT_FALSE(GameController::GameStarted());
    EXPECT_EQ(GameController::Points(), 0);
}

TEST(GameController, StartAfterAFinishedGameIsClean) {
    Puzzle p;
    // The one merge gives 4 points, so the next start has a score, a label and a result text to
    // clear.
    p.set({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    p.field->OnSwipe(test::left);
    ASSERT_EQ(GameController::Points(), 4);
    p.keeper->Win();
    ASSERT_EQ(p.result->text(), "You Win!");
    EXPECT_EQ(p.points->text(), "4") << "the labels keep their texts after the end";
    p.keeper->StartGame();
    EXPECT_EQ(p.result->text(), "");
    EXPECT_EQ(p.points->text(), "0");
    EXPECT_EQ(GameController::Points(), 0);
    EXPECT_TRUE(GameController::GameStarted());
    // Lays out one tile at the far right in place of the random start tiles. A spawn cannot take
    // its goal at x0, because the tile has already arrived there.
    p.set({{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    p.field->OnSwipe(test::left);
    EXPECT_EQ(p.at(0, 0).Points(), 2) << "swipes move tiles again";
}

TEST(GameController, ResultHandsTheScoreOncePerGame) {
    Puzzle p;
    p.keeper->StartGame();
    p.keeper->AddPoints(36);
    p.keeper->Lose();
    EXPECT_EQ(p.result->text(), "You Lose!");
    EXPECT_EQ(p.mission->PointCounter, 36);
    EXPECT_TRUE(p.end_panel->active());
    // Hides the panel and changes the counter, so that a second hand-over would show in both.
    p.end_panel->set_active(false);
    p.mission->PointCounter = 5;
    p.keeper->Win();  // no game runs: nothing to hand over
    p.keeper->Lose();
    EXPECT_EQ(p.result->text(), "You Lose!");
    EXPECT_EQ(p.mission->PointCounter, 5);
    EXPECT_FALSE(p.end_panel->active());
}

TEST(GameController, PointsSaturateInsteadOfWrapping) {
    Puzzle p;
    p.keeper->StartGame();
    // The sum would be 2147485048, which is 1401 above the largest 32-bit signed value; the score
    // stops at that limit.
    p.keeper->AddPoints(2147483000);
    p.keeper->AddPoints(2048);
    EXPECT_EQ(GameController::Points(), 2147483647);
}

}  // namespace
}  // namespace vzlom
