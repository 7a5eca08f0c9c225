#pragma once
// What each card of the mission list says about starting the mission now: ready, or every
// amount still missing (coins, power, energy). The launcher's refusal message stays what it
// is (the first missing requirement); the card shows all of them at once, so the player
// knows what to earn before tapping.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class VzlomOn;
class Moneys;
class MonitorClicks;
struct SceneContext;

// What a mission asks, in the player's units: coins held, PC power, and energy where a
// tenth of the bar is "100 energy" (the final mission asks for 800 to start its chain).
struct MissionNeeds {
    std::int32_t coins = 0;
    std::int32_t power = 0;
    std::int32_t energy = 100;
};

struct MissionCardState {
    bool can_start = false;
    std::int32_t missing_coins = 0;   // 0 when enough
    std::int32_t missing_power = 0;
    std::int32_t missing_energy = 0;  // in "100 energy" units, at least 1 when short
    bool operator==(const MissionCardState&) const = default;
};

// The card's state for this wallet and bar. Each requirement passes at equality and energy
// within half a tap, as the launcher and the final mission check them, so the card never
// says "ready" for a mission that would refuse.
MissionCardState mission_card_state(const MissionNeeds& needs, std::int32_t money, std::int32_t power, float energy);

// Keeps one card's state lines up to date while the list is shown.
class MissionCard : public Component {
public:
    MissionNeeds needs;
    Moneys* mm = nullptr;
    MonitorClicks* ee = nullptr;
    Text* missing_coins = nullptr;
    Text* missing_power = nullptr;
    Text* missing_energy = nullptr;
    // Each missing line's red pill (with the mark on its row's icon), under its words.
    SceneObject* coins_pill = nullptr;
    SceneObject* power_pill = nullptr;
    SceneObject* energy_pill = nullptr;
    Text* state = nullptr;        // "READY" or "LOCKED", a word beside the colour
    Image* state_icon = nullptr;  // a tick or a padlock over the mission's picture
    Image* frame = nullptr;       // the card: a bright outline when it can start

    void on_frame() override;

private:
    void show(const MissionCardState& s);
    MissionCardState shown_{};
    std::int32_t shown_language_ = -1;
    bool first_ = true;
};

// Adds the state lines to a mission card made by the list builder (the card's rows of
// coins, power and energy at the given heights) and the component that fills them.
MissionCard& add_mission_card_state(SceneContext& ctx, SceneObject& card, const MissionNeeds& needs);

}  // namespace vzlom
