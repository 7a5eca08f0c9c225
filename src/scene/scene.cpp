#include "scene/scene.hpp"

#include "platform/components.hpp"
#include "platform/keyboard.hpp"
#include "scene/context.hpp"
#include "scene/transfer_panels.hpp"
#include "scene/mission_panels.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace {
std::span<const mission_table::Mission> lent;
}  // namespace

std::span<const mission_table::Mission> scene_missions() {
    // A table without the nine at its head is not one the scene can build.
    return lent.size() < static_cast<std::size_t>(mission_table::final_mission) ? std::span<const mission_table::Mission>(mission_table::missions) : lent;
}

MissionsLent::MissionsLent(std::span<const mission_table::Mission> table) : before_(lent) { lent = table; }
MissionsLent::~MissionsLent() { lent = before_; }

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
    // The screens that are one 1280 x 720 board keep their proportions at the centre of the
    // room inside the insets, shrunk as one where it is smaller (a tablet's 4:3, a home
    // indicator's strip).
    for (SceneObject* board : {ctx.missions, ctx.mission_menu, ctx.shop, ctx.final_panels}) {
        board->add<Anchor>(Anchor::board());
    }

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
    build_added_missions(ctx);
    build_mission_feel(ctx);
    build_localization_and_ads(ctx);

    link_progress(ctx);
    link_missions(ctx);
    link_ads(ctx);
    build_transfer(ctx);
    wire_keyboard(ctx);
    add_click_sounds(ctx);
}

}  // namespace vzlom
