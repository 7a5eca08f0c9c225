#pragma once
// Settings the program hands to whatever builds the game's scene: the window and the
// harness carry them, the scene reads them.
#include <map>
#include <string>

namespace vzlom {

struct SceneOptions {
    // Settings by name (the ad network identifiers); absent names take the built-in
    // placeholder values.
    std::map<std::string, std::string> settings;
    std::string setting(const std::string& name, const std::string& fallback) const {
        auto it = settings.find(name);
        return it == settings.end() ? fallback : it->second;
    }
};

}  // namespace vzlom
