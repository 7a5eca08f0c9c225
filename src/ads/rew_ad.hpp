#pragma once
// The energy's rewarded ad on the second network, ads_rew_luckyshards' fall-back. Same
// reward as ads_rew_luckyshards.
#include "ads/SecondRewarded.hpp"

namespace vzlom {

class MonitorClicks;

class rew_ad : public SecondRewarded {
public:
    MonitorClicks* ee = nullptr;
    SceneObject* Panel = nullptr;  // the offer panel, hidden by the reward

protected:
    void grant_reward() override;
};

}  // namespace vzlom
