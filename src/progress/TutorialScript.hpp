#pragma once
// Walks a new player through five panels while the main controls are handed over one at a
// time. Once finished (the record's TurorialEnd is 1) it never shows again.
//
// The controls in Button, as the main screen wires them:
//   0 the terminal, 1 the missions button, 2 the shop button, 3 the launch button of the first
//   mission, 4 and on the other missions' launch buttons (handed over with the rest at the end).
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class MonitorClicks;
struct Save;

class TutorialScript : public Component {
public:
    std::vector<SceneObject*> Panel;   // tutorial panels 0 to 4
    MonitorClicks* ee = nullptr;
    std::vector<SceneObject*> Button;  // the controls handed over (see above)

    // A new player sees panel 0. Whichever of this and the main controller starts first, a
    // finished tutorial ends hidden: the controller's TutorialIsEnd hides panel 0 again.
    void on_start() override;

    // Panel buttons, each closing its own panel.
    void FirstPanel();   // 0 -> 1
    void Clicks();       // closes 1; the terminal is handed over
    void SecondPanel();  // closes 2; the missions button is handed over
    void ThirdPanel();   // closes 3; the first mission's launch button is handed over
    void LastPanel();    // TurorialEnd = 1; every control handed over; closes 4

    // The moments of play that move the tutorial on; each does nothing once it is finished.
    void on_three_coins();           // a tap with 3 coins or more: panel 2, the terminal paused
    void on_mission_menu_opened();   // panel 3
    void on_first_mission_closed();  // panel 4

    // Shows or hides panel i; an index the scene did not fill is ignored.
    void show_panel(std::size_t i, bool shown);
    // Makes control i interactive or not; an index the scene did not fill is ignored.
    void set_control(std::size_t i, bool interactive);
    void hand_over_all();

    // A restart in the middle of the tutorial goes on where the record shows the player got
    // to, instead of from panel 0: with 3 coins the coin step is done (panel 2 again); with
    // reputation or a fine the first mission has been played (panel 4, the missions button
    // and the first mission handed over). The main controller calls it once the record is
    // loaded; a finished tutorial or a player with nothing yet is left alone.
    void resume(const Save& record);

private:
    bool finished() const;
    bool resumed_ = false;
};

}  // namespace vzlom
