// The puzzle board: moves in four directions with their points, spawning, win and loss.
#include <gtest/gtest.h>

#include "puzzle_fixture.hpp"

namespace vzlom {
namespace {

using test::Puzzle;
using Rows = std::vector<std::vector<int>>;

// The board after a move equals `expected` except for one spawned 2 or 4 on a cell that
// `expected` leaves empty.
void expect_after_move(const Rows& got, const Rows& expected, const std::string& what) {
    // Counts the tiles that appeared beyond the expected board. With {4, 4, 0, 0} expected, {4, 4,
    // 0, 2} counts one spawn, while {4, 2, 0, 0} is reported as a failure at x1.
    int spawned = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int g = got[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int e = expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // A spawn cannot hide behind this check: it lands where `expected` holds 0 and is
            // itself 2 or 4, so the two numbers always differ.
            if (g == e) continue;
            if (e == 0 && (g == 2 || g == 4)) {
                ++spawned;
                continue;
            }
            ADD_FAILURE() << what << ": cell x" << x << " y" << y << " is " << g << ", expected " << e;
        }
    }
    EXPECT_EQ(spawned, 1) << what << ": one tile spawns after a move";
}

// The row goes to the top of the board, y 0, with the other three rows empty.
Rows row_board(std::vector<int> row) { return {row, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}; }
// The column goes to x 1, listed from top to bottom. An upward move therefore gathers tiles at the
// front of the list and a downward one at its end.
Rows column_board(std::vector<int> col) {
    Rows r(4, std::vector<int>(4, 0));
    for (std::size_t y = 0; y < 4; ++y) r[y][1] = col[y];
    return r;
}

// Tiles are handled from the edge they move towards, and a merged tile is closed to further merges
// in that move. For 2-22 to the left, the second 2 joins the first into a 4 and the last 2 stops
// beside it, giving 42--. To the right the pair nearest the right edge merges instead, giving
// --24.
TEST(Field, MovesInFourDirectionsWithTheirPoints) {
    struct Case {
        const char* what;
        bool horizontal;
        Vec2 dir;
        std::vector<int> before, after;
        // The points are the sum of the new tiles: 2222 makes two 4s and scores 8, and a slide
        // without a merge scores 0.
        int points;
    };
    const Case cases[] = {
        {"left 2222", true, test::left, {2, 2, 2, 2}, {4, 4, 0, 0}, 8},
        {"left 224-: the new 4 does not merge again", true, test::left, {2, 2, 4, 0}, {4, 4, 0, 0}, 4},
        {"left 2-22", true, test::left, {2, 0, 2, 2}, {4, 2, 0, 0}, 4},
        {"left 448-", true, test::left, {4, 4, 8, 0}, {8, 8, 0, 0}, 8},
        {"left ---2 slides all the way", true, test::left, {0, 0, 0, 2}, {2, 0, 0, 0}, 0},
        {"left 2-4-", true, test::left, {2, 0, 4, 0}, {2, 4, 0, 0}, 0},
        {"right 2222", true, test::right, {2, 2, 2, 2}, {0, 0, 4, 4}, 8},
        {"right 2-22", true, test::right, {2, 0, 2, 2}, {0, 0, 2, 4}, 4},
        {"right 4-48", true, test::right, {4, 0, 4, 8}, {0, 0, 8, 8}, 8},
        {"up 224-", false, test::up, {2, 2, 4, 0}, {4, 4, 0, 0}, 4},
        {"up -8-8", false, test::up, {0, 8, 0, 8}, {16, 0, 0, 0}, 16},
        {"down 224-", false, test::down, {2, 2, 4, 0}, {0, 0, 4, 4}, 4},
        {"down 2222", false, test::down, {2, 2, 2, 2}, {0, 0, 4, 4}, 8},
        {"down 2---", false, test::down, {2, 0, 0, 0}, {0, 0, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        // A new puzzle for each case keeps the score and the random draws of one case out of the
        // next.
        Puzzle p;
        p.set(c.horizontal ? row_board(c.before) : column_board(c.before));
        p.field->OnSwipe(c.dir);
        expect_after_move(p.board(), c.horizontal ? row_board(c.after) : column_board(c.after), c.what);
        EXPECT_EQ(GameController::Points(), c.points) << c.what;
        // The label is checked beside the static score, since a merge has to update both.
        EXPECT_EQ(p.points->text(), std::to_string(c.points)) << c.what;
    }
}

// The first row is packed with four different numbers and the 4 below the 2 cannot merge, so
// neither left nor up changes a cell. A spawn after such a swipe would break the comparison with
// `rows`.
TEST(Field, SwipeThatMovesNothingSpawnsNothing) {
    Puzzle p;
    const Rows rows{{2, 4, 8, 16}, {4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    p.set(rows);
    p.field->OnSwipe(test::left);
    p.field->OnSwipe(test::up);
    EXPECT_EQ(p.board(), rows);
    EXPECT_EQ(GameController::Points(), 0);
    // This flag tells whether the last swipe changed the board; it has to be false again after a
    // swipe without effect.
    EXPECT_FALSE(p.field->anyCellMoved);
}

TEST(Field, DirectionsOtherThanTheFourAreNoMove) {
    Puzzle p;
    // Rows 0 and 3 each hold an equal pair with a gap between, so a direction wrongly accepted
    // would merge or slide something and show up in the comparison.
    const Rows rows{{2, 0, 2, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {8, 0, 0, 8}};
    p.set(rows);
    // Components are cut to whole numbers before the comparison: (0.5, 0) becomes (0, 0) and is
    // refused. Diagonals and longer vectors such as (2, 0) do not match any of the four unit
    // directions either.
    for (Vec2 d : {Vec2{0, 0}, Vec2{0.5f, 0}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{2, 0}, Vec2{0, -3}}) {
        p.field->OnSwipe(d);
        EXPECT_EQ(p.board(), rows) << d.x << "," << d.y;
    }
    EXPECT_EQ(GameController::Points(), 0);
    EXPECT_TRUE(p.w.logged("not one of the four directions"));
    // Truncation keeps a nearly-unit vector a move.
    p.field->OnSwipe({-1.7f, 0.3f});
    EXPECT_EQ(p.at(0, 0).Points(), 4);
}

TEST(Field, SwipeWhileNoGameRunsIsIgnored) {
    Puzzle p;
    // Starting here makes p.set() lay out its tiles in this same game, because it starts one only
    // when none is running.
    p.keeper->StartGame();
    p.set(row_board({2, 2, 0, 0}));
    p.keeper->Lose();
    ASSERT_FALSE(GameController::GameStarted());
    // The pair 2, 2 would slide and merge to the right in a running game, so an unchanged board
    // shows that the swipe was dropped.
    p.field->OnSwipe(test::right);
    EXPECT_EQ(p.board(), row_board({2, 2, 0, 0}));
    EXPECT_EQ(GameController::Points(), 0);
}

TEST(Field, ReachingTwoThousandFortyEightWinsEvenOnAFullBoard) {
    Puzzle p;
    // After the merge the top row is 2048, 8, 16 and a spawned 2 or 4. No two neighbours are then
    // equal whichever number spawns, so the board is won and stuck at once, and the win has to
    // take precedence over the loss.
    p.set({{1024, 1024, 8, 16}, {32, 64, 32, 64}, {128, 256, 128, 256}, {32, 64, 32, 64}});
    p.field->OnSwipe(test::left);
    EXPECT_EQ(p.at(0, 0).Points(), 2048);
    EXPECT_EQ(p.tiles(), 16) << "the spawn filled the freed cell";
    EXPECT_FALSE(GameController::GameStarted());
    EXPECT_EQ(p.result->text(), "You Win!");
    // The single merge of 1024 and 1024 is worth 2048 points, and that score is what the mission
    // receives.
    EXPECT_EQ(p.mission->PointCounter, 2048);
    EXPECT_TRUE(p.end_panel->active());
    // Later swipes are ignored; the win is reported once.
    p.end_panel->set_active(false);
    const Rows after = p.board();
    p.field->OnSwipe(test::right);
    EXPECT_EQ(p.board(), after);
    EXPECT_FALSE(p.end_panel->active());
}

TEST(Field, FullBoardWithoutMergeLoses) {
    Puzzle p;
    // The last row becomes a spawn, 8, 16, 8. The spawn's neighbours are 32 above and 8 to its
    // right, so neither a 2 nor a 4 can pair with it, and the loss does not depend on the random
    // draw.
    p.set({{2, 4, 2, 4}, {4, 2, 4, 2}, {32, 4, 2, 4}, {8, 16, 8, 0}});
    // A value that no result of this game gives: the 0 checked below must have been written by the
    // loss.
    p.mission->PointCounter = 99;
    p.field->OnSwipe(test::right);  // the last row slides right; the spawn fills its first cell
    EXPECT_EQ(p.tiles(), 16);
    EXPECT_FALSE(GameController::GameStarted());
    EXPECT_EQ(p.result->text(), "You Lose!");
    EXPECT_EQ(p.mission->PointCounter, 0) << "no merge before the loss: the score is 0";
    EXPECT_TRUE(p.end_panel->active());
}

TEST(Field, FullBoardWithEqualNeighboursIsNotLost) {
    {
        // Vertical pair: (3,2) and (3,3) are both 8 after the move.
        Puzzle p;
        p.set({{2, 4, 2, 4}, {4, 2, 4, 2}, {32, 4, 2, 8}, {8, 16, 8, 0}});
        p.field->OnSwipe(test::right);
        // All cells are taken here as in the lost game, so only the pair of 8s keeps this one
        // running, whichever number spawns.
        EXPECT_EQ(p.tiles(), 16);
        EXPECT_TRUE(GameController::GameStarted());
        // The label was emptied when p.set() started the game, and it stays empty while no result
        // has been given.
        EXPECT_EQ(p.result->text(), "");
    }
    {
        // Horizontal pair in the top row; a down move slides only the last column.
        Puzzle p;
        // Columns 0 to 2 are full and have no equal vertical neighbours, so they stay still. The
        // last column drops by one to -, 8, 16, 32 and the spawn takes the top right cell. The 2,
        // 2 at the left of the top row remains as a possible move.
        p.set({{2, 2, 4, 8}, {4, 8, 2, 16}, {8, 4, 8, 32}, {16, 32, 16, 0}});
        p.field->OnSwipe(test::down);
        EXPECT_EQ(p.tiles(), 16);
        EXPECT_TRUE(GameController::GameStarted());
    }
}

// Pins the order and the ranges of the draws, so that a given seed always yields the same tiles.
// An extra draw, or the two draws swapped, would break the replay.
TEST(Field, SpawnOddsAndDrawOrder) {
    // The first draw decides the number (a 4 on 0 of 0..9), the second the cell among the
    // empty ones in x-then-y order.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Puzzle p(seed, 1);
        Random replay(0);
        // Both generators are set to the same seed after the puzzle is built, so draws made during
        // construction do not matter. The multiplication only spreads the small seeds apart.
        p.w.random.reseed(seed * 7919);
        replay.reseed(seed * 7919);
        p.keeper->StartGame();
        const int r1 = replay.range(0, 9);
        // The ranges include both ends: a new board has sixteen empty cells, numbered 0 to 15.
        const int r2 = replay.range(0, 15);
        // Cells are counted down each column before the next: 6 gives x 6 / 4 = 1 and y 6 % 4 = 2.
        const Cell& spawned = p.at(r2 / 4, r2 % 4);
        EXPECT_EQ(spawned.Points(), r1 == 0 ? 4 : 2) << "seed " << seed;
        EXPECT_EQ(p.tiles(), 1);
    }
    // The second part measures the odds over many games: 2000 starts with two tiles each give 4000
    // samples. The seed is fixed, so the measured share is the same on each run and the tolerance
    // cannot fail by chance.
    Puzzle p(5);
    int fours = 0, total = 0;
    for (int game = 0; game < 2000; ++game) {
        p.keeper->StartGame();
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                if (p.at(x, y).IsEmpty()) continue;
                ++total;
                fours += p.at(x, y).Points() == 4;
            }
    }
    EXPECT_EQ(total, 4000);
    EXPECT_NEAR(static_cast<double>(fours) / total, 0.1, 0.02);
}

TEST(Field, NewGameReusesCellsAndPlacesExactlyTheStartTiles) {
    // Starting again must clear the existing cells, not build new ones: the child count and the
    // address of a cell both stay the same, so pointers to cells remain usable from game to game.
    Puzzle p;
    p.keeper->StartGame();
    SceneObject& board = p.field->object();
    const std::size_t children = board.child_count();
    EXPECT_EQ(children, 17u) << "sixteen squares and the template";
    Cell* first = &p.at(0, 0);
    // Fills all sixteen cells first, so that the two tiles counted after the restart prove the old
    // ones were cleared.
    p.set({{2, 4, 8, 16}, {2, 4, 8, 16}, {2, 4, 8, 16}, {2, 4, 8, 16}});
    p.keeper->StartGame();
    EXPECT_EQ(board.child_count(), children);
    EXPECT_EQ(&p.at(0, 0), first);
    EXPECT_EQ(p.tiles(), 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(p.at(x, y).X(), x);
            EXPECT_EQ(p.at(x, y).Y(), y);
        }
}

TEST(Field, BoardLayoutCentresTheGridWithCellZeroTopLeft) {
    Puzzle p;
    p.keeper->StartGame();
    // W = 10 + 4 x (100 + 10) = 450.
    EXPECT_EQ(p.field->rt->width(), 450.0f);
    EXPECT_EQ(p.field->rt->height(), 450.0f);
    // The left edge is at -225; 10 of spacing and half a cell, 50, put the first centre at -165.
    // Centres are 110 apart, and y falls as the row number grows, so (1, 2) lies at -165 + 110 =
    // -55 and 165 - 220 = -55.
    EXPECT_EQ(p.at(0, 0).object().local_position(), (Vec2{-165, 165}));
    EXPECT_EQ(p.at(3, 3).object().local_position(), (Vec2{165, -165}));
    EXPECT_EQ(p.at(1, 2).object().local_position(), (Vec2{-55, -55}));
    // The template is inactive, so its copies have to be switched on when they are created.
    EXPECT_TRUE(p.at(2, 1).object().active());
}

TEST(Field, NoEmptyCellIsAnError) {
    // Seventeen start tiles are asked of a board with sixteen cells: sixteen are placed and the
    // next spawn throws.
    Puzzle p(1, 17);
    EXPECT_THROW(
        {
            try {
                p.keeper->StartGame();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "There is no any empty cell!");
                // The inner handler checks the message and throws again, so that EXPECT_THROW can
                // still check the type.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(p.tiles(), 16);
}

// A cell stores the power of two and not the number it shows: 3 is drawn as 8, and 11 as 2048. The
// same value picks the background from the palette.
TEST(Cell, RedrawShowsNumberAndPaletteColours) {
    Puzzle p;
    p.keeper->StartGame();
    Cell& c = p.at(1, 1);
    struct Case {
        int value;
        const char* text;
        Color number;
    };
    // Values 2 and 3 sit on both sides of the change of text colour: dark up to 4, light from 8.
    // An empty cell has no text but still takes the dark colour.
    const Case cases[] = {{0, "", {1, 2, 3, 255}},          {1, "2", {1, 2, 3, 255}},
                          {2, "4", {1, 2, 3, 255}},         {3, "8", {250, 251, 252, 255}},
                          {11, "2048", {250, 251, 252, 255}}};
    for (const Case& k : cases) {
        c.SetValue(1, 1, k.value);
        EXPECT_EQ(c.points->text(), k.text);
        EXPECT_EQ(c.points->color(), k.number) << k.value;
        EXPECT_EQ(c.image->color(), p.palette->CellColors[static_cast<std::size_t>(k.value)]);
    }
}

// The merge flag stops a tile from merging twice in one move. It is set on the tile that receives
// the merge and belongs to the cell, so it stays behind when the tile moves on and lasts until
// ResetFlags().
TEST(Cell, MergeAndMoveKeepTheirFlags) {
    Puzzle p;
    p.keeper->StartGame();
    Cell& a = p.at(0, 0);
    Cell& b = p.at(1, 0);
    // Both values are set by hand because StartGame() places its tiles at random. Two tiles of
    // value 3 are two 8s, and merging raises the receiver to 4, which is 16.
    a.SetValue(0, 0, 3);
    b.SetValue(1, 0, 3);
    a.MergeWithCell(b);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.Points(), 16);
    EXPECT_TRUE(b.HasMerged());
    EXPECT_FALSE(a.HasMerged());
    EXPECT_EQ(GameController::Points(), 16);
    Cell& c = p.at(2, 0);
    // Empties the target in case a start tile landed there.
    c.SetValue(2, 0, 0);
    b.MoveToCell(c);
    EXPECT_EQ(c.Points(), 16);
    EXPECT_FALSE(c.HasMerged()) << "a move carries no merge flag";
    EXPECT_TRUE(b.HasMerged());
    EXPECT_TRUE(b.IsEmpty());
    b.ResetFlags();
    EXPECT_FALSE(b.HasMerged());
}

}  // namespace
}  // namespace vzlom
