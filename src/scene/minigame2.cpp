// Mission 2, pop-up targets: five targets that blink up and down over the play field.
#include "minigames/G2Logic.hpp"
#include "missions/Game2.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

void build_minigame2(SceneContext& ctx) {
    using namespace minigame_scene;
    // The targets' positions (up to y 351.7) reach the top of the canvas; the field sits a
    // little lower so the clock and the points stay clear of them.
    SceneObject& root = content_root(ctx, 2, "Targets", {-20, -110});
    ui::rect(root, "Field", {24, 120}, 820, 600, board_fill, 16, ui::color::green_dim);

    constexpr int count = 5;
    const std::vector<Sprite> pictures{"target0", "target1", "target2", "target3", "target4", "target5"};
    Text* points = label_of(ctx.g2 ? ctx.g2->PointText : nullptr);
    for (int i = 0; i < count; ++i) {
        // Scene positions: the first second of the first attempt shows them in a row.
        const Vec2 at{-300.0f + 160.0f * static_cast<float>(i), 120.0f};
        SceneObject& target = ui::picture(root, "Target" + std::to_string(i), "target_blank", at, 104, 104);
        auto& logic = target.add<G2Logic>();
        logic.ss = ctx.g2;
        logic.Obj = &target;
        logic.Sprites = pictures;
        logic.None = "target_blank";
        logic.PointText = points;
        G2Logic* l = &logic;
        target.add<Button>([l](SceneObject&) { l->Click(); });
        target.component<Button>()->set_dims_when_locked(false);
        if (ctx.g2) {
            ctx.g2->Obj.push_back(&target);
            ctx.g2->G2.push_back(l);
        }
    }
}

}  // namespace vzlom
