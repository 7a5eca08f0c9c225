#pragma once
// The fine's rewarded ad on the second network, RewAd's fall-back. Same reward as RewAd.
#include "ads/SecondRewarded.hpp"

namespace vzlom {

class MonitorClicks;
class FineScript;

class QuillonRewAd : public SecondRewarded {
public:
    MonitorClicks* ee = nullptr;
    SceneObject* Panel = nullptr;   // the offer panel, hidden by the reward
    FineScript* ff = nullptr;       // owner of the fine countdown
    SceneObject* Button = nullptr;  // the fine button, hidden by the reward

protected:
    void grant_reward() override;
};

}  // namespace vzlom
