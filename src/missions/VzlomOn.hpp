#pragma once
// One mission's launch button in the mission list: with enough coins, PC power and energy it
// plays the launch animation and opens the mission's start panel a second later; otherwise it
// names the first missing requirement on the shared message panel for 3 seconds. It spends
// nothing: the mission's start button takes the price.
#include <cstdint>

#include "platform/components.hpp"
#include "platform/routine.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

class Buyaccessories;
class MonitorClicks;
class Moneys;

class VzlomOn : public Component {
public:
    Buyaccessories* bb = nullptr;      // owner of the shared message flag PanelIsActive
    SceneObject* Panel = nullptr;      // the shared message panel
    SceneObject* PanelText = nullptr;  // the label inside it
    MonitorClicks* ee = nullptr;       // the player record `saves`: energy and language
    Moneys* mm = nullptr;              // the wallet: Money and Power
    SceneObject* ClickPanel = nullptr; // the mission area
    SceneObject* Game = nullptr;       // this mission's root object
    SceneObject* VzlomPanel = nullptr; // the mission list
    SceneObject* StartPanel = nullptr; // this mission's start panel
    Animation* Image = nullptr;        // the launch animation
    SceneObject* image = nullptr;      // the object that shows it
    std::int32_t NMoney = 0;           // coins the wallet must hold
    std::int32_t NPower = 0;           // PC power the player must have

    // A tenth of the bar, the "100 energy" of the message (checked to within half a tap, so
    // that float steps of 0.1 never refuse a bar that shows 100).
    static constexpr float energy_needed = tuning::mission_energy;
    static constexpr double open_delay_seconds = 1.0;
    static constexpr double message_seconds = 3.0;

    // The mission's button in the list. Each bound passes at equality.
    void OnVzlom();
    // Shows the message panel for 3 seconds and frees it again.
    Routine Wait();

private:
    // Opens the mission screen at its start panel after the launch animation.
    Routine Computer();
};

}  // namespace vzlom
