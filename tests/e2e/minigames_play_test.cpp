// Missions 2 to 8 played through the whole game with their real mini-games, from the start
// button to the end panel: a simple player taps, steers and swipes as a person would.
#include <algorithm>
#include <map>

#include "mission_game.hpp"
#include "minigames/G2Logic.hpp"
#include "minigames/G4Logic.hpp"
#include "minigames/G5Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "minigames/Ontriggerenter.hpp"
#include "minigames/player_control.hpp"
#include "minigames/points_label.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom::test {
namespace {

// Plays missions through the harness by reading live game state, choosing a move from it, sending
// it as touches or swipes, and advancing frames until the end panel appears. The fixture's start()
// must come first, since it launches the mission and presses its start button; most tests then
// advance 4.05 seconds to get past the countdown. The play loops poll ended(), so they also check
// that the mission finishes by itself. Afterwards the controller's PointCounter is compared with
// the end panel's line, and often with a score the test worked out independently.
struct MinigamePlay : MissionGame {
    void start(int n) {
        launch(n);
        tap("Missions/Game" + std::to_string(n) + "/StartPanel/Box/Start");
    }
    std::string end_line(int n, const char* line) {
        return text("Missions/Game" + std::to_string(n) + "/EndPanel/Box/" + line);
    }
    bool ended(int n) { return shown("Missions/Game" + std::to_string(n) + "/EndPanel"); }
};

TEST_F(MinigamePlay, PopUpTargetsScoreWhatThePlayerHits) {
    Game2& g2 = get<Game2>();
    start(2);
    h->advance(4.05);
    ASSERT_EQ(g2.G2.size(), g2.Obj.size());
    for (SceneObject* o : g2.Obj) EXPECT_TRUE(o->active());
    // Hit every good target (+3, +5, +3) once it is up and not hidden under another; skip
    // the traps.
    std::int32_t expected = 0;
    // Keyed by the sprite on show, with the points it should add. A sprite missing from the map
    // counts as a trap and is left alone.
    const std::map<Sprite, std::int32_t> good{{"target1", 3}, {"target2", 5}, {"target4", 3}};
    while (!ended(2)) {
        for (G2Logic* t : g2.G2) {
            // Copied before the touch, so that good.at(s) still looks up the face that was hit.
            const Sprite s = t->Obj->component<Image>()->sprite();  // a tap blanks it
            // An empty string from pointer_blocked means the target is shown and on top. Without
            // that check a touch on a covered target could miss it while expected still grew.
            if (t->Bool == 0 && good.count(s) && h->pointer_blocked(*t->Obj).empty()) {
                h->touch(*t->Obj);
                expected += good.at(s);
            }
        }
        // One sweep over the targets per frame, so a target that has just come up is tried on the
        // next pass.
        h->frame();
    }
    // The report's second band starts at 181 points, so this simple player must do better than the
    // lowest verdict.
    EXPECT_GT(expected, 180);
    EXPECT_EQ(g2.PointCounter, expected);
    RecordProperty("score", g2.PointCounter);
    EXPECT_EQ(end_line(2, "Points"), "Total points: " + std::to_string(expected));
    for (SceneObject* o : g2.Obj) EXPECT_FALSE(o->active());
    // Blank, stopped targets stay as they were once the attempt is over.
    const Sprite left = g2.G2[0]->Obj->component<Image>()->sprite();
    h->advance(3.0);
    EXPECT_EQ(g2.G2[0]->Obj->component<Image>()->sprite(), left);
}

TEST_F(MinigamePlay, CatcherCatchesGoodItemsByRunningUnderThem) {
    Game3& g3 = get<Game3>();
    start(3);
    EXPECT_TRUE(g3.Player->active());
    EXPECT_TRUE(g3.Button1->active());
    h->advance(4.05);
    // The last command given: -1 left, 0 stand, 1 right. A new command is sent only when the
    // wanted direction differs, and with no item to aim at the figure keeps the last one.
    std::int32_t direction = 0;
    int catches = 0;
    std::vector<float> last_y;
    for (Ontriggerenter* item : g3.G3) last_y.push_back(item->Obj->local_position().y);
    while (!ended(3)) {
        // Steer under the lowest good item.
        const Ontriggerenter* aim = nullptr;
        for (Ontriggerenter* item : g3.G3) {
            const Sprite& s = item->Obj->component<Image>()->sprite();
            const bool good = s == "item0" || s == "item3" || s == "item4";
            // Items at or below -150 are given up as too low to reach; among the rest the lowest
            // wins, as it lands first.
            if (good && item->Obj->local_position().y > -150 &&
                (!aim || item->Obj->local_position().y < aim->Obj->local_position().y)) {
                aim = item;
            }
        }
        if (aim) {
            const float dx = aim->Obj->local_position().x - g3.Player->local_position().x;
            // The 20-unit dead zone keeps the figure from flipping left and right under an item.
            // With the item at x 100 and the figure at 70, dx is 30 and it runs right; at 85, dx
            // is 15 and it stands.
            const std::int32_t want = dx > 20 ? 1 : dx < -20 ? -1 : 0;
            if (want != direction) {
                if (want == 0) {
                    g3.Player->component<player_control>()->run(0);
                } else {
                    h->touch(want < 0 ? *g3.Button1 : *g3.Button2);
                }
                direction = want;
            }
        }
        h->frame();
        for (std::size_t i = 0; i < g3.G3.size(); ++i) {
            const float y = g3.G3[i]->Obj->local_position().y;
            // Falling only lowers y, so a jump of more than 100 up within one frame is a return to
            // the top. Going from -200 to 300 counts once.
            if (y > last_y[i] + 100) ++catches;  // back at the top: caught or missed
            last_y[i] = y;
        }
    }
    EXPECT_GT(catches, 50) << "items keep falling and coming back";
    EXPECT_GT(g3.PointCounter, 0);
    RecordProperty("score", g3.PointCounter);
    EXPECT_EQ(end_line(3, "Points"), "Total points: " + std::to_string(g3.PointCounter));
    // The figure never leaves the field: the walls stop it.
    EXPECT_LT(std::abs(g3.Player->local_position().x), 470.0f);
}

TEST_F(MinigamePlay, CatcherRunsWhileAMoveButtonIsHeld) {
    Game3& g3 = get<Game3>();
    at("Tutorial/FirstPanel").set_active(false);  // a returning player closed it long ago
    start(3);
    // Canvas positions are measured from the centre, pointer positions from the bottom-left corner
    // of a 1280 by 720 canvas. An object at (-500, -250) is pressed at (140, 110).
    auto press_point = [](SceneObject& o) {
        const Vec2 c = o.canvas_position();
        return Vec2{c.x + 640, c.y + 360};
    };
    const float x0 = g3.Player->local_position().x;
    const Vec2 left = press_point(*g3.Button1);
    h->pointer_down(left.x, left.y);
    h->advance(0.5);
    // Read while the button is still held, so that the check after the release measures only the
    // distance run since then.
    const float x1 = g3.Player->local_position().x;
    EXPECT_LT(x1, x0 - 100) << "held: the figure runs left";
    EXPECT_LT(g3.Player->local_scale().x, 0) << "and faces left";
    h->pointer_up(left.x, left.y);
    h->advance(0.5);
    EXPECT_NEAR(g3.Player->local_position().x, x1, 15.0f) << "released: it stops";
    // A tap without a press (keyboard) sets the direction, kept until the wall.
    h->tap(*g3.Button2);
    h->advance(5.0);
    EXPECT_GT(g3.Player->local_position().x, 380.0f);
    EXPECT_LT(g3.Player->local_position().x, 470.0f) << "the wall stops it";
}

TEST_F(MinigamePlay, PairsFoundUntilTheClockEnds) {
    Game4& g4 = get<Game4>();
    start(4);
    h->advance(4.05);
    G4Logic& logic = *g4.G4;
    int tries = 0;
    while (!ended(4)) {
        // A player with a perfect memory: the first open pair of equal faces.
        int a = -1, b = -1;
        // Both loops also stop on b, so the first match is kept. Objects and ParObjects are
        // parallel: index i is a cover in one and its face in the other.
        for (int i = 0; i < 12 && b < 0; ++i) {
            for (int j = i + 1; j < 12 && b < 0; ++j) {
                SceneObject* ci = logic.Objects[static_cast<std::size_t>(i)];
                SceneObject* cj = logic.Objects[static_cast<std::size_t>(j)];
                if (ci->active() && cj->active() &&
                    logic.ParObjects[static_cast<std::size_t>(i)]->component<Image>()->sprite() ==
                        logic.ParObjects[static_cast<std::size_t>(j)]->component<Image>()->sprite()) {
                    a = i;
                    b = j;
                }
            }
        }
        // A closed pair must exist on every pass, so a cleared board has to be dealt anew within
        // the waits below.
        ASSERT_GE(a, 0);
        // Covers are locked while another one moves. The limit of 120 frames keeps a cover that
        // never unlocks from hanging the test.
        for (int k = 0; k < 120 && !logic.Objects[static_cast<std::size_t>(a)]->component<Button>()->interactable(); ++k) {
            h->frame();
        }
        // The clock can run out during any of these waits, so the end is checked again before each
        // touch.
        if (ended(4)) break;
        h->touch(*logic.Objects[static_cast<std::size_t>(a)]);
        // Gives the first cover time to slide out; until then the second would refuse the touch.
        h->advance(0.7);
        if (ended(4)) break;
        h->touch(*logic.Objects[static_cast<std::size_t>(b)]);
        h->advance(1.5);
        ++tries;
    }
    // Twelve covers make six pairs, so a thirteenth try means that a third board was begun.
    EXPECT_GT(tries, 12) << "more than two boards";
    EXPECT_GE(g4.PointCounter, 180);
    EXPECT_EQ(g4.PointCounter % 30, 0);
    RecordProperty("score", g4.PointCounter);
    EXPECT_EQ(end_line(4, "Points"), "Total points: " + std::to_string(g4.PointCounter));
}

TEST_F(MinigamePlay, HiddenTargetsFoundEveryTwoSeconds) {
    Game5& g5 = get<Game5>();
    start(5);
    h->advance(4.05);
    G5Logic& logic = *g5.G5;
    EXPECT_TRUE(g5.Obj->active());
    std::int32_t hits = 0;
    while (!ended(5)) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 9; ++c) {
                SceneObject* cell = logic.matrix[static_cast<std::size_t>(r)].Buttons[static_cast<std::size_t>(c)];
                // An index of 1 marks a target, and the closed sprite shows that it has not been
                // opened yet, so no target is counted twice.
                if (logic.matrix[static_cast<std::size_t>(r)].index[static_cast<std::size_t>(c)] == 1 &&
                    cell->component<Image>()->sprite() == "cell_closed" && cell->component<Button>()->interactable()) {
                    h->touch(*cell);
                    ++hits;
                    // Ends the outer loop as well, since break leaves only the inner one: at most
                    // one touch per frame.
                    r = 6;
                    break;
                }
            }
        }
        h->frame();
    }
    EXPECT_GE(hits, 25);
    // Each hit is worth 50 points, so 25 hits must give exactly 1250.
    EXPECT_EQ(g5.PointCounter, 50 * hits);
    EXPECT_EQ(end_line(5, "Verdict"), " - Excellent result! Great job!");
}

TEST_F(MinigamePlay, PuzzlePlayedBySwipesUntilItEnds) {
    Game6& g6 = get<Game6>();
    start(6);
    ASSERT_TRUE(GameController::GameStarted());
    Field& field = *Field::Instance;
    auto tiles = [&] {
        int n = 0;
        for (auto& col : field.field)
            for (Cell* c : col) n += !c->IsEmpty();
        return n;
    };
    EXPECT_EQ(tiles(), 2);
    // Swipes by touch in canvas pixels (bottom-left origin), one press each.
    const Vec2 dirs[] = {{0, -1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    int swipes = 0;
    for (; swipes < 5000 && GameController::GameStarted(); ++swipes) {
        // Every fifth swipe goes up and the others cycle by swipes % 4: down, left, down, right,
        // up, left, down, right, down, up. The upward swipe frees a board on which the other three
        // directions move nothing.
        const Vec2 d = dirs[swipes % 5 == 4 ? 4 : swipes % 4];
        h->pointer_down(640, 360);
        // Press, move and release each get a frame of their own, so the game sees the swipe as
        // separate steps.
        h->frame();
        h->pointer_move(640 + 150 * d.x, 360 + 150 * d.y);
        h->frame();
        h->pointer_up(640 + 150 * d.x, 360 + 150 * d.y);
        h->frame();
    }
    ASSERT_FALSE(GameController::GameStarted()) << "the game ended by win or loss";
    EXPECT_GT(swipes, 30);
    EXPECT_TRUE(ended(6));
    EXPECT_EQ(g6.PointCounter, GameController::Points());
    RecordProperty("score", g6.PointCounter);
    EXPECT_EQ(end_line(6, "Points"), "Total points: " + std::to_string(GameController::Points()));
    // The board has 16 cells, so a full one means a loss; an end with any cell empty must be a
    // win.
    EXPECT_EQ(text("Missions/Game6/Play/Puzzle/Result"), tiles() == 16 ? "You Lose!" : "You Win!");
    // Swipes after the end move nothing.
    const int before = tiles();
    h->pointer_down(640, 360);
    h->frame();
    h->pointer_move(640, 100);
    h->frame();
    h->pointer_up(640, 100);
    h->frame();
    EXPECT_EQ(tiles(), before);
}

TEST_F(MinigamePlay, CardsTakenInOrderEndTheAttemptAtOnce) {
    Game7& g7 = get<Game7>();
    start(7);
    G7Logic& logic = *g7.gg;
    EXPECT_EQ(text("Missions/Game7/CountPanel/Clock"), "10 sec");
    h->touch(*logic.Cards[0]);
    EXPECT_TRUE(logic.Cards[0]->active()) << "no taps while memorizing";
    // Waits for the answer phase, which the clock shows by restarting at 30 sec, for at most 900
    // frames.
    for (int f = 0; f < 60 * 15 && text("Missions/Game7/CountPanel/Clock") != "30 sec"; ++f) h->frame();
    // Sprites holds the faces in the order they must be taken. The cards lie shuffled, so each is
    // found by its face, and taken ones are skipped because they are inactive.
    for (int n = 0; n < 6; ++n) {
        for (SceneObject* card : logic.Cards) {
            if (card->active() && card->component<Image>()->sprite() == logic.Sprites[static_cast<std::size_t>(n)]) {
                h->touch(*card);
                break;
            }
        }
    }
    EXPECT_EQ(g7.PointCounter, 300);
    EXPECT_TRUE(ended(7));
    EXPECT_EQ(end_line(7, "Points"), "Total points: 300");
    tap("Missions/Game7/EndPanel/Box/Close");
    // The score carries over into the next attempt.
    start(7);
    EXPECT_EQ(g7.PointCounter, 300);
    for (SceneObject* card : logic.Cards) EXPECT_TRUE(card->active());
}

TEST_F(MinigamePlay, ThreeInARowAgainstTheComputerEndsTwoSecondsAfterTheResult) {
    Game8& g8 = get<Game8>();
    start(8);
    GLogic8& logic = *g8.gg;
    EXPECT_TRUE(g8.Obj->active());
    while (!logic.decided()) {
        bool tapped = false;
        for (int r = 0; r < 3 && !tapped; ++r)
            for (int c = 0; c < 3 && !tapped; ++c) {
                SceneObject* cell = logic.matrix[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)];
                // No cell is interactable during the computer's move, so such a pass touches
                // nothing and only advances a frame.
                if (cell->component<Button>()->interactable()) {
                    h->touch(*cell);
                    tapped = true;
                }
            }
        h->frame();
    }
    const std::int32_t p = g8.PointCounter;
    // The computer's play is not controlled here, so any of the three scores a finished duel can
    // leave is accepted.
    EXPECT_TRUE(p == 0 || p == 800 || p == 1000) << p;
    // The panel must not appear together with the result; 2.05 seconds is just past the two-second
    // delay.
    EXPECT_FALSE(ended(8));
    h->advance(2.05);
    EXPECT_TRUE(ended(8));
    EXPECT_EQ(end_line(8, "Points"), "Total points: " + std::to_string(p));
}

}  // namespace
}  // namespace vzlom::test
