#include "missions/Game5.hpp"

#include "minigames/G5Logic.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game5::verdict(std::int32_t p) { return mission_table::mission(5).grade(p); }

// The label shows the score the way the game writes it; without this it would show the last
// attempt's score until the first hit.
void Game5::show_start_labels() {
    set_label(PointText, "MissionController::PointText",
              mission_texts::points_prefix_label(wired(ee, "MissionController::ee").saves.Number, 0));
}

void Game5::put_up_play_objects() {
    if (G5) G5->Generation();
    show_if_any(Obj);
}

void Game5::hide_play_objects() { hide_if_any(Obj); }

void Game5::leave_stage() {
    hide_if_any(Obj);
    hide(CountPanel, "MissionController::CountPanel");
    hide(Counter, "MissionController::Counter");
    stop_clock();
    hide(PointText, "MissionController::PointText");
}

}  // namespace vzlom
