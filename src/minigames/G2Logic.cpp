/*
 * Cycles one target between up and down and scores the taps on it. OnOff drives the cycle and
 * flips Bool, which tells Click whether a tap counts and tells the peers' crowded checks whether
 * this place is taken. Click recognises the picture by reading it back from the Image, changes the
 * PointCounter held by Game2, and has K rewrite the label.
 */
#include "minigames/G2Logic.hpp"

#include "minigames/points_label.hpp"

#include <string>

#include "missions/Game2.hpp"
#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

namespace {
constexpr Color opaque{255, 255, 255, 255};
constexpr Color transparent{0, 0, 0, 0};
}  // namespace

// Compares squared distances, and exactly spacing apart is free: with spacing 100, offsets 60 and
// 80 give 10000, which is not below 10000. A tapped peer keeps its place until its Bool turns 1.
bool G2Logic::crowded(float x, float y) const {
    if (spacing <= 0) return false;
    for (const G2Logic* p : peers) {
        if (!p || p == this || p->Bool != 0 || !p->Obj || !p->Obj->active()) continue;
        const Vec2 q = p->Obj->local_position();
        if ((q.x - x) * (q.x - x) + (q.y - y) * (q.y - y) < spacing * spacing) return true;
    }
    return false;
}

Image* G2Logic::image() const { return wired(Obj, "G2Logic::Obj").component<Image>(); }

// With Bool at 0, a first pass of OnOff skips the placing, waits its second and takes the target
// down.
void G2Logic::on_start() { Bool = 0; }

void G2Logic::random() {
    Rand = services().random.range(0, 5);
    Image* img = image();
    if (!img) return;
    if (static_cast<std::size_t>(Rand) < Sprites.size()) {
        img->set_sprite(Sprites[static_cast<std::size_t>(Rand)]);
    } else {
        services().log.warning("G2Logic: target has fewer than six pictures");
    }
}

Routine G2Logic::OnOff() {
    for (;;) {
        if (Bool == 1) {
            random();
            Random& r = services().random;
            float x = r.range(min_x, max_x);
            float y = r.range(min_y, max_y);
            // After eight redraws the last place is used even if crowded, so a full field cannot
            // hang the loop.
            for (int tries = 0; tries < 8 && crowded(x, y); ++tries) {
                x = r.range(min_x, max_x);
                y = r.range(min_y, max_y);
            }
            wired(Obj, "G2Logic::Obj").set_local_position({x, y});
            if (Image* img = image()) img->set_color(opaque);
            Bool = 0;
        }
        co_await wait_seconds(1.0);
        if (Bool == 0) {
            if (Image* img = image()) {
                img->set_sprite(None);
                img->set_color(transparent);
            }
            Bool = 1;
        }
        co_await wait_seconds(0.5);
    }
}

// A tap leaves Bool at 0, but the Image then holds None, so a second tap scores nothing as long as
// None is not among Sprites.
void G2Logic::Click() {
    if (Bool != 0) return;
    Image* img = image();
    if (!img) return;
    for (std::size_t i = 0; i < score_change.size() && i < Sprites.size(); ++i) {
        if (img->sprite() == Sprites[i]) {
            Game2& game = wired(ss, "G2Logic::ss");
            game.PointCounter = sat_add(game.PointCounter, score_change[i]);
            K();
            break;
        }
    }
    img->set_sprite(None);
    img->set_color(transparent);
}

void G2Logic::K() {
    const Game2& game = wired(ss, "G2Logic::ss");
    // The remainder keeps the score's sign: 21 gives 1, -11 gives -1.
    k = game.PointCounter % 10;
    wired(PointText, "G2Logic::PointText")
        .set_text(points_label(game.PointCounter, wired(game.ee, "MissionController::ee").saves.Number));
}

}  // namespace vzlom
