#pragma once
// The interstitial on the second network, ads_inter_standartbanners' fall-back. Its own
// load and show listener; after every finished show, whatever its state, it loads the next.
#include <string>

#include "platform/ads.hpp"
#include "platform/components.hpp"

namespace vzlom {

class inter_ad : public Component, public SecondLoadListener, public SecondShowListener {
public:
    std::string _androidAdUnitId;  // set in the scene
    std::string _iOSAdUnitId;      // set in the scene
    std::string _adUnitId;         // the running platform's unit, chosen at creation

    void on_create() override;

    void LoadAd();  // "Loading Ad: <unit>", then load
    void ShowAd();  // "Showing Ad: <unit>", then show

    // The failure lines name our own unit, not the one the network reports.
    void on_load_completed(const std::string& unit) override;
    void on_load_failed(const std::string& unit, SecondLoadError error, const std::string& message) override;
    void on_show_failed(const std::string& unit, SecondShowError error, const std::string& message) override;
    void on_show_started(const std::string& unit) override;
    void on_show_clicked(const std::string& unit) override;
    void on_show_completed(const std::string& unit, ShowCompletionState state) override;
};

}  // namespace vzlom
