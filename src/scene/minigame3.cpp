// Mission 3, the falling-item catcher: six items fall at their own speeds; the figure "0"
// runs along the ground between two walls, moved by the two buttons; the floor "1" below
// it sends missed items back to the top.
#include "minigames/HoldToRun.hpp"
#include "minigames/Ontriggerenter.hpp"
#include "minigames/player_control.hpp"
#include "missions/Game3.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

namespace {
// The catcher's tuning: a wide basket that runs fast, and eight items. A minute's score is
// bounded by how many good items fall in it, and a person's late reactions cost a share of
// those, so the items come down briskly (about 1.5 to 2.4 seconds from the top) and the figure
// is wide and quick enough to make up for a late start.
constexpr float catcher_speed = 640.0f;
constexpr int item_count = 8;
}  // namespace

void build_minigame3(SceneContext& ctx) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, 3, "Catcher", {0, -60});
    ui::rect(root, "Sky", {-6, 40}, 940, 600, board_fill, 16, ui::color::green_dim);

    // Ground, floor and walls. The floor lies below the figure, so it only meets what the
    // figure missed; the walls are solid and stop the figure at the field's edges.
    ui::picture(root, "Ground", "floor", {-6, -232}, 930, 18);
    SceneObject& floor = ui::node(root, "1", {-6, -262}, 940, 20);
    floor.add<Collider>(940.0f, 20.0f, true);
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& wall = ui::node(root, side < 0 ? "WallLeft" : "WallRight", {side * 480.0f, -150}, 20, 400);
        wall.add<Collider>(20.0f, 400.0f, false);
    }

    // The figure: a solid body that the walls stop, with a run look driven by "movex".
    SceneObject& figure = ui::picture(root, "0", "catcher_idle", {0, -169}, 132, 122);
    figure.add<Body>();
    figure.add<Collider>(146.0f, 90.0f, false);
    figure.add<Animator>().set_look("movex", "catcher_idle", "catcher_run");
    auto& control = figure.add<player_control>();
    control.speed = catcher_speed;

    // Move buttons beside the field, outside the items' lanes.
    SceneObject* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::int32_t dir = i == 0 ? -1 : 1;
        SceneObject& b = ui::button(root, i == 0 ? "Left" : "Right", {dir * 565.0f, -120}, 110, 110, nullptr, {},
                                    i == 0 ? "\u25C0" : "\u25B6", ui::ButtonStyle::normal, 44);
        auto& hold = b.add<HoldToRun>(&control, dir);
        HoldToRun* h = &hold;
        b.component<Button>()->set_handler([h](SceneObject&) { h->clicked(); });
        buttons[i] = &b;
    }

    // The items, each falling at its own pace: eight of them, so that a player who runs under
    // the good ones and steps aside from the bad ones clears the final mission's 180 points
    // with room for late reactions (see docs/bot.md for the figures).
    const std::vector<Sprite> pictures{"item0", "item1", "item2", "item3", "item4", "item5"};
    constexpr float speeds[] = {190, 240, 215, 275, 230, 290, 200, 255};
    Text* points = label_of(ctx.g3 ? ctx.g3->PointText : nullptr);
    for (int i = 0; i < item_count; ++i) {
        const Vec2 at{-400.0f + 114.0f * static_cast<float>(i), 330.0f - 45.0f * static_cast<float>(i)};
        SceneObject& item = ui::picture(root, "Item" + std::to_string(i), pictures[static_cast<std::size_t>(i % 6)], at, 64, 64);
        item.add<Body>().set_velocity({0, -speeds[i]});
        item.add<Collider>(56.0f, 56.0f, true);
        auto& logic = item.add<Ontriggerenter>();
        logic.Obj = &item;
        logic.Name = i;
        logic.Sprites = pictures;
        logic.ss = ctx.g3;
        logic.CounterT = points;
        if (ctx.g3) {
            ctx.g3->Obj.push_back(&item);
            ctx.g3->G3.push_back(&logic);
        }
    }

    if (ctx.g3) {
        ctx.g3->Button1 = buttons[0];
        ctx.g3->Button2 = buttons[1];
        ctx.g3->Player = &figure;
    }
}

}  // namespace vzlom
