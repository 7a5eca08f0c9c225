#pragma once
// What both primary-network rewarded components do (RewAd for the fine, ads_rew_luckyshards
// for energy): keep one ad loaded, show it when the player asks, fall back to the second
// network when none is ready, and grant the reward when the network says it was earned.
// The log lines are the same for both, so the log does not tell the two rewards apart.
#include <array>
#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/components.hpp"

namespace vzlom {

class SecondRewarded;

class PrimaryRewarded : public Component {
public:
    std::shared_ptr<PrimaryRewardedAd> rewardedAd;  // the current ad; replaced on every reload
    std::string adUnitId;                           // the primary network's unit, a setting

    ~PrimaryRewarded() override;

    // Bound to the player's button: shows the loaded ad, else asks the fall-back.
    void showRewAd();
    // Makes a fresh ad for the unit, subscribes the five handlers and loads it.
    void CreateAndLoadRewardedAd();

    void HandleRewardedAdLoaded(PrimaryRewardedAd& sender);
    void HandleUserEarnedReward(PrimaryRewardedAd& sender, const AdReward& reward);
    void HandleRewardedAdClosed(PrimaryRewardedAd& sender);
    void HandleRewardedAdFailedToLoad(PrimaryRewardedAd& sender, const AdError& error);
    void HandleRewardedAdFailedToShow(PrimaryRewardedAd& sender, const AdError& error);

    void on_start() override;    // first ad: "Load RewAd (S)"
    void on_destroy() override;  // "Load RewAd (OD)"

protected:
    virtual SecondRewarded* fallback() const = 0;
    virtual void grant_reward() = 0;

private:
    // Unsubscribes from the current ad and lets it go, so no handler of ours outlives us
    // in an ad the network may still hold.
    void drop_ad();
    std::array<Event<>::Token, 5> tokens_{};
};

}  // namespace vzlom
