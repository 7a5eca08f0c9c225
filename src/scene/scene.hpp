#pragma once
// Builds the whole game scene: every screen, its objects, pictures and texts, the catalogue
// values and the wiring between components.
#include "platform/scene_options.hpp"

namespace vzlom {

class Scene;
struct KeyboardHooks;

// Fills an empty scene. `keys`, when given, receives the desktop keyboard's actions.
void build_scene(Scene& scene, const SceneOptions& options, KeyboardHooks* keys = nullptr);

}  // namespace vzlom
