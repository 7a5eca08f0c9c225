#pragma once
// The puzzle board: a FieldSize x FieldSize grid of cells on which tiles slide with each
// swipe; equal tiles meeting merge into their double. Reports win (a 2048 tile) or loss (a
// full board with no merge left) to the score keeper.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/components.hpp"
#include "platform/event.hpp"

namespace vzlom {

class Cell;
class Swipes;

class Field : public Component {
public:
    // The board in use: the first one created; later ones never replace it.
    static Field* Instance;

    Swipes* ss = nullptr;            // source of move directions
    float CellSize = 100.0f;         // side of one cell (board-local pixels)
    float Spacing = 10.0f;           // gap between cells and at the edges
    std::int32_t FieldSize = 4;      // cells per side
    std::int32_t InitCellsCount = 2; // tiles at the start of a game
    Cell* cellPref = nullptr;        // the template cloned for every square
    RectSize* rt = nullptr;          // the board's rectangle, sized when built
    std::vector<std::vector<Cell*>> field;  // [x][y]; empty until built
    bool anyCellMoved = false;       // something moved or merged in this move

    // A new game: builds the board the first time, clears every cell, spawns the first tiles.
    void GenerateField();

    void on_create() override;
    void on_start() override;
    void on_destroy() override;

    // What the swipe does (public for tests and tools; the swipe event is the normal way in).
    void OnSwipe(Vec2 direction);

private:
    void CreateField();
    // Throws std::runtime_error("There is no any empty cell!") on a full board.
    void GenerateRandomCell();
    void Move(Vec2 direction);
    Cell* FindCellToMerge(const Cell& cell, Vec2 direction) const;
    Cell* FindEmptyCell(const Cell& cell, Vec2 direction) const;
    void CheckGameResult();
    void ResetCellsFlags();
    Cell* at(std::int32_t x, std::int32_t y) const;

    std::optional<Event<Vec2>::Token> subscription_;
};

}  // namespace vzlom
