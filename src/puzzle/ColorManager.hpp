#pragma once
// The puzzle's palette: a background per tile value and two number colours.
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class ColorManager : public Component {
public:
    // The palette in use: the first one created; later ones never replace it.
    static ColorManager* Instance;

    std::vector<Color> CellColors;  // per Value; 0 is the empty square; 0..11 must exist
    Color PointsDarkColor{};        // numbers of the tiles 2 and 4
    Color PointsLightColor{};       // numbers of the tiles 8 and up

    // Entry `value` of CellColors; the last entry for values past the end (a palette too
    // short is a scene mistake, but it must not read past the array).
    Color cell_color(std::int32_t value) const;

    void on_create() override;
    void on_destroy() override;
};

}  // namespace vzlom
