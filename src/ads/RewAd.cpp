/*
 * Lifts the fine and names the second-network component to ask.
 */
#include "ads/RewAd.hpp"

#include "ads/QuillonRewAd.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

// Each pointer is checked by itself, so one left unset skips only its own step.
void lift_fine(MonitorClicks* ee, SceneObject* Panel, FineScript* ff, SceneObject* Button) {
    if (Panel) Panel->set_active(false);
    if (ee) ee->saves.FineIsActive = 0;
    if (ff) ff->lift();
    if (Button) Button->set_active(false);
}

SecondRewarded* RewAd::fallback() const { return QuillonAds; }
void RewAd::grant_reward() { lift_fine(ee, Panel, ff, Button); }

}  // namespace vzlom
