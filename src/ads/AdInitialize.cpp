/*
 * Initializes the primary ad network with an empty callback, or does nothing without one.
 */
#include "ads/AdInitialize.hpp"

#include "platform/ads.hpp"
#include "platform/services.hpp"

namespace vzlom {

void AdInitialize::on_start() {
    if (services().primary_ads) services().primary_ads->initialize([](const PrimaryInitStatus&) {});
}

}  // namespace vzlom
