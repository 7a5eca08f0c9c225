/*
 * Shows and hides the wired panel, with extra steps for the first start and the mission menu.
 * Flags go into the live record behind ee or the shop's bb; nothing is written to the file here.
 */
#include "progress/PanelOpen.hpp"

#include "ads/ads_inter_standartbanners.hpp"
#include "platform/saturate.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/TutorialScript.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

// From 0, six openings raise the counter to 6; the seventh shows the ad, resets to 0 and leaves 1,
// so five more reach 6 and the 13th shows the next. The reset happens without a wired aa too.
void count_opening_for_interstitial(std::int32_t& counter, ads_inter_standartbanners* aa) {
    if (counter >= 6) {
        if (aa) aa->ShowAd();
        counter = 0;
    }
    counter = sat_add(counter, 1);
}

void PanelOpen::Open() {
    if (Panel) Panel->set_active(true);
    if (Image) Image->set_active(false);
}

void PanelOpen::Close() {
    if (Panel) Panel->set_active(false);
}

void PanelOpen::CloseStart() {
    if (ee) ee->saves.FirstPanel = 1;
    if (Panel) Panel->set_active(false);
}

void PanelOpen::OpenVzlom() {
    count_opening_for_interstitial(Counter, aa);
    if (ee && ee->saves.TurorialEnd == 0 && tt) tt->on_mission_menu_opened();
    if (Panel) Panel->set_active(true);
}

void PanelOpen::CloseVzlom() {
    if (PanelText) PanelText->set_active(false);
    if (bb) bb->PanelIsActive = 0;
    if (Panel) Panel->set_active(false);
}

}  // namespace vzlom
