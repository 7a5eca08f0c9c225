// Three in a row: the deal, the lines in their order, wins, losses and the two kinds of
// draw, the board lock, and the single end 2 seconds after the result.
#include <gtest/gtest.h>

#include "minigames/GLogic8.hpp"
#include "missions/Game8.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Builds a wired three by three board in a small scene and lets the tests play GLogic8 on it. A
// test starts a game with generation() or sets a position with deal(), then taps a cell, and the
// tap runs PlayerRunning. The outcome is read back from the sprites, the buttons, the counter, the
// result label and the controller's points. The computer's reply comes 2 seconds after the
// player's mark and the end panel 2 seconds after a result, so the tests advance the world's clock
// to reach either one.
struct Board {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game8* ctrl = nullptr;
    GLogic8* logic = nullptr;
    SceneObject* result = nullptr;
    SceneObject* end_panel = nullptr;

    explicit Board(std::uint64_t seed = 1) {
        w.random.reseed(seed);
        ctrl = &w.scene.add_object("Ctrl").add<Game8>();
        end_panel = &w.scene.add_object("End");
        end_panel->set_active(false);
        ctrl->EndPanel = end_panel;
        stand_in.wire(w.scene, *ctrl);
        result = &w.scene.add_object("WinText");
        // The label starts with leftover text so that a deal which forgets to clear it fails the
        // check for an empty string.
        result->add<Text>("stale");
        SceneObject& root = w.scene.add_object("Board");
        logic = &root.add<GLogic8>();
        logic->gg = ctrl;
        logic->WinText = result;
        logic->Cell = "empty";
        logic->Sprites = {"x", "o"};
        // A local copy of the pointer lets each button's lambda capture the component by value
        // instead of capturing this.
        GLogic8* l = logic;
        for (int r = 0; r < 3; ++r) {
            GLogic8::Matrix row;
            row.index.assign(3, 0);
            for (int c = 0; c < 3; ++c) {
                // Each cell sits in a chain of three objects, because PlayerRunning gets the cell
                // object and needs its position from names: the cell itself is named after its row
                // and its child after its column. For row 1, column 2 the chain is "r1c2", then
                // "1", then "2".
                SceneObject& cell = root.add_child("r" + std::to_string(r) + "c" + std::to_string(c))
                                        .add_child(std::to_string(r));
                cell.add<Image>("empty");
                cell.add<Button>([l](SceneObject& o) { l->PlayerRunning(o); });
                cell.add_child(std::to_string(c));
                // The matrix holds plain pointers; the cell objects belong to the scene.
                row.Cells.push_back(&cell);
            }
            logic->matrix.push_back(std::move(row));
        }
        w.start();
    }
    SceneObject& cell(int r, int c) { return *logic->matrix[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)]; }
    const Sprite& mark(int r, int c) { return cell(r, c).component<Image>()->sprite(); }
    bool open(int r, int c) { return cell(r, c).component<Button>()->interactable(); }
    std::string text() { return result->component<Text>()->text(); }
    int marks() {
        int n = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) n += mark(r, c) != "empty";
        return n;
    }
    // A fresh game where the player moves first (or second), with the board set by hand:
    // 'P' the player's mark, 'C' the computer's, '.' free.
    void deal(int rand, const char* rows) {
        // The side that opens is random, so the loop tries seeds from 1 upward until a deal gives
        // the wanted Rand. The loop has no upper limit, so rand must be 0 or 1.
        for (std::uint64_t seed = 1;; ++seed) {
            w.random.reseed(seed);
            logic->generation();
            if (logic->Rand == rand) break;
        }
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // The string is read row by row, so it needs nine characters: row 2, column 1 is
                // character 7.
                const char m = rows[r * 3 + c];
                auto& index = logic->matrix[static_cast<std::size_t>(r)].index[static_cast<std::size_t>(c)];
                // index says only whether a cell is taken, not by whom; the owner shows in the
                // sprite.
                index = m == '.' ? 0 : 1;
                // Rand also picks the marks. With rand 0 the player has "x" and the computer "o";
                // with rand 1 they swap.
                const Sprite& s = m == 'P' ? logic->Sprites[static_cast<std::size_t>(rand)]
                                  : m == 'C' ? logic->Sprites[static_cast<std::size_t>(1 - rand)]
                                             : logic->Cell;
                cell(r, c).component<Image>()->set_sprite(s);
                // Buttons are set for both kinds of cell, since generation() may have closed the
                // cell where the computer opened.
                cell(r, c).component<Button>()->set_interactable(m == '.');
            }
        }
        // The count is rebuilt from the string because the computer's opening mark, if there was
        // one, has been overwritten. A count that disagreed with the board would shift the draw
        // checks at eight and nine marks.
        logic->counter = 0;
        for (const char* p = rows; *p; ++p) logic->counter += *p != '.';
    }
};

TEST(GLogic8, DealClearsBoardAndComputerOpensWhenRandIsOne) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Board b(seed);
        b.logic->generation();
        EXPECT_EQ(b.text(), "");
        if (b.logic->Rand == 1) {
            EXPECT_EQ(b.marks(), 1);
            EXPECT_EQ(b.logic->counter, 1);
            int free_open = 0;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    // With Rand 1 the computer owns "x", so an "o" here would mean the two sides'
                    // sprites were mixed up.
                    if (b.mark(r, c) == "o") ADD_FAILURE() << "the computer plays the other mark";
                    free_open += b.open(r, c);
                }
            // Nine cells less the one the computer took leaves eight open buttons.
            EXPECT_EQ(free_open, 8);
        } else {
            EXPECT_EQ(b.marks(), 0);
            EXPECT_EQ(b.logic->counter, 0);
        }
    }
}

TEST(GLogic8, EveryLineWinsAndTheFirstDecidesByItsReferenceCell) {
    const char* boards[] = {
        "PP.CC....", "CC.PP....", "C.C...PP.", "P.CP.C...", ".P..P.C.C", "..P..PCC.", "P.C.P.C..", "C.P.P....",
    };
    // The tap that completes each board, in the same order: three rows, three columns, then the
    // two diagonals. Board 5, "..P..PCC.", has the player in column 2 at rows 0 and 1, so (2,2)
    // finishes it.
    const std::pair<int, int> last[] = {{0, 2}, {1, 2}, {2, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 2}, {2, 0}};
    for (int line = 0; line < 8; ++line) {
        Board b;
        b.deal(0, boards[line]);
        ASSERT_TRUE(b.w.tap(b.cell(last[line].first, last[line].second))) << line;
        EXPECT_EQ(b.text(), "You Win!") << "line " << line;
        EXPECT_EQ(b.ctrl->PointCounter, 800);
        EXPECT_TRUE(b.logic->decided());
    }
}

TEST(GLogic8, ComputerLineLoses) {
    Board b;
    b.deal(0, "CC.PP.P..");
    b.ctrl->PointCounter = 55;
    // Force the computer's reply onto (0,2): every other cell is taken after the player's mark.
    ASSERT_TRUE(b.w.tap(b.cell(2, 2)));  // P at (2,2), no line
    // Only index changes here, so (1,2) and (2,1) count as taken while counter stays at 6. Raising
    // counter to 8 as well would turn the computer's turn into a draw instead of a move.
    b.logic->matrix[1].index[2] = 1;
    b.logic->matrix[2].index[1] = 1;
    b.w.advance(2.0);
    EXPECT_EQ(b.mark(0, 2), "o");
    EXPECT_EQ(b.text(), "You Lose!");
    // A loss replaces the 55 points set above with 0 instead of leaving them.
    EXPECT_EQ(b.ctrl->PointCounter, 0);
    EXPECT_FALSE(b.end_panel->active());
    b.w.advance(2.0);
    EXPECT_TRUE(b.end_panel->active());
}

TEST(GLogic8, MarkThatCompletesTwoLinesDecidesOnceAndLocksEverything) {
    Board b;
    b.deal(0, "PP.C.PC.P");
    ASSERT_TRUE(b.w.tap(b.cell(0, 2)));  // row 0 and column 2 at once
    EXPECT_EQ(b.text(), "You Win!");
    // Two finished lines still pay 800 once, not 1600.
    EXPECT_EQ(b.ctrl->PointCounter, 800);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(b.open(r, c)) << "the win locks the free cells too";
    EXPECT_FALSE(b.w.tap(b.cell(1, 1)));
    b.w.advance(1.9);
    EXPECT_FALSE(b.end_panel->active());
    b.w.advance(0.2);
    EXPECT_TRUE(b.end_panel->active());
    b.end_panel->set_active(false);
    b.w.advance(10.0);
    EXPECT_FALSE(b.end_panel->active()) << "the end comes once";
    // Six marks were dealt and the tap made the seventh; a computer move still pending after the
    // win would make eight.
    EXPECT_EQ(b.marks(), 7) << "the computer placed nothing after the win";
}

TEST(GLogic8, NinthPlayerMarkWithoutLineIsADraw) {
    Board b;
    b.deal(0, "PCPPCCCP.");
    // The last mark gives PCP, PCC, CPP, which has no line in any direction, so the full board
    // decides.
    ASSERT_TRUE(b.w.tap(b.cell(2, 2)));
    EXPECT_EQ(b.logic->counter, 9);
    EXPECT_EQ(b.ctrl->PointCounter, 1000);
    EXPECT_EQ(b.text(), "") << "a draw leaves the result label empty";
    b.w.advance(2.0);
    EXPECT_TRUE(b.end_panel->active());
}

TEST(GLogic8, NinthPlayerMarkWithLineWins) {
    Board b;
    b.deal(0, "PCCCPPCP.");
    ASSERT_TRUE(b.w.tap(b.cell(2, 2)));  // diagonal
    // This mark also fills the board, so the line has to be looked for before the draw; the other
    // order would give 1000.
    EXPECT_EQ(b.ctrl->PointCounter, 800);
    EXPECT_EQ(b.text(), "You Win!");
}

TEST(GLogic8, ComputerToMoveOnEightMarksDeclaresDrawLeavingOneCellEmpty) {
    Board b;
    b.deal(1, "CPCCPP.C.");  // computer first: 7 marks, the player's fourth makes eight
    ASSERT_TRUE(b.w.tap(b.cell(2, 0)));
    // Eight marks alone do not end the game after the player's move; the draw is declared when the
    // computer's turn comes.
    EXPECT_FALSE(b.logic->decided());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(b.open(r, c)) << "locked for the computer's turn";
    b.w.advance(2.0);
    EXPECT_TRUE(b.logic->decided());
    EXPECT_EQ(b.ctrl->PointCounter, 1000);
    EXPECT_EQ(b.marks(), 8);
    EXPECT_EQ(b.mark(2, 2), "empty");
    EXPECT_FALSE(b.open(2, 2));
    EXPECT_FALSE(b.end_panel->active());
    b.w.advance(2.0);
    EXPECT_TRUE(b.end_panel->active());
}

TEST(GLogic8, LockThenComputerRepliesThenFreeCellsOpen) {
    Board b;
    b.deal(0, ".........");
    ASSERT_TRUE(b.w.tap(b.cell(1, 1)));
    EXPECT_EQ(b.marks(), 1);
    b.w.advance(119.0 / 60.0);
    // 119 frames at 60 a second is one frame short of the 2 second delay; the next frame brings
    // the reply.
    EXPECT_EQ(b.marks(), 1);
    EXPECT_FALSE(b.open(0, 0));
    b.w.frame();
    EXPECT_EQ(b.marks(), 2);
    EXPECT_EQ(b.logic->counter, 2);
    int open = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const bool free = b.mark(r, c) == "empty";
            EXPECT_EQ(b.open(r, c), free);
            open += free;
        }
    EXPECT_EQ(open, 7);
}

TEST(GLogic8, NewGameClearsResultCellsAndCount) {
    Board b;
    b.deal(0, "PP.CC....");
    ASSERT_TRUE(b.w.tap(b.cell(0, 2)));
    ASSERT_EQ(b.text(), "You Win!");
    b.w.advance(0.5);
    b.logic->generation();  // before the old end: it must not end the new game
    EXPECT_FALSE(b.logic->decided());
    EXPECT_EQ(b.text(), "");
    // The new deal may already hold the computer's opening mark, so one mark is allowed.
    EXPECT_LE(b.marks(), 1);
    // The old end was due 1.5 seconds after this deal, so 3 seconds is enough to catch it if it
    // were still running.
    b.w.advance(3.0);
    EXPECT_FALSE(b.end_panel->active());
}

TEST(GLogic8, CellWithBadNamesIsIgnored) {
    Board b;
    b.deal(0, ".........");
    // Row names run from 0 to 2, so "3" lies outside the matrix even though its child names a
    // valid column.
    SceneObject& stray = b.w.scene.add_object("3");
    stray.add_child("0");
    b.logic->PlayerRunning(stray);
    // Here the row is valid but there is no child to give the column.
    SceneObject& childless = b.w.scene.add_object("1");
    b.logic->PlayerRunning(childless);
    EXPECT_EQ(b.logic->counter, 0);
    EXPECT_TRUE(b.w.logged("GLogic8"));
}

// A cell the board builder left without its button is a bad board: said once per move and
// refused, never a tap on a button that is not there.
TEST(GLogic8, CellWithoutItsButtonRefusesTheBoard) {
    Board b;
    b.deal(0, ".........");
    SceneObject& bare = b.w.scene.add_object("Bare").add_child("0");
    bare.add<Image>("empty");
    bare.add_child("0");
    // The replacement has a picture and a column child but no button, so the button is the one
    // thing missing.
    b.logic->matrix[0].Cells[0] = &bare;
    // The move goes to a sound cell, which shows that one bad cell makes the whole board refuse,
    // for the player and the computer alike.
    b.logic->PlayerRunning(b.cell(1, 1));
    b.logic->ComputerRunning();
    EXPECT_EQ(b.logic->counter, 0);
    EXPECT_TRUE(b.w.logged("GLogic8: the board needs"));
}

}  // namespace
}  // namespace vzlom
