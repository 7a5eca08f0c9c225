/*
 * Keeps hidden marks in matrix apart from the pictures and labels the player sees. Generation
 * resets both and places new marks; Click reads the mark of the tapped cell and either scores or
 * scans its row and column for a distance to show. Click also starts the delayed steps: Wait for
 * the lock, generation for the next deal. Cells are indexed unchecked, so valid_grid has to pass
 * first.
 */
#include "minigames/G5Logic.hpp"

#include <string>

#include "minigames/name_index.hpp"
#include "missions/Game5.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

bool G5Logic::valid_grid() const {
    // Sizes are tested before indexing and pointers before their components; ok in both loop
    // conditions stops at the first failure, so a short vector is never read past its end.
    bool ok = matrix.size() >= static_cast<std::size_t>(rows);
    for (std::size_t r = 0; ok && r < static_cast<std::size_t>(rows); ++r) {
        const Matrix& m = matrix[r];
        ok = m.index.size() >= static_cast<std::size_t>(columns) && m.Texts.size() >= static_cast<std::size_t>(columns) &&
             m.Buttons.size() >= static_cast<std::size_t>(columns);
        for (std::size_t c = 0; ok && c < static_cast<std::size_t>(columns); ++c) {
            ok = m.Texts[c] && m.Texts[c]->component<Text>() && m.Buttons[c] && m.Buttons[c]->component<Image>() &&
                 m.Buttons[c]->component<Button>();
        }
    }
    if (!ok) services().log.warning("G5Logic: the grid needs 6 rows of 9 cells (picture and button) with hint labels");
    return ok;
}

// Does no range check: callers pass a row from 0 to 5 and a column from 0 to 8.
bool G5Logic::has_target(std::int32_t r, std::int32_t c) const {
    return matrix[static_cast<std::size_t>(r)].index[static_cast<std::size_t>(c)] == 1;
}

void G5Logic::set_all_interactable(bool on) {
    if (!valid_grid()) return;
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
            matrix[r].Buttons[c]->component<Button>()->set_interactable(on);
        }
    }
}

void G5Logic::Generation() {
    counter = 0;
    if (!valid_grid()) return;
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        Matrix& m = matrix[r];
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
            m.index[c] = 0;
            m.Buttons[c]->component<Image>()->set_sprite(StartCell);
            m.Texts[c]->component<Text>()->set_text("");
        }
    }
    auto& rng = services().random;
    // placed grows only when a free cell is marked, so a repeated draw costs just another round.
    // Rows 0 to 4 and columns 0 to 7 give 40 cells for five targets, so a free one is always left.
    for (std::int32_t placed = 0; placed < targets;) {
        // The draws leave out the last row and the last column, so no target ever hides there.
        random1 = rng.range(0, rows - 2);
        random = rng.range(0, columns - 2);
        auto& mark = matrix[static_cast<std::size_t>(random1)].index[static_cast<std::size_t>(random)];
        if (mark == 1) continue;
        mark = 1;
        ++placed;
    }
}

void G5Logic::show_hint(std::int32_t r, std::int32_t c, std::int32_t d) {
    SceneObject* cell = matrix[static_cast<std::size_t>(r)].Buttons[static_cast<std::size_t>(c)];
    SceneObject* hint = matrix[static_cast<std::size_t>(r)].Texts[static_cast<std::size_t>(c)];
    cell->component<Button>()->set_interactable(false);
    hint->set_active(true);
    hint->component<Text>()->set_text(std::to_string(d));
}

void G5Logic::Click(SceneObject& gj) {
    const auto r = name_index(&gj, rows, &services().log, "G5Logic");
    const auto c = name_index(gj.child(0), columns, &services().log, "G5Logic");
    if (!r || !c || !valid_grid()) return;
    // Started after the checks, so a tap whose names give no cell locks nothing.
    start_routine(Wait());

    if (has_target(*r, *c)) {
        SceneObject* cell = matrix[static_cast<std::size_t>(*r)].Buttons[static_cast<std::size_t>(*c)];
        cell->component<Image>()->set_sprite(Cell);
        cell->component<Button>()->set_interactable(false);
        counter += 1;
        Game5& controller = wired(gg, "G5Logic::gg");
        controller.PointCounter = sat_add(controller.PointCounter, 50);
        wired(pointCounter, "G5Logic::pointCounter")
            .set_text(mission_texts::points_prefix_label(wired(controller.ee, "MissionController::ee").saves.Number,
                                                         controller.PointCounter));
        if (counter == targets) start_routine(generation());
        return;
    }

    // Four scans outward from the tapped cell, each from distance 0. A target beyond a
    // scan's reach ends the whole tap; every hint in reach overwrites the previous one.
    struct Scan {
        std::int32_t dr, dc, steps, limit;
    };
    // steps counts the cells up to the edge, the tapped one included: column 6 gives 3 steps right
    // (6 to 8) and 7 left (6 to 0), which keeps has_target in range.
    const Scan scans[] = {
        {0, 1, columns - *c, row_hint_limit},
        {0, -1, *c + 1, row_hint_limit},
        {1, 0, rows - *r, column_hint_limit},
        {-1, 0, *r + 1, column_hint_limit},
    };
    for (const Scan& s : scans) {
        for (std::int32_t d = 0; d < s.steps; ++d) {
            if (!has_target(*r + s.dr * d, *c + s.dc * d)) continue;
            // For a tap in column 4 and its nearest right-hand target in column 8, d reaches 4,
            // over the limit of 3, so the left, down and up scans never run.
            if (d > s.limit) return;
            show_hint(*r, *c, d);
        }
    }
}

Routine G5Logic::Wait() {
    set_all_interactable(false);
    co_await wait_seconds(2.0);
    set_all_interactable(true);
}

Routine G5Logic::generation() {
    co_await wait_seconds(2.0);
    Generation();
}

}  // namespace vzlom
