#pragma once
// The scene: a tree of objects, each with components, driven through the lifecycle
// (creation step of every component, then the start step of every component, then frames).
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/basic_types.hpp"
#include "platform/input.hpp"
#include "platform/routine.hpp"
#include "platform/scheduler.hpp"

namespace vzlom {

class Scene;
class SceneObject;
class Collider;
class Anchor;
struct Services;
class PhysicsWorld;

// Canvas pixels per world unit. The canvas is 720 high with its origin at the centre and y
// up; its width follows the screen's shape (see CanvasSize). Positions the game gives in
// world units (the floating words, the sliding covers) are converted with this scale.
constexpr float pixels_per_unit = 100.0f;
constexpr float canvas_height = 720.0f;
// The width every screen is laid out in (16:9), and the canvas's width unless the screen
// says otherwise. Scene files place objects in a 1280-wide canvas; Anchor moves the ones at
// the edges to the real ones.
constexpr float layout_width = 1280.0f;
// The narrowest and widest canvas (4:3 and 21:9); a screen outside them is letterboxed.
constexpr float min_canvas_width = 960.0f;
constexpr float max_canvas_width = 1680.0f;

// Strips at the canvas's edges where a notch, rounded corners or a home indicator may hide
// what is drawn, in canvas pixels.
struct SafeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// A screen's size in pixels; the canvas takes its shape (--screen WxH).
struct ScreenSize {
    int w = static_cast<int>(layout_width);
    int h = static_cast<int>(canvas_height);
    bool operator==(const ScreenSize&) const = default;
};
// Reads "WxH" (each 1 to 16384); false on anything else.
bool parse_screen_size(const std::string& text, ScreenSize& out);

// The canvas the scene is drawn on: 720 high, as wide as the screen's shape asks.
struct CanvasSize {
    float width = layout_width;
    SafeInsets safe;
    bool operator==(const CanvasSize&) const = default;
    // The canvas width for an output of w x h pixels: its aspect ratio, within 4:3 and 21:9.
    static float width_for(float w, float h);
};

// Maps objects of a template to their clones, so a cloned component can point its
// references into its own copy.
class CloneMap {
public:
    void add(const SceneObject* from, SceneObject* to) { map_[from] = to; }
    SceneObject* object(const SceneObject* from) const;
    // The component of the same type and place on the clone; `from` itself when outside it.
    template <class T>
    T* get(T* from) const;

private:
    std::map<const SceneObject*, SceneObject*> map_;
};

// Which of the hooks that run every frame or every fixed step a component's class
// overrides. The scene calls these hooks only on components that have them, so a scene of
// thousands of objects walks only the few with such work. SceneObject::add<T> reads them from
// T's declarations at compile time; a component added without its type known gets all three.
struct FrameHooks {
    bool frame = true;         // on_frame
    bool fixed_step = true;    // on_fixed_step
    bool needs_frames = true;  // needs_frames
};

// Base of every component. The hooks are called by the scene; a component reaches its
// object, the scene and its routines from here.
class Component {
public:
    virtual ~Component() = default;

    SceneObject& object() const {
        assert(object_);
        return *object_;
    }
    Scene& scene() const;
    Services& services() const;

    virtual void on_create() {}
    virtual void on_start() {}
    // Called only on components whose class overrides them (see FrameHooks); an override
    // may call these base versions, which do nothing.
    virtual void on_frame() {}
    virtual void on_fixed_step() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_pointer_down() {}
    virtual void on_pointer_up() {}
    virtual void on_pause(bool /*pause*/) {}
    virtual void on_destroy() {}

    // True while this component needs frames to keep coming although nothing waits on time
    // (something moves or polls). Lets the window sleep when the game is idle.
    virtual bool needs_frames() const { return false; }

    // A copy for cloning a template object; built-ins and cloneable game classes provide it.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // After cloning: point references at the clone's own objects.
    virtual void remap(const CloneMap& /*map*/) {}

    // Runs the routine's first step at once; it belongs to this component.
    RoutineHandle start_routine(Routine routine);
    // The same, storing the handle in `store` before the first step runs.
    RoutineHandle start_routine(Routine routine, RoutineHandle& store);
    void stop_routine(RoutineHandle handle);

    // The class name, as dumps and tools show it ("MonitorClicks").
    std::string type_name() const;
    // Attached to an object (a template copy being cloned is not, yet).
    bool attached() const { return object_ != nullptr; }
    // The per-frame hooks the scene calls on this component; a copy keeps its template's.
    FrameHooks frame_hooks() const { return hooks_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    FrameHooks hooks_;
};

// The per-frame hooks T overrides, read from its declarations: a hook that T or a base
// between it and Component declares has a member pointer of that class's type. A hook
// declared out of the scene's reach (private or protected) cannot be compared and counts as
// overridden: calling a hook that does nothing costs little, dropping one that works is a bug.
template <class T>
constexpr FrameHooks frame_hooks_of() {
    static_assert(std::is_base_of_v<Component, T>);
    FrameHooks h;
    if constexpr (requires { &T::on_frame; }) {
        h.frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
    }
    if constexpr (requires { &T::on_fixed_step; }) {
        h.fixed_step = !std::is_same_v<decltype(&T::on_fixed_step), void (Component::*)()>;
    }
    if constexpr (requires { &T::needs_frames; }) {
        h.needs_frames = !std::is_same_v<decltype(&T::needs_frames), bool (Component::*)() const>;
    }
    return h;
}

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, SceneObject* parent);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    // Its own flag; hidden parents hide their children.
    bool active() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t child_count() const { return children_.size(); }
    SceneObject* find_child(const std::string& name) const;
    // "a/b/c" below this object.
    SceneObject* find_path(const std::string& path) const;
    // Names from the top of the tree, joined by '/'.
    std::string path() const;

    // Local position and scale, in canvas pixels relative to the parent.
    Vec2 local_position() const { return position_; }
    void set_local_position(Vec2 p);
    Vec2 local_scale() const { return scale_; }
    void set_local_scale(Vec2 s);
    // World position in canvas pixels (origin at the centre, y up).
    Vec2 canvas_position() const;
    Vec2 world_scale() const;
    // World position in world units (canvas pixels / pixels_per_unit).
    Vec2 world_position() const;
    void set_world_position(Vec2 units);

    template <class T>
    T* component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first component of type T on this object or below it, depth first.
    template <class T>
    T* component_in_children() const {
        if (auto* t = component<T>()) return t;
        for (const auto& ch : children_) {
            if (auto* t = ch->template component_in_children<T>()) return t;
        }
        return nullptr;
    }
    template <class T, class... A>
    T& add(A&&... args);
    // Keeps the hooks the component carries (all of them for a component built apart, its
    // template's for a copy); `hooks` names them when the caller knows better.
    void add_component(std::unique_ptr<Component> c);
    void add_component(std::unique_ptr<Component> c, FrameHooks hooks);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    SceneObject& add_child(std::string name);
    Scene& scene() const { return scene_; }

private:
    friend class Scene;
    Scene& scene_;
    std::string name_;
    std::string tag_;
    SceneObject* parent_;
    bool active_ = true;
    Vec2 position_{};
    Vec2 scale_{1.0f, 1.0f};
    // active_in_hierarchy() is asked for every hooked component every frame: the answer is
    // kept until anything in the scene is shown or hidden.
    mutable std::uint64_t active_seen_version_ = 0;
    mutable bool active_seen_ = true;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool destroyed_ = false;
};

// One frame of input as the scene sees it (see input.hpp).
class Scene {
public:
    explicit Scene(Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Services& services() const { return services_; }
    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }
    // A top-level object (a child of the invisible root).
    SceneObject& add_object(std::string name) { return root_->add_child(std::move(name)); }

    // Lifecycle: creation steps, then start steps. Components added later are created and
    // started when added (clones) or at the next frame.
    void create();
    void start();
    bool started() const { return started_; }

    // One frame of `dt` game time: input already queued, fixed steps, on_frame, routines.
    void frame(Ticks dt);
    // The pause notification of the application; game time stops while paused.
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // The game's own pause (a pause panel over a mission): game time stops as when the
    // application is paused, but nobody is told, so nothing is saved and the screen still
    // answers taps. Frames pass without time, routines, physics or frame hooks.
    void set_time_held(bool held) { time_held_ = held; }
    bool time_held() const { return time_held_; }
    // Called at the end of every frame that ran, after the routines: the place for what
    // follows the frame's changes on screen in the same frame (transitions of a panel that
    // a routine just showed, say), before anything is drawn.
    void add_late_frame_hook(std::function<void()> hook) { late_hooks_.push_back(std::move(hook)); }

    Ticks now() const { return scheduler_.now(); }
    double now_seconds() const { return static_cast<double>(now()) / ticks_per_second; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    PhysicsWorld& physics();

    // Runs at the start of the next frame (ad network callbacks arrive this way).
    void post(std::function<void()> task) { posted_.push_back(std::move(task)); }

    // The canvas: its width and safe insets are the scene's, set by whoever shows it (the
    // window at every resize, the harness from its options). Setting them re-places every
    // anchored object.
    const CanvasSize& canvas() const { return canvas_; }
    float canvas_width() const { return canvas_.width; }
    void set_canvas(CanvasSize canvas);
    // A canvas point (bottom-left origin) from a position relative to the centre, and back.
    Vec2 from_centre(Vec2 c) const { return {c.x + canvas_.width / 2, c.y + canvas_height / 2}; }
    Vec2 to_centre(Vec2 p) const { return {p.x - canvas_.width / 2, p.y - canvas_height / 2}; }

    // Pointer input in canvas pixels, origin at the bottom left, y up. Processed at once.
    void pointer_down(Vec2 canvas, bool touch);
    void pointer_move(Vec2 canvas, bool touch);
    void pointer_up(Vec2 canvas, bool touch);
    // Fingers of a touch screen, each by an id of the front end's, in the same canvas
    // pixels. The finger that lands while no other is tracked is the pointer: it goes
    // through pointer_down/move/up exactly as a lone finger does, and the touch count, the
    // first touch and every pointer hook report it alone. Any other finger reaches only
    // buttons that take every finger: its release over the button it landed on is one press,
    // re-tested at that moment for shown and interactable. A finger whose down was never
    // seen (it landed during a pause) is ignored.
    void finger_down(std::int64_t id, Vec2 canvas, bool touch);
    void finger_move(std::int64_t id, Vec2 canvas, bool touch);
    void finger_up(std::int64_t id, Vec2 canvas, bool touch);
    // While a finger other than the pointer presses a button: where it lifted (canvas
    // pixels, bottom-left origin). Otherwise empty: the press came from the pointer, a key
    // or a script.
    std::optional<Vec2> extra_finger_point() const { return extra_point_; }
    // A press and release on this object's button (used by the harness and the keyboard).
    // Returns false when the object is hidden, has no button or it is not interactable.
    bool click(SceneObject& object);

    SceneObject* find_by_tag(const std::string& tag) const;
    SceneObject* find_path(const std::string& path) const { return root_->find_path(path); }
    // Clones a template (with its components and children) as a child of `parent`.
    SceneObject& clone(const SceneObject& source, SceneObject& parent);
    // Destroys an object at the end of the frame.
    void destroy(SceneObject& object);

    // Every object in creation order, depth first (the draw order: later ones on top).
    void for_each_object(const std::function<void(SceneObject&)>& fn);
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (Component* c : all_components_) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    const std::vector<Component*>& components() const { return all_components_; }
    // Every collision shape, in creation order (the physics step walks only these).
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Something visible changed since the last draw.
    bool dirty() const { return dirty_; }
    void mark_dirty() { dirty_ = true; }
    void clear_dirty() { dirty_ = false; }
    // True when the next frame should come soon whatever the clock says.
    bool wants_frames();
    // The topmost pointer target at a canvas point (bottom-left origin), or null.
    SceneObject* hit_test(Vec2 canvas) const;
    // Whether the hit test can find this object: a button, or an image that catches the
    // pointer, with a size.
    static bool pointer_target(const SceneObject& object);
    // The button object under the pointer right now (hover state for drawing).
    SceneObject* hovered() const { return hovered_; }
    SceneObject* pressed() const { return pressed_; }

    // Runs a game operation; an error it raises is logged as a warning and play goes on.
    void guarded(const char* what, const std::function<void()>& fn);

private:
    friend class SceneObject;
    friend class Component;
    void register_component(Component* c);
    void create_component(Component* c);
    void start_component(Component* c);
    void flush_destroyed();
    void call_hook(const std::vector<Component*>& users, void (Component::*hook)(), const char* what);
    void destroy_now(SceneObject& object);

    Services& services_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Component*> all_components_;
    std::vector<Component*> pending_start_;
    // Components whose class overrides the per-frame, fixed-step or needs-frames hook.
    std::vector<Component*> frame_users_;
    std::vector<Component*> fixed_users_;
    std::vector<Component*> frames_askers_;
    std::vector<Collider*> colliders_;
    std::vector<Anchor*> anchors_;
    CanvasSize canvas_;
    Scheduler scheduler_;
    Input input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::function<void()>> posted_;
    std::vector<SceneObject*> to_destroy_;
    Ticks fixed_accumulator_ = 0;
    bool created_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool time_held_ = false;
    std::vector<std::function<void()>> late_hooks_;
    bool dirty_ = true;
    std::uint64_t activity_version_ = 1;  // bumped whenever an object is shown or hidden
    SceneObject* pressed_ = nullptr;
    SceneObject* hovered_ = nullptr;
    // The finger that is the pointer, and every other finger down with the button it
    // landed on (null: it landed on nothing that takes extra fingers).
    std::optional<std::int64_t> first_finger_;
    std::vector<std::pair<std::int64_t, SceneObject*>> extra_fingers_;
    std::optional<Vec2> extra_point_;
};

// The fixed step: 0.02 s.
constexpr Ticks fixed_step_ticks = ticks_per_second / 50;

template <class T, class... A>
T& SceneObject::add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    add_component(std::move(c), frame_hooks_of<T>());
    return ref;
}

template <class T>
T* CloneMap::get(T* from) const {
    if (!from) return nullptr;
    SceneObject* to = object(&from->object());
    if (!to) return from;
    // Same type and position among the object's components.
    const auto& from_list = from->object().components();
    std::size_t k = 0;
    for (const auto& c : from_list) {
        if (c.get() == from) break;
        if (dynamic_cast<T*>(c.get())) ++k;
    }
    std::size_t seen = 0;
    for (const auto& c : to->components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (seen++ == k) return t;
        }
    }
    return from;
}

}  // namespace vzlom
