#include "scene/scene.hpp"

#include "platform/components.hpp"
#include "platform/keyboard.hpp"
#include "scene/context.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace {

// Whether anything is shown in a layer (a panel, a mission screen).
bool layer_shows_something(const SceneObject& layer) {
    if (!layer.active()) return false;
    for (std::size_t i = 0; i < layer.child_count(); ++i) {
        if (layer.child(i)->active()) return true;
    }
    return false;
}

// The topmost shown, interactable close, back or skip control in a subtree: the newest
// objects are searched first, since they are drawn on top.
SceneObject* shown_close_control(SceneObject& o) {
    if (!o.active()) return nullptr;
    for (std::size_t i = o.child_count(); i-- > 0;) {
        if (SceneObject* b = shown_close_control(*o.child(i))) return b;
    }
    const auto* b = o.component<Button>();
    const bool closes = o.name() == "Close" || o.name() == "Back" || o.name() == "Skip";
    return (closes && b && b->interactable()) ? &o : nullptr;
}

void wire_keyboard(SceneContext& ctx) {
    if (!ctx.keys) return;
    Scene& scene = ctx.scene;
    // Layers from the top down; Esc presses the topmost shown close or back control.
    const std::vector<SceneObject*> from_top{ctx.ads,          ctx.settings, ctx.tutorial, ctx.final_panels,
                                             ctx.shop,         ctx.mission_menu, ctx.missions};
    ctx.keys->on_escape = [&scene, from_top] {
        for (SceneObject* layer : from_top) {
            if (SceneObject* b = shown_close_control(*layer)) {
                scene.click(*b);
                return;
            }
        }
    };
    if (SceneObject* full = scene.find_path("Settings/SettingsPanel/Box/Fullscreen")) {
        if (auto* b = full->component<Button>()) {
            KeyboardHooks* keys = ctx.keys;
            b->set_handler([keys](SceneObject&) {
                if (keys->toggle_fullscreen) keys->toggle_fullscreen();
            });
        }
    }
    SceneObject* main = ctx.main;
    ctx.keys->on_space = [&scene, main, from_top] {
        for (SceneObject* layer : from_top) {
            if (layer_shows_something(*layer)) return;
        }
        if (SceneObject* terminal = main->find_child("Terminal")) scene.click(*terminal);
    };
}

}  // namespace

void build_scene(Scene& scene, const SceneOptions& options, KeyboardHooks* keys) {
    SceneContext ctx(scene, options);
    ctx.keys = keys;

    // The layers, in drawing order: later ones lie on top of earlier ones.
    ctx.main = &scene.add_object("Main");
    ctx.missions = &scene.add_object("Missions");
    ctx.mission_menu = &scene.add_object("MissionMenu");
    ctx.shop = &scene.add_object("Shop");
    ctx.final_panels = &scene.add_object("Final");
    ctx.tutorial = &scene.add_object("Tutorial");
    ctx.message = &scene.add_object("Message");
    ctx.settings = &scene.add_object("Settings");
    ctx.ads = &scene.add_object("Ads");

    build_main_screen(ctx);
    build_shop_screen(ctx);
    build_missions(ctx);
    build_minigame2(ctx);
    build_minigame3(ctx);
    build_minigame4(ctx);
    build_minigame5(ctx);
    build_minigame6(ctx);
    build_minigame7(ctx);
    build_minigame8(ctx);
    build_localization_and_ads(ctx);

    link_progress(ctx);
    link_missions(ctx);
    link_ads(ctx);
    wire_keyboard(ctx);
}

}  // namespace vzlom
