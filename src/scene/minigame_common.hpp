#pragma once
// What the mini-game screens share: where their content sits and the look of their pieces.
#include "platform/components.hpp"
#include "scene/context.hpp"
#include "scene/ui.hpp"

namespace vzlom::minigame_scene {

// The content root of mission n's mini-game: a child of the play area placed so that its
// origin is at canvas point `at`, wherever the mission screen put its play area. The games'
// own coordinates (where targets pop up, where items restart) are local to this root.
inline SceneObject& content_root(SceneContext& ctx, int n, const char* name, Vec2 at) {
    SceneObject* area = ctx.play_areas[static_cast<std::size_t>(n)];
    SceneObject& parent = area ? *area : *ctx.missions;
    const Vec2 base = parent.canvas_position();
    return ui::node(parent, name, {at.x - base.x, at.y - base.y});
}

// A colour laid over the mission screen's flat background, as one opaque colour. A board
// drawn in it looks as the translucent one did, but the renderer fills it instead of blending
// every pixel of it at every repaint (half a drawn mission frame's work was that blend).
constexpr Color over_background(Color c) {
    const Color& under = ui::color::background;
    const auto mix = [&](int top, int low) {
        return static_cast<std::uint8_t>(low + (top - low) * c.a / 255);  // the software blend's rounding
    };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255};
}

// The field every board-like mini-game is played on.
inline constexpr Color board_fill = over_background({10, 26, 16, 200});

// The label on an object made by the missions screen (the count panel's points label).
inline Text* label_of(SceneObject* o) { return o ? o->component_in_children<Text>() : nullptr; }

}  // namespace vzlom::minigame_scene
