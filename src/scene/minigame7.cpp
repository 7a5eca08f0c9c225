// Mission 7, card order: six cards in a row, each with its number badge and a shutter that
// closes over it while the pictures are shuffled.
#include "minigames/G7Logic.hpp"
#include "missions/Game7.hpp"
#include "scene/minigame_common.hpp"

namespace vzlom {

void build_minigame7(SceneContext& ctx) {
    using namespace minigame_scene;
    SceneObject& root = content_root(ctx, 7, "Cards", {0, -40});
    ui::rect(root, "Table", {0, -20}, 1040, 280, board_fill, 16, ui::color::green_dim);

    auto& logic = root.add<G7Logic>();
    logic.gg = ctx.g7;
    // The memorize and answer countdowns show in the count panel's clock row, where every
    // mission keeps its time.
    Text* clock = ctx.g7 && ctx.g7->Counter ? ctx.g7->Counter->component<Text>() : nullptr;
    if (!clock) {
        clock = &ui::label(root, "Countdown", "", {0, 165}, 300, 50, ui::legible::title_size, ui::color::green);
    }
    logic.CountText = clock;
    logic.Number = {1, 2, 3, 4, 5, 6};
    G7Logic* l = &logic;
    constexpr float w = 150, h = 200, pitch = 165;
    for (int i = 0; i < G7Logic::card_count; ++i) {
        const Vec2 at{(static_cast<float>(i) - 2.5f) * pitch, -20};
        SceneObject& card = ui::picture_button(root, std::to_string(i), "card" + std::to_string(i), at, w, h,
                                               [l](SceneObject& o) { l->Click(o); });
        card.component<Button>()->set_interactable(false);
        // The number badge, then the shutter over everything.
        SceneObject& badge = ui::rect(card, "Number", {-47, 72}, 46, 46, {8, 12, 10, 235}, 23, ui::color::green);
        auto& digit = badge.add<Text>(std::to_string(i + 1), ui::legible::title_size, ui::color::green);
        digit.set_bold(true);
        SceneObject& shutter = ui::picture(card, "Shutter", "shutter", {}, w, h);
        auto* blind = shutter.component<Image>();
        blind->set_fill_method(FillMethod::vertical);
        blind->set_fill(0.0f);
        logic.Cards.push_back(&card);
        logic.NumberText.push_back(&badge);
        logic.Closed.push_back(blind);
        logic.Sprites.push_back("card" + std::to_string(i));
    }

    if (ctx.g7) {
        ctx.g7->gg = l;
        ctx.g7->Obj = logic.Cards;
    }
}

}  // namespace vzlom
