/*
 * Fills the energy as the reward and names the second-network component to ask.
 */
#include "ads/ads_rew_luckyshards.hpp"

#include "ads/rew_ad.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

void refill_energy(MonitorClicks* ee, SceneObject* Panel) {
    if (ee) {
        ee->saves.energy = 1.0f;
        // The bar is drawn from the stored value, so the record is written first.
        if (ee->Energy) ee->Energy->set_fill(ee->saves.energy);
    }
    if (Panel) Panel->set_active(false);
}

SecondRewarded* ads_rew_luckyshards::fallback() const { return QuillonAds; }
void ads_rew_luckyshards::grant_reward() { refill_energy(ee, Panel); }

}  // namespace vzlom
