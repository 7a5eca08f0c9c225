/*
 * Plays one game in turns that share counter, decided_ and the board. PlayerRunning places a mark,
 * tests it with CheckWin and, if the game goes on, starts Wait, which locks the cells and later
 * calls ComputerRunning for the reply. A complete line goes through Check and a draw through
 * decide_draw; both set decided_, which turns later moves away, and start the delayed end. Marks
 * live twice, as index flags for free cells and as sprites for the line test, so a move must write
 * both.
 */
#include "minigames/GLogic8.hpp"

#include "minigames/name_index.hpp"
#include "missions/Game8.hpp"
#include "platform/random.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"

namespace vzlom {

bool GLogic8::valid_board() const {
    bool ok = matrix.size() >= 3 && Sprites.size() >= 2;
    for (std::size_t r = 0; ok && r < 3; ++r) {
        ok = matrix[r].Cells.size() >= 3 && matrix[r].index.size() >= 3;
        for (std::size_t c = 0; ok && c < 3; ++c) {
            const SceneObject* cell = matrix[r].Cells[c];
            ok = cell && cell->component<Image>() && cell->component<Button>();
        }
    }
    if (!ok) services().log.warning("GLogic8: the board needs 3 rows of 3 cells (picture and button) and two marks");
    return ok;
}

Button& GLogic8::cell_button(std::int32_t r, std::int32_t c) const {
    return *matrix[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)]->component<Button>();
}

Text& GLogic8::result_label() const {
    return wired(wired(WinText, "GLogic8::WinText").component_in_children<Text>(), "GLogic8::WinText's label");
}

Image* GLogic8::cell_image(std::int32_t r, std::int32_t c) const {
    return matrix[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)]->component<Image>();
}

void GLogic8::set_cells_interactable(bool on, bool free_only) {
    // Only the moves of a checked board (valid_board) lock and unlock the cells.
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            // With free_only set, marked cells keep their current state, so unlocking after a
            // reply does not reopen them.
            if (free_only && matrix[r].index[c] == 1) continue;
            cell_button(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)).set_interactable(on);
        }
    }
}

void GLogic8::generation() {
    // A new game must not inherit a pending reply or end of the last one.
    stop_routine(wait_);
    // Stopping the routine in end_ keeps the last game's delayed schetchik() call from ending the
    // new one.
    stop_routine(end_);
    decided_ = false;
    counter = 0;
    result_label().set_text("");
    if (!valid_board()) return;
    for (auto& row : matrix) {
        row.index.assign(3, 0);
        for (std::size_t c = 0; c < 3; ++c) {
            row.Cells[c]->component<Image>()->set_sprite(Cell);
            row.Cells[c]->component<Button>()->set_interactable(true);
        }
    }
    Rand = services().random.range(0, 1);
    // Sprites[0] moves first either way: with Rand 0 it is the player's mark, with Rand 1 the
    // computer's, as the computer uses Sprites[1 - Rand].
    if (Rand == 1) ComputerRunning();
}

void GLogic8::PlayerRunning(SceneObject& gj) {
    if (decided_ || !valid_board()) return;
    const auto r = name_index(&gj, 3, &services().log, "GLogic8");
    const auto c = name_index(gj.child(0), 3, &services().log, "GLogic8");
    if (!r || !c) return;
    auto& mark = matrix[static_cast<std::size_t>(*r)].index[static_cast<std::size_t>(*c)];
    if (mark == 1) return;  // a marked cell never takes a tap; its button is off
    counter += 1;
    mark = 1;
    cell_image(*r, *c)->set_sprite(Sprites[static_cast<std::size_t>(Rand)]);
    cell_button(*r, *c).set_interactable(false);
    // Needs the sprite set above, since lines are compared by picture. It also runs before the
    // count test, so a ninth mark that completes a line wins instead of drawing.
    CheckWin(Rand);
    if (decided_) return;
    // Reached only when the player began: the player then places marks 1, 3, 5, 7 and 9.
    if (counter == 9) {
        decide_draw();
        return;
    }
    start_routine(Wait(), wait_);
}

Routine GLogic8::Wait() {
    set_cells_interactable(false, false);
    co_await wait_seconds(2.0);
    ComputerRunning();
    // A reply that decided the game leaves the whole board locked.
    if (!decided_) set_cells_interactable(true, true);
}

void GLogic8::decide_draw() {
    decided_ = true;
    set_cells_interactable(false, false);
    // The points are assigned, not added, so the result replaces whatever PointCounter held.
    wired(gg, "GLogic8::gg").PointCounter = draw_points;
    start_routine(wait(), end_);
}

void GLogic8::ComputerRunning() {
    if (decided_ || !valid_board()) return;
    // Counts the coming mark before it is placed. If the computer began, it holds marks 1, 3, 5
    // and 7; its next turn makes counter 9 and ends in the draw.
    counter += 1;
    if (counter > 8) {
        // Eight marks are down and the computer is to move: a draw, one cell left empty.
        decide_draw();
        return;
    }
    bool any_free = false;
    for (const auto& row : matrix) {
        for (std::size_t c = 0; c < 3; ++c) any_free = any_free || row.index[c] != 1;
    }
    // The redraw loop below would never end on a full board.
    if (!any_free) {
        decide_draw();
        return;
    }
    std::int32_t n = 0;
    do {
        n = services().random.range(0, 8);
    } while (matrix[static_cast<std::size_t>(n / 3)].index[static_cast<std::size_t>(n % 3)] == 1);
    // Cells are numbered row by row: n = 5 gives row 1, column 2.
    const std::int32_t r = n / 3, c = n % 3;
    matrix[static_cast<std::size_t>(r)].index[static_cast<std::size_t>(c)] = 1;
    cell_button(r, c).set_interactable(false);
    cell_image(r, c)->set_sprite(Sprites[static_cast<std::size_t>(1 - Rand)]);
    CheckWin(1 - Rand);
}

void GLogic8::CheckWin(std::int32_t rand) {
    if (decided_ || !valid_board() || rand < 0 || rand > 1) return;
    const Sprite& mark = Sprites[static_cast<std::size_t>(rand)];
    for (const auto& line : lines) {
        bool complete = true;
        for (const CellRef& cell : line) complete = complete && cell_image(cell.row, cell.column)->sprite() == mark;
        if (complete) {
            Check(line[0].row, line[0].column);
            return;
        }
    }
}

void GLogic8::Check(std::int32_t a, std::int32_t b) {
    if (decided_ || !valid_board() || a < 0 || a > 2 || b < 0 || b > 2) return;
    // One cell is enough to name the winner, because CheckWin passes a cell of a line whose three
    // sprites are equal.
    const bool won = cell_image(a, b)->sprite() == Sprites[static_cast<std::size_t>(Rand)];
    result_label().set_text(won ? "You Win!" : "You Lose!");
    wired(gg, "GLogic8::gg").PointCounter = won ? win_points : loss_points;
    decided_ = true;
    // Decided means decided: the player's winning mark locks the free cells too.
    set_cells_interactable(false, false);
    start_routine(wait(), end_);
}

Routine GLogic8::wait() {
    co_await wait_seconds(2.0);
    wired(gg, "GLogic8::gg").schetchik();
}

}  // namespace vzlom
