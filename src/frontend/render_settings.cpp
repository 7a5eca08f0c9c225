/*
 * Picks the font files by falling through the sources in order, and looks for a bold face only
 * beside the regular one chosen.
 */
#include "frontend/render_settings.hpp"

#include <cstdlib>
#include <system_error>

namespace vzlom {

namespace {
constexpr const char* system_regular = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* system_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

bool is_file(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Empty when there is no such file, which tells the caller of find_fonts to embolden.
std::filesystem::path bold_sibling(const std::filesystem::path& regular) {
    std::filesystem::path b = regular;
    b.replace_filename(regular.stem().string() + "-Bold" + regular.extension().string());
    return is_file(b) ? b : std::filesystem::path{};
}
}  // namespace

FontFiles find_fonts(const RenderSettings& settings) {
    std::filesystem::path chosen = settings.font;
    if (chosen.empty()) {
        if (const char* env = std::getenv("VZLOM_FONT"); env && *env) chosen = env;
    }
    // The chosen path is passed on without checking that it exists; a wrong one does not fall back
    // to the system font.
    if (!chosen.empty()) return {chosen, bold_sibling(chosen)};
    return {system_regular, is_file(system_bold) ? std::filesystem::path(system_bold) : std::filesystem::path{}};
}

}  // namespace vzlom
