#include "progress/ShopPanel.hpp"

#include "progress/PanelOpen.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

void ShopPanel::OpenShop() {
    if (bb) count_opening_for_interstitial(bb->AdsCounter, aa);
    if (Panel) Panel->set_active(true);
}

void ShopPanel::Close() {
    if (Panel) Panel->set_active(false);
}

}  // namespace vzlom
