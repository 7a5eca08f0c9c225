// The feel of the mission screens: the panels' entrances, the big 3-2-1-Go, score pops, the
// final mission's stage strip and best stage; the watcher that sees which mission plays.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "minigames/Clicks.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "platform/prefs.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "scene/effects.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/mission_panels.hpp"
#include "scene/mission_tile_slides.hpp"

namespace vzlom {

using namespace mission_feel;

namespace mission_feel {

// A floating "+N" (or "-N") that rises and fades where a score changed; a few reused labels.
class Pops {
public:
    Pops(fx::Effects& fx, SceneObject& layer) : fx_(fx) {
        for (int i = 0; i < 8; ++i) {
            Text& t = ui::label(layer, "ScorePop" + std::to_string(i), "", {}, 200, 50, ui::legible::title_size, col::green);
            t.set_bold(true);
            t.set_wrap(false);
            t.object().set_active(false);
            labels_.push_back(&t);
        }
    }
    void pop(Vec2 at, std::int32_t delta) {
        Text& t = *labels_[next_++ % labels_.size()];
        t.set_text((delta > 0 ? "+" : "") + std::to_string(delta));
        t.set_color(delta > 0 ? col::green : col::red);
        SceneObject& o = t.object();
        fx_.stop(o);
        o.set_active(true);
        fx_.recolor(o);  // the colour just set is the one to fade from
        fx_.move(o, at, {at.x, at.y + 70}, 0.8, fx::Ease::out);
        fx_.scale(o, {1.5f, 1.5f}, {1, 1}, 0.25, fx::Ease::back_out);
        fx_.fade(o, 1, 0, 0.35, 0.45, true);
    }

private:
    fx::Effects& fx_;
    std::vector<Text*> labels_;
    std::size_t next_ = 0;
};

namespace {

constexpr Words w_go{"GO!", "СТАРТ!"};
constexpr Words w_pause{"Pause", "Пауза"};

// A panel's box slides up a little and its backdrop settles: short, and the buttons answer
// meanwhile.
void entrance(fx::Effects& fx, SceneObject& panel) {
    SceneObject* box = panel.find_child("Box");
    if (!box) return;
    const Vec2 home = box->local_position();
    fx.move(*box, {home.x, home.y - 40}, home, 0.22, fx::Ease::out);
    fx.scale(*box, {0.96f, 0.96f}, {1, 1}, 0.22, fx::Ease::out);
}

// The big 3-2-1-Go over the play area: `step` seconds a count, in step with the clock
// missions' own countdown; it catches no taps.
void count_in(Feel& f, double step) {
    if (!f.go) return;
    const std::string words[4] = {"3", "2", "1", say(*f.ctx, w_go)};
    for (int i = 0; i < 4; ++i) {
        Feel* fp = &f;
        const std::string w = words[i];
        const bool last = i == 3;
        f.fx->after(step * i, [fp, w, last, step] {
            Text* t = fp->go;
            t->set_text(w);
            t->set_color(last ? col::green : col::amber);
            SceneObject& g = t->object();
            g.set_active(true);
            fp->fx->recolor(g);
            fp->fx->scale(g, {1.8f, 1.8f}, {1, 1}, std::min(0.35, step * 0.6), fx::Ease::back_out);
            if (last) fp->fx->fade(g, 1, 0, 0.4, step * 0.7, true);
        });
    }
}

}  // namespace

Feel::Feel(const SceneContext& c) : context(c), ctx(&context) {}

namespace {
// Code typing and the clock missions count 3, 2, 1 a second before play.
bool counts_seconds(const mission_table::Mission& m) {
    using mission_table::Controller;
    return m.controller == Controller::Game1 || m.controller == Controller::Game2 || m.controller == Controller::Game3 ||
           m.controller == Controller::Game4 || m.controller == Controller::Game5;
}
}  // namespace

}  // namespace mission_feel

void build_mission_feel(SceneContext& ctx) {
    auto feel = std::make_shared<Feel>(ctx);
    Feel& f = *feel;
    SceneObject& holder = ctx.scene.add_object("Effects");
    f.fx = &fx::Effects::install(holder);

    SceneObject& over = ui::node(*ctx.missions, "Feel");
    f.pops = std::make_unique<Pops>(*f.fx, over);
    Text& go = ui::label(over, "CountIn", "", {0, 20}, 900, 220, 150, col::amber);
    go.set_bold(true);
    go.set_wrap(false);
    go.object().set_active(false);
    f.go = &go;
    SceneObject& badge = ui::rect(over, "LockBadge", {}, 64, 64, {40, 8, 8, 230}, 32, col::red);
    ui::picture(badge, "Lock", "lock", {}, 38, 38);
    badge.set_active(false);
    f.lock_badge = &badge;

    // The views of the missions, one a row of the mission table.
    f.views.resize(ctx.table.size());
    for (int n = 1; n <= static_cast<int>(ctx.table.size()); ++n) {
        MissionView& v = f.views[static_cast<std::size_t>(n - 1)];
        v.n = n;
        v.row = &ctx.row(n);
        v.root = ctx.mission_roots[static_cast<std::size_t>(n - 1)];
    }
    // The missions are built before their feel (build_missions), so every controller is there.
    {
        MissionView& v = f.views[0];
        const Game1& g1 = wired(ctx.g1, "SceneContext::g1");
        v.start = g1.StartPanel;
        v.end = g1.EndPanel;
        v.price = g1.NMoney;
        Clicks* cc = &wired(ctx.cc, "SceneContext::cc");
        v.report = [cc] { return cc->report; };
    }
    for (int n = 2; n <= static_cast<int>(ctx.table.size()); ++n) {
        if (n == mission_table::final_mission) continue;  // the final mission, below
        MissionController* c = ctx.controllers[static_cast<std::size_t>(n - 1)];
        // Missions 2 .. 8 are always built; an added one the scene could not build is left out.
        if (n < mission_table::final_mission) wired(c, "SceneContext::g2 .. g8");
        if (!c) continue;
        MissionView& v = f.views[static_cast<std::size_t>(n - 1)];
        v.start = c->StartPanel;
        v.end = c->EndPanel;
        v.price = c->NMoney;
        v.row = &c->mission();
        v.report = [c] { return c->report; };
        if (v.row->score == mission_table::Score::points) v.score = [c] { return c->PointCounter; };
    }
    f.views[mission_table::final_mission - 1].start = wired(ctx.g9, "SceneContext::g9").StartPanel;

    Feel* fp = &f;
    for (MissionView& v : f.views) {
        MissionView* vp = &v;
        if (v.start) {
            f.fx->on_shown(*v.start, [fp, vp] {
                fill_start_panel(*fp, *vp);
                entrance(*fp->fx, *vp->start);
            });
        }
        if (v.end) {
            f.fx->on_shown(*v.end, [fp, vp] {
                vp->playing = false;
                fill_end_report(*fp, *vp);
                entrance(*fp->fx, *vp->end);
            });
        }
    }
    // The final mission's own panels.
    if (ctx.g9) {
        Game9* g9 = ctx.g9;
        for (SceneObject* p : {g9->EndPanel, g9->FinishPanel}) {
            if (p) f.fx->on_shown(*p, [fp, p] { entrance(*fp->fx, *p); });
        }
        if (g9->EndPanel) {
            f.fx->on_shown(*g9->EndPanel, [fp] {
                fp->ctx->scene.services().prefs.set_int(best_key(9), 8);
            });
        }
        if (g9->Button) {
            f.fx->on_shown(*g9->Button, [fp, g9] {
                Preferences& prefs = fp->ctx->scene.services().prefs;
                bool has = false;
                const std::int32_t best = stored_best(*fp->ctx, 9, has);
                const std::int32_t passed = std::max(0, g9->stage() - 1);
                if (!has || passed > best) prefs.set_int(best_key(9), passed);
            });
        }
        // The stage panel's banner sits below the title; a strip says which stage runs.
        if (g9->Panel) {
            if (SceneObject* banner = g9->Panel->find_child("Box")) banner->set_local_position({0, -262});
            f.fx->on_shown(*g9->Panel, [fp, g9] {
                if (SceneObject* banner = g9->Panel->find_child("Box")) {
                    fp->fx->move(*banner, {0, -400}, {0, -262}, 0.25, fx::Ease::out);
                }
            });
        }
        SceneObject& strip = ui::frame(*ctx.final_panels, "StageStrip", {110, 340}, 560, 36, col::panel_solid, col::amber);
        const int stage_count = static_cast<int>(mission_table::stages().size());
        for (int s = 0; s < stage_count; ++s) {
            SceneObject& dot = ui::rect(strip, "Dot" + std::to_string(s), {40.0f + 28.0f * static_cast<float>(s), 0}, 18, 18, col::green_dim, 9);
            f.stage_dots.push_back(dot.component<Image>());
        }
        f.stage_text = &ui::label(strip, "Text", "", {-130, 0}, 260, 40, ui::legible::body_size, col::amber, TextAlign::left);
        f.stage_text->set_bold(true);
        strip.set_active(false);
        f.stage_strip = &strip;
    }

    build_pause(f);
    build_reward_moments(f);

    build_play_decorations(f, over);


    // Every frame: which mission plays, its count-in, score pops, the pause button, the
    // stage strip, and a stand-in for a points label the game leaves empty.
    // This watcher owns the shared state, so it lives as long as the scene.
    f.fx->watch([feel] {
        Feel& f = *feel;
        SceneContext& ctx = *f.ctx;
        bool any_playing = false;
        for (MissionView& v : f.views) {
            if (v.row->score == mission_table::Score::chain || !v.root) continue;
            const bool on_screen = shown(v.root) && !shown(v.start) && !shown(v.end);
            if (on_screen && !v.playing) {
                v.playing = true;
                v.last_score = v.score ? v.score() : 0;
                // Clock missions and code typing count 3, 2, 1 a second; the others start at
                // once, so their count-in is quicker and only a sign.
                count_in(f, counts_seconds(*v.row) ? 1.0 : 0.55);
            }
            if (!shown(v.root)) v.playing = false;
            if (!on_screen) continue;
            any_playing = true;
            if (v.score) {
                const std::int32_t s = v.score();
                if (s != v.last_score) {
                    Vec2 at = v.last_tap;
                    if (v.row->play == mission_table::Play::catcher && ctx.g3 && ctx.g3->Player) { const Vec2 q = ctx.g3->Player->canvas_position(); at = {q.x, q.y + 70}; }
                    if (v.row->play == mission_table::Play::puzzle) at = {0, 300};
                    f.pops->pop(at, s - v.last_score);
                    v.last_score = s;
                }
            }
        }
        const bool chain = ctx.g9 && ctx.g9->counter == 1;
        const bool stage_panel = ctx.g9 && shown(ctx.g9->Panel);
        const bool pause_on = any_playing && !stage_panel && !shown(f.pause_panel) &&
                              !(ctx.g9 && (shown(ctx.g9->EndPanel) || shown(ctx.g9->FinishPanel)));
        if (f.pause_button && f.pause_button->active() != pause_on) {
            f.pause_button->set_active(pause_on);
            set(text_at(f.pause_button, "Label"), "II " + say(ctx, w_pause));
        }
        if (f.stage_strip) {
            const bool strip_on = chain && ctx.g9->stage() > 0 && !shown(ctx.g9->EndPanel) && !shown(ctx.g9->FinishPanel);
            if (f.stage_strip->active() != strip_on) f.stage_strip->set_active(strip_on);
            if (strip_on) {
                const std::int32_t s = ctx.g9->stage();
                set(f.stage_text, say(ctx, w_stage) + " " + std::to_string(s) + " " + say(ctx, w_of) + " " + std::to_string(mission_table::stages().size()));
                for (std::size_t i = 0; i < f.stage_dots.size(); ++i) {
                    const auto stage = static_cast<std::int32_t>(i) + 1;
                    // A stage passed is green from its stage panel on.
                    const bool passed = stage < s || (stage == s && stage_panel && !shown(ctx.g9->Button));
                    if (Image* dot = f.stage_dots[i]) dot->set_color(passed ? col::green : stage == s ? col::amber : col::green_dim);
                }
            }
        }
    });
}

}  // namespace vzlom
