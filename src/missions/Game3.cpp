/*
 * Shows the move buttons and the figure together with the score label, and holds the falling items
 * back until put_up_play_objects() calls random() on their logic and shows them.
 */
#include "missions/Game3.hpp"

#include "minigames/Ontriggerenter.hpp"
#include "missions/MissionUi.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game3::verdict(std::int32_t p) { return mission_table::mission(3).grade(p); }

void Game3::show_start_labels() {
    set_label(PointText, "MissionController::PointText", "0 Points");
    show(Button1, "Game3::Button1");
    show(Button2, "Game3::Button2");
    show(Player, "Game3::Player");
}

void Game3::hide_at_start() { hide_all(Obj, "Game3::Obj"); }

void Game3::put_up_play_objects() {
    for (std::size_t i = 0; i < Obj.size(); ++i) {
        // The index is tested before the pointer, so a G3 shorter than Obj is not read past its
        // end; an item without a logic is shown anyway.
        if (i < G3.size() && G3[i]) G3[i]->random();
        show(Obj[i], "Game3::Obj");
    }
}

void Game3::hide_play_objects() { hide_all(Obj, "Game3::Obj"); }

void Game3::leave_stage() {
    hide_all(Obj, "Game3::Obj");
    hide(CountPanel, "MissionController::CountPanel");
    hide(Counter, "MissionController::Counter");
    hide(PointText, "MissionController::PointText");
}

}  // namespace vzlom
