/*
 * Shows interstitials on the second network and listens to its own loads and shows. on_create
 * picks the unit id before any request can use it. LoadAd and ShowAd log before they check for a
 * network, so their lines appear even when there is none to ask.
 */
#include "ads/inter_ad.hpp"

#include "platform/services.hpp"

namespace vzlom {

void inter_ad::on_create() {
    _adUnitId = services().platform == PlatformKind::ios ? _iOSAdUnitId : _androidAdUnitId;
}

void inter_ad::LoadAd() {
    services().log.info("Loading Ad: " + _adUnitId);
    if (services().second_ads) services().second_ads->load(_adUnitId, this);
}

void inter_ad::ShowAd() {
    services().log.info("Showing Ad: " + _adUnitId);
    if (services().second_ads) services().second_ads->show(_adUnitId, this);
}

void inter_ad::on_load_completed(const std::string&) {}

void inter_ad::on_load_failed(const std::string&, SecondLoadError error, const std::string& message) {
    services().log.info("Error loading Ad Unit: " + _adUnitId + " - " + std::string(error_name(error)) + " - " +
                         message);
}

void inter_ad::on_show_failed(const std::string&, SecondShowError error, const std::string& message) {
    services().log.info("Error showing Ad Unit " + _adUnitId + ": " + std::string(error_name(error)) + " - " +
                         message);
}

void inter_ad::on_show_started(const std::string&) {}
void inter_ad::on_show_clicked(const std::string&) {}

// The next load starts from here; on_show_failed only logs and requests nothing itself.
void inter_ad::on_show_completed(const std::string&, ShowCompletionState) { LoadAd(); }

}  // namespace vzlom
