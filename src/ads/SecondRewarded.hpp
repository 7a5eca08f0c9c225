#pragma once
// What both second-network rewarded components do (QuillonRewAd for the fine, rew_ad for
// energy): show their unit when the primary partner has no ad, and grant the reward only for
// a completed show of their own unit. Each is its own load and show listener.
#include <string>

#include "platform/ads.hpp"
#include "platform/components.hpp"

namespace vzlom {

class SecondRewarded : public Component, public SecondLoadListener, public SecondShowListener {
public:
    std::string _androidAdUnitId;  // set in the scene
    std::string _iOSAdUnitId;      // set in the scene
    std::string _adUnitId;         // the running platform's unit, chosen at creation

    void on_create() override;

    // "Loading Ad: <unit>", then asks the network to load it. Nothing calls it before the
    // first show; the network fetches on demand.
    void LoadAd();
    // Asks the network to show the unit. No log line.
    void ShowAd();

    void on_load_completed(const std::string& unit) override;
    void on_load_failed(const std::string& unit, SecondLoadError error, const std::string& message) override;
    void on_show_failed(const std::string& unit, SecondShowError error, const std::string& message) override;
    void on_show_started(const std::string& unit) override;
    void on_show_clicked(const std::string& unit) override;
    // Only a completed show of our own unit pays, then loads the next ad (without the
    // "Loading Ad" line). A skipped or undetermined one, or another unit's, does nothing.
    void on_show_completed(const std::string& unit, ShowCompletionState state) override;

protected:
    virtual void grant_reward() = 0;
};

}  // namespace vzlom
