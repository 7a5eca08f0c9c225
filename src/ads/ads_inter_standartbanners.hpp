#pragma once
// The interstitial on the primary network, shown now and then when the mission menu or the
// shop opens; falls back to inter_ad when no ad is ready. Grants nothing.
#include <array>
#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/components.hpp"

namespace vzlom {

class inter_ad;

class ads_inter_standartbanners : public Component {
public:
    inter_ad* QuillonAds = nullptr;                      // the fall-back
    std::shared_ptr<PrimaryInterstitialAd> interstitial;  // the current ad; replaced on every reload
    std::string adUnitId;                                 // the primary network's unit, a setting

    ~ads_inter_standartbanners() override;

    // Shows the loaded interstitial, else asks the fall-back.
    void ShowAd();
    void HandleAdClosed(PrimaryInterstitialAd& sender);
    void HandleOnAdFailedToLoad(PrimaryInterstitialAd& sender, const AdError& error);

    void on_start() override;    // "Load ads_inter_standartbanners (S)"
    void on_destroy() override;  // "Load ads_inter_standartbanners (OD)"

private:
    // A fresh ad for the unit, subscribed (closed, then failed to load) and loading.
    void RequestInterstitial();
    void drop_ad();
    std::array<Event<>::Token, 2> tokens_{};
};

}  // namespace vzlom
