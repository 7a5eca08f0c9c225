/*
 * Gives the built-in components their behaviour. Setters store a value and mark the scene dirty
 * while the component is attached, several of them skipping that when nothing changes. Anchor
 * remembers an object's layout place once and works out its position and scale from it for the
 * current canvas, with fit supplying the factor. Animation and Animator drive the Image on the
 * same object through set_sprite, Animation by elapsed scene time.
 */
#include "platform/components.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics.hpp"
#include "platform/services.hpp"

namespace vzlom {

void Text::set_text(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}
void Text::set_color(Color c) {
    if (color_ == c) return;
    color_ = c;
    changed();
}
void Text::set_size(int size) {
    size_ = size;
    changed();
}
void Text::set_align(TextAlign a) {
    align_ = a;
    changed();
}
void Text::set_bold(bool b) {
    bold_ = b;
    changed();
}
void Text::set_wrap(bool w) {
    wrap_ = w;
    changed();
}

void Image::set_sprite(Sprite s) {
    if (sprite_ == s) return;
    sprite_ = std::move(s);
    changed();
}
void Image::set_color(Color c) {
    if (color_ == c) return;
    color_ = c;
    changed();
}
void Image::set_fill(float f) {
    // NaN counts as empty: a bar never shows garbage.
    const float clamped = (f >= 0.0f) ? std::min(f, 1.0f) : 0.0f;
    // Compared after clamping, so setting 1.2 on a full bar counts as no change.
    if (fill_ == clamped) return;
    fill_ = clamped;
    changed();
}
void Image::set_fill_method(FillMethod m) {
    fill_method_ = m;
    changed();
}
void Image::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    changed();
}
void Image::set_corner_radius(int r) {
    radius_ = r;
    changed();
}
void Image::set_outline(Color c) {
    outline_ = c;
    changed();
}

void Button::set_interactable(bool i) {
    if (interactable_ == i) return;
    interactable_ = i;
    changed();
}
// Does not test interactable_ itself, so the caller must. An empty handler is skipped because
// calling an empty std::function throws.
void Button::press_released() {
    if (handler_) handler_(object());
}

void RectSize::set_size(float w, float h) {
    width_ = w;
    height_ = h;
    changed();
}

// With the 1280-wide layout, a 1000-pixel canvas with insets of 40 on both sides gives 920 / 1280
// = 0.71875. A wider canvas enlarges nothing, as the clamp stops at 1.
float Anchor::fit(const CanvasSize& canvas, bool height) {
    const SafeInsets& in = canvas.safe;
    // The main screen keeps margins at the top and the bottom larger than a home
    // indicator's strip, so there a bottom inset moves things up without shrinking them;
    // a board fills the height and shrinks.
    float k = (canvas.width - in.left - in.right) / layout_width;
    if (height) k = std::min(k, (canvas_height - in.top - in.bottom) / canvas_height);
    return std::clamp(k, 0.1f, 1.0f);
}

void Anchor::place() {
    if (!attached()) return;
    SceneObject& o = object();
    const CanvasSize& canvas = o.scene().canvas();
    // The code below overwrites the object's position and scale, so reading them again on a later
    // call would apply the factor twice: 0.5 would become 0.25.
    if (!taken_) {
        layout_position_ = o.local_position();
        layout_scale_ = o.local_scale();
        taken_ = true;
    }
    const float k = fit(canvas, fits_height_);
    if (stretch_) {
        // A backdrop covers the whole canvas, inside a scaled screen too (a full-height one
        // its whole height as well); a bar along an edge is scaled with what sits on it.
        const Vec2 ps = o.parent() ? o.parent()->world_scale() : Vec2{1.0f, 1.0f};
        // Dividing by the parent's scale cancels it: under a parent at 0.5, a 1280 canvas needs a
        // width of 2560. An edge bar also divides by k, because its own scale is multiplied by k
        // further down.
        const float sx = std::max(0.01f, std::abs(ps.x) * (v_ == VEdge::centre ? 1.0f : k));
        const float sy = std::max(0.01f, std::abs(ps.y));
        if (auto* r = o.component<RectSize>()) {
            // The height it was given, unless it is the one this anchor set last (the scene
            // may size a backdrop after anchoring it: the shop's leaves the top bar free).
            if (r->height() != placed_height_) layout_height_ = r->height();
            // Under a parent at 0.5 a height of 720 becomes 1440. The next call finds 1440 equal
            // to placed_height_, so layout_height_ stays 720 and the test still holds.
            const bool full_height = v_ == VEdge::centre && layout_height_ == canvas_height;
            placed_height_ = full_height ? canvas_height / sy : r->height();
            r->set_size(canvas.width / sx, placed_height_);
        }
        if (v_ == VEdge::centre) return;
    }
    const SafeInsets& in = canvas.safe;
    const float half_w = canvas.width / 2, half_h = canvas_height / 2, layout_half = layout_width / 2;
    const Vec2 p = layout_position_;
    float x = stretch_ ? 0.0f : (in.left - in.right) / 2 + k * p.x;
    // On a 1600-wide canvas without insets, a layout x of -600 is 40 from the left edge and lands
    // at -800 + 40 = -760.
    if (!stretch_ && h_ == HEdge::left) x = -half_w + in.left + k * (p.x + layout_half);
    if (!stretch_ && h_ == HEdge::right) x = half_w - in.right + k * (p.x - layout_half);
    float y = (in.bottom - in.top) / 2 + k * p.y;
    if (v_ == VEdge::top) y = half_h - in.top + k * (p.y - half_h);
    if (v_ == VEdge::bottom) y = -half_h + in.bottom + k * (p.y + half_h);
    o.set_local_position({x, y});
    o.set_local_scale({layout_scale_.x * k, layout_scale_.y * k});
}

void AudioSource::play() {
    if (!attached() || !object().active_in_hierarchy() || clip_.empty()) return;
    services().sounds_to_play.push_back(clip_);
}

void Animation::play() {
    if (!attached()) return;
    playing_ = true;
    started_ = scene().now();
    // Matches no frame index, so the on_frame call below sets the first picture at once, on a
    // replay too.
    shown_ = static_cast<std::size_t>(-1);
    on_frame();
}
void Animation::stop() { playing_ = false; }
bool Animation::needs_frames() const { return playing_; }
void Animation::on_frame() {
    if (!playing_ || frames_.empty()) return;
    const double t = static_cast<double>(scene().now() - started_) / ticks_per_second;
    // The frame follows from elapsed time, so a slow step skips pictures instead of lagging. At
    // 0.1 seconds a frame, 0.35 seconds gives index 3; with three frames a loop shows 0, while a
    // single run stays on 2 and stops.
    auto k = static_cast<std::size_t>(std::max(0.0, t / std::max(0.001f, frame_seconds_)));
    if (k >= frames_.size()) {
        if (loop_) {
            k %= frames_.size();
        } else {
            k = frames_.size() - 1;
            playing_ = false;
        }
    }
    if (k != shown_) {
        shown_ = k;
        if (auto* img = object().component<Image>()) img->set_sprite(frames_[k]);
    }
}

void Animator::set_float(const std::string& name, float value) {
    params_[name] = value;
    if (attached() && name == look_param_) {
        // The sign is ignored, so -0.5 shows the moving picture just as 0.5 does.
        if (auto* img = object().component<Image>()) img->set_sprite(std::abs(value) > 0.01f ? moving_ : idle_);
    }
}
float Animator::get_float(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}
void Animator::set_look(std::string parameter, Sprite idle, Sprite moving) {
    look_param_ = std::move(parameter);
    idle_ = std::move(idle);
    moving_ = std::move(moving);
}

void Collider::on_destroy() {
    if (attached() && physics_handle) scene().physics().forget(*this);
}
// A null result is remembered too, so a Body added after the first attached call is not noticed.
Body* Collider::body() const {
    if (!body_known_ && attached()) {
        body_ = object().component<Body>();
        body_known_ = true;
    }
    return body_;
}

// Copies only the shape. The inherited clone would also copy physics_handle and the cached Body,
// which belong to the original's object.
std::unique_ptr<Component> Collider::clone() const {
    auto c = std::make_unique<Collider>(width_, height_, trigger_);
    return c;
}

bool Body::needs_frames() const { return velocity_.x != 0.0f || velocity_.y != 0.0f; }

}  // namespace vzlom
