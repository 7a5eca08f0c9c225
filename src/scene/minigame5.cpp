// Mission 5, the hidden-target grid: 6 rows by 9 columns of covered cells. Each cell is
// named by its row and its first child, the hint label, by its column; a holder named
// "r<row>c<column>" around it keeps every cell's path unique.
#include "minigames/G5Logic.hpp"
#include "missions/Game5.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

void build_minigame5(SceneContext& ctx) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, 5, "Grid", {0, -30});
    // A pitch of one thumb: every cell takes the pointer over its whole pitch, and no two
    // cells' areas meet.
    constexpr float size = 78, gap = 7, pitch = size + gap;
    const float width = G5Logic::columns * pitch + gap, height = G5Logic::rows * pitch + gap;
    ui::rect(root, "Board", {0, 0}, width + 16, height + 16, {10, 26, 16, 220}, 14, ui::color::green_dim);

    auto& logic = root.add<G5Logic>();
    logic.gg = ctx.g5;
    logic.pointCounter = label_of(ctx.g5 ? ctx.g5->PointText : nullptr);
    logic.Cell = "cell_found";
    logic.StartCell = "cell_closed";
    G5Logic* l = &logic;
    for (int r = 0; r < G5Logic::rows; ++r) {
        G5Logic::Matrix row;
        row.index.assign(G5Logic::columns, 0);
        for (int c = 0; c < G5Logic::columns; ++c) {
            const Vec2 at{(static_cast<float>(c) - (G5Logic::columns - 1) / 2.0f) * pitch,
                          ((G5Logic::rows - 1) / 2.0f - static_cast<float>(r)) * pitch};
            SceneObject& holder = ui::node(root, "r" + std::to_string(r) + "c" + std::to_string(c), at);
            // The covered cell's own picture is nearly black on the board; a frame behind it
            // shows where each cell is (it is the holder's child, so the cell keeps its place
            // as the holder's only button).
            ui::rect(holder, "Frame", {}, size + 4, size + 4, ui::color::clear, 10, ui::color::green_dim);
            SceneObject& cell = ui::picture_button(holder, std::to_string(r), "cell_closed", {}, size, size,
                                                   [l](SceneObject& o) { l->Click(o); });
            cell.component<Button>()->set_dims_when_locked(false);
            cell.component<RectSize>()->set_hit_size(pitch, pitch);
            Text& hint = ui::label(cell, std::to_string(c), "", {}, size, size, ui::legible::heading_size, ui::color::amber);
            hint.set_bold(true);
            hint.object().set_active(false);
            row.Texts.push_back(&hint.object());
            row.Buttons.push_back(&cell);
        }
        logic.matrix.push_back(std::move(row));
    }

    if (ctx.g5) {
        ctx.g5->G5 = l;
        ctx.g5->Obj = &root;
    }
}

}  // namespace vzlom
