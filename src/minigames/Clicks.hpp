#pragma once
// The code-typing game: every tap on the typing button fills the bar by 0.0025 and shows a
// falling line of code (at most one per 0.1 s); the bar drains by 0.01 every 3 seconds. A full
// bar grades the elapsed seconds, pays or fines, fills the end panel and, in the final
// mission, decides whether the chain goes on. The controller calls the time-out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "missions/MissionController.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game9;
class Game1;
class MonitorClicks;
class Moneys;
class Random;

class Clicks : public Component {
public:
    Game9* g9 = nullptr;                 // the final mission: chain flag and stage panel
    MonitorClicks* ee = nullptr;         // the player record `saves`
    std::vector<SceneObject*> Texts;     // the code line objects (at least 13)
    std::int32_t Random = 0;             // the line text drawn last, 0 to 2
    std::vector<std::string> text;       // the line texts; every tap writes entries 0 to 2
    std::vector<Text*> TEXTS;            // the label of each code line, in the order of Texts
    std::int32_t index = 0;              // the code line to show next, 0 to 12
    std::int32_t Bool = 0;               // declared for the scene; nothing reads it
    std::int32_t moneyko = 0;            // the attempt's coins before the power bonus
    std::int32_t autoko = 0;             // the attempt's reputation
    std::int32_t k = 0;                  // declared for the scene; nothing reads it
    std::int32_t log = 0;                // 1 from a shown line until 0.1 s later
    std::vector<Animation*> AnimText;    // declared for the scene; nothing reads it
    Image* PointBar = nullptr;           // the progress bar: fill 0 empty .. 1 full
    float Points = 0.0f;                 // declared for the scene; nothing reads it
    Text* PointText = nullptr;           // declared for the scene; nothing reads it
    std::vector<Text*> EndText;          // end panel lines: 0 verdict, 1 coins, 2 reputation
    SceneObject* ButtonClick = nullptr;  // the typing button
    SceneObject* Computer = nullptr;     // the computer picture shown while typing
    SceneObject* Pointbar = nullptr;     // the progress bar's object
    SceneObject* ClickPanel = nullptr;   // the mission area, set by the scene; the typing logic never reads it
    SceneObject* game1 = nullptr;        // mission 1's root, set by the scene; the typing logic never reads it
    SceneObject* game9 = nullptr;        // the final mission's root, set by the scene; never read here
    SceneObject* StopPanel = nullptr;    // the end panel of the typing game
    Game1* ss = nullptr;                 // the controller: elapsed seconds and its labels
    Moneys* mm = nullptr;                // the wallet and its labels
    AttemptReport report;                // the last end of an attempt (score: elapsed seconds)

    // The bar-drain routine; the controller starts it (and keeps it here), the ends stop it.
    RoutineHandle minus_routine;

    static constexpr float tap_step = 0.0025f;
    static constexpr float drain_step = 0.01f;
    static constexpr double drain_seconds = 3.0;
    static constexpr std::int32_t line_count = 13;  // index wraps from 12 to 0
    static constexpr float line_reset_x = -0.1f, line_reset_y = 362.0f;

    // The verdict of the elapsed seconds by code typing's row of the mission table (its coins
    // are drawn, both ends included).
    static Verdict verdict(std::int32_t seconds, vzlom::Random& random);
    // The final mission goes on when the bar fills before 30 elapsed seconds.
    static bool passes(std::int32_t seconds) { return mission_table::mission(1).gate_passed(seconds); }

    // The typing button.
    void Click();
    // The time-out: fine, time-out texts, end panel, nothing paid, no chain decision.
    void StopGame();
    // Drains the bar by 0.01 every 3 seconds, the first step at once.
    Routine Minus();
    // Shows the next code line, then keeps the line flag up for 0.1 s.
    Routine TextDown();

private:
    void end_controls();
};

}  // namespace vzlom
