/*
 * Keeps one interstitial loading or ready on the primary network and hands over to the second
 * network when it is not ready. RequestInterstitial drops the old ad, makes a new one, subscribes
 * and loads; on_start and each close go through it.
 */
#include "ads/ads_inter_standartbanners.hpp"

#include "ads/inter_ad.hpp"
#include "platform/services.hpp"

namespace vzlom {

ads_inter_standartbanners::~ads_inter_standartbanners() { drop_ad(); }

void ads_inter_standartbanners::on_start() {
    RequestInterstitial();
    services().log.info("Load ads_inter_standartbanners (S)");
}

void ads_inter_standartbanners::on_destroy() {
    RequestInterstitial();
    services().log.info("Load ads_inter_standartbanners (OD)");
}

void ads_inter_standartbanners::drop_ad() {
    // A set interstitial means both tokens are live, since RequestInterstitial subscribes them
    // right after the null check.
    if (!interstitial) return;
    interstitial->closed.unsubscribe(tokens_[0]);
    interstitial->failed_to_load.unsubscribe(tokens_[1]);
    interstitial.reset();
}

void ads_inter_standartbanners::RequestInterstitial() {
    drop_ad();
    PrimaryAdNetwork* network = services().primary_ads;
    if (!network) return;
    interstitial = network->create_interstitial_ad(adUnitId);
    if (!interstitial) return;
    tokens_[0] = interstitial->closed.subscribe([this](PrimaryInterstitialAd& s) { HandleAdClosed(s); });
    tokens_[1] = interstitial->failed_to_load.subscribe(
        [this](PrimaryInterstitialAd& s, const AdError& e) { HandleOnAdFailedToLoad(s, e); });
    // Load last: a failure reported at once would otherwise be missed.
    interstitial->load(AdRequest{});
}

void ads_inter_standartbanners::ShowAd() {
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
    } else if (QuillonAds) {
        QuillonAds->ShowAd();
    }
}

void ads_inter_standartbanners::HandleAdClosed(PrimaryInterstitialAd&) {
    RequestInterstitial();
    services().log.info("Load ads_inter_standartbanners (HAC)");
}

void ads_inter_standartbanners::HandleOnAdFailedToLoad(PrimaryInterstitialAd&, const AdError&) {
    // Nothing is requested again here, so ShowAd relies on the fall-back while no ad is loaded.
    services().log.warning("ads_inter_standartbanners Failed To Load");
}

}  // namespace vzlom
