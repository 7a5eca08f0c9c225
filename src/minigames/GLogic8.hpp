#pragma once
// Three in a row against the computer (the Game8 mission). A coin flip at the deal picks
// who starts and which mark the player gets; the computer answers 2 seconds after each of
// the player's marks, on a random free cell. Win 800, loss 0, draw 1000; 2 seconds after the
// result the attempt ends.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game8;

class GLogic8 : public Component {
public:
    // One row of the board.
    struct Matrix {
        std::vector<SceneObject*> Cells;   // columns 0 to 2 (image and button)
        std::vector<std::int32_t> index;   // per column: 1 when the cell carries a mark
    };

    Sprite Cell;                       // an empty cell
    Game8* gg = nullptr;               // the controller: PointCounter and schetchik()
    SceneObject* WinText = nullptr;    // the result label
    std::int32_t counter = 0;          // marks placed in this game, both sides
    std::int32_t Rand = 0;             // the player's mark is Sprites[Rand]; 1: computer first
    std::vector<Sprite> Sprites;       // the two marks
    std::vector<Matrix> matrix;        // the three rows

    static constexpr std::int32_t win_points = 800;
    static constexpr std::int32_t loss_points = 0;
    static constexpr std::int32_t draw_points = 1000;

    // The eight lines in the order they are tested; the first cell is the reference cell.
    struct CellRef {
        std::int32_t row, column;
    };
    static constexpr std::array<std::array<CellRef, 3>, 8> lines{{
        {{{0, 0}, {0, 1}, {0, 2}}},
        {{{1, 0}, {1, 1}, {1, 2}}},
        {{{2, 0}, {2, 1}, {2, 2}}},
        {{{0, 0}, {1, 0}, {2, 0}}},
        {{{0, 1}, {1, 1}, {2, 1}}},
        {{{0, 2}, {1, 2}, {2, 2}}},
        {{{0, 0}, {1, 1}, {2, 2}}},
        {{{0, 2}, {1, 1}, {2, 0}}},
    }};

    // A new game: empty board, coin flip, maybe the computer's first mark.
    void generation();
    // A cell's button: the row is the cell's name, the column its first child's name.
    void PlayerRunning(SceneObject& gj);
    // The computer's mark on a random free cell, or the draw on a board of eight marks.
    void ComputerRunning();
    // Tests the eight lines for the mark Sprites[rand]; the first complete one decides.
    void CheckWin(std::int32_t rand);
    // Decides win or loss by the mark on the reference cell (a, b).
    void Check(std::int32_t a, std::int32_t b);
    Routine Wait();  // the 2-second lock, then the computer's reply
    Routine wait();  // the end of the attempt 2 seconds after the result

    // Decided: a line was completed or the game was drawn; nothing moves any more.
    bool decided() const { return decided_; }

private:
    void set_cells_interactable(bool on, bool free_only);
    void decide_draw();
    bool valid_board() const;
    // The picture and the button of a cell of a checked board (valid_board).
    Image* cell_image(std::int32_t r, std::int32_t c) const;
    Button& cell_button(std::int32_t r, std::int32_t c) const;
    // The result label the scene always gives (on WinText or below it).
    Text& result_label() const;

    bool decided_ = false;
    RoutineHandle wait_, end_;
};

}  // namespace vzlom
