#pragma once
// Where a finger can land on an object: the same hit test a real pointer meets, so scripts
// and tests reach only what a player could (a covered button stays out of reach).
#include <optional>
#include <string>

#include "platform/scene.hpp"

namespace vzlom {

// A canvas point (pointer pixels, bottom-left origin) where the hit test finds `object`
// itself: its centre when nothing lies over it, else the nearest part that still shows.
// None when it is hidden, takes no pointer or is wholly covered.
std::optional<Vec2> visible_point(Scene& scene, const SceneObject& object);
// visible_point, or the object's centre when nothing of it shows.
Vec2 pointer_point(Scene& scene, const SceneObject& object);
// Empty when a finger can land on `object` (then `*at`, when given, is visible_point), else
// why not ("hidden", "covered by PATH", ...).
std::string pointer_blocked(Scene& scene, const SceneObject& object, Vec2* at = nullptr);

}  // namespace vzlom
