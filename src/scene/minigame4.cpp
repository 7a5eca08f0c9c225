// Mission 4, pair matching: twelve covers over six pairs of faces, in three rows. The top
// row slides up, the bottom row down, and the two covers of the middle row sideways, so a
// cover always leaves the board outward; a slide is 20 steps, about one card long.
#include "minigames/G4Logic.hpp"
#include "missions/Game4.hpp"
#include "scene/minigame_common.hpp"

#include <cmath>

namespace vzlom {

namespace {
// Where card i lies: five above, one at each end of the middle row, five below.
constexpr float pitch_x = 100.0f, pitch_y = 125.0f;
Vec2 card_place(int i) {
    constexpr float dx = pitch_x, dy = pitch_y;
    if (i <= 4) return {dx * static_cast<float>(i - 2), dy};
    if (i == 5) return {-2 * dx, 0};
    if (i == 6) return {2 * dx, 0};
    return {dx * static_cast<float>(i - 9), -dy};
}

// The board, its slots, faces and covers, and the logic, for controller g4 (none: a board alone).
void build_pairs_for(SceneContext& ctx, Game4* g4, int n) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, n, "Pairs", {0, -40});
    ui::rect(root, "Board", {0, 0}, 620, 560, board_fill, 16, ui::color::green_dim);
    ui::picture(root, "Emblem", "mission4", {0, 0}, 90, 90);

    constexpr float w = 60, h = 80;
    auto& logic = root.add<G4Logic>();
    logic.pairs.assign(12, 0);
    logic.Boolean.assign(12, false);
    logic.Sprites = {"pair0", "pair1", "pair2", "pair3", "pair4", "pair5"};
    logic.gg = g4;
    logic.pointCounter = label_of(g4 ? g4->PointText : nullptr);

    // The groove each cover slides along, so an opened cover sits in its track beside its
    // card instead of floating over the board.
    for (int i = 0; i < 12; ++i) {
        const Vec2 step = G4Logic::slide_step(i);
        const float dx = step.x * pixels_per_unit * G4Logic::slide_steps, dy = step.y * pixels_per_unit * G4Logic::slide_steps;
        const Vec2 at = card_place(i);
        ui::rect(root, "Track" + std::to_string(i), {at.x + dx / 2, at.y + dy / 2}, w + std::abs(dx) + 8,
                 h + std::abs(dy) + 8, {12, 30, 18, 255}, 10, {30, 80, 40, 255});
    }
    // Slots and faces first, so that the covers lie on top of them.
    for (int i = 0; i < 12; ++i) {
        ui::rect(root, "Slot" + std::to_string(i), card_place(i), w, h, {16, 40, 24, 255}, 6, ui::color::green_dim);
        SceneObject& face = ui::picture(root, "Face" + std::to_string(i), logic.Sprites[static_cast<std::size_t>(i / 2)],
                                        card_place(i), w - 4, w - 4);
        logic.ParObjects.push_back(&face);
    }
    G4Logic* l = &logic;
    for (int i = 0; i < 12; ++i) {
        // The cover's picture has see-through parts; an opaque card under it keeps the face hidden.
        SceneObject& cover = ui::rect(root, std::to_string(i), card_place(i), w, h, {14, 30, 20, 255}, 6);
        cover.add<Button>([l](SceneObject& o) { l->Click(o); });
        cover.component<Button>()->set_dims_when_locked(false);
        // The drawing stays the card's size, so a slid cover clears its card; the pointer
        // area is the card's whole pitch, as large as it can be without reaching a neighbour.
        cover.component<RectSize>()->set_hit_size(pitch_x, pitch_y);
        ui::picture(cover, "Pattern", "cover", {}, w, h);
        logic.Objects.push_back(&cover);
    }

    if (g4) {
        g4->G4 = l;
        for (SceneObject* o : logic.ParObjects) g4->Obj.push_back(o);
        for (SceneObject* o : logic.Objects) g4->Obj.push_back(o);
    }
}
}  // namespace

void build_minigame4(SceneContext& ctx) { build_pairs_for(ctx, ctx.g4, 4); }

void build_pairs(SceneContext& ctx, Game4& g, int n) { build_pairs_for(ctx, &g, n); }

}  // namespace vzlom
