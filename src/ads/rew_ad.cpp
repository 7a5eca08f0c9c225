/*
 * Pays a completed show on the second network through refill_energy.
 */
#include "ads/rew_ad.hpp"

#include "ads/ads_rew_luckyshards.hpp"

namespace vzlom {

void rew_ad::grant_reward() { refill_energy(ee, Panel); }

}  // namespace vzlom
