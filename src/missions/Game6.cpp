/*
 * Grades the puzzle mission, starts the puzzle with the attempt and ends the attempt on a call to
 * schetchik() instead of by a timer.
 */
#include "missions/Game6.hpp"

#include "missions/MissionUi.hpp"
#include "platform/services.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game6::verdict(std::int32_t p) {
    if (p <= 2499) return {VerdictBand::very_bad, 0, 0};
    // Both upper bands divide by 15, so 3999 and 4000 give nearly the same share and differ in the
    // band and the last value.
    if (p <= 3999) return {VerdictBand::not_bad, share(p, 15), 10};
    return {VerdictBand::excellent, share(p, 15), 20};
}

void Game6::own_start() {
    show_if_any(Obj);
    // Without a puzzle instance the panels still change, but no puzzle is started.
    if (GameController::Instance) GameController::Instance->StartGame();
    show(CountPanel, "MissionController::CountPanel");
    show(PointText, "MissionController::PointText");
    hide(StartPanel, "MissionController::StartPanel");
}

void Game6::schetchik() {
    if (attempt_ended()) {
        services().log.warning("Game6: the attempt has already ended; a second end is ignored");
        return;
    }
    end_attempt();
}

void Game6::hide_play_objects() { hide_if_any(Obj); }

}  // namespace vzlom
