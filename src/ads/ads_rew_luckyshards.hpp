#pragma once
// The energy's rewarded ad on the primary network; falls back to rew_ad. The reward fills
// the energy bar and hides the offer panel.
#include "ads/PrimaryRewarded.hpp"

namespace vzlom {

class rew_ad;
class MonitorClicks;

class ads_rew_luckyshards : public PrimaryRewarded {
public:
    rew_ad* QuillonAds = nullptr;  // the fall-back
    MonitorClicks* ee = nullptr;   // the player record and the energy bar
    SceneObject* Panel = nullptr;  // the offer panel, hidden by the reward

protected:
    SecondRewarded* fallback() const override;
    void grant_reward() override;
};

// The energy's reward, shared by both networks' components: a full bar, exactly 1.0.
void refill_energy(MonitorClicks* ee, SceneObject* Panel);

}  // namespace vzlom
