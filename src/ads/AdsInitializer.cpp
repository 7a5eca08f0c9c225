/*
 * Passes the second ad network an identifier and this object as listener, so the outcome returns
 * through the two callbacks, which only log it.
 */
#include "ads/AdsInitializer.hpp"

#include "platform/services.hpp"

namespace vzlom {

void AdsInitializer::on_create() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
    // Any platform but iOS, PlatformKind::other included, takes the Android identifier.
    _gameId = services().platform == PlatformKind::ios ? _iOSGameId : _androidGameId;
    if (services().second_ads) services().second_ads->initialize(_gameId, _testMode, this);
}

void AdsInitializer::OnInitializationComplete() { services().log.info("Quillon Ads initialization complete."); }

void AdsInitializer::OnInitializationFailed(SecondInitError error, const std::string& message) {
    services().log.info("Quillon Ads Initialization Failed: " + std::string(error_name(error)) + " - " + message);
}

}  // namespace vzlom
