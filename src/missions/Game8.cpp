/*
 * Has the game logic generate a round before the board is shown, then waits for schetchik() to end
 * the attempt.
 */
#include "missions/Game8.hpp"

#include "minigames/GLogic8.hpp"
#include "missions/MissionUi.hpp"
#include "platform/services.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game8::verdict(std::int32_t p) { return mission_table::mission(8).grade(p); }

void Game8::own_start() {
    show(CountPanel, "MissionController::CountPanel");
    show(PointText, "MissionController::PointText");
    if (gg) gg->generation();
    show_if_any(Obj);
    hide(StartPanel, "MissionController::StartPanel");
}

void Game8::schetchik() {
    // A repeated end signal stops here, so end_attempt() runs once per attempt.
    if (attempt_ended()) {
        services().log.warning("Game8: the attempt has already ended; a second end is ignored");
        return;
    }
    end_attempt();
}

void Game8::hide_play_objects() { hide_if_any(Obj); }

}  // namespace vzlom
