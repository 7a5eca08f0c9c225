/*
 * Shows, blinks and hides the targets when the shared clock mission flow calls these overrides,
 * and grades the score through the mission table. Blinking runs as one routine per target that has
 * a logic, and blinking_ keeps the handles, so hiding the targets or leaving the stage can stop
 * them.
 */
#include "missions/Game2.hpp"

#include "minigames/G2Logic.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game2::verdict(std::int32_t p) { return mission_table::mission(2).grade(p); }

std::string Game2::clock_text(std::int32_t n) const {
    return mission_texts::seconds_label(wired(ee, "MissionController::ee").saves.Number, n);
}

void Game2::show_start_labels() { set_label(PointText, "MissionController::PointText",
              mission_texts::points_label(wired(ee, "MissionController::ee").saves.Number, 0)); }

void Game2::hide_at_start() { hide_all(Obj, "Game2::Obj"); }

void Game2::put_up_play_objects() {
    // Ends any routines left from an earlier round, so a target never has two blinking it and
    // blinking_ holds this round's handles alone.
    stop_targets();
    for (std::size_t i = 0; i < Obj.size(); ++i) {
        // G2 may be shorter than Obj or hold nulls: a target without a logic is still shown, but
        // gets no random() call and does not blink.
        G2Logic* logic = i < G2.size() ? G2[i] : nullptr;
        if (logic) logic->random();
        show(Obj[i], "Game2::Obj");
        // The blinking belongs to this controller, so the end of the attempt can stop it.
        if (logic) blinking_.push_back(start_routine(logic->OnOff()));
    }
}

void Game2::stop_targets() {
    for (RoutineHandle h : blinking_) stop_routine(h);
    blinking_.clear();
}

void Game2::hide_play_objects() {
    hide_all(Obj, "Game2::Obj");
    stop_targets();
}

void Game2::leave_stage() {
    hide_all(Obj, "Game2::Obj");
    stop_targets();
    hide(CountPanel, "MissionController::CountPanel");
    hide(Counter, "MissionController::Counter");
    stop_clock();
    hide(PointText, "MissionController::PointText");
    hide(game2, "Game2::game2");
}

}  // namespace vzlom
