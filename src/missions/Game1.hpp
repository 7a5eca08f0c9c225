#pragma once
// The code-typing mission's controller: takes the price and the energy, counts down 3-2-1,
// puts up the typing button, counts the elapsed seconds and ends the attempt by time-out
// 121 seconds into the typing. The typing logic (Clicks) fills the bar and grades.
#include <cstdint>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class TutorialScript;
class FineScript;
class MonitorClicks;
class Moneys;
class Clicks;
class Game9;

class Game1 : public Component {
public:
    TutorialScript* tt = nullptr;      // the tutorial: closing this mission shows its panel 4
    FineScript* ff = nullptr;          // the fine period
    MonitorClicks* ee = nullptr;       // the player record `saves` and the energy bar
    Moneys* mm = nullptr;              // the wallet and its labels
    SceneObject* StartPanel = nullptr;
    SceneObject* EndPanel = nullptr;   // hidden when the mission closes
    SceneObject* ClickPanel = nullptr; // the mission area that hosts the mission screens
    SceneObject* Bar = nullptr;        // the progress bar
    SceneObject* Button = nullptr;     // the typing button
    SceneObject* Computer = nullptr;   // the computer picture shown during the attempt
    SceneObject* counter = nullptr;    // the countdown label's object
    SceneObject* counter1 = nullptr;   // the elapsed-time label's object
    SceneObject* game1 = nullptr;      // the mission's root object
    SceneObject* VzlomPanel = nullptr; // the mission list
    SceneObject* CountPanel = nullptr; // holds the elapsed-time label
    SceneObject* game9 = nullptr;      // the final mission's root object
    Clicks* ss = nullptr;              // the typing logic
    std::int32_t schetchik = 0;        // first the countdown, then the elapsed seconds (one ahead of the label)
    std::int32_t NMoney = 0;           // the mission's price in coins
    std::int32_t NPower = 0;           // the power requirement as the scene sets it; the launcher checks its own copy
    Text* schetchiK = nullptr;         // the countdown label
    Text* schetchik1 = nullptr;        // the elapsed-time label

    // The final mission's chain, for closing it when it stopped at this stage (my own
    // reference; the scene sets it beside `game9`).
    Game9* g9 = nullptr;

    // The elapsed-time count; the typing logic stops it when the attempt ends.
    RoutineHandle counter1_routine;

    // Typing ends by time-out once the elapsed count passes this.
    static constexpr std::int32_t time_limit = 120;

    // The start button (and the final mission's start): price and 0.1 energy without checks,
    // an empty bar that starts draining, the computer picture and the countdown.
    void StartGame();
    // The end panel's close button: tutorial panel 4 for a new player, the pending fine, the
    // mission hidden; closes the final mission too when its chain stopped here.
    void StopGame();
    // The start panel's back button: back to the list, nothing spent.
    void Back();
    // The final mission closes: hides what a chain left of this mission on screen.
    void clear_screen();
    // The final mission moves on to stage 2: hides and stops exactly what the first stage's
    // row of the transition table names (the typing logic's pieces among them).
    void leave_stage(Clicks& typing);

    Routine Counter();   // the 3-2-1 countdown and "Start!", then the typing begins
    Routine Counter1();  // the elapsed seconds; calls the time-out past 120
};

}  // namespace vzlom
