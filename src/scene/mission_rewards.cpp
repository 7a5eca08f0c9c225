// The reward moments: a purchase that raises the power, a mission passed, a stage of the final
// mission passed and the final mission won each get a chime, a burst of sparks of our own, and
// the new state shown: a short banner counting the power or the reward up, the HUD's power
// figure ringed, the stage strip's dot of the stage passed popping green. A mission's report
// counts its own gains up already and fills the screen, so a passed mission or stage puts no
// banner over it: its sparks come out of the report's verdict or the stage's dot. The game's
// own objects show what they show, when they show it; ours lie over them for a moment, well
// under a second and a half, and take no taps.
#include <algorithm>
#include <string>

#include "missions/Game9.hpp"
#include "progress/Moneys.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/sparks.hpp"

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
    std::unique_ptr<fx::Sparks> sparks;
    SceneObject* glow = nullptr;  // the halo over the HUD's power figure
};

// Where each banner stands, clear of the game's own words on the screen it crowns: over the
// shop's title row (under the HUD) and above the final's end panel.
constexpr Vec2 over_shop{0, 212};
constexpr Vec2 over_final{0, 258};
constexpr float plate_w = 600, plate_h = 110;

// How long a moment lasts: the banner pops in, holds, and fades out in well under 1.5 s.
constexpr double pop_seconds = 0.3, hold_seconds = 0.95, fade_seconds = 0.35, count_seconds = 0.8;

// Shows the banner at `at`: a title over a number counting from `from` to `to`; sparks burst
// from `burst_at`.
void celebrate(Feel& f, Banner& b, Vec2 at, const std::string& title, std::int32_t from, std::int32_t to,
               const std::function<std::string(std::int32_t)>& format, Vec2 burst_at, Color burst) {
    if (b.chime) b.chime->play();
    fx::Effects& fx = *f.fx;
    fx.stop(*b.plate);
    b.plate->set_active(true);
    b.plate->set_local_position(at);
    fx.recolor(*b.plate);
    set(b.title, title);
    set(b.number, format(from));
    fx.count(*b.number, from, to, count_seconds, format, 0.15);
    fx.scale(*b.plate, {0.6f, 0.6f}, {1, 1}, pop_seconds, fx::Ease::back_out);
    fx.fade(*b.plate, 1, 0, fade_seconds, hold_seconds, true);
    if (b.sparks) b.sparks->burst(burst_at, burst);
}

// A moment without a banner: the chime and the sparks.
void sparkle(Banner& b, Vec2 burst_at, Color burst) {
    if (b.chime) b.chime->play();
    if (b.sparks) b.sparks->burst(burst_at, burst);
}

// Where a label's words stand: its centre, moved to the words' middle for a left-aligned
// label (the font is monospaced, so its advances give the width).
Vec2 words_centre(const SceneObject& o) {
    Vec2 at = o.canvas_position();
    const Text* t = o.component<Text>();
    const RectSize* r = o.component<RectSize>();
    if (!t || !r || t->align() != TextAlign::left) return at;
    float glyphs = 0;
    for (const char c : t->text()) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    const float w = std::min(r->width(), glyphs * 0.602f * static_cast<float>(t->size()));
    at.x += -r->width() / 2 + w / 2;
    return at;
}

// The HUD's power figure flares: a ring of our own around its words swells and fades, the
// figure itself readable through it.
void glow_over(Feel& f, Banner& b, const SceneObject* figure) {
    if (!b.glow || !figure) return;
    fx::Effects& fx = *f.fx;
    fx.stop(*b.glow);
    b.glow->set_active(true);
    b.glow->set_local_position(words_centre(*figure));
    fx.recolor(*b.glow);
    fx.scale(*b.glow, {0.8f, 0.8f}, {1.5f, 1.5f}, 0.9, fx::Ease::out);
    fx.fade(*b.glow, 1, 0, 0.5, 0.4, true);
}

}  // namespace

void build_reward_moments(Feel& f) {
    SceneContext& ctx = *f.ctx;
    auto banner = std::make_shared<Banner>();
    SceneObject& plate = ui::frame(*ctx.tutorial, "RewardBanner", over_final, plate_w, plate_h, col::panel_solid, col::amber);
    banner->plate = &plate;
    banner->title = &ui::label(plate, "Title", "", {0, 22}, 570, 44, ui::legible::heading_size, col::amber);
    banner->number = &ui::label(plate, "Number", "", {0, -26}, 570, 40, ui::legible::body_size, col::green);
    plate.set_active(false);
    SceneObject& glow = ui::rect(*ctx.tutorial, "PowerGlow", {}, 84, 52, {0, 229, 255, 36}, 22, col::cyan);
    glow.set_active(false);
    banner->glow = &glow;
    banner->sparks = std::make_unique<fx::Sparks>(*ctx.tutorial, *f.fx);
    if (SceneObject* sounds = ctx.main ? ctx.main->find_child("Sounds") : nullptr) {
        banner->chime = &ui::node(*sounds, "Reward").add<AudioSource>("reward");
    }
    Feel* fp = &f;

    // A purchase that raises the power: the shop is open and the wallet's power grows.
    if (Moneys* mm = ctx.mm) {
        auto last = std::make_shared<std::int64_t>(-1);
        SceneObject* shop = ctx.shop;
        SceneObject* figure = ctx.main ? ctx.main->find_path("HUD/PowerValue") : nullptr;
        f.fx->watch([fp, banner, mm, last, shop, figure] {
            const std::int64_t now = mm->Power;
            const bool raised = *last >= 0 && now > *last;
            if (raised && shown(shop) && shop->find_child("ShopPanel") && shown(shop->find_child("ShopPanel"))) {
                const auto from = static_cast<std::int32_t>(*last);
                const auto to = static_cast<std::int32_t>(now);
                const std::string prefix = say(*fp->ctx, w_power);
                const Vec2 burst_at = figure ? words_centre(*figure) : over_shop;
                celebrate(*fp, *banner, over_shop, say(*fp->ctx, w_power_up) + " +" + std::to_string(to - from), from, to,
                          [prefix](std::int32_t v) { return prefix + std::to_string(v); }, burst_at, col::cyan);
                glow_over(*fp, *banner, figure);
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
            // The sparks come out of the verdict's halo, the report's own picture of the result.
            SceneObject* halo = vp->end->find_path("Box/VerdictHalo");
            sparkle(*banner, halo ? halo->canvas_position() : Vec2{}, band_colors[band_index(r.band)]);
        });
    }

    if (Game9* g9 = ctx.g9) {
        // A stage passed: the stage panel comes up without its did-not-cope button; the
        // strip's dot of that stage pops, green, and the sparks come out of it.
        if (g9->Panel) {
            f.fx->on_shown(*g9->Panel, [fp, banner, g9] {
                if (g9->counter != 1 || shown(g9->Button)) return;
                const auto i = static_cast<std::size_t>(g9->stage() - 1);
                Vec2 burst_at{};
                if (i < fp->stage_dots.size() && fp->stage_dots[i]) {
                    SceneObject& dot = fp->stage_dots[i]->object();
                    fp->fx->scale(dot, {2.0f, 2.0f}, {1, 1}, 0.45, fx::Ease::back_out);
                    burst_at = dot.canvas_position();
                }
                sparkle(*banner, burst_at, col::green);
            });
        }
        // The final mission won: the reward counts up.
        if (g9->EndPanel) {
            f.fx->on_shown(*g9->EndPanel, [fp, banner] {
                const std::string unit = say(*fp->ctx, w_coins);
                celebrate(*fp, *banner, over_final, say(*fp->ctx, w_final_won), 0, Game9::reward,
                          [unit](std::int32_t v) { return "+" + std::to_string(v) + unit; }, over_final, col::amber);
            });
        }
    }
}

}  // namespace vzlom::mission_feel
