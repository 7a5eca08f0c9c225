#include "frontend/scene_dump.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/components.hpp"
#include "platform/number_text.hpp"
#include "platform/scene.hpp"

namespace vzlom {

namespace {
// 0.1f reads back as 0.1, not 0.10000000149011612: the float's shortest form, as a double.
double shortest(float f) {
    const std::string text = shortest_float_text(f);
    double d = 0.0;
    parse_number(text.data(), text.data() + text.size(), d);
    return d;
}
// Whether `o` is `top` or lies below it.
bool within(const SceneObject* o, const SceneObject& top) {
    for (; o; o = o->parent()) {
        if (o == &top) return true;
    }
    return false;
}
}  // namespace

std::string dump_scene_json(Scene& scene, double game_seconds) {
    using nlohmann::ordered_json;
    ordered_json out;
    out["time"] = game_seconds;
    // The canvas the sizes below are measured on, and the strips its screen hides.
    const CanvasSize& canvas = scene.canvas();
    out["canvas"] = ordered_json::array({shortest(canvas.width), shortest(canvas_height)});
    out["safe_insets"] = {{"left", shortest(canvas.safe.left)},
                          {"right", shortest(canvas.safe.right)},
                          {"top", shortest(canvas.safe.top)},
                          {"bottom", shortest(canvas.safe.bottom)}};
    ordered_json objects = ordered_json::array();
    scene.for_each_object([&objects, &scene](SceneObject& o) {
        ordered_json j;
        j["path"] = o.path();
        j["active"] = o.active();
        j["visible"] = o.active_in_hierarchy();
        const Vec2 p = o.local_position();
        j["position"] = ordered_json::array({shortest(p.x), shortest(p.y)});
        ordered_json names = ordered_json::array();
        for (const auto& c : o.components()) names.push_back(c->type_name());
        j["components"] = std::move(names);
        if (const auto* t = o.component<Text>()) j["text"] = t->text();
        if (const auto* b = o.component<Button>()) j["interactable"] = b->interactable();
        if (const auto* i = o.component<Image>()) {
            j["fill"] = shortest(i->fill());
            j["picture"] = i->sprite();
        }
        // Measured as drawn: canvas pixels, the object's and its parents' scales included.
        const Vec2 s = o.world_scale();
        const auto pair = [](float w, float h) { return ordered_json::array({shortest(w), shortest(h)}); };
        if (const auto* r = o.component<RectSize>()) {
            j["size"] = pair(r->width() * std::abs(s.x), r->height() * std::abs(s.y));
            if (r->hit_differs()) j["hit_size"] = pair(r->hit_width() * std::abs(s.x), r->hit_height() * std::abs(s.y));
            const Vec2 c = o.canvas_position();
            j["canvas_position"] = pair(c.x, c.y);
            // For what takes the pointer: whether a finger at its centre reaches it (or a
            // part of it), or something else lies on top there.
            if (o.active_in_hierarchy()) {
                const SceneObject* hit = scene.hit_test(scene.from_centre(c));
                if (Scene::pointer_target(o)) j["topmost"] = within(hit, o);
                // A panel, backdrop or overlay (a pointer-catching picture, not a control)
                // over its centre hides it.
                j["covered"] = hit && !hit->component<Button>() && !within(&o, *hit) && !within(hit, o);
            }
        }
        if (const auto* t = o.component<Text>()) {
            j["font_size"] = shortest(static_cast<float>(t->size()) * std::abs(s.y));
            // Where in its rectangle the text lies: one line, or wrapped to its width.
            j["align"] = t->align() == TextAlign::left ? "left" : t->align() == TextAlign::right ? "right" : "center";
            j["wrap"] = t->wrap();
        }
        objects.push_back(std::move(j));
    });
    out["objects"] = std::move(objects);
    return out.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace vzlom
