/*
 * Keeps one rewarded ad ready on the primary network and turns its events into the game's reward.
 * Loading starts in on_start and repeats when an ad closes, so a shown ad is followed by a fresh
 * one. CreateAndLoadRewardedAd begins with drop_ad, and the two must agree on which entry of
 * tokens_ belongs to which event. The derived class supplies the reward and the component that
 * showRewAd turns to when no ad is ready.
 */
#include "ads/PrimaryRewarded.hpp"

#include "ads/SecondRewarded.hpp"
#include "platform/services.hpp"

namespace vzlom {

PrimaryRewarded::~PrimaryRewarded() { drop_ad(); }

void PrimaryRewarded::on_start() {
    CreateAndLoadRewardedAd();
    services().log.info("Load RewAd (S)");
}

void PrimaryRewarded::on_destroy() {
    CreateAndLoadRewardedAd();
    services().log.info("Load RewAd (OD)");
}

void PrimaryRewarded::drop_ad() {
    // A set rewardedAd means all five tokens are live, because CreateAndLoadRewardedAd returns
    // early only while it is null.
    if (!rewardedAd) return;
    rewardedAd->loaded.unsubscribe(tokens_[0]);
    rewardedAd->user_earned_reward.unsubscribe(tokens_[1]);
    rewardedAd->closed.unsubscribe(tokens_[2]);
    rewardedAd->failed_to_load.unsubscribe(tokens_[3]);
    rewardedAd->failed_to_show.unsubscribe(tokens_[4]);
    rewardedAd.reset();
}

void PrimaryRewarded::CreateAndLoadRewardedAd() {
    drop_ad();
    PrimaryAdNetwork* network = services().primary_ads;
    if (!network) return;
    rewardedAd = network->create_rewarded_ad(adUnitId);
    if (!rewardedAd) return;
    tokens_[0] = rewardedAd->loaded.subscribe([this](PrimaryRewardedAd& s) { HandleRewardedAdLoaded(s); });
    tokens_[1] = rewardedAd->user_earned_reward.subscribe(
        [this](PrimaryRewardedAd& s, const AdReward& r) { HandleUserEarnedReward(s, r); });
    tokens_[2] = rewardedAd->closed.subscribe([this](PrimaryRewardedAd& s) { HandleRewardedAdClosed(s); });
    tokens_[3] = rewardedAd->failed_to_load.subscribe(
        [this](PrimaryRewardedAd& s, const AdError& e) { HandleRewardedAdFailedToLoad(s, e); });
    tokens_[4] = rewardedAd->failed_to_show.subscribe(
        [this](PrimaryRewardedAd& s, const AdError& e) { HandleRewardedAdFailedToShow(s, e); });
    // Loading comes after the subscriptions, so a result reported at once still finds its handler.
    rewardedAd->load(AdRequest{});
}

void PrimaryRewarded::showRewAd() {
    if (rewardedAd && rewardedAd->is_loaded()) {
        rewardedAd->show();
    } else if (SecondRewarded* second = fallback()) {
        second->ShowAd();
    }
}

void PrimaryRewarded::HandleRewardedAdLoaded(PrimaryRewardedAd&) {
    services().log.info("HandleRewardedAdLoaded event received");
}

void PrimaryRewarded::HandleUserEarnedReward(PrimaryRewardedAd&, const AdReward&) {
    // The amount and type the network reports do not matter: the reward is ours.
    grant_reward();
}

void PrimaryRewarded::HandleRewardedAdClosed(PrimaryRewardedAd&) {
    CreateAndLoadRewardedAd();
    services().log.info("Load RewAd (HRAC)");
}

void PrimaryRewarded::HandleRewardedAdFailedToLoad(PrimaryRewardedAd&, const AdError&) {
    // The failure is only logged and no new request starts here; while the ad is not loaded,
    // showRewAd uses the fall-back.
    services().log.warning("RewAd Failed To Load");
}

void PrimaryRewarded::HandleRewardedAdFailedToShow(PrimaryRewardedAd&, const AdError& error) {
    services().log.warning("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

}  // namespace vzlom
