/*
 * Publishes the first palette created through Instance and clears it only when that same object is
 * destroyed, so destroying a later palette leaves the one in use alone.
 */
#include "puzzle/ColorManager.hpp"

namespace vzlom {

ColorManager* ColorManager::Instance = nullptr;

Color ColorManager::cell_color(std::int32_t value) const {
    if (CellColors.empty()) return {};
    if (value < 0) return CellColors.front();
    const auto i = static_cast<std::size_t>(value);
    return i < CellColors.size() ? CellColors[i] : CellColors.back();
}

void ColorManager::on_create() {
    if (!Instance) Instance = this;
}

void ColorManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace vzlom
