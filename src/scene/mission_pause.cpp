// The pause button over a running mission and the panel that holds game time still.
#include <string>

#include "scene/mission_feel_shared.hpp"

namespace vzlom::mission_feel {

namespace {

constexpr Words w_paused{"Paused", "Пауза"};
constexpr Words w_paused_text{"Game time stands still until you go on.", "Игровое время стоит, пока вы не продолжите."};
constexpr Words w_resume{"Resume", "Продолжить"};

}  // namespace

void build_pause(Feel& f) {
    SceneContext& ctx = *f.ctx;
    SceneObject& layer = *ctx.final_panels;
    Feel* fp = &f;
    Scene* scene = &ctx.scene;
    SceneObject& button = ui::button(layer, "Pause", {548, 118}, 170, 52, {}, {}, "II  Pause", ButtonStyle::ghost);
    button.set_active(false);
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(layer, "PausePanel", 640, 330, &box);
    ui::label(*box, "Title", "", {0, 100}, 580, 56, ui::title_size, col::green);
    ui::label(*box, "Text", "", {0, 20}, 580, 70, ui::body_size, col::text);
    // Named "Close" so that Esc, which presses the topmost close control, resumes.
    ui::button(*box, "Close", {0, -100}, 280, 66,
               [fp, scene](SceneObject&) {
                   scene->set_time_held(false);
                   fp->pause_panel->set_active(false);
               },
               {}, "Resume", ButtonStyle::normal, ui::heading_size);
    button.component<Button>()->set_handler([fp, scene](SceneObject&) {
        SceneObject* b = fp->pause_panel->find_child("Box");
        set(text_at(b, "Title"), say(*fp->ctx, w_paused));
        set(text_at(b, "Text"), say(*fp->ctx, w_paused_text));
        set(text_at(b, "Close/Label"), say(*fp->ctx, w_resume));
        fp->pause_panel->set_active(true);
        fp->pause_button->set_active(false);
        scene->set_time_held(true);
    });
    f.pause_button = &button;
    f.pause_panel = &panel;
}

}  // namespace vzlom::mission_feel
