#pragma once
// Starts the second ad network when its object is created, with the running platform's
// game identifier, and logs how that went. A failure is not retried; later loads and shows
// report their own failures.
#include <string>

#include "platform/ads.hpp"
#include "platform/components.hpp"

namespace vzlom {

class AdsInitializer : public Component, public SecondInitializationListener {
public:
    std::string _androidGameId;  // set in the scene
    std::string _iOSGameId;      // set in the scene
    bool _testMode = false;      // set in the scene
    std::string _gameId;         // the running platform's identifier

    void on_create() override;  // InitializeAds()

    void InitializeAds();
    void OnInitializationComplete() override;  // "Quillon Ads initialization complete."
    void OnInitializationFailed(SecondInitError error, const std::string& message) override;
};

}  // namespace vzlom
