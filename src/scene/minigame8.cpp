// Mission 8, three in a row: a 3 x 3 board against the computer. Each cell is named by its
// row and its first child by its column; a holder named "r<row>c<column>" around it keeps
// every cell's path unique.
#include "minigames/GLogic8.hpp"
#include "missions/Game8.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

void build_minigame8(SceneContext& ctx) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, 8, "Board", {0, -40});
    constexpr float size = 150, pitch = 162;
    ui::rect(root, "Frame", {0, 0}, 3 * pitch + 18, 3 * pitch + 18, {10, 26, 16, 220}, 16, ui::color::green_dim);

    auto& logic = root.add<GLogic8>();
    logic.gg = ctx.g8;
    logic.Cell = "ttt_cell";
    logic.Sprites = {"mark_x", "mark_o"};
    GLogic8* l = &logic;
    for (int r = 0; r < 3; ++r) {
        GLogic8::Matrix row;
        row.index.assign(3, 0);
        for (int c = 0; c < 3; ++c) {
            const Vec2 at{(static_cast<float>(c) - 1) * pitch, (1 - static_cast<float>(r)) * pitch};
            SceneObject& holder = ui::node(root, "r" + std::to_string(r) + "c" + std::to_string(c), at);
            SceneObject& cell = ui::picture_button(holder, std::to_string(r), "ttt_cell", {}, size, size,
                                                   [l](SceneObject& o) { l->PlayerRunning(o); });
            cell.component<Button>()->set_dims_when_locked(false);
            ui::node(cell, std::to_string(c));
            row.Cells.push_back(&cell);
        }
        logic.matrix.push_back(std::move(row));
    }
    Text& result = ui::label(root, "WinText", "", {420, 0}, 260, 70, ui::legible::title_size, ui::color::amber);
    result.set_bold(true);
    logic.WinText = &result.object();

    if (ctx.g8) {
        ctx.g8->gg = l;
        ctx.g8->Obj = &root;
    }
}

}  // namespace vzlom
