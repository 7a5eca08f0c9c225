#pragma once
// The engine's built-in components: what a 2D engine gives a game out of the box.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.hpp"

namespace vzlom {

// Cloneable copies of built-ins (a template object is cloned whole).
template <class T>
class BuiltIn : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<T>(static_cast<const T&>(*this));
        return c;
    }

protected:
    void changed() const {
        if (attached()) object().scene().mark_dirty();
    }
};

enum class TextAlign { left, center, right };

// A text label.
class Text : public BuiltIn<Text> {
public:
    Text() = default;
    explicit Text(std::string text, int size = 24, Color color = {255, 255, 255, 255},
                  TextAlign align = TextAlign::center)
        : text_(std::move(text)), color_(color), size_(size), align_(align) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    Color color() const { return color_; }
    void set_color(Color c);
    int size() const { return size_; }
    void set_size(int size);
    TextAlign align() const { return align_; }
    void set_align(TextAlign a);
    bool bold() const { return bold_; }
    void set_bold(bool b);
    // Wrap to the object's RectSize width (otherwise one line).
    bool wrap() const { return wrap_; }
    void set_wrap(bool w);

private:
    std::string text_;
    Color color_{255, 255, 255, 255};
    int size_ = 24;
    TextAlign align_ = TextAlign::center;
    bool bold_ = false;
    bool wrap_ = false;
};

enum class FillMethod { none, horizontal, vertical };

// A picture (or a plain colour rectangle when it has no picture), drawn at the object's
// RectSize. The fill amount is kept between 0 and 1.
class Image : public BuiltIn<Image> {
public:
    Image() = default;
    explicit Image(Sprite sprite, Color color = {255, 255, 255, 255})
        : sprite_(std::move(sprite)), color_(color) {}

    const Sprite& sprite() const { return sprite_; }
    void set_sprite(Sprite s);
    Color color() const { return color_; }
    void set_color(Color c);
    float fill() const { return fill_; }
    // Clamped to 0..1, as the bars and shutters rely on.
    void set_fill(float f);
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m);
    // An image that is switched off draws nothing (the attribute picture before one is owned).
    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    // Catches the pointer, so what lies under it gets no press (panels, backdrops).
    bool raycast() const { return raycast_; }
    void set_raycast(bool r) { raycast_ = r; }
    // Rounded corners in canvas pixels (plain rectangles only).
    int corner_radius() const { return radius_; }
    void set_corner_radius(int r);
    // An outline of this colour (plain rectangles only; alpha 0: none).
    Color outline() const { return outline_; }
    void set_outline(Color c);

private:
    Sprite sprite_;
    Color color_{255, 255, 255, 255};
    float fill_ = 1.0f;
    FillMethod fill_method_ = FillMethod::none;
    bool enabled_ = true;
    bool raycast_ = false;
    int radius_ = 0;
    Color outline_{0, 0, 0, 0};
};

// A button: a press released over it, while it is shown and interactable, calls the
// handler with the pressed object.
class Button : public BuiltIn<Button> {
public:
    using Handler = std::function<void(SceneObject&)>;
    Button() = default;
    explicit Button(Handler h) : handler_(std::move(h)) {}

    bool interactable() const { return interactable_; }
    void set_interactable(bool i);
    // Whether a locked button is drawn greyed out. Game pieces (cards, covers, cells) lock
    // and unlock all the time as part of play and keep their colours.
    bool dims_when_locked() const { return dims_when_locked_; }
    void set_dims_when_locked(bool d) { dims_when_locked_ = d; }
    // Whether every finger on a touch screen may press it, not only the first: a button
    // played by drumming (several fingers tapping in turn) sets it. Other buttons answer the
    // first finger only, so a resting thumb never presses them.
    bool takes_every_finger() const { return takes_every_finger_; }
    void set_takes_every_finger(bool t) { takes_every_finger_ = t; }
    void set_handler(Handler h) { handler_ = std::move(h); }
    const Handler& handler() const { return handler_; }
    void press_released();  // called by the scene

private:
    Handler handler_;
    bool interactable_ = true;
    bool dims_when_locked_ = true;
    bool takes_every_finger_ = false;
};

// The size of the object's rectangle in canvas pixels (centred on its position).
class RectSize : public BuiltIn<RectSize> {
public:
    RectSize() = default;
    RectSize(float w, float h) : width_(w), height_(h) {}
    float width() const { return width_; }
    float height() const { return height_; }
    void set_size(float w, float h);
    // The area that takes the pointer, centred like the rectangle and never smaller than it:
    // a small drawing (an icon, a card's cover) can still be a thumb-sized target.
    float hit_width() const { return width_ > hit_width_ ? width_ : hit_width_; }
    float hit_height() const { return height_ > hit_height_ ? height_ : hit_height_; }
    void set_hit_size(float w, float h) {
        hit_width_ = w;
        hit_height_ = h;
    }
    bool hit_differs() const { return hit_width() != width_ || hit_height() != height_; }

private:
    float width_ = 100.0f;
    float height_ = 100.0f;
    float hit_width_ = 0.0f;
    float hit_height_ = 0.0f;
};

// Plays a sound clip, if its object is shown (hiding the sound object mutes it).
class AudioSource : public BuiltIn<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip) : clip_(std::move(clip)) {}
    const std::string& clip() const { return clip_; }
    void play();

private:
    std::string clip_;
};

// A frame animation of the object's Image: plays its frames once (or in a loop).
class Animation : public BuiltIn<Animation> {
public:
    Animation() = default;
    Animation(std::vector<Sprite> frames, float frame_seconds, bool loop = false)
        : frames_(std::move(frames)), frame_seconds_(frame_seconds), loop_(loop) {}
    void play();
    void stop();
    bool playing() const { return playing_; }
    void on_frame() override;
    bool needs_frames() const override;

private:
    std::vector<Sprite> frames_;
    float frame_seconds_ = 0.1f;
    bool loop_ = false;
    bool playing_ = false;
    Ticks started_ = 0;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

// Float parameters that drive an object's look (the catcher's "movex").
class Animator : public BuiltIn<Animator> {
public:
    void set_float(const std::string& name, float value);
    float get_float(const std::string& name) const;
    // Optional look: the Image shows `moving` while the parameter is above 0.01, else `idle`.
    void set_look(std::string parameter, Sprite idle, Sprite moving);

private:
    std::map<std::string, float> params_;
    std::string look_param_;
    Sprite idle_, moving_;
};

// Which edge of the canvas an anchored object keeps its distance to, across and up.
enum class HEdge { left, centre, right };
enum class VEdge { bottom, centre, top };

// Keeps an object where the 1280 x 720 layout puts it, measured from an edge of the canvas
// inside its safe insets, at any canvas width: a HUD item 40 pixels in from the left edge
// stays 40 pixels in from the left edge (or from a notch's inset). Where the width inside
// the insets is smaller than the layout's, every anchored object shrinks with it by the
// same factor, so the screen scales as one and nothing comes to overlap. The scene re-places
// anchored objects whenever its canvas changes; the object's parent is taken to sit at the
// canvas's centre, unscaled (a screen's top-level groups do).
//
// `Anchor::stretch()` is for full-screen backdrops instead: the object's rectangle is made as
// wide as the canvas, insets included, and stays where it is. `Anchor::stretch(VEdge::top)`
// is a bar along an edge: as wide as the canvas, and kept at that edge at the others' scale.
// A backdrop inside a screen that is itself anchored (and so scaled on a narrow canvas)
// still covers the whole canvas. A screen that is one board (the missions, the shop) anchors
// its top-level group at the centre: it keeps its proportions, centred, and shrinks as one
// where the canvas is narrower than the layout.
class Anchor : public BuiltIn<Anchor> {
public:
    Anchor() = default;
    Anchor(HEdge h, VEdge v) : h_(h), v_(v) {}
    static Anchor stretch(VEdge v = VEdge::centre) {
        Anchor a;
        a.stretch_ = true;
        a.v_ = v;
        return a;
    }
    // A screen that is one board filling the layout's height: centred, and shrunk to fit
    // the room inside the insets both ways (nothing of it under a home indicator).
    static Anchor board() {
        Anchor a;
        a.fits_height_ = true;
        return a;
    }
    HEdge horizontal() const { return h_; }
    VEdge vertical() const { return v_; }
    bool stretches() const { return stretch_; }
    // Puts the object in place for the scene's canvas now (the scene calls it).
    void place();
    // The factor anchored objects are scaled by on a canvas: 1 unless the room inside the
    // safe insets is narrower than the layout's (or, for a board, lower).
    static float fit(const CanvasSize& canvas, bool height = false);

private:
    HEdge h_ = HEdge::centre;
    VEdge v_ = VEdge::centre;
    bool stretch_ = false;
    bool fits_height_ = false;
    // The object's place and scale in the layout, taken the first time it is placed.
    bool taken_ = false;
    Vec2 layout_position_{};
    Vec2 layout_scale_{1.0f, 1.0f};
    float layout_height_ = 0.0f;  // a backdrop's height as the scene gave it
    float placed_height_ = -1.0f;  // the height this anchor set last
};

class Body;

// A box-shaped 2D collision shape (trigger shapes report contacts, nothing more).
class Collider : public BuiltIn<Collider> {
public:
    Collider() = default;
    Collider(float w, float h, bool trigger = true) : width_(w), height_(h), trigger_(trigger) {}
    float width() const { return width_; }
    float height() const { return height_; }
    bool trigger() const { return trigger_; }
    void on_destroy() override;
    std::unique_ptr<Component> clone() const override;

    void* physics_handle = nullptr;  // the physics world's body for this shape
    Vec2 physics_scale{1, 1};        // the world scale that body's shape was made at
    // The Body on the same object, or null: looked up once, since the physics step asks it
    // for every shape fifty times a second.
    Body* body() const;

private:
    float width_ = 10.0f, height_ = 10.0f;
    bool trigger_ = true;
    mutable Body* body_ = nullptr;
    mutable bool body_known_ = false;
};

// A 2D rigid body moved by its velocity (canvas pixels per second). Bodies are dynamic with
// no gravity: the scene or the game sets their velocity.
class Body : public BuiltIn<Body> {
public:
    Vec2 velocity() const { return velocity_; }
    void set_velocity(Vec2 v) { velocity_ = v; }
    bool needs_frames() const override;

private:
    Vec2 velocity_{};
};

}  // namespace vzlom
