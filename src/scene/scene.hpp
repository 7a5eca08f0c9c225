#pragma once
// Builds the whole game scene: every screen, its objects, pictures and texts, the catalogue
// values and the wiring between components.
#include <span>

#include "missions/MissionTable.hpp"
#include "platform/scene_options.hpp"

namespace vzlom {

class Scene;
struct KeyboardHooks;

// The missions a scene builds, in list order: the shipped table, unless a caller lends
// another to the scenes built while a MissionsLent lives (a test's own table). A lent table
// starts with the shipped nine; what it adds after them plays through the same code.
std::span<const mission_table::Mission> scene_missions();
class MissionsLent {
public:
    explicit MissionsLent(std::span<const mission_table::Mission> table);
    ~MissionsLent();
    MissionsLent(const MissionsLent&) = delete;
    MissionsLent& operator=(const MissionsLent&) = delete;

private:
    std::span<const mission_table::Mission> before_;
};

// Fills an empty scene. `keys`, when given, receives the desktop keyboard's actions.
void build_scene(Scene& scene, const SceneOptions& options, KeyboardHooks* keys = nullptr);

}  // namespace vzlom
