// Hidden-target grid: the deal, hits, the four hint scans in their order, and the locks.
#include <gtest/gtest.h>

#include "minigames/G5Logic.hpp"
#include "missions/Game5.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Plays the hidden-target grid of six rows and nine columns, where index marks a target with 1. A
// tap on a target scores and shows the found picture; a tap elsewhere scans along the row and
// column and may leave a distance on the tapped cell. Either way the whole grid is locked for two
// seconds. The constructor builds the cells, starts the world and deals; tests then usually
// replace the dealt targets with their own through place, before the first tap.
struct Grid {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game5* ctrl = nullptr;
    G5Logic* logic = nullptr;
    Text* label = nullptr;

    explicit Grid(std::uint64_t seed = 1) {
        w.random.reseed(seed);
        ctrl = &w.scene.add_object("Ctrl").add<Game5>();
        stand_in.wire(w.scene, *ctrl);
        label = &w.scene.add_object("Label").add<Text>();
        SceneObject& root = w.scene.add_object("Grid");
        logic = &root.add<G5Logic>();
        logic->gg = ctrl;
        logic->pointCounter = label;
        logic->Cell = "found";
        logic->StartCell = "closed";
        // The buttons keep a copy of this pointer to the logic, which lives in the same scene as
        // they do.
        G5Logic* l = logic;
        for (int r = 0; r < 6; ++r) {
            G5Logic::Matrix row;
            row.index.assign(9, 0);
            for (int c = 0; c < 9; ++c) {
                SceneObject& holder = root.add_child("r" + std::to_string(r) + "c" + std::to_string(c));
                // The cell is named after its row and its hint child after its column, so the two
                // names together give the position. All nine cells of a row share a name.
                SceneObject& cell = holder.add_child(std::to_string(r));
                cell.add<Image>("closed");
                cell.add<Button>([l](SceneObject& o) { l->Click(o); });
                SceneObject& hint = cell.add_child(std::to_string(c));
                hint.add<Text>();
                // Hidden from the start, so an active hint later means that a tap has shown it.
                hint.set_active(false);
                row.Buttons.push_back(&cell);
                row.Texts.push_back(&hint);
            }
            logic->matrix.push_back(std::move(row));
        }
        w.start();
        // Needs the full matrix, so it comes after the loops.
        logic->Generation();
    }
    // Rows run from 0 to 5 and columns from 0 to 8; the index is not checked.
    SceneObject& cell(int r, int c) { return *logic->matrix[static_cast<std::size_t>(r)].Buttons[static_cast<std::size_t>(c)]; }
    SceneObject& hint(int r, int c) { return *logic->matrix[static_cast<std::size_t>(r)].Texts[static_cast<std::size_t>(c)]; }
    std::string hint_text(int r, int c) { return hint(r, c).component<Text>()->text(); }
    bool open(int r, int c) { return cell(r, c).component<Button>()->interactable(); }
    // Only the given targets on the grid.
    void place(std::initializer_list<std::pair<int, int>> targets) {
        for (auto& row : logic->matrix) row.index.assign(9, 0);
        for (auto [r, c] : targets) logic->matrix[static_cast<std::size_t>(r)].index[static_cast<std::size_t>(c)] = 1;
    }
    // Cells hold 0 or 1, so the sum is the number of targets.
    int target_count() {
        int n = 0;
        for (auto& row : logic->matrix)
            for (int v : row.index) n += v;
        return n;
    }
};

TEST(G5Logic, NewGridHasFiveTargetsNeverInLastRowOrColumn) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Grid g(seed);
        // Exactly five over forty seeds: a draw that hits a cell twice must not leave a target
        // short.
        EXPECT_EQ(g.target_count(), 5) << "seed " << seed;
        EXPECT_EQ(g.logic->counter, 0);
        for (int c = 0; c < 9; ++c) EXPECT_EQ(g.logic->matrix[5].index[static_cast<std::size_t>(c)], 0);
        for (int r = 0; r < 6; ++r) EXPECT_EQ(g.logic->matrix[static_cast<std::size_t>(r)].index[8], 0);
        // random1 holds a row and random a column, each ending one before the last, which agrees
        // with the empty last row and column above.
        EXPECT_EQ(g.logic->random1 >= 0 && g.logic->random1 <= 4, true);
        EXPECT_EQ(g.logic->random >= 0 && g.logic->random <= 7, true);
    }
}

// A miss at row 2, column 3 with targets around it: the hint left on the tapped cell.
TEST(G5Logic, HintScansInOrderWithTheirLimits) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> targets;
        const char* hint;  // "" = no hint shown
    };
    // The hint is the distance to a target, up to 3 along the row and 2 along the column. A later
    // find overwrites an earlier one: with {2, 6} and {3, 3} the row gives 3, then the column
    // gives 1, and 1 stays. In the sixth case {0, 3} alone would give 2, but the target five to
    // the right ends the tap before that.
    const Case cases[] = {
        {"two to the right", {{2, 5}}, "2"},
        {"three to the right is still in reach", {{2, 6}}, "3"},
        {"four to the right is out of reach", {{2, 7}}, ""},
        {"one right, then one five right ends the tap", {{2, 4}, {2, 8}, {0, 3}}, "1"},
        {"one right, two left: the left scan comes later", {{2, 4}, {2, 1}}, "2"},
        {"three left", {{2, 0}}, "3"},
        {"two rows down", {{4, 3}}, "2"},
        {"three rows down is out of a column's reach", {{5, 3}}, ""},
        {"two rows up", {{0, 3}}, "2"},
        {"row hit, then column hit overwrites", {{2, 6}, {3, 3}}, "1"},
        {"nothing in row or column", {{0, 0}, {5, 8}}, ""},
        {"farthest in reach within one scan wins", {{2, 4}, {2, 6}}, "3"},
    };
    for (const Case& c : cases) {
        Grid g;
        g.place({});
        // Set by hand because place takes only a braced list, not a vector; the call above has
        // already cleared the grid.
        for (auto t : c.targets) g.logic->matrix[static_cast<std::size_t>(t.first)].index[static_cast<std::size_t>(t.second)] = 1;
        ASSERT_TRUE(g.w.tap(g.cell(2, 3)));
        EXPECT_EQ(g.hint_text(2, 3), c.hint) << c.what;
        // The label is shown only together with a number, not switched on empty.
        EXPECT_EQ(g.hint(2, 3).active(), std::string(c.hint) != "") << c.what;
        EXPECT_EQ(g.ctrl->PointCounter, 0);
    }
}

TEST(G5Logic, ThreeRowsAwayInColumnShowsNothingEvenFromTop) {
    Grid g;
    // From row 2, three rows down is the last row; here it is row 3, in the middle. The limit is
    // thus the distance and not the edge of the grid.
    g.place({{3, 1}});
    ASSERT_TRUE(g.w.tap(g.cell(0, 1)));
    EXPECT_FALSE(g.hint(0, 1).active());
}

TEST(G5Logic, HitScoresFiftyAndEveryTapLocksTwoSeconds) {
    Grid g;
    g.place({{1, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}});
    ASSERT_TRUE(g.w.tap(g.cell(1, 1)));
    EXPECT_EQ(g.ctrl->PointCounter, 50);
    EXPECT_EQ(g.label->text(), "Points: 50");
    EXPECT_EQ(g.cell(1, 1).component<Image>()->sprite(), "found");
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) ASSERT_FALSE(g.open(r, c));
    // 119 frames, one short of two seconds, so the single frame after it must be the one that
    // opens the grid.
    g.w.advance(119.0 / 60.0);
    EXPECT_FALSE(g.open(0, 0));
    g.w.frame();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) ASSERT_TRUE(g.open(r, c)) << "found and hinted cells open again too";
    // A found target taps again and scores again.
    ASSERT_TRUE(g.w.tap(g.cell(1, 1)));
    EXPECT_EQ(g.ctrl->PointCounter, 100);
    EXPECT_EQ(g.logic->counter, 2);
}

TEST(G5Logic, MissWithoutHintStaysCoveredAndOpensWithTheLock) {
    Grid g;
    // Shares neither row nor column with the tapped cell, so no scan can find it.
    g.place({{0, 0}});
    ASSERT_TRUE(g.w.tap(g.cell(4, 6)));
    EXPECT_EQ(g.cell(4, 6).component<Image>()->sprite(), "closed");
    EXPECT_FALSE(g.open(4, 6));
    g.w.advance(2.0);
    EXPECT_TRUE(g.open(4, 6));
}

TEST(G5Logic, FifthTargetDealsNewGridTwoSecondsLater) {
    Grid g;
    g.place({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}});
    // The target at {0, 0} is one row up and the one at {3, 0} two rows down, so a hint is certain
    // to appear.
    ASSERT_TRUE(g.w.tap(g.cell(1, 0)));  // a miss with a hint
    ASSERT_TRUE(g.hint(1, 0).active());
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}}) {
        // Waits out the lock of the tap before, the miss included; without it the button would
        // refuse the tap.
        g.w.advance(2.0);
        ASSERT_TRUE(g.w.tap(g.cell(r, c)));
    }
    EXPECT_EQ(g.logic->counter, 5);
    EXPECT_EQ(g.ctrl->PointCounter, 250);
    // The fifth hit doesn't deal at once: score, counter and found picture stand until the lock
    // ends on the 120th frame.
    g.w.advance(119.0 / 60.0);
    EXPECT_EQ(g.logic->counter, 5);
    EXPECT_EQ(g.cell(3, 0).component<Image>()->sprite(), "found");
    g.w.frame();
    EXPECT_EQ(g.logic->counter, 0);
    // The new targets are dealt by the logic, not by place, so only their number is known.
    EXPECT_EQ(g.target_count(), 5);
    EXPECT_EQ(g.cell(3, 0).component<Image>()->sprite(), "closed");
    // The hint label shown before stays up, now empty.
    EXPECT_TRUE(g.hint(1, 0).active());
    EXPECT_EQ(g.hint_text(1, 0), "");
    EXPECT_TRUE(g.open(3, 0));
}

// A hint label the grid builder left without its text is a bad grid: the tap is refused and
// said, never written into a label that is not there.
TEST(G5Logic, HintWithoutItsLabelRefusesTheTap) {
    Grid g;
    g.place({{0, 0}});
    // The bad hint belongs to row 2, column 4, while the tap is at 0, 0. The tap is still refused,
    // so the check covers the whole grid and not just the tapped cell.
    g.logic->matrix[2].Texts[4] = &g.w.scene.add_object("Bare");
    // The button itself takes the tap, so this is true; the refusal happens in the logic and shows
    // in the unchanged score and the missing lock.
    ASSERT_TRUE(g.w.tap(g.cell(0, 0)));
    EXPECT_EQ(g.logic->counter, 0);
    EXPECT_EQ(g.ctrl->PointCounter, 0);
    EXPECT_TRUE(g.open(0, 0));
    EXPECT_TRUE(g.w.logged("G5Logic: the grid needs"));
}

}  // namespace
}  // namespace vzlom
