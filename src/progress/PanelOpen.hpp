#pragma once
// Opens and closes one panel of the main screen: the first-start panel, the mission menu,
// generic info panels. The mission menu's openings are counted for the interstitial ad.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class Buyaccessories;
class TutorialScript;
class MonitorClicks;
class ads_inter_standartbanners;

class PanelOpen : public Component {
public:
    Buyaccessories* bb = nullptr;  // owns the shared message flag PanelIsActive
    TutorialScript* tt = nullptr;
    MonitorClicks* ee = nullptr;
    SceneObject* Panel = nullptr;      // the panel this instance opens and closes
    SceneObject* Image = nullptr;      // a picture that opening the panel hides
    SceneObject* PanelText = nullptr;  // the message text that closing the mission menu hides
    std::int32_t Counter = 0;          // mission menu openings since the last interstitial
    ads_inter_standartbanners* aa = nullptr;

    void Open();        // show Panel, hide Image
    void Close();       // hide Panel
    void CloseStart();  // the first-start panel, closed for good (the record's FirstPanel = 1)
    // The mission menu: the 7th opening and every 6th after it show an interstitial first;
    // a new player sees tutorial panel 3.
    void OpenVzlom();
    // Closing the mission menu also takes a message off the shared panel and frees it.
    void CloseVzlom();
};

// The interstitial rule shared by the mission menu and the shop: at 6 openings or more an ad
// is shown and the count starts again; every opening then counts one.
void count_opening_for_interstitial(std::int32_t& counter, ads_inter_standartbanners* aa);

}  // namespace vzlom
