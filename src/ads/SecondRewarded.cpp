/*
 * Runs a rewarded unit on the second network, passing itself as the listener of its own loads and
 * shows. on_create must come first, since it picks the unit id that the later calls send and
 * compare. The result of a show comes back through on_show_completed, which pays and asks for the
 * next ad.
 */
#include "ads/SecondRewarded.hpp"

#include "platform/services.hpp"

namespace vzlom {

void SecondRewarded::on_create() {
    // Every platform but iOS takes the Android unit, PlatformKind::other included.
    _adUnitId = services().platform == PlatformKind::ios ? _iOSAdUnitId : _androidAdUnitId;
}

void SecondRewarded::LoadAd() {
    services().log.info("Loading Ad: " + _adUnitId);
    if (services().second_ads) services().second_ads->load(_adUnitId, this);
}

void SecondRewarded::ShowAd() {
    // With no second network the request ends here, without an ad or a message.
    if (services().second_ads) services().second_ads->show(_adUnitId, this);
}

void SecondRewarded::on_load_completed(const std::string& unit) { services().log.info("Ad Loaded: " + unit); }

void SecondRewarded::on_load_failed(const std::string& unit, SecondLoadError error, const std::string& message) {
    services().log.info("Error loading Ad Unit " + unit + ": " + std::string(error_name(error)) + " - " + message);
}

void SecondRewarded::on_show_failed(const std::string& unit, SecondShowError error, const std::string& message) {
    services().log.info("Error showing Ad Unit " + unit + ": " + std::string(error_name(error)) + " - " + message);
}

void SecondRewarded::on_show_started(const std::string&) {}
void SecondRewarded::on_show_clicked(const std::string&) {}

void SecondRewarded::on_show_completed(const std::string& unit, ShowCompletionState state) {
    if (unit != _adUnitId || state != ShowCompletionState::completed) return;
    services().log.info("Quillon Ads Rewarded Ad Completed");
    grant_reward();
    if (services().second_ads) services().second_ads->load(_adUnitId, this);
}

}  // namespace vzlom
