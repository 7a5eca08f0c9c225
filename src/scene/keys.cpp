// The desktop keys, decided by what the player sees: a key does what a tap would do on the
// control that is in front, never on one a panel covers.
#include "platform/keyboard.hpp"
#include "platform/components.hpp"
#include "scene/context.hpp"

namespace vzlom {

namespace {

bool is_in(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent()) {
        if (o == &root) return true;
    }
    return false;
}

// The topmost shown, interactable close, back or skip control in a subtree: the newest
// objects are searched first, since they are drawn on top. A running mission's pause
// control counts too, so Esc pauses play where there is nothing to close.
SceneObject* shown_close_control(SceneObject& o) {
    if (!o.active()) return nullptr;
    for (std::size_t i = o.child_count(); i-- > 0;) {
        if (SceneObject* b = shown_close_control(*o.child(i))) return b;
    }
    const auto* b = o.component<Button>();
    const std::string& n = o.name();
    const bool closes = n == "Close" || n == "Back" || n == "Skip" || n == "Resume" || n == "Pause";
    return (closes && b && b->interactable()) ? &o : nullptr;
}

}  // namespace

bool in_front(Scene& scene, SceneObject& control) {
    auto* b = control.component<Button>();
    if (!b || !b->interactable() || !control.active_in_hierarchy()) return false;
    // A tap at the control's centre would reach it (or something of its own, such as its
    // label): no panel, backdrop or overlay lies over it.
    const Vec2 c = control.canvas_position();
    return is_in(scene.hit_test(scene.from_centre(c)), control);
}

void wire_keyboard(SceneContext& ctx) {
    if (!ctx.keys) return;
    Scene& scene = ctx.scene;
    // Layers from the top down; Esc presses the topmost shown close or back control.
    const std::vector<SceneObject*> from_top{ctx.ads,  ctx.settings,     ctx.message,  ctx.tutorial,
                                             ctx.final_panels, ctx.shop, ctx.mission_menu, ctx.missions};
    ctx.keys->on_escape = [&scene, from_top] {
        for (SceneObject* layer : from_top) {
            if (!layer) continue;
            if (SceneObject* b = shown_close_control(*layer)) {
                // Only what a tap could reach: a close button under another panel waits.
                if (in_front(scene, *b)) scene.click(*b);
                return;
            }
        }
    };
    if (SceneObject* full = scene.find_path("Settings/SettingsPanel/Box/Fullscreen")) {
        if (auto* b = full->component<Button>()) {
            KeyboardHooks* keys = ctx.keys;
            Button::Handler shown = b->handler();
            b->set_handler([keys, shown](SceneObject& o) {
                if (keys->toggle_fullscreen) keys->toggle_fullscreen();
                if (shown) shown(o);
            });
        }
    }
    SceneObject* terminal = ctx.main ? ctx.main->find_child("Terminal") : nullptr;
    SceneObject* type = ctx.mission_roots[0] ? ctx.mission_roots[0]->find_path("Play/Type") : nullptr;
    ctx.keys->on_space = [&scene, terminal, type] {
        for (SceneObject* control : {type, terminal}) {
            if (control && in_front(scene, *control)) {
                scene.click(*control);
                return;
            }
        }
    };
    ctx.keys->on_type = [&scene, type] {
        if (type && in_front(scene, *type)) scene.click(*type);
    };
}

}  // namespace vzlom
