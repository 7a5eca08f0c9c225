/*
 * Puts up the labels and cards, has the card logic generate a round, and ends the attempt when
 * schetchik() is called. The hide functions walk the same range of cards that the start showed.
 */
#include "missions/Game7.hpp"

#include "minigames/G7Logic.hpp"
#include "missions/MissionUi.hpp"
#include "platform/services.hpp"

namespace vzlom {

using namespace mission_ui;

namespace {
// Upper limit for the card loops, which also stop at the end of Obj: with eight entries the first
// six are used, with four just those four.
constexpr std::size_t cards = 6;
}

Verdict Game7::verdict(std::int32_t p) { return mission_table::mission(7).grade(p); }

void Game7::own_start() {
    // No reset of PointCounter: the score carries over to the next attempt.
    show(CountPanel, "MissionController::CountPanel");
    show(PointText, "MissionController::PointText");
    hide(StartPanel, "MissionController::StartPanel");
    for (std::size_t i = 0; i < cards && i < Obj.size(); ++i) show(Obj[i], "Game7::Obj");
    if (gg) gg->Generation();
}

void Game7::schetchik() {
    if (attempt_ended()) {
        services().log.warning("Game7: the attempt has already ended; a second end is ignored");
        return;
    }
    end_attempt();
}

void Game7::hide_play_objects() {
    for (std::size_t i = 0; i < cards && i < Obj.size(); ++i) hide(Obj[i], "Game7::Obj");
}

void Game7::leave_stage() {
    for (std::size_t i = 0; i < cards && i < Obj.size(); ++i) hide(Obj[i], "Game7::Obj");
    hide(CountPanel, "MissionController::CountPanel");
    hide(PointText, "MissionController::PointText");
}

}  // namespace vzlom
