#include "missions/Game4.hpp"

#include "minigames/G4Logic.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

using namespace mission_ui;

Verdict Game4::verdict(std::int32_t p) { return mission_table::mission(4).grade(p); }

// The label shows the score the way the game writes it; without this it would show the last
// attempt's score until the first pair.
void Game4::show_start_labels() {
    set_label(PointText, "MissionController::PointText",
              mission_texts::points_prefix_label(wired(ee, "MissionController::ee").saves.Number, 0));
}

void Game4::hide_at_start() { hide_all(Obj, "Game4::Obj"); }

void Game4::put_up_play_objects() {
    for (SceneObject* o : Obj) show(o, "Game4::Obj");
    if (G4) G4->Random();
}

void Game4::hide_play_objects() { hide_all(Obj, "Game4::Obj"); }

void Game4::leave_stage() {
    hide_all(Obj, "Game4::Obj");
    hide(CountPanel, "MissionController::CountPanel");
    hide(Counter, "MissionController::Counter");
    stop_clock();
    hide(PointText, "MissionController::PointText");
}

}  // namespace vzlom
