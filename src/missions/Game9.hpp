#pragma once
// The final mission: the eight other missions played in a row as stages. It starts the chain
// (with 0.8 energy or more: eight stages take exactly that), holds the chain flag that every
// mission's end reads, runs the 3-second transitions between stages, shows the did-not-cope
// panel and closes the final mission.
#include <cstdint>

#include "platform/components.hpp"
#include "platform/routine.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

class Buyaccessories;
class Moneys;
class MonitorClicks;
class Clicks;
class Game1;
class Game2;
class Game3;
class Game4;
class Game5;
class Game6;
class Game7;
class Game8;
class MissionController;
class Schetchik;

class Game9 : public Component {
public:
    Buyaccessories* bb = nullptr;        // owner of the shared message flag PanelIsActive
    SceneObject* MessagePanel = nullptr; // the shared message panel (the energy message)
    SceneObject* PanelText = nullptr;    // its label
    Moneys* ss = nullptr;                // the wallet, declared for the scene; nothing reads it
    MonitorClicks* ee = nullptr;         // the player record `saves`
    Clicks* cc = nullptr;                // the typing logic of stage 1
    Game1* g1 = nullptr;
    Game2* g2 = nullptr;
    Game3* g3 = nullptr;
    Game4* g4 = nullptr;
    Game5* g5 = nullptr;
    Game6* g6 = nullptr;
    Game7* g7 = nullptr;
    Game8* g8 = nullptr;
    std::int32_t counter = 0;            // the chain flag: 1 while the final mission runs
    std::int32_t finish = 0;             // 1 once the final success happened in this run
    std::int32_t NMoney = 0;             // price and power requirement as the scene sets them; the
    std::int32_t NPower = 0;             //   launcher checks and charges its own copies
    SceneObject* Panel = nullptr;        // the stage panel (stage completed / did not cope)
    SceneObject* text = nullptr;         // the label inside the stage panel
    SceneObject* Button = nullptr;       // shown on the stage panel with the did-not-cope message
    SceneObject* StartPanel = nullptr;   // the final mission's start panel
    SceneObject* EndPanel = nullptr;     // the final mission's end panel (final success)
    SceneObject* game9 = nullptr;        // the final mission's root object
    SceneObject* ClickPanel = nullptr;   // the mission area that hosts the mission screens
    SceneObject* FinishPanel = nullptr;  // shown when the final mission closes after the success

    // The mission list for the start panel's way back, and the stage panel's countdown of the
    // 3 seconds to the next stage (shown between stages only).
    SceneObject* VzlomPanel = nullptr;
    Schetchik* StageCountdown = nullptr;

    // Energy the chain needs: eight stages take 0.1 each, so 0.8 is enough (checked to within
    // half a tap, so that a bar showing 800 after float steps of 0.1 starts it).
    static constexpr float energy_needed = 8 * tuning::mission_energy;
    static constexpr double transition_seconds = 3.0;
    static constexpr std::int32_t reward = 20000;
    // The last stage's score that wins it (three in a row won).
    static constexpr std::int32_t final_score = 800;

    // The start button: starts stage 1 with enough energy, else the energy message.
    void StartGame();
    // Closes the final mission: chain flag 0, its screens and whatever the stages left on
    // screen hidden, the finish panel after a success.
    void StopGame();
    // The start panel's back button: back to the list, nothing spent.
    void Back();
    // The did-not-cope panel's button: closes the failed stage (its fine starts if one was
    // set) and with it the final mission.
    void CloseStage();

    // The energy message on the shared panel for 3 seconds, unless another message holds it.
    Routine Wait();
    // The transitions into stages 2 to 8, run by this component whoever starts them.
    Routine game2() { return transition(2); }
    Routine game3() { return transition(3); }
    Routine game4() { return transition(4); }
    Routine game5() { return transition(5); }
    Routine game6() { return transition(6); }
    Routine game7() { return transition(7); }
    Routine game8() { return transition(8); }

    // What the stages call. A passed stage starts the transition into `next_stage` (2 .. 8)
    // here; a failed one shows the did-not-cope panel.
    void start_transition(std::int32_t next_stage);
    void show_did_not_cope();
    // A stage's screen was closed: when the chain stopped at that stage (nothing pending),
    // the final mission closes too, so the flag is 0 before any ordinary mission runs again.
    void stage_closed(std::int32_t stage);

    // The stage now running or last run (1 .. 8), 0 when no chain ran.
    std::int32_t stage() const { return stage_; }
    bool transition_pending() const;

private:
    Routine transition(std::int32_t next_stage);
    void clear_stage(std::int32_t finished);
    void enter_stage(std::int32_t next);
    MissionController* controller(std::int32_t stage) const;

    std::int32_t stage_ = 0;
    RoutineHandle transition_;
    RoutineHandle countdown_;
};

}  // namespace vzlom
