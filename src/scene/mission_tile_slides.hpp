#pragma once
// The puzzle's tiles slide and merge visibly. The board changes at once, as the game says;
// for a tenth of a second masks of the empty colour cover the squares the move changed and
// copies of the moving tiles glide over them from where they were, then merged tiles pop.
// The move is worked out beforehand by the board's own rules (leading edge first, one merge
// per tile and move), from the values the swipe finds.
#include <cstdint>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {
class Field;
class ColorManager;
namespace fx {
class Effects;
}
}  // namespace vzlom

namespace vzlom::mission_feel {

class TileSlides {
public:
    TileSlides(fx::Effects& fx, SceneObject& layer, Field& field, ColorManager& palette);

    // Before the board moves: what will go where.
    void before(Vec2 direction);

    // After the board moved (the late frame of the swipe).
    void after();

private:
    struct Move {
        int sx, sy, tx, ty, value;
        bool merge;
    };
    void dress(SceneObject& ghost, std::int32_t value);
    fx::Effects& fx_;
    Field& field_;
    ColorManager& palette_;
    std::vector<SceneObject*> masks_, ghosts_;
    std::vector<Move> moves_;
    bool pending_ = false;
};

}  // namespace vzlom::mission_feel
