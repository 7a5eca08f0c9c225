/*
 * Pays a completed show on the second network through lift_fine.
 */
#include "ads/QuillonRewAd.hpp"

#include "ads/RewAd.hpp"

namespace vzlom {

void QuillonRewAd::grant_reward() { lift_fine(ee, Panel, ff, Button); }

}  // namespace vzlom
