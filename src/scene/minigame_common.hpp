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

// The label on an object made by the missions screen (the count panel's points label).
inline Text* label_of(SceneObject* o) { return o ? o->component_in_children<Text>() : nullptr; }

}  // namespace vzlom::minigame_scene
