/*
 * Builds a complete puzzle in code, so that tests can swipe on a known board and read the result
 * from the same objects the game uses. The constructor wires the mission, the score keeper, the
 * swipe detector and the board, then starts the scene; no game runs until StartGame() or set(). A
 * test usually calls set(), sends a direction to the field and compares board(), the score and the
 * end panel. The score and the Instance pointers are static, so two puzzles alive at once would
 * share them.
 */
#pragma once
// A puzzle on a hand-built scene: palette, score keeper, swipe detector and a 4 x 4 board,
// with the puzzle mission's controller to receive the result.
#include <string>
#include <vector>

#include "missions/Game6.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"
#include "puzzle/Swipes.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {

// Up is positive y, as in the scene, while board rows are counted downwards: a tile moved up ends
// in row 0.
inline constexpr Vec2 left{-1, 0}, right{1, 0}, up{0, 1}, down{0, -1};

struct Puzzle {
    ControllerStandIn stand_in;  // outlives the scene that points to it
    World w;
    ColorManager* palette = nullptr;
    GameController* keeper = nullptr;
    Swipes* swipes = nullptr;
    Field* field = nullptr;
    Game6* mission = nullptr;
    SceneObject* end_panel = nullptr;
    Text* result = nullptr;
    Text* points = nullptr;

    // `seed` fixes the random draws and `init` is the number of tiles a new game places; one above
    // 16 cannot fit on the board.
    explicit Puzzle(std::uint64_t seed = 1, std::int32_t init = 2) {
        w.random.reseed(seed);
        mission = &w.scene.add_object("Game6").add<Game6>();
        end_panel = &w.scene.add_object("End");
        end_panel->set_active(false);
        mission->EndPanel = end_panel;
        stand_in.wire(w.scene, *mission);
        SceneObject& root = w.scene.add_object("Puzzle");
        palette = &root.add<ColorManager>();
        // Thirteen colours cover cell values 0 to 12. Each shade equals its index, so a wrong
        // lookup gives a different colour.
        for (std::uint8_t i = 0; i < 13; ++i) palette->CellColors.push_back({i, i, i, 255});
        palette->PointsDarkColor = {1, 2, 3, 255};
        palette->PointsLightColor = {250, 251, 252, 255};
        swipes = &root.add<Swipes>();
        keeper = &root.add<GameController>();
        keeper->gg = mission;
        // The text is there so that a test can see the start of a game clear it.
        result = &root.add_child("Result").add<Text>("stale");
        points = &root.add_child("Points").add<Text>();
        keeper->gameResult = result;
        keeper->pointsText = points;
        SceneObject& board = root.add_child("Board");
        // The size is only a starting value; the field sets its own from the cell size and
        // spacing.
        board.add<RectSize>(10.0f, 10.0f);
        // The field copies this cell for its squares. It stays inactive and remains a child of the
        // board beside them.
        SceneObject& pref = board.add_child("Template");
        pref.add<RectSize>(100.0f, 100.0f);
        auto& image = pref.add<Image>();
        auto& number = pref.add_child("Number").add<Text>();
        auto& cell = pref.add<Cell>();
        cell.image = &image;
        cell.points = &number;
        pref.set_active(false);
        field = &board.add<Field>();
        field->ss = swipes;
        field->CellSize = 100;
        field->Spacing = 10;
        field->FieldSize = 4;
        field->InitCellsCount = init;
        field->cellPref = &cell;
        field->rt = board.component<RectSize>();
        // Comes last: the components need the references assigned above when they start.
        w.start();
    }

    // The field is stored by column, [x][y], while the number tables in the tests are written by
    // row, [y][x]. set() and board() swap the two.
    Cell& at(int x, int y) { return *field->field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
    // Starts a game, then lays out the board: rows[y][x] are tile numbers (0 = empty).
    void set(const std::vector<std::vector<int>>& rows) {
        // Starting only when no game runs keeps the score of a running one. The random start tiles
        // do not matter, since the loops below overwrite all sixteen cells.
        if (!GameController::GameStarted()) keeper->StartGame();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) at(x, y).SetValue(x, y, exponent(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    }
    std::vector<std::vector<int>> board() {
        std::vector<std::vector<int>> rows(4, std::vector<int>(4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = at(x, y).Points();
        return rows;
    }
    int tiles() {
        int n = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) n += !at(x, y).IsEmpty();
        return n;
    }
    // Halves the number until 1 is left: 8 goes to 4, 2, 1 and gives 3. Both 0 and 1 give 0, the
    // empty cell. The number has to be a power of two, as others are rounded down: 6 gives 2.
    static int exponent(int number) {
        int e = 0;
        while (number > 1) {
            number /= 2;
            ++e;
        }
        return e;
    }
};

}  // namespace vzlom::test
