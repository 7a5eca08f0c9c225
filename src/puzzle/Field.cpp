/*
 * Builds the square board from a cell template, listens for swipes and applies them. A swipe
 * clears the merge marks, scans the lines, and only if some tile moved adds a new one and looks
 * for a win or a loss. Squares are stored as field[x][y] with row 0 at the top, while an upward
 * swipe has a positive y, so the scans subtract dy. The squares stay fixed; only their values
 * travel.
 */
#include "puzzle/Field.hpp"

#include <stdexcept>

#include "platform/random.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/GameController.hpp"
#include "puzzle/Swipes.hpp"

namespace vzlom {

Field* Field::Instance = nullptr;

namespace {
struct Step {
    std::int32_t dx, dy;
};
// Directions arrive as float vectors; the board works with their truncated components.
// Only the four unit directions are moves: anything else (a zero vector, a diagonal, a
// length of 2) would stall the scan or step across the board, so it becomes no move.
Step step_of(Vec2 direction) {
    const auto dx = static_cast<std::int32_t>(direction.x);
    const auto dy = static_cast<std::int32_t>(direction.y);
    // Exactly one component must be non-zero. Truncation comes first, so (0.9, 0) becomes (0, 0)
    // and is no move.
    const bool unit = (dx == 0) != (dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    return unit ? Step{dx, dy} : Step{0, 0};
}
}  // namespace

void Field::on_create() {
    if (!Instance) Instance = this;
}

void Field::on_start() {
    // The handler captures this, so the subscription is kept for on_destroy() to withdraw before
    // the board goes away.
    subscription_ = wired(ss, "Field::ss").SwipeEvent.subscribe([this](Vec2 d) { OnSwipe(d); });
}

void Field::on_destroy() {
    if (Instance == this) Instance = nullptr;
    // Both live in the same scene, which calls every destruction step before it frees any
    // object, so the detector is still there to forget this board.
    if (subscription_) ss->SwipeEvent.unsubscribe(*subscription_);
    subscription_.reset();
}

// Null marks the board's edge, and the searches below rely on it to end their loops. The real
// vector sizes are checked too, so a FieldSize changed after the board was built cannot index past
// it.
Cell* Field::at(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= FieldSize || y >= FieldSize) return nullptr;
    if (static_cast<std::size_t>(x) >= field.size()) return nullptr;
    const auto& column = field[static_cast<std::size_t>(x)];
    return static_cast<std::size_t>(y) < column.size() ? column[static_cast<std::size_t>(y)] : nullptr;
}

void Field::CreateField() {
    if (!cellPref) throw std::runtime_error("Field: no cell template to build the board from");
    if (FieldSize < 1) throw std::runtime_error("Field: FieldSize must be at least 1");
    field.assign(static_cast<std::size_t>(FieldSize), std::vector<Cell*>(static_cast<std::size_t>(FieldSize), nullptr));
    // One gap before each square and one after the last: 4 squares of 100 with spacing 10 give 10
    // + 4 * 110 = 450. Column 0 then lies at 10 + 50 - 225 = -165 and column 3 at 165, centred on
    // 0.
    const float w = Spacing + static_cast<float>(FieldSize) * (CellSize + Spacing);
    wired(rt, "Field::rt").set_size(w, w);
    for (std::int32_t x = 0; x < FieldSize; ++x) {
        for (std::int32_t y = 0; y < FieldSize; ++y) {
            SceneObject& copy = scene().clone(cellPref->object(), object());
            copy.set_name(std::to_string(y) + "_" + std::to_string(x));
            // The template sits hidden; the squares are always shown.
            copy.set_active(true);
            copy.set_local_position({Spacing + CellSize / 2 - w / 2 + static_cast<float>(x) * (CellSize + Spacing),
                                     w / 2 - CellSize / 2 - Spacing - static_cast<float>(y) * (CellSize + Spacing)});
            Cell* cell = copy.component<Cell>();
            field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
            if (cell) cell->SetValue(x, y, 0);
        }
    }
}

// The squares are cloned once; later rounds empty and reuse them. InitCellsCount must not exceed
// the number of squares, because GenerateRandomCell() throws on a full board.
void Field::GenerateField() {
    if (field.empty()) CreateField();
    for (std::int32_t x = 0; x < FieldSize; ++x) {
        for (std::int32_t y = 0; y < FieldSize; ++y) {
            if (Cell* c = at(x, y)) c->SetValue(x, y, 0);
        }
    }
    for (std::int32_t i = 0; i < InitCellsCount; ++i) GenerateRandomCell();
}

void Field::GenerateRandomCell() {
    std::vector<Cell*> empty;
    for (std::int32_t x = 0; x < FieldSize; ++x) {
        for (std::int32_t y = 0; y < FieldSize; ++y) {
            if (Cell* c = at(x, y); c && c->IsEmpty()) empty.push_back(c);
        }
    }
    // A swipe cannot end here: a merge frees a square and a slide needs an empty one, so a move
    // that changed something leaves room.
    if (empty.empty()) throw std::runtime_error("There is no any empty cell!");
    auto& rng = services().random;
    // The first draw decides the number, the second the square.
    const std::int32_t r1 = rng.range(0, 9);
    const std::int32_t r2 = rng.range(0, static_cast<std::int32_t>(empty.size()) - 1);
    // One of the ten draws gives exponent 2, a 4; the other nine give a 2.
    const std::int32_t value = r1 == 0 ? 2 : 1;
    Cell* c = empty[static_cast<std::size_t>(r2)];
    c->SetValue(c->X(), c->Y(), value);
}

void Field::OnSwipe(Vec2 direction) {
    if (!GameController::GameStarted()) return;
    if (const Step st = step_of(direction); st.dx == 0 && st.dy == 0) {
        services().log.warning("Field: ignored a swipe that is not one of the four directions");
        return;
    }
    anyCellMoved = false;
    ResetCellsFlags();
    Move(direction);
    // A swipe that changes nothing adds no tile, so pushing against a wall costs the player
    // nothing.
    if (anyCellMoved) {
        GenerateRandomCell();
        CheckGameResult();
    }
}

void Field::Move(Vec2 direction) {
    const Step st = step_of(direction);
    if (st.dx == 0 && st.dy == 0) return;  // not one of the four directions
    const std::int32_t n = FieldSize;
    // The scan starts at the wall the tiles move toward, so near tiles make room before those
    // behind them move. With n = 4, a swipe right has start 3 and d 1 and visits k = 3, 2, 1, 0; a
    // swipe up has start 0 and d -1 and visits 0, 1, 2, 3.
    const std::int32_t start = (st.dx > 0 || st.dy < 0) ? n - 1 : 0;
    const std::int32_t d = st.dx != 0 ? st.dx : -st.dy;
    const bool horizontal = st.dx != 0;
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t k = start; k >= 0 && k < n; k -= d) {
            Cell* cell = horizontal ? at(k, i) : at(i, k);
            if (!cell || cell->IsEmpty()) continue;
            // The merge is tried first because it looks across gaps; sliding first would leave two
            // equal tiles side by side, unmerged.
            if (Cell* partner = FindCellToMerge(*cell, direction)) {
                cell->MergeWithCell(*partner);
                anyCellMoved = true;
            } else if (Cell* target = FindEmptyCell(*cell, direction)) {
                cell->MoveToCell(*target);
                anyCellMoved = true;
            }
        }
    }
}

Cell* Field::FindCellToMerge(const Cell& cell, Vec2 direction) const {
    const Step st = step_of(direction);
    if (st.dx == 0 && st.dy == 0) return nullptr;
    std::int32_t x = cell.X() + st.dx;
    std::int32_t y = cell.Y() - st.dy;
    while (Cell* other = at(x, y)) {
        if (!other->IsEmpty()) {
            // The first tile met decides, since nothing may jump over it. The merge mark stops
            // chains: 4 2 2 _ swiped right ends as _ _ 4 4, not as a single 8.
            return (other->Value() == cell.Value() && !other->HasMerged()) ? other : nullptr;
        }
        x += st.dx;
        y -= st.dy;
    }
    return nullptr;
}

Cell* Field::FindEmptyCell(const Cell& cell, Vec2 direction) const {
    const Step st = step_of(direction);
    if (st.dx == 0 && st.dy == 0) return nullptr;
    Cell* found = nullptr;
    std::int32_t x = cell.X() + st.dx;
    std::int32_t y = cell.Y() - st.dy;
    while (Cell* other = at(x, y)) {
        if (!other->IsEmpty()) break;
        // Each empty square replaces the one before, so the result is the farthest one reachable
        // before a tile or the edge; null means the tile cannot slide.
        found = other;
        x += st.dx;
        y -= st.dy;
    }
    return found;
}

void Field::CheckGameResult() {
    // Only a started game takes moves, and only a score keeper starts one.
    GameController& keeper = wired(GameController::Instance, "GameController::Instance");
    bool lose = true;
    static constexpr Vec2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (std::int32_t x = 0; x < FieldSize; ++x) {
        for (std::int32_t y = 0; y < FieldSize; ++y) {
            Cell* c = at(x, y);
            if (!c) continue;
            if (c->Value() == Cell::MaxValue) {
                keeper.Win();
                return;
            }
            if (c->IsEmpty()) {
                // The scan goes on after a loss is ruled out, because a winning tile may still lie
                // further along.
                lose = false;
                continue;
            }
            for (Vec2 d : directions) {
                // Merge marks of the last move are still set, so two equal marked neighbours find
                // no partner in each other. That cannot produce a loss: two merges free two
                // squares and only one is refilled, so an empty square remains.
                if (FindCellToMerge(*c, d)) {
                    lose = false;
                    break;
                }
            }
        }
    }
    if (lose) keeper.Lose();
}

void Field::ResetCellsFlags() {
    for (std::int32_t x = 0; x < FieldSize; ++x) {
        for (std::int32_t y = 0; y < FieldSize; ++y) {
            if (Cell* c = at(x, y)) c->ResetFlags();
        }
    }
}

}  // namespace vzlom
