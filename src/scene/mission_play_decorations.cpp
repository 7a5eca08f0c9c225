// The play objects of missions 2 .. 8 dressed for the feel: where a tap landed, the lock
// sign on a refused piece, veils over locked boards, the pairs' ticks, the scan's misses, the
// cards' memorize hint, the puzzle's tile slides, the duel's marks and turn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/G2Logic.hpp"
#include "minigames/G4Logic.hpp"
#include "minigames/G5Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/Swipes.hpp"
#include "scene/effects.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/mission_tile_slides.hpp"

namespace vzlom::mission_feel {

namespace {

constexpr Words w_you{"You", "Вы"};
constexpr Words w_cpu{"CPU", "ПК"};
constexpr Words w_your_move{"Your move", "Ваш ход"};
constexpr Words w_cpu_move{"Computer's move...", "Ход компьютера..."};
constexpr Words w_memorize{"Memorize the numbers", "Запомните номера"};

// Tells the screen about a press on a game piece that the game turns away (a lock), so that
// the lock can be shown where the finger is.
class RefusedTap : public Component {
public:
    std::function<bool()> refused;
    std::function<void(SceneObject&)> show;
    void on_pointer_down() override {
        const auto* b = object().component<Button>();
        const bool locked = (b && !b->interactable()) || (refused && refused());
        if (locked && show) show(object());
    }
};

void show_lock(Feel& f, SceneObject& piece) {
    SceneObject* badge = f.lock_badge;
    if (!badge) return;
    const Vec2 at = piece.canvas_position();
    f.fx->stop(*badge);
    badge->set_local_position(at);
    badge->set_active(true);
    f.fx->fade(*badge, 1, 1, 0.01);
    f.fx->scale(*badge, {1.4f, 1.4f}, {1, 1}, 0.18, fx::Ease::back_out);
    f.fx->shake(*badge, 8, 0.32);
    f.fx->fade(*badge, 1, 0, 0.25, 0.45, true);
}

void guard_piece(Feel& f, SceneObject& piece, std::function<bool()> refused = {}) {
    auto& r = piece.add<RefusedTap>();
    r.refused = std::move(refused);
    Feel* fp = &f;
    r.show = [fp](SceneObject& o) { show_lock(*fp, o); };
}

// Remembers where the last tap on a piece landed, for the score pop.
void note_taps(SceneObject& piece, MissionView* v) {
    auto* b = piece.component<Button>();
    if (!b) return;
    Button::Handler old = b->handler();
    b->set_handler([old, v](SceneObject& o) {
        v->last_tap = o.canvas_position();
        if (old) old(o);
    });
}

// A dimmed veil over a board while the game locks it, with a lock in its corner.
SceneObject& veil(SceneObject& parent, Vec2 at, float w, float h) {
    SceneObject& v = ui::rect(parent, "LockVeil", at, w, h, {0, 0, 0, 150}, 16);
    ui::picture(v, "Lock", "lock", {w / 2 - 30, h / 2 - 30}, 34, 34);
    v.set_active(false);
    return v;
}

}  // namespace

void build_play_decorations(Feel& f, SceneObject& over) {
    SceneContext& ctx = *f.ctx;
    Feel* fp = &f;
    auto views = [fp](int n) -> MissionView* { return &fp->views[static_cast<std::size_t>(n - 1)]; };
    if (ctx.g2) {
        for (std::size_t i = 0; i < ctx.g2->G2.size(); ++i) {
            G2Logic* l = ctx.g2->G2[i];
            l->peers = ctx.g2->G2;
            l->spacing = 120.0f;
            if (i < ctx.g2->Obj.size() && ctx.g2->Obj[i]) note_taps(*ctx.g2->Obj[i], views(2));
        }
    }
    if (ctx.g4 && ctx.g4->G4) {
        G4Logic* l = ctx.g4->G4;
        for (SceneObject* cover : l->Objects) {
            if (!cover) continue;
            note_taps(*cover, views(4));
            guard_piece(f, *cover);
        }
        // A found pair leaves a tick in its two places, not a dark hole.
        for (std::size_t i = 0; i < l->ParObjects.size(); ++i) {
            SceneObject* face = l->ParObjects[i];
            if (!face) continue;
            SceneObject& tick = ui::picture(l->object(), "Found" + std::to_string(i), "verdict_top", face->local_position(), 40, 40);
            tick.component<Image>()->set_color({255, 255, 255, 150});
            tick.set_active(false);
            SceneObject* tp = &tick;
            f.fx->watch([face, tp] {
                const bool on = !face->active() && face->parent() && face->parent()->active_in_hierarchy();
                if (tp->active() != on) tp->set_active(on);
            });
        }
        // While a cover slides every cover is locked: the board dims.
        SceneObject* board = ctx.g4->G4->object().find_child("Board");
        if (board) {
            SceneObject& v = veil(ctx.g4->G4->object(), board->local_position(), 620, 560);
            SceneObject* vp = &v;
            f.fx->watch([l, vp] {
                // Off screen the veil is simply off: no walk over the covers every frame.
                if (!l->object().active_in_hierarchy()) {
                    if (vp->active()) vp->set_active(false);
                    return;
                }
                bool all_locked = !l->Objects.empty();
                for (SceneObject* c : l->Objects) {
                    const auto* b = c ? c->component<Button>() : nullptr;
                    if (b && b->interactable() && c->active_in_hierarchy()) all_locked = false;
                }
                if (vp->active() != all_locked) vp->set_active(all_locked);
            });
        }
    }
    if (ctx.g5 && ctx.g5->G5) {
        G5Logic* l = ctx.g5->G5;
        // A scanned cell that told nothing keeps a faint mark until the targets are hidden
        // anew, so a miss is never a tap without a trace.
        auto marks = std::make_shared<std::vector<SceneObject*>>();
        for (std::size_t r = 0; r < l->matrix.size(); ++r) {
            auto& row = l->matrix[r];
            for (std::size_t c = 0; c < row.Buttons.size(); ++c) {
                SceneObject* cell = row.Buttons[c];
                SceneObject* hint = c < row.Texts.size() ? row.Texts[c] : nullptr;
                if (!cell || !cell->parent()) continue;
                note_taps(*cell, views(5));
                guard_piece(f, *cell);
                Text& mark = ui::label(*cell->parent(), "Miss", "x", {}, 60, 60, ui::legible::heading_size, col::green_dim);
                mark.object().set_active(false);
                SceneObject* mp = &mark.object();
                marks->push_back(mp);
                auto* b = cell->component<Button>();
                Button::Handler old = b->handler();
                b->set_handler([old, mp, hint, cell, l](SceneObject& o) {
                    if (old) old(o);
                    const auto* img = cell->component<Image>();
                    const bool hit = img && img->sprite() != l->StartCell;
                    if (!hit && !(hint && hint->active())) mp->set_active(true);
                });
            }
        }
        auto last_found = std::make_shared<std::int32_t>(0);
        SceneObject* grid = &l->object();
        f.fx->watch([l, marks, last_found, grid] {
            // A new layout (the count of found targets starts again) or a new attempt.
            if (l->counter < *last_found || !grid->active_in_hierarchy()) {
                for (SceneObject* m : *marks) {
                    if (m->active()) m->set_active(false);
                }
            }
            *last_found = l->counter;
        });
        // Each scan locks the grid for two seconds: a light veil says so.
        if (SceneObject* board = grid->find_child("Board")) {
            const auto* r = board->component<RectSize>();
            SceneObject& v = veil(*grid, board->local_position(), r ? r->width() : 700, r ? r->height() : 460);
            v.component<Image>()->set_color({0, 0, 0, 70});
            SceneObject* vp = &v;
            f.fx->watch([l, vp, grid] {
                // Off screen the veil is simply off: no walk over the cells every frame.
                if (!grid->active_in_hierarchy()) {
                    if (vp->active()) vp->set_active(false);
                    return;
                }
                bool locked = true;
                for (auto& row : l->matrix) {
                    for (SceneObject* c : row.Buttons) {
                        const auto* b = c ? c->component<Button>() : nullptr;
                        if (b && b->interactable()) locked = false;
                    }
                }
                if (vp->active() != locked) vp->set_active(locked);
            });
        }
    }
    if (ctx.g7 && ctx.g7->gg) {
        G7Logic* l = ctx.g7->gg;
        for (SceneObject* card : l->Cards) {
            if (!card) continue;
            note_taps(*card, views(7));
            guard_piece(f, *card, [l] { return !l->answering(); });
        }
        // Until the answer phase the cards only show: a caption says so.
        Text& hint = ui::label(l->object(), "Memorize", "", {0, -195}, 700, 36, ui::legible::body_size, col::amber);
        Text* hp = &hint;
        SceneContext* cp = f.ctx;
        f.fx->watch([l, hp, cp] {
            const bool on = l->object().active_in_hierarchy() && !l->answering();
            std::string want = on ? say(*cp, w_memorize) : "";
            if (hp->text() != want) hp->set_text(want);
        });
    }
    if (ctx.g6 && ctx.g6->Obj) {
        SceneObject* puzzle = ctx.g6->Obj;
        SceneObject* board = puzzle->find_child("Board");
        Field* field = board ? board->component<Field>() : nullptr;
        auto* palette = puzzle->component<ColorManager>();
        auto* swipes = puzzle->component<Swipes>();
        if (field && palette && swipes) {
            f.slides = std::make_unique<TileSlides>(*f.fx, over, *field, *palette);
            TileSlides* ts = f.slides.get();
            // Subscribed before the board's own handler (which joins when the board starts),
            // so it sees the tiles as they were.
            swipes->SwipeEvent.subscribe([ts](Vec2 d) { ts->before(d); });
            f.fx->watch([ts] { ts->after(); });
        }
    }
    if (ctx.g8 && ctx.g8->gg) {
        GLogic8* l = ctx.g8->gg;
        for (auto& row : l->matrix) {
            for (SceneObject* cell : row.Cells) {
                if (cell) guard_piece(f, *cell, [l] { return l->decided(); });
            }
        }
        // The count panel says who plays which mark, the board whose move it is.
        SceneObject* panel = ctx.g8->CountPanel;
        Text* you_word = nullptr;
        Text* cpu_word = nullptr;
        Image* you_mark = nullptr;
        Image* cpu_mark = nullptr;
        if (panel) {
            panel->set_local_position({548, 246});
            if (auto* r = panel->component<RectSize>()) r->set_size(170, 130);
            // Marks, not counts: no points row.
            if (SceneObject* icon = panel->find_child("ScoreIcon")) icon->set_active(false);
            if (SceneObject* caption = panel->find_path("Points/Caption")) caption->set_active(false);
            you_word = &ui::label(*panel, "YouWord", "", {-20, 30}, 90, 40, ui::legible::body_size, col::text, TextAlign::left);
            you_mark = ui::picture(*panel, "YouMark", "mark_x", {50, 30}, 40, 40).component<Image>();
            cpu_word = &ui::label(*panel, "CpuWord", "", {-20, -30}, 90, 40, ui::legible::body_size, col::muted, TextAlign::left);
            cpu_mark = ui::picture(*panel, "CpuMark", "mark_o", {50, -30}, 40, 40).component<Image>();
        }
        Text& turn = ui::label(l->object(), "Turn", "", {0, -280}, 600, 40, ui::legible::heading_size, col::green);
        turn.set_bold(true);
        SceneObject& v = veil(l->object(), {0, 0}, 3 * 162 + 18, 3 * 162 + 18);
        Text* tp = &turn;
        SceneObject* vp = &v;
        SceneContext* cp = f.ctx;
        f.fx->watch([l, tp, vp, panel, cp, you_word, cpu_word, you_mark, cpu_mark] {
            if (!l->object().active_in_hierarchy()) return;
            bool any_open = false;
            for (auto& row : l->matrix) {
                for (SceneObject* c : row.Cells) {
                    const auto* b = c ? c->component<Button>() : nullptr;
                    if (b && b->interactable()) any_open = true;
                }
            }
            const bool decided = l->decided();
            std::string want = decided ? "" : say(*cp, any_open ? w_your_move : w_cpu_move);
            if (tp->text() != want) tp->set_text(want);
            tp->set_color(any_open ? col::green : col::muted);
            const bool dim = !decided && !any_open;
            if (vp->active() != dim) vp->set_active(dim);
            if (panel && l->Sprites.size() >= 2) {
                const std::size_t mine = l->Rand == 1 ? 1 : 0;
                if (you_mark) you_mark->set_sprite(l->Sprites[mine]);
                if (cpu_mark) cpu_mark->set_sprite(l->Sprites[1 - mine]);
                set(you_word, say(*cp, w_you));
                set(cpu_word, say(*cp, w_cpu));
            }
        });
    }

    // A points label the game leaves empty (card order never writes one) shows the score
    // through a stand-in of the same look.
    for (MissionController* c : ctx.controllers) {
        if (!c || c->mission().score != mission_table::Score::points) continue;
        SceneObject* panel = c->CountPanel;
        Text* points = panel ? text_at(panel, "Points") : nullptr;
        SceneObject* stand_in = panel ? panel->find_child("StandIn") : nullptr;
        if (!points || !stand_in) continue;
        f.fx->watch([c, points, stand_in, panel] {
            const bool on = panel->active_in_hierarchy() && points->object().active_in_hierarchy() && points->text().empty();
            if (stand_in->active() != on) stand_in->set_active(on);
            if (on) set(stand_in->component<Text>(), std::to_string(c->PointCounter));
        });
    }
}

}  // namespace vzlom::mission_feel
