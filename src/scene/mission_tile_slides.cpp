/*
 * Plays a short overlay for a swipe on a number-merging board. before() simulates the swipe on a
 * copy of the cell values and records each tile's path in moves_; after() turns that list into
 * masks and ghost tiles drawn from fixed pools. The two must bracket the board's own change: the
 * first needs the old values, the second needs cells to read positions from. The field itself is
 * only read.
 */
#include "scene/mission_tile_slides.hpp"

#include <algorithm>
#include <string>

#include "puzzle/Cell.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"
#include "scene/effects.hpp"
#include "scene/ui.hpp"

namespace vzlom::mission_feel {

TileSlides::TileSlides(fx::Effects& fx, SceneObject& layer, Field& field, ColorManager& palette)
    : fx_(fx), field_(field), palette_(palette) {
    // On a 4 by 4 board a line gives at most three moves and two merges, so a swipe needs at most
    // 20 ghosts: one per move plus one per merge.
    for (int i = 0; i < 24; ++i) {
        masks_.push_back(&ui::rect(layer, "TileMask" + std::to_string(i), {}, 108, 108, {}, 10));
        SceneObject& g = ui::rect(layer, "TileGhost" + std::to_string(i), {}, 108, 108, {}, 10);
        Text& t = ui::label(g, "Number", "", {}, 104, 104, 40, {});
        t.set_bold(true);
        t.set_wrap(false);
        ghosts_.push_back(&g);
    }
    for (SceneObject* o : masks_) o->set_active(false);
    for (SceneObject* o : ghosts_) o->set_active(false);
}

void TileSlides::before(Vec2 direction) {
    // Cleared ahead of the early returns, so a swipe that is not simulated leaves no old moves for
    // after() to replay.
    moves_.clear();
    if (!GameController::GameStarted() || field_.field.empty()) return;
    const int n = static_cast<int>(field_.field.size());
    std::vector<std::vector<int>> v(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
    std::vector<std::vector<bool>> merged(static_cast<std::size_t>(n), std::vector<bool>(static_cast<std::size_t>(n), false));
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const Cell* c = field_.field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            v[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = c ? c->Value() : 0;
        }
    }
    const int dx = static_cast<int>(direction.x), dy = static_cast<int>(direction.y);
    if (dx == 0 && dy == 0) return;
    // Rows count against direction.y: a positive y moves tiles towards row 0. The walk starts at
    // the edge the tiles head for, so whatever lies ahead of a tile has already settled.
    const int start = (dx > 0 || dy < 0) ? n - 1 : 0;
    const int d = dx != 0 ? dx : -dy;
    auto on = [n](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n; };
    auto val = [&v](int x, int y) -> int& { return v[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; };
    for (int i = 0; i < n; ++i) {
        for (int k = start; k >= 0 && k < n; k -= d) {
            const int x = dx != 0 ? k : i, y = dx != 0 ? i : k;
            const int value = val(x, y);
            if (value == 0) continue;
            int px = x + dx, py = y - dy;
            while (on(px, py) && val(px, py) == 0) {
                px += dx;
                py -= dy;
            }
            // The merged flag stops a chain. Swiping 2, 1, 1, 0 to the right, the ones join into a
            // 2 in the last square; the first 2 then meets an equal but flagged tile and stops
            // beside it, giving 0, 0, 2, 2.
            if (on(px, py) && val(px, py) == value && !merged[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)]) {
                // Values are powers of two, so doubling adds one: 3 and 3 (8 and 8) become 4 (16).
                // The recorded move keeps the old value for the sliding ghost.
                val(px, py) += 1;
                merged[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)] = true;
                val(x, y) = 0;
                moves_.push_back({x, y, px, py, value, true});
                continue;
            }
            const int ex = px - dx, ey = py + dy;  // the last free square before the stop
            if (ex == x && ey == y) continue;
            val(ex, ey) = value;
            val(x, y) = 0;
            moves_.push_back({x, y, ex, ey, value, false});
        }
    }
    pending_ = !moves_.empty();
}

void TileSlides::after() {
    if (!pending_) return;
    pending_ = false;
    std::size_t m = 0, g = 0;
    auto place = [this](int x, int y) {
        return field_.field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]->object().canvas_position();
    };
    const double slide = 0.1;
    // Only target squares are masked. Two moves can share one, as when 1, 0, 1, 0 goes right, and
    // it then gets two masks that hide together.
    for (const Move& mv : moves_) {
        if (m < masks_.size()) {
            SceneObject* mask = masks_[m++];
            mask->set_local_position(place(mv.tx, mv.ty));
            mask->component<Image>()->set_color(palette_.cell_color(0));
            mask->set_active(true);
            fx_.after(slide, [mask] { mask->set_active(false); });
        }
    }
    // A merge's partner stays put under the mask until the moving tile reaches it.
    for (const Move& mv : moves_) {
        if (!mv.merge || g >= ghosts_.size()) continue;
        SceneObject* still = ghosts_[g++];
        dress(*still, mv.value);
        fx_.stop(*still);
        still->set_local_scale({1, 1});
        still->set_local_position(place(mv.tx, mv.ty));
        still->set_active(true);
        fx_.after(slide, [still] { still->set_active(false); });
    }
    for (const Move& mv : moves_) {
        if (g >= ghosts_.size()) break;
        SceneObject* ghost = ghosts_[g++];
        dress(*ghost, mv.value);
        ghost->set_active(true);
        ghost->set_local_scale({1, 1});
        fx_.move(*ghost, place(mv.sx, mv.sy), place(mv.tx, mv.ty), slide, fx::Ease::out);
        const bool merge = mv.merge;
        const std::int32_t value = mv.value;
        fx::Effects* fx = &fx_;
        TileSlides* self = this;
        // The move's data is captured by value because the next before() clears moves_. This
        // object must outlive the delayed calls, which use it through a raw pointer.
        fx_.after(slide, [ghost, merge, value, fx, self] {
            if (!merge) {
                ghost->set_active(false);
                return;
            }
            // The merged tile pops once over its square, then the board shows alone.
            self->dress(*ghost, value + 1);
            fx->scale(*ghost, {1.18f, 1.18f}, {1, 1}, 0.12, fx::Ease::out);
            fx->after(0.12, [ghost] { ghost->set_active(false); });
        });
    }
}

void TileSlides::dress(SceneObject& ghost, std::int32_t value) {
    ghost.component<Image>()->set_color(palette_.cell_color(value));
    if (Text* t = ghost.find_child("Number")->component<Text>()) {
        // The clamp keeps the shift within a 32-bit int; value 11 shows 2048.
        t->set_text(std::to_string(1 << std::clamp(value, 0, 30)));
        t->set_color(value < 3 ? palette_.PointsDarkColor : palette_.PointsLightColor);
    }
}

}  // namespace vzlom::mission_feel
