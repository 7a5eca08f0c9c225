/*
 * Counts an opening through the rule PanelOpen.cpp defines, so a due ad is requested before the
 * shop panel appears.
 */
#include "progress/ShopPanel.hpp"

#include "platform/wired.hpp"
#include "progress/PanelOpen.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

void ShopPanel::OpenShop() {
    count_opening_for_interstitial(wired(bb, "ShopPanel::bb").AdsCounter, aa);
    wired(Panel, "ShopPanel::Panel").set_active(true);
}

void ShopPanel::Close() { wired(Panel, "ShopPanel::Panel").set_active(false); }

}  // namespace vzlom
