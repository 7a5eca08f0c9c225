#pragma once
// One square of the puzzle board. A tile's number is kept as an exponent: Value 0 is an
// empty square, Value v shows 2^v (11 is the 2048 tile that wins).
#include <cstdint>
#include <memory>

#include "platform/components.hpp"

namespace vzlom {

class Cell : public Component {
public:
    static constexpr std::int32_t MaxValue = 11;

    Image* image = nullptr;  // the background; its colour tells the value
    Text* points = nullptr;  // the tile's number

    std::int32_t X() const { return x_; }       // column, 0 = leftmost
    std::int32_t Y() const { return y_; }       // row, 0 = top
    std::int32_t Value() const { return value_; }
    bool HasMerged() const { return has_merged_; }  // took a merge during this move
    // 0 for an empty square, else 2^Value.
    std::int32_t Points() const;
    bool IsEmpty() const { return value_ == 0; }

    // Stores place and value, then redraws.
    void SetValue(std::int32_t x, std::int32_t y, std::int32_t value);
    // Doubles the tile, marks the merge, scores the new number, redraws.
    void IncreaseValue();
    void ResetFlags() { has_merged_ = false; }
    // Doubles `otherCell` and empties this one (the tile does not travel).
    void MergeWithCell(Cell& otherCell);
    // Hands this tile to `target` and empties this one.
    void MoveToCell(Cell& target);
    // Number text and colours from the value and the palette.
    void UpdateCell();

    // The board clones a template for every square.
    std::unique_ptr<Component> clone() const override;
    void remap(const CloneMap& map) override;

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t value_ = 0;
    bool has_merged_ = false;
};

}  // namespace vzlom
