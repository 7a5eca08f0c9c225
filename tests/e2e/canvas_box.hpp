#pragma once
// An object's drawn rectangle on the canvas (centre origin, y up), to tell whether two
// pieces of a screen meet.
#include "platform/components.hpp"

namespace vzlom::test {

struct CanvasBox {
    float left, right, bottom, top;
    bool meets(const CanvasBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

inline CanvasBox box_of(const SceneObject& o) {
    const Vec2 c = o.canvas_position();
    const Vec2 s = o.world_scale();
    const RectSize* r = o.component<RectSize>();
    const float w = r ? r->width() * s.x : 0, h = r ? r->height() * s.y : 0;
    return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2};
}

}  // namespace vzlom::test
