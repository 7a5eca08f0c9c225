#pragma once
// The main screen and the shop as the game builds them, on a bare test world (no missions,
// no ads, no language tables): the progress and shop components with their real objects.
#include <string>

#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "progress/PanelOpen.hpp"
#include "progress/ShopPanel.hpp"
#include "progress/TutorialScript.hpp"
#include "scene/context.hpp"
#include "shop/Buyaccessories.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {

struct ScreenRig {
    World w;
    SceneOptions options;
    SceneContext ctx;

    ScreenRig() : ctx(w.scene, options) {
        Scene& s = w.scene;
        ctx.main = &s.add_object("Main");
        ctx.missions = &s.add_object("Missions");
        ctx.mission_menu = &s.add_object("MissionMenu");
        ctx.mission_menu->set_active(false);
        ctx.shop = &s.add_object("Shop");
        ctx.final_panels = &s.add_object("Final");
        ctx.tutorial = &s.add_object("Tutorial");
        ctx.message = &s.add_object("Message");
        ctx.settings = &s.add_object("Settings");
        ctx.ads = &s.add_object("Ads");
        build_main_screen(ctx);
        build_shop_screen(ctx);
        link_progress(ctx);
    }

    void start() { w.start(); }
    MonitorClicks& ee() { return *ctx.ee; }
    Moneys& mm() { return *ctx.mm; }
    Buyaccessories& bb() { return *ctx.bb; }
    FineScript& ff() { return *ctx.ff; }
    TutorialScript& tt() { return *ctx.tt; }
    Save& saves() { return ctx.ee->saves; }

    SceneObject& find(const std::string& path) {
        SceneObject* o = w.scene.find_path(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string text(const std::string& path) { return find(path).component_in_children<Text>()->text(); }
    SceneObject& terminal() { return find("Main/Terminal"); }
    float fill() { return ee().Energy->fill(); }
    // The record, as a returning player who finished the tutorial and the first panel.
    void returning_player() {
        saves().TurorialEnd = 1;
        saves().FirstPanel = 1;
    }
    // Gives the wallet coins (the three steps).
    void set_money(std::int32_t coins) {
        mm().Money = coins;
        saves().Money = coins;
    }
};

}  // namespace vzlom::test
