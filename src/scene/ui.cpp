/*
 * Builds the common screen pieces by stacking small builders. node() creates the child object,
 * rect(), picture() and label() each add one drawn component to it, and buttons, frames and modals
 * are composed from those. New objects belong to the parent they are added to, and callers get a
 * reference back so they can go on adding components or children. No state is kept between calls.
 */
#include "scene/ui.hpp"

#include "localization/LocalizationText.hpp"

namespace vzlom::ui {

SceneObject& node(SceneObject& parent, std::string name, Vec2 pos, float w, float h) {
    SceneObject& o = parent.add_child(std::move(name));
    o.set_local_position(pos);
    // One positive dimension is enough to attach a size; with both at 0 the object has no
    // RectSize, so later code has to check for it.
    if (w > 0 || h > 0) o.add<RectSize>(w, h);
    return o;
}

SceneObject& rect(SceneObject& parent, std::string name, Vec2 pos, float w, float h, Color fill, int radius,
                  Color outline) {
    SceneObject& o = node(parent, std::move(name), pos, w, h);
    auto& img = o.add<Image>(Sprite{}, fill);
    img.set_corner_radius(radius);
    img.set_outline(outline);
    return o;
}

SceneObject& screen_rect(SceneObject& parent, std::string name, Color fill) {
    SceneObject& o = rect(parent, std::move(name), {0, 0}, layout_width, canvas_height, fill);
    // The fixed size from rect() covers one layout width only; the stretch anchor is what fits
    // other widths.
    o.add<Anchor>(Anchor::stretch());
    return o;
}

SceneObject& anchored(SceneObject& o, HEdge h, VEdge v) {
    o.add<Anchor>(h, v);
    return o;
}

SceneObject& picture(SceneObject& parent, std::string name, const Sprite& sprite, Vec2 pos, float w, float h) {
    SceneObject& o = node(parent, std::move(name), pos, w, h);
    o.add<Image>(sprite);
    return o;
}

Text& label(SceneObject& parent, std::string name, std::string text, Vec2 pos, float w, float h, int size,
            Color color, TextAlign align) {
    SceneObject& o = node(parent, std::move(name), pos, w, h);
    auto& t = o.add<Text>(std::move(text), size, color, align);
    t.set_wrap(true);
    return t;
}

Text& localized_label(SceneObject& parent, std::string name, const std::string& key, const std::string& english,
                      Vec2 pos, float w, float h, int size, Color color, TextAlign align) {
    Text& t = label(parent, std::move(name), english, pos, w, h, size, color, align);
    // The component goes on the object that already holds the Text, so the label is built first.
    t.object().add<LocalizationText>(key);
    return t;
}

namespace {
struct StyleColors {
    Color fill, outline, text;
};
// The normal style leaves the switch for the shared return, so a style added without its own case
// gets the normal colours.
StyleColors style_colors(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::warning: return {color::button_warn, color::amber, color::amber};
        case ButtonStyle::danger: return {color::button_danger, color::red, {255, 200, 200, 255}};
        case ButtonStyle::ghost: return {{0, 0, 0, 0}, color::green_dim, color::green_soft};
        case ButtonStyle::normal: break;
    }
    return {color::button, color::green, color::green};
}
}  // namespace

SceneObject& button(SceneObject& parent, std::string name, Vec2 pos, float w, float h, Button::Handler on_click,
                    const std::string& key, const std::string& text, ButtonStyle style, int text_size) {
    const StyleColors c = style_colors(style);
    SceneObject& b = rect(parent, std::move(name), pos, w, h, c.fill, 8, c.outline);
    b.add<Button>(std::move(on_click));
    // A key wins over plain text, and with both empty no "Label" child exists. The label is inset:
    // a 200 by 60 button gets one of 188 by 54.
    if (!key.empty()) {
        localized_label(b, "Label", key, text, {0, 0}, w - 12, h - 6, text_size, c.text);
    } else if (!text.empty()) {
        label(b, "Label", text, {0, 0}, w - 12, h - 6, text_size, c.text);
    }
    return b;
}

SceneObject& thumb_sized(SceneObject& control) {
    // Only the hit size changes, not the drawn one. A control without a RectSize is returned as it
    // was.
    if (auto* r = control.component<RectSize>()) r->set_hit_size(thumb, thumb);
    return control;
}

SceneObject& picture_button(SceneObject& parent, std::string name, const Sprite& sprite, Vec2 pos, float w,
                            float h, Button::Handler on_click) {
    SceneObject& b = picture(parent, std::move(name), sprite, pos, w, h);
    b.add<Button>(std::move(on_click));
    return b;
}

SceneObject& frame(SceneObject& parent, std::string name, Vec2 pos, float w, float h, Color fill, Color outline) {
    return rect(parent, std::move(name), pos, w, h, fill, 12, outline);
}

SceneObject& modal(SceneObject& parent, std::string name, float w, float h, SceneObject** box, bool shown) {
    SceneObject& back = screen_rect(parent, std::move(name), color::backdrop);
    // The Image can be used unchecked because rect() adds one each time. The backdrop takes
    // presses beside the box, and the box those on its own area.
    back.component<Image>()->set_raycast(true);
    // The box is opaque: panels stack (the welcome panel over the first tutorial panel, an
    // offer over a mission's screen), and nothing under a box may show through its text.
    SceneObject& b = frame(back, "Box", {0, 0}, w, h, color::panel_solid, color::green);
    b.component<Image>()->set_raycast(true);
    if (box) *box = &b;
    back.set_active(shown);
    return back;
}

}  // namespace vzlom::ui
