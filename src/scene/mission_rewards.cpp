// The reward moments: a purchase that raises the power, a mission passed, a stage of the final
// mission passed and the final mission won each get a chime, and the new state is shown: a
// short banner of our own counting the power or the reward up, the stage strip's dot of the
// stage passed popping green. A mission's report counts its own gains up already and fills the
// screen, so a passed mission or stage puts no banner over it. The game's own objects show what
// they show, when they show it; the banner lies over them for a moment and takes no taps.
#include <string>

#include "missions/Game9.hpp"
#include "progress/Moneys.hpp"
#include "scene/mission_feel_shared.hpp"

namespace vzlom::mission_feel {

namespace {

constexpr Words w_power_up{"Power up!", "Мощность выросла!"};
constexpr Words w_power{"Power ", "Мощность "};
constexpr Words w_final_won{"Hack complete!", "Взлом завершён!"};
constexpr Words w_coins{" voxtercoins", " вокстеркоинов"};

struct Banner {
    SceneObject* plate = nullptr;
    Text* title = nullptr;
    Text* number = nullptr;
    AudioSource* chime = nullptr;
};

// Shows the banner: a title and, when `to` is given, a number counting from `from` to `to`.
void celebrate(Feel& f, Banner& b, const std::string& title, std::int32_t from, std::int32_t to,
               std::function<std::string(std::int32_t)> format) {
    if (b.chime) b.chime->play();
    fx::Effects& fx = *f.fx;
    fx.stop(*b.plate);
    b.plate->set_active(true);
    fx.recolor(*b.plate);
    set(b.title, title);
    b.number->object().set_active(static_cast<bool>(format));
    if (format) {
        set(b.number, format(from));
        fx.count(*b.number, from, to, 0.8, format, 0.15);
    }
    fx.scale(*b.plate, {0.6f, 0.6f}, {1, 1}, 0.3, fx::Ease::back_out);
    fx.fade(*b.plate, 1, 0, 0.4, 2.2, true);
}

}  // namespace

void build_reward_moments(Feel& f) {
    SceneContext& ctx = *f.ctx;
    auto banner = std::make_shared<Banner>();
    SceneObject& plate = ui::frame(*ctx.tutorial, "RewardBanner", {0, 258}, 600, 110, col::panel_solid, col::amber);
    banner->plate = &plate;
    banner->title = &ui::label(plate, "Title", "", {0, 22}, 570, 44, ui::legible::heading_size, col::amber);
    banner->number = &ui::label(plate, "Number", "", {0, -26}, 570, 40, ui::legible::body_size, col::green);
    plate.set_active(false);
    if (SceneObject* sounds = ctx.main ? ctx.main->find_child("Sounds") : nullptr) {
        banner->chime = &ui::node(*sounds, "Reward").add<AudioSource>("reward");
    }
    Feel* fp = &f;

    // A purchase that raises the power: the shop is open and the wallet's power grows.
    if (Moneys* mm = ctx.mm) {
        auto last = std::make_shared<std::int64_t>(-1);
        SceneObject* shop = ctx.shop;
        f.fx->watch([fp, banner, mm, last, shop] {
            const std::int64_t now = mm->Power;
            const bool raised = *last >= 0 && now > *last;
            if (raised && shown(shop) && shop->find_child("ShopPanel") && shown(shop->find_child("ShopPanel"))) {
                const auto from = static_cast<std::int32_t>(*last);
                const auto to = static_cast<std::int32_t>(now);
                const std::string prefix = say(*fp->ctx, w_power);
                celebrate(*fp, *banner, say(*fp->ctx, w_power_up) + " +" + std::to_string(to - from), from, to,
                          [prefix](std::int32_t v) { return prefix + std::to_string(v); });
            }
            *last = now;
        });
    }

    // A mission passed (not very bad), outside the final mission, whose stages have their own.
    for (MissionView& v : f.views) {
        if (!v.end || !v.report) continue;
        MissionView* vp = &v;
        f.fx->on_shown(*v.end, [fp, banner, vp] {
            Game9* g9 = fp->ctx->g9;
            if (g9 && g9->counter == 1) return;
            const AttemptReport r = vp->report();
            if (!r.valid || r.timed_out || r.band == VerdictBand::very_bad) return;
            if (banner->chime) banner->chime->play();
        });
    }

    if (Game9* g9 = ctx.g9) {
        // A stage passed: the stage panel comes up without its did-not-cope button; the
        // strip's dot of that stage pops, green.
        if (g9->Panel) {
            f.fx->on_shown(*g9->Panel, [fp, banner, g9] {
                if (g9->counter != 1 || shown(g9->Button)) return;
                if (banner->chime) banner->chime->play();
                const auto i = static_cast<std::size_t>(g9->stage() - 1);
                if (i < fp->stage_dots.size() && fp->stage_dots[i]) {
                    fp->fx->scale(fp->stage_dots[i]->object(), {2.0f, 2.0f}, {1, 1}, 0.45, fx::Ease::back_out);
                }
            });
        }
        // The final mission won: the reward counts up.
        if (g9->EndPanel) {
            f.fx->on_shown(*g9->EndPanel, [fp, banner] {
                const std::string unit = say(*fp->ctx, w_coins);
                celebrate(*fp, *banner, say(*fp->ctx, w_final_won), 0, Game9::reward,
                          [unit](std::int32_t v) { return "+" + std::to_string(v) + unit; });
            });
        }
    }
}

}  // namespace vzlom::mission_feel
