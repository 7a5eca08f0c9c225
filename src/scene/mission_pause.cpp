// The pause button over a running mission and the panel that holds game time still: what is
// paused (the mission, its clock as it shows, the score so far), the sound switch, and the
// way back into play. There is no way out of the attempt here: an attempt ends by its clock
// or its goal.
#include <cmath>
#include <string>

#include "minigames/Clicks.hpp"
#include "progress/Sound.hpp"
#include "scene/mission_feel_shared.hpp"

namespace vzlom::mission_feel {

namespace {

constexpr Words w_paused{"Paused", "Пауза"};
constexpr Words w_paused_text{"Game time stands still until you go on.", "Игровое время стоит, пока вы не продолжите."};
constexpr Words w_resume{"Resume", "Продолжить"};
constexpr Words w_time{"Time: ", "Время: "};
constexpr Words w_score{"Points: ", "Очки: "};
constexpr Words w_bar{"Bar: ", "Полоса: "};
constexpr Words w_sound_on{"Sound: on", "Звук: вкл."};
constexpr Words w_sound_off{"Sound: off", "Звук: выкл."};

Sound* sound_of(SceneContext& ctx) {
    SceneObject* hud = ctx.main ? ctx.main->find_child("HUD") : nullptr;
    return hud ? hud->component<Sound>() : nullptr;
}

std::string shown_text(SceneObject* root, const char* path) {
    const Text* t = text_at(root, path);
    return t && t->object().active_in_hierarchy() ? t->text() : std::string{};
}

// What the pause panel says about the mission under it, one line: its clock as it shows and
// the score so far (code typing: how full the bar is).
std::string paused_status(Feel& f, const MissionView& v) {
    SceneContext& ctx = *f.ctx;
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "   ") + part; };
    const std::string clock = shown_text(v.root, "CountPanel/Clock");
    if (clock.find_first_of("0123456789") != std::string::npos) add(say(ctx, w_time) + clock);
    if (v.n == 1 && ctx.cc && ctx.cc->PointBar) {
        add(say(ctx, w_bar) + std::to_string(static_cast<int>(std::floor(ctx.cc->PointBar->fill() * 100.0f))) + "%");
    } else if (v.score) {
        add(say(ctx, w_score) + std::to_string(v.score()));
    }
    return out;
}

}  // namespace

void build_pause(Feel& f) {
    SceneContext& ctx = *f.ctx;
    SceneObject& layer = *ctx.final_panels;
    Feel* fp = &f;
    Scene* scene = &ctx.scene;
    // Drawn beside the board, clear of the catcher's field (its right edge at x 464) and
    // under the count panel's right edge, taking a thumb's area of the pointer.
    SceneObject& button = ui::button(layer, "Pause", {552, 118}, 164, 60, {}, {}, "II Pause", ButtonStyle::ghost,
                                     ui::legible::body_size);
    ui::thumb_sized(button);
    button.set_active(false);
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(layer, "PausePanel", 780, 400, &box);
    ui::label(*box, "Title", "", {0, 140}, 720, 56, ui::legible::title_size, col::green);
    ui::label(*box, "Mission", "", {0, 80}, 720, 44, ui::legible::heading_size, col::amber);
    ui::label(*box, "Status", "", {0, 30}, 720, 40, ui::legible::heading_size, col::text);
    ui::label(*box, "Text", "", {0, -30}, 720, 60, ui::legible::body_size, col::muted);
    Sound* sound = sound_of(ctx);
    auto sound_label = [fp, sound] {
        set(text_at(fp->pause_panel->find_child("Box"), "Sound/Label"),
            say(*fp->ctx, sound && sound->Bool != 0 ? w_sound_off : w_sound_on));
    };
    ui::button(*box, "Sound", {-160, -130}, 280, 86,
               [sound, sound_label](SceneObject&) {
                   if (sound) sound->SoundOnOff();
                   sound_label();
               },
               {}, "Sound: on", ButtonStyle::ghost, ui::legible::heading_size);
    // Named "Close" so that Esc, which presses the topmost close control, resumes.
    ui::button(*box, "Close", {160, -130}, 280, 86,
               [fp, scene](SceneObject&) {
                   scene->set_time_held(false);
                   fp->pause_panel->set_active(false);
               },
               {}, "Resume", ButtonStyle::normal, ui::legible::heading_size);
    button.component<Button>()->set_handler([fp, scene, sound_label](SceneObject&) {
        SceneObject* b = fp->pause_panel->find_child("Box");
        const MissionView* playing = nullptr;
        for (const MissionView& v : fp->views) {
            if (v.playing && shown(v.root)) playing = &v;
        }
        set(text_at(b, "Title"), say(*fp->ctx, w_paused));
        set(text_at(b, "Mission"), playing ? shown_text(playing->root, "Title") : std::string{});
        set(text_at(b, "Status"), playing ? paused_status(*fp, *playing) : std::string{});
        set(text_at(b, "Text"), say(*fp->ctx, w_paused_text));
        set(text_at(b, "Close/Label"), say(*fp->ctx, w_resume));
        sound_label();
        fp->pause_panel->set_active(true);
        fp->pause_button->set_active(false);
        scene->set_time_held(true);
    });
    f.pause_button = &button;
    f.pause_panel = &panel;
}

}  // namespace vzlom::mission_feel
