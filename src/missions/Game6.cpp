/*
 * Starts the tile puzzle along with its board and labels, then leaves the attempt running until
 * schetchik() is called, as there is no clock to end it.
 */
#include "missions/Game6.hpp"

#include "missions/MissionUi.hpp"
#include "platform/services.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game6::verdict(std::int32_t p) { return mission_table::mission(6).grade(p); }

void Game6::own_start() {
    show_if_any(Obj);
    if (GameController::Instance) GameController::Instance->StartGame();
    show(CountPanel, "MissionController::CountPanel");
    show(PointText, "MissionController::PointText");
    hide(StartPanel, "MissionController::StartPanel");
}

void Game6::schetchik() {
    // Keeps end_attempt() to one run per attempt: a late second call logs a warning and returns
    // before reaching it.
    if (attempt_ended()) {
        services().log.warning("Game6: the attempt has already ended; a second end is ignored");
        return;
    }
    end_attempt();
}

void Game6::hide_play_objects() { hide_if_any(Obj); }

void Game6::leave_stage() {
    hide_if_any(Obj);
    hide(CountPanel, "MissionController::CountPanel");
    hide(PointText, "MissionController::PointText");
}

}  // namespace vzlom
