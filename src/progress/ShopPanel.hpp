#pragma once
// Opens and closes the shop; its openings are counted for the interstitial ad in the shop
// controller's AdsCounter, apart from the mission menu's count.
#include "platform/components.hpp"

namespace vzlom {

class Buyaccessories;
class ads_inter_standartbanners;

class ShopPanel : public Component {
public:
    Buyaccessories* bb = nullptr;
    ads_inter_standartbanners* aa = nullptr;
    SceneObject* Panel = nullptr;  // the shop panel

    void OpenShop();  // the interstitial rule on bb->AdsCounter, then show Panel
    void Close();
};

}  // namespace vzlom
