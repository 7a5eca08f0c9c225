#pragma once
// The fine's rewarded ad on the primary network; falls back to QuillonRewAd. The reward
// lifts the fine: the offer panel goes, the fine flag is cleared, its countdown stops and
// the fine button goes.
#include "ads/PrimaryRewarded.hpp"

namespace vzlom {

class QuillonRewAd;
class MonitorClicks;
class FineScript;

class RewAd : public PrimaryRewarded {
public:
    QuillonRewAd* QuillonAds = nullptr;  // the fall-back
    MonitorClicks* ee = nullptr;         // the player record
    SceneObject* Panel = nullptr;        // the offer panel, hidden by the reward
    FineScript* ff = nullptr;            // owner of the fine countdown
    SceneObject* Button = nullptr;       // the fine button, hidden by the reward

protected:
    SecondRewarded* fallback() const override;
    void grant_reward() override;
};

// The fine's reward, shared by both networks' components.
void lift_fine(MonitorClicks* ee, SceneObject* Panel, FineScript* ff, SceneObject* Button);

}  // namespace vzlom
