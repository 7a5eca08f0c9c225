#pragma once
// Builds the whole game scene: every screen, its objects, pictures and texts, the catalogue
// values and the wiring between components.
#include <map>
#include <string>

namespace vzlom {

class Scene;
struct KeyboardHooks;

struct SceneOptions {
    // Settings by name (the ad network identifiers); absent names take the built-in
    // placeholder values.
    std::map<std::string, std::string> settings;
    std::string setting(const std::string& name, const std::string& fallback) const {
        auto it = settings.find(name);
        return it == settings.end() ? fallback : it->second;
    }
};

// Fills an empty scene. `keys`, when given, receives the desktop keyboard's actions.
void build_scene(Scene& scene, const SceneOptions& options, KeyboardHooks* keys = nullptr);

}  // namespace vzlom
