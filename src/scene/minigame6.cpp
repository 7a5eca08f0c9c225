// Mission 6, the tile-merge puzzle: a 4 x 4 board that starts with two tiles, moved by
// swipes (and by the arrow keys on a desktop). The palette runs from the terminal's dark
// greens up to neon, with amber and red for the last tiles before 2048.
#include "missions/Game6.hpp"
#include "platform/keyboard.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"
#include "puzzle/Swipes.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

void build_minigame6(SceneContext& ctx) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, 6, "Puzzle", {0, -30});

    auto& palette = root.add<ColorManager>();
    palette.CellColors = {
        {22, 34, 27, 255},    // empty
        {24, 58, 34, 255},    // 2
        {28, 84, 42, 255},    // 4
        {24, 120, 52, 255},   // 8
        {16, 150, 70, 255},   // 16
        {10, 178, 96, 255},   // 32
        {0, 200, 140, 255},   // 64
        {0, 214, 196, 255},   // 128
        {0, 229, 255, 255},   // 256
        {120, 140, 255, 255}, // 512
        {255, 176, 0, 255},   // 1024
        {57, 255, 20, 255},   // 2048
        {255, 59, 59, 255},   // beyond
    };
    // Tiles 2 and 4 sit on dark greens and take light numbers; brighter tiles take dark ones.
    palette.PointsDarkColor = {170, 255, 180, 255};
    palette.PointsLightColor = {8, 16, 10, 255};

    auto& swipes = root.add<Swipes>();

    SceneObject& board = ui::rect(root, "Board", {0, 0}, 100, 100, {12, 20, 16, 255}, 14, ui::color::green_dim);
    // The square template, hidden; the board clones it for every square on its first game.
    SceneObject& pref = ui::rect(board, "CellTemplate", {0, 0}, 108, 108, palette.CellColors[0], 10);
    Text& number = ui::label(pref, "Number", "", {0, 0}, 104, 104, 40, palette.PointsDarkColor);
    number.set_bold(true);
    number.set_wrap(false);
    auto& cell = pref.add<Cell>();
    cell.image = pref.component<Image>();
    cell.points = &number;
    pref.set_active(false);

    auto& field = board.add<Field>();
    field.ss = &swipes;
    field.CellSize = 108;
    field.Spacing = 12;
    field.FieldSize = 4;
    field.InitCellsCount = 2;
    field.cellPref = &cell;
    field.rt = board.component<RectSize>();

    auto& keeper = root.add<GameController>();
    keeper.gg = ctx.g6;
    keeper.pointsText = label_of(ctx.g6 ? ctx.g6->PointText : nullptr);
    Text& result = ui::label(root, "Result", "", {390, 0}, 240, 60, ui::legible::title_size, ui::color::amber);
    result.set_bold(true);
    keeper.gameResult = &result;
    ui::localized_label(root, "Hint", "mg6_hint", "Swipe to move the tiles", {-400, 0}, 290, 120, ui::legible::body_size,
                        ui::color::muted);

    if (ctx.g6) ctx.g6->Obj = &root;

    // On a desktop the arrow keys swipe too, while the puzzle is on screen.
    if (ctx.keys) {
        Swipes* s = &swipes;
        ctx.keys->on_swipe = [s](Vec2 direction) {
            if (s->object().active_in_hierarchy()) s->raise(direction);
        };
    }
}

}  // namespace vzlom
