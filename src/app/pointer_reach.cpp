#include "app/pointer_reach.hpp"

#include <cmath>

#include "platform/components.hpp"

namespace vzlom {

namespace {
// The object's centre in the pointer's canvas pixels.
Vec2 centre_point(const SceneObject& object) { return object.scene().from_centre(object.canvas_position()); }
bool on_screen(const Scene& scene, Vec2 p) {
    return p.x >= 0 && p.x <= scene.canvas_width() && p.y >= 0 && p.y <= canvas_height;
}

// The half size of the object's pointer area in canvas pixels (it has a RectSize).
Vec2 half_size(const SceneObject& object) {
    const auto* r = object.component<RectSize>();
    const Vec2 s = object.world_scale();
    return {r->hit_width() * std::abs(s.x) * 0.5f, r->hit_height() * std::abs(s.y) * 0.5f};
}

// Whether `over`'s rectangle holds all of `object`'s.
bool holds(const SceneObject& over, const SceneObject& object) {
    const Vec2 a = centre_point(over), ha = half_size(over);
    const Vec2 b = centre_point(object), hb = half_size(object);
    return a.x - ha.x <= b.x - hb.x && b.x + hb.x <= a.x + ha.x && a.y - ha.y <= b.y - hb.y &&
           b.y + hb.y <= a.y + ha.y;
}
}  // namespace

std::optional<Vec2> visible_point(Scene& scene, const SceneObject& object) {
    if (!object.active_in_hierarchy() || !Scene::pointer_target(object)) return std::nullopt;
    const Vec2 c = centre_point(object);
    const SceneObject* over = on_screen(scene, c) ? scene.hit_test(c) : nullptr;
    if (over == &object) return c;
    // What lies over the centre is topmost there, so over the whole object if it spans it
    // (a panel over a screen): nothing of the object shows.
    if (over && holds(*over, object)) return std::nullopt;
    // Something smaller lies over the centre: a finger aims at what still shows, nearest
    // first, on a grid over the object's rectangle kept a little inside its edges.
    const Vec2 half = half_size(object);
    const float hw = half.x * 0.9f;
    const float hh = half.y * 0.9f;
    constexpr int steps = 4;  // points each way from the centre
    std::optional<Vec2> best;
    float best_d = 0;
    for (int iy = -steps; iy <= steps; ++iy) {
        for (int ix = -steps; ix <= steps; ++ix) {
            const Vec2 p{c.x + hw * static_cast<float>(ix) / steps, c.y + hh * static_cast<float>(iy) / steps};
            const float d = static_cast<float>(ix * ix + iy * iy);
            if ((best && d >= best_d) || !on_screen(scene, p) || scene.hit_test(p) != &object) continue;
            best = p;
            best_d = d;
        }
    }
    return best;
}

Vec2 pointer_point(Scene& scene, const SceneObject& object) {
    return visible_point(scene, object).value_or(centre_point(object));
}

std::string pointer_blocked(Scene& scene, const SceneObject& object, Vec2* at) {
    if (!object.active_in_hierarchy()) return "hidden";
    if (!on_screen(object.scene(), centre_point(object))) return "off the screen";
    if (!Scene::pointer_target(object)) return "not something the pointer presses";
    if (const std::optional<Vec2> p = visible_point(scene, object)) {
        if (at) *at = *p;
        return {};
    }
    // The object takes the pointer and its centre is on screen, so whatever the hit test
    // finds there instead lies over it.
    const SceneObject* hit = scene.hit_test(centre_point(object));
    return hit ? "covered by " + hit->path() : "not under the pointer";
}

}  // namespace vzlom
