#pragma once
// What the screen builders share while the scene is put together: the layer roots, made
// first so that their order is the drawing order, and the components other screens refer to.
// Each builder fills its own entries; the link step after all builders wires references
// across screens.
#include <span>
#include <vector>

#include "missions/MissionTable.hpp"
#include "platform/scene.hpp"
#include "scene/scene.hpp"

namespace vzlom {

class MonitorClicks;
class Moneys;
class FineScript;
class TutorialScript;
class FirstMissionNote;
class Buyaccessories;
class PanelOpen;
class ShopPanel;
class VzlomOn;
class Game1;
class Game2;
class Game3;
class Game4;
class Game5;
class Game6;
class Game7;
class Game8;
class Game9;
class Clicks;
class LocalizationManager;
class RewAd;
class ads_rew_luckyshards;
class ads_inter_standartbanners;
struct KeyboardHooks;

class MissionController;

struct SceneContext {
    SceneContext(Scene& s, const SceneOptions& o)
        : scene(s), options(o), table(scene_missions()), launchers(table.size()), mission_roots(table.size()),
          play_areas(table.size() + 1), controllers(table.size()) {}

    Scene& scene;
    const SceneOptions& options;
    // The missions this scene builds, one screen and one list card a row (scene_missions()).
    std::span<const mission_table::Mission> table;
    // Mission n's row.
    const mission_table::Mission& row(int n) const { return table[static_cast<std::size_t>(n - 1)]; }
    KeyboardHooks* keys = nullptr;

    // Layer roots, in drawing order (later ones on top). Made by build_scene.
    SceneObject* main = nullptr;          // "Main": the terminal screen and its HUD
    SceneObject* missions = nullptr;      // "Missions": ClickPanel, hosts the open mission screen
    SceneObject* mission_menu = nullptr;  // "MissionMenu": VzlomPanel, the mission list
    SceneObject* shop = nullptr;          // "Shop": the shop panel
    SceneObject* final_panels = nullptr;  // "Final": the final mission's stage and finish panels
    SceneObject* tutorial = nullptr;      // "Tutorial": the five tutorial panels
    SceneObject* message = nullptr;       // "Message": the shared message panel
    SceneObject* settings = nullptr;      // "Settings": the settings panel
    SceneObject* ads = nullptr;           // "Ads": the simulated ad overlays and offers

    // Progress and shop.
    MonitorClicks* ee = nullptr;
    Moneys* mm = nullptr;
    FineScript* ff = nullptr;
    TutorialScript* tt = nullptr;
    FirstMissionNote* first_mission_note = nullptr;  // the tutorial's last panel after the first mission
    Buyaccessories* bb = nullptr;
    PanelOpen* mission_menu_opener = nullptr;
    ShopPanel* shop_opener = nullptr;
    SceneObject* message_panel = nullptr;  // the shared message panel (`Panel`)
    SceneObject* message_text = nullptr;   // its label (`PanelText`)
    SceneObject* fine_button = nullptr;    // shown while a fine runs; opens the fine ad offer
    SceneObject* energy_button = nullptr;  // opens the energy ad offer

    // Missions: launcher i and mission root i are mission i + 1 (mission 1 is code typing,
    // mission 9 the final mission).
    std::vector<VzlomOn*> launchers;
    std::vector<SceneObject*> mission_roots;
    // The play area of missions 2 to 8 (index = mission number), where the mini-game puts
    // its objects; made by the missions builder.
    std::vector<SceneObject*> play_areas;
    // The controller of every timed mission (index n - 1; none for code typing and the final
    // mission): Game2 .. Game8, then the missions a lent table adds.
    std::vector<MissionController*> controllers;
    // The monitor picture on each mission screen (`MonitorinGame`, 8 of them).
    std::vector<SceneObject*> monitor_in_game;
    Game1* g1 = nullptr;
    Game2* g2 = nullptr;
    Game3* g3 = nullptr;
    Game4* g4 = nullptr;
    Game5* g5 = nullptr;
    Game6* g6 = nullptr;
    Game7* g7 = nullptr;
    Game8* g8 = nullptr;
    Game9* g9 = nullptr;
    Clicks* cc = nullptr;

    // Localization and ads.
    LocalizationManager* localization = nullptr;
    RewAd* fine_ad = nullptr;
    ads_rew_luckyshards* energy_ad = nullptr;
    ads_inter_standartbanners* interstitial = nullptr;
    SceneObject* fine_offer = nullptr;    // the fine ad offer panel (`Panel` of the fine reward)
    SceneObject* energy_offer = nullptr;  // the energy ad offer panel
};

// The screen builders, called by build_scene in this order, then the link steps.
void build_main_screen(SceneContext& ctx);   // progress: Main, Tutorial, Settings
void build_shop_screen(SceneContext& ctx);   // shop: Shop, Message
void build_missions(SceneContext& ctx);      // missions: MissionMenu, Missions, Final
void build_minigame2(SceneContext& ctx);     // pop-up targets in play_areas[2], sets g2's game fields
void build_minigame3(SceneContext& ctx);     // falling-item catcher
void build_minigame4(SceneContext& ctx);     // pair matching
// Pair matching in mission n's play area, for its controller `g` (mission 4's, or an added one).
void build_pairs(SceneContext& ctx, Game4& g, int n);
void build_minigame5(SceneContext& ctx);     // hidden-target grid
void build_minigame6(SceneContext& ctx);     // tile-merge puzzle
void build_minigame7(SceneContext& ctx);     // card order
void build_minigame8(SceneContext& ctx);     // three in a row
// The missions a table adds after the final mission (the nine): each a screen, its controller, its
// mini-game, its list card and launcher, made after everything of the nine so that the nine's
// components keep their places in creation order.
void build_added_missions(SceneContext& ctx);
void build_localization_and_ads(SceneContext& ctx);  // the manager object and Ads
void link_progress(SceneContext& ctx);
void link_missions(SceneContext& ctx);
void link_ads(SceneContext& ctx);
// The click sound on every control but the terminal (which plays its own); made last, once
// every handler is bound.
void add_click_sounds(SceneContext& ctx);
// The desktop keys (Esc, Space, typing), once everything is wired.
void wire_keyboard(SceneContext& ctx);
// The control is shown, interactable and not covered: a tap at its centre would reach it.
bool in_front(Scene& scene, SceneObject& control);

}  // namespace vzlom
