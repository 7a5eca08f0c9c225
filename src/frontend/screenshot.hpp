#pragma once
// A picture of the scene as the player would see it, without a window: drawn by SDL's
// software renderer onto a 1280 x 720 surface, so it needs no display and no video driver.
#include <filesystem>
#include <string>

#include "frontend/render_settings.hpp"

namespace vzlom {

class Scene;

// Writes the PNG. False, with the reason in `error` when given, if drawing or writing fails.
bool save_screenshot(Scene& scene, const std::filesystem::path& png, const RenderSettings& settings,
                     std::string* error = nullptr);

}  // namespace vzlom
