/*
 * Keeps one square's place, exponent and merge mark, and redraws it after each change of value.
 * The board picks the partner or target square; the cells then carry out the merge or slide
 * between themselves, and a merge reports its points to the GameController.
 */
#include "puzzle/Cell.hpp"

#include <string>

#include "puzzle/ColorManager.hpp"
#include "puzzle/GameController.hpp"

namespace vzlom {

std::int32_t Cell::Points() const {
    // Values stay within 0..MaxValue in play; the shift is kept in range whatever a caller stores.
    if (value_ <= 0) return 0;
    // 2^30 is the largest power of two an int32 holds; a shift by 31 would not fit, so larger
    // exponents saturate.
    if (value_ >= 31) return INT32_MAX;
    return std::int32_t{1} << value_;
}

void Cell::SetValue(std::int32_t x, std::int32_t y, std::int32_t value) {
    x_ = x;
    y_ = y;
    value_ = value;
    UpdateCell();
}

// The value rises before Points() is read, so the score is the new number: two 4s (value 2) become
// value 3 and score 8.
void Cell::IncreaseValue() {
    value_ += 1;
    has_merged_ = true;
    if (GameController::Instance) GameController::Instance->AddPoints(Points());
    UpdateCell();
}

void Cell::MergeWithCell(Cell& otherCell) {
    otherCell.IncreaseValue();
    SetValue(x_, y_, 0);
    UpdateCell();
}

void Cell::MoveToCell(Cell& target) {
    target.SetValue(target.x_, target.y_, value_);
    SetValue(x_, y_, 0);
    UpdateCell();
}

void Cell::UpdateCell() {
    const ColorManager* palette = ColorManager::Instance;
    if (points) {
        points->set_text(IsEmpty() ? std::string() : std::to_string(Points()));
        if (palette) points->set_color(value_ < 3 ? palette->PointsDarkColor : palette->PointsLightColor);
    }
    if (image && palette) image->set_color(palette->cell_color(value_));
}

std::unique_ptr<Component> Cell::clone() const { return std::make_unique<Cell>(*this); }

// The copy constructor leaves a clone with the template's pointers; without this step each square
// would draw into the template's picture and text.
void Cell::remap(const CloneMap& map) {
    image = map.get(image);
    points = map.get(points);
}

}  // namespace vzlom
