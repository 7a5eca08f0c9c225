/*
 * Keeps a tree of objects and their components running from creation to destruction, and turns
 * pointer and finger input into hits on that tree. A component added to an object also enters the
 * scene's flat lists, which the lifecycle steps, frame hooks, physics and anchor placement walk
 * instead of the tree; destroy_now takes it out again. frame() fixes the order of work: clock,
 * posted tasks, late starts, fixed steps, frame hooks, routines, removals, late hooks. Two shared
 * marks link the parts: activity_version_ makes remembered visibility stale, and dirty_ asks for a
 * redraw. A lifecycle or frame hook that throws a std::exception is logged and the others go on.
 */
#include "platform/scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "platform/components.hpp"
#include "platform/physics.hpp"
#include "platform/services.hpp"

namespace vzlom {

// ---- CloneMap ---------------------------------------------------------------------------

SceneObject* CloneMap::object(const SceneObject* from) const {
    // Null means the object lies outside the copied tree; get() then leaves the reference pointing
    // where it did.
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
}

// ---- Component --------------------------------------------------------------------------

Scene& Component::scene() const { return object().scene(); }
Services& Component::services() const { return object().scene().services(); }

// The component is passed as the routine's owner, which lets destroy_now stop it through
// stop_owned_by. It must be attached already, since the scene is reached through its object.
RoutineHandle Component::start_routine(Routine routine) {
    return scene().scheduler().start(std::move(routine), this);
}

RoutineHandle Component::start_routine(Routine routine, RoutineHandle& store) {
    return scene().scheduler().start(std::move(routine), this, &store);
}

void Component::stop_routine(RoutineHandle handle) {
    // An unattached component has no scene to ask, so the call does nothing instead of tripping
    // the assert in object().
    if (attached()) scene().scheduler().stop(handle);
}

// The last name of the component's class, read straight off its mangled type name (a class
// in namespaces, "N5vzlom6ButtonE", or at the top level, "6Button"): a general demangler is
// 56 KB of the browser's module, for dumps that only ever show such names. Anything else
// (a template, say) is shown as the compiler mangled it.
std::string Component::type_name() const {
    // Component is polymorphic, so typeid gives the derived class although this runs in the base.
    const std::string_view mangled = typeid(*this).name();
    std::string_view rest = mangled, last;
    const bool nested = !rest.empty() && rest.front() == 'N';
    if (nested) rest.remove_prefix(1);
    // Each pass takes one length and the name after it. "N5vzlom6ButtonE" gives "vzlom", then
    // "Button", and leaves "E".
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        std::size_t length = 0, digits = 0;
        // The bound on length ends the reading once it reaches 10000, so the number stays below
        // 100000 and cannot overflow.
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && length < 10000) {
            length = length * 10 + static_cast<std::size_t>(rest[digits] - '0');
            ++digits;
        }
        if (length == 0 || digits + length > rest.size()) return std::string(mangled);
        last = rest.substr(digits, length);
        rest.remove_prefix(digits + length);
        if (!nested) break;
    }
    // Leftover text means a form this parser does not know: template arguments after a nested name
    // leave more than the closing "E", so the mangled name is returned whole.
    const bool whole = nested ? rest == "E" : rest.empty();
    return whole && !last.empty() ? std::string(last) : std::string(mangled);
}

// ---- SceneObject ------------------------------------------------------------------------

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(scene), name_(std::move(name)), parent_(parent) {}

bool SceneObject::active_in_hierarchy() const {
    // The scene's version starts at 1 and an object's at 0, so a new object works out its answer
    // on the first call. The recursion below fills the ancestors' answers too.
    if (active_seen_version_ == scene_.activity_version_) return active_seen_;
    const bool shown = active_ && (!parent_ || parent_->active_in_hierarchy());
    active_seen_ = shown;
    active_seen_version_ = scene_.activity_version_;
    return shown;
}

void SceneObject::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    // One counter serves the whole scene: changing this object may change the answer for
    // everything below it, and no walk over the descendants is needed to tell them.
    ++scene_.activity_version_;
    scene_.mark_dirty();
}

SceneObject* SceneObject::find_child(const std::string& name) const {
    for (const auto& c : children_) {
        // An object awaiting destruction stays in children_ until the end of the frame; skipping
        // it lets a replacement of the same name be found at once.
        if (c->name_ == name && !c->destroyed_) return c.get();
    }
    return nullptr;
}

SceneObject* SceneObject::find_path(const std::string& path) const {
    const SceneObject* at = this;
    std::size_t start = 0;
    // The comparison includes the end of the text, so "a/" reads one more, empty, part and gives
    // null rather than "a". An empty path, "/a" and "a//b" give null in the same way.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return nullptr;
        at = at->find_child(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    // The root adds nothing, so the path of a top-level object is just its name, without a leading
    // slash, and find_path on the scene accepts the result.
    if (!parent_) return {};
    const std::string up = parent_->path();
    return up.empty() ? name_ : up + "/" + name_;
}

void SceneObject::set_local_position(Vec2 p) {
    if (position_ == p) return;
    position_ = p;
    scene_.mark_dirty();
}

void SceneObject::set_local_scale(Vec2 s) {
    if (scale_ == s) return;
    scale_ = s;
    scene_.mark_dirty();
}

Vec2 SceneObject::world_scale() const {
    if (!parent_) return scale_;
    const Vec2 ps = parent_->world_scale();
    return {ps.x * scale_.x, ps.y * scale_.y};
}

// The offset is scaled by the parent's world scale, not by the object's own. A child at (10, 5)
// under a parent at (100, 0) with scale 2 lands at (120, 10).
Vec2 SceneObject::canvas_position() const {
    if (!parent_) return position_;
    const Vec2 pp = parent_->canvas_position();
    const Vec2 ps = parent_->world_scale();
    return {pp.x + ps.x * position_.x, pp.y + ps.y * position_.y};
}

Vec2 SceneObject::world_position() const {
    const Vec2 c = canvas_position();
    return {c.x / pixels_per_unit, c.y / pixels_per_unit};
}

// Undoes canvas_position: 1.5 units are 150 canvas pixels, and under a parent at 100 with scale 2
// the local value becomes 25.
void SceneObject::set_world_position(Vec2 units) {
    const Vec2 want{units.x * pixels_per_unit, units.y * pixels_per_unit};
    if (!parent_) {
        set_local_position(want);
        return;
    }
    const Vec2 pp = parent_->canvas_position();
    const Vec2 ps = parent_->world_scale();
    // On an axis with zero scale every local value lands on the parent's own position, so 0 is
    // stored instead of dividing by zero.
    set_local_position({ps.x != 0 ? (want.x - pp.x) / ps.x : 0.0f, ps.y != 0 ? (want.y - pp.y) / ps.y : 0.0f});
}

void SceneObject::add_component(std::unique_ptr<Component> c, FrameHooks hooks) {
    assert(c && "add_component needs a component");
    // The hooks must be in place before the other overload runs, because register_component reads
    // them to choose the lists.
    c->hooks_ = hooks;
    add_component(std::move(c));
}

void SceneObject::add_component(std::unique_ptr<Component> c) {
    assert(c && "add_component needs a component");
    // A copy of a template's component arrives with the template's lifecycle flags: it is
    // a new component and gets its own creation and start steps.
    c->object_ = this;
    c->created_ = false;
    c->started_ = false;
    // Taken before the move empties `c`. The scene's lists keep this raw pointer, while
    // components_ owns the component.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Registration comes last because it may run an anchor's place() or the creation step at once,
    // and by then the component must know its object and be in its list.
    scene_.register_component(raw);
}

SceneObject& SceneObject::add_child(std::string name) {
    // Each child has its own allocation, so the returned reference stays valid when children_
    // grows.
    children_.push_back(std::make_unique<SceneObject>(scene_, std::move(name), this));
    ++scene_.activity_version_;
    scene_.mark_dirty();
    return *children_.back();
}

// ---- Scene ------------------------------------------------------------------------------

Scene::Scene(Services& services) : services_(services), root_(std::make_unique<SceneObject>(*this, "", nullptr)) {
    scheduler_.set_error_sink([this](const std::string& what) {
        services_.log.warning("routine step failed: " + what);
    });
}

Scene::~Scene() {
    // Routines first (their frames may refer to components), then the components' last call.
    scheduler_.clear();
    // The whole tree still exists during these calls; the objects go afterwards, with root_.
    // Indexing allows for a hook that adds components.
    for (std::size_t i = 0; i < all_components_.size(); ++i) {
        Component* c = all_components_[i];
        guarded("destruction", [c] { c->on_destroy(); });
    }
    // The hooks above may have started routines or posted tasks, so both are emptied again while
    // the components still exist.
    scheduler_.clear();
    posted_.clear();
}

void Scene::register_component(Component* c) {
    all_components_.push_back(c);
    if (c->hooks_.frame) frame_users_.push_back(c);
    if (c->hooks_.fixed_step) fixed_users_.push_back(c);
    if (c->hooks_.needs_frames) frames_askers_.push_back(c);
    if (auto* col = dynamic_cast<Collider*>(c)) colliders_.push_back(col);
    if (auto* a = dynamic_cast<Anchor*>(c)) {
        anchors_.push_back(a);
        // Placed at once for the current canvas, since set_canvas returns early when the size has
        // not changed.
        a->place();
    }
    // Components added once the scene runs (clones, late additions) get their calls too.
    if (created_) create_component(c);
    // Unlike the creation step, the start step waits for frame() to empty this queue.
    if (started_) pending_start_.push_back(c);
}

void Scene::create_component(Component* c) {
    if (c->created_) return;
    // Set before the call, so a creation step that throws is not tried again.
    c->created_ = true;
    guarded("creation step", [c] { c->on_create(); });
}

void Scene::start_component(Component* c) {
    if (c->started_) return;
    c->started_ = true;
    guarded("start step", [c] { c->on_start(); });
}

void Scene::create() {
    // Set before the loop, so a component added by a creation step is created as it registers; the
    // loop meets it later and its flag skips it.
    created_ = true;
    // Indexing, not iterators: a creation step may add components.
    for (std::size_t i = 0; i < all_components_.size(); ++i) create_component(all_components_[i]);
}

void Scene::start() {
    if (!created_) create();
    started_ = true;
    for (std::size_t i = 0; i < all_components_.size(); ++i) start_component(all_components_[i]);
    // A component added by a start step was queued here and also appended to the list, where the
    // loop above has already reached it.
    pending_start_.clear();
    dirty_ = true;
}

PhysicsWorld& Scene::physics() {
    // Built on first use, so a scene that never asks for physics has no physics world.
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

void Scene::guarded(const char* what, const std::function<void()>& fn) {
    // Only exceptions derived from std::exception stop here; others pass on to the caller.
    try {
        fn();
    } catch (const std::exception& e) {
        services_.log.warning(std::string(what) + " failed: " + e.what());
    }
}

void Scene::set_paused(bool paused) {
    // Setting the same state again notifies nobody.
    if (paused == paused_) return;
    paused_ = paused;
    for (std::size_t i = 0; i < all_components_.size(); ++i) {
        Component* c = all_components_[i];
        guarded("pause notification", [c, paused] { c->on_pause(paused); });
    }
}

void Scene::frame(Ticks dt) {
    // Posted tasks, pending starts and removals also wait until time runs again.
    if (paused_ || time_held_) return;
    // A negative step counts as zero, so game time does not run backwards.
    if (dt < 0) dt = 0;
    scheduler_.begin_frame(scheduler_.now() + dt);

    // The list is taken out first: a task that posts another adds to a fresh list, which runs in
    // the next frame.
    auto posted = std::exchange(posted_, {});
    for (auto& task : posted) guarded("callback", task);

    // Runs after the posted tasks, so what they clone starts in this same frame. Components added
    // by a start step wait for the next one.
    for (Component* c : std::exchange(pending_start_, {})) start_component(c);

    // Fixed steps: physics, then contacts (inside step), then on_fixed_step.
    fixed_accumulator_ += dt;
    // What is left over carries into the next frame: with 0.02 s steps, a 0.05 s frame runs two
    // steps and keeps 0.01 s, and a second such frame runs three.
    while (fixed_accumulator_ >= fixed_step_ticks) {
        fixed_accumulator_ -= fixed_step_ticks;
        if (!colliders_.empty()) physics().step(*this, static_cast<float>(fixed_step_ticks) / ticks_per_second);
        call_hook(fixed_users_, &Component::on_fixed_step, "fixed step");
    }

    call_hook(frame_users_, &Component::on_frame, "frame");
    // The input frame closes after the fixed steps and frame hooks but before the routines below,
    // so moving this line changes which of them run with it still open.
    input_.end_frame();

    scheduler_.run_due();
    // Removal follows the routines, so objects destroyed by any step above are gone before the
    // late hooks run.
    flush_destroyed();
    for (std::size_t i = 0; i < late_hooks_.size(); ++i) guarded("late frame", late_hooks_[i]);
}

void Scene::call_hook(const std::vector<Component*>& users, void (Component::*hook)(), const char* what) {
    // Indexing, not iterators: a hook may add components (they join at the end).
    for (std::size_t i = 0; i < users.size(); ++i) {
        Component* c = users[i];
        // Hidden components are skipped without catching up later, and those still waiting for
        // their start step get no hooks.
        if (!c->started_ || !c->object().active_in_hierarchy()) continue;
        // The catch sits inside the loop, so a failing hook does not cost the components after it
        // their call.
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            services_.log.warning(std::string(what) + " failed: " + e.what());
        }
    }
}

namespace {
bool contains(const SceneObject& o, Vec2 p) {
    const auto* r = o.component<RectSize>();
    if (!r) return false;
    const Vec2 c = o.canvas_position();
    const Vec2 s = o.world_scale();
    // The rectangle is centred on the object, hence half sizes. A mirrored object has a negative
    // scale, and without the absolute value its half width would be negative and nothing could hit
    // it: width 200 at scale -0.5 gives 50.
    const float hw = r->hit_width() * std::abs(s.x) * 0.5f;
    const float hh = r->hit_height() * std::abs(s.y) * 0.5f;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

void topmost(const SceneObject& o, Vec2 p, const SceneObject*& best) {
    // Returning here cuts off the whole subtree, so the object's own flag is enough and the
    // ancestors need no check.
    if (!o.active()) return;
    // Parents come before children and earlier siblings before later ones, so the last match
    // overwrites the others and is the one drawn on top. Children are tested even outside their
    // parent's rectangle.
    if (Scene::pointer_target(o) && contains(o, p)) best = &o;
    for (std::size_t i = 0; i < o.child_count(); ++i) topmost(*o.child(i), p, best);
}
}  // namespace

bool Scene::pointer_target(const SceneObject& o) {
    if (!o.component<RectSize>()) return false;
    // A button that is not interactable still counts, and so covers what lies beneath it;
    // interactability is checked when it is pressed.
    if (o.component<Button>()) return true;
    const auto* img = o.component<Image>();
    return img && img->raycast();
}

SceneObject* Scene::hit_test(Vec2 canvas) const {
    // Object positions count from the centre: on a 1280-wide canvas the point (640, 360) becomes
    // (0, 0).
    const Vec2 p = to_centre(canvas);
    const SceneObject* best = nullptr;
    topmost(*root_, p, best);
    return const_cast<SceneObject*>(best);
}

bool parse_screen_size(const std::string& text, ScreenSize& out) {
    const auto x = text.find('x');
    // Eleven characters fit "16384x16384", the longest valid text. The limit also keeps the digits
    // few enough that the sums below fit an int.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 11) return false;
    int values[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        for (char c : parts[i]) {
            if (c < '0' || c > '9') return false;
            values[i] = values[i] * 10 + (c - '0');
        }
        if (values[i] < 1 || values[i] > 16384) return false;
    }
    // Written only on success; a rejected text leaves `out` as it was.
    out = {values[0], values[1]};
    return true;
}

// An output of 1920 x 1080 gives 720 * 1920 / 1080 = 1280, while a square one gives 720 and is
// raised to 960. Without a usable size the layout width stands in.
float CanvasSize::width_for(float w, float h) {
    if (w <= 0 || h <= 0) return layout_width;
    // Whole pixels, never wider than the screen's shape (a sliver of letterbox at most).
    return std::clamp(std::floor(canvas_height * w / h), min_canvas_width, max_canvas_width);
}

void Scene::set_canvas(CanvasSize canvas) {
    canvas.width = std::clamp(canvas.width, min_canvas_width, max_canvas_width);
    // The comparison covers the safe insets too, so a change in them alone still re-places the
    // anchors.
    if (canvas == canvas_) return;
    canvas_ = canvas;
    for (Anchor* a : anchors_) a->place();
    mark_dirty();
}

void Scene::pointer_down(Vec2 canvas, bool touch) {
    input_.press(canvas, touch);
    pressed_ = hit_test(canvas);
    // A touch may land without any move before it, so the press sets the hover as well.
    hovered_ = pressed_;
    mark_dirty();
    if (pressed_) {
        // The pointers are copied first because a hook may add components to this object and move
        // the vector's storage. destroy() only marks objects, so the copies outlast the loop.
        std::vector<Component*> targets;
        for (const auto& c : pressed_->components()) targets.push_back(c.get());
        for (Component* c : targets) guarded("pointer press", [c] { c->on_pointer_down(); });
    }
}

void Scene::pointer_move(Vec2 canvas, bool touch) {
    input_.move(canvas, touch);
    SceneObject* over = hit_test(canvas);
    if (over != hovered_) {
        hovered_ = over;
        mark_dirty();
    }
}

void Scene::pointer_up(Vec2 canvas, bool touch) {
    input_.release(canvas, touch);
    SceneObject* was = std::exchange(pressed_, nullptr);
    // Tested before the release hooks run, so the click is judged by what lay under the pointer at
    // the release, not by what the hooks show or hide.
    SceneObject* over = hit_test(canvas);
    mark_dirty();
    if (was) {
        std::vector<Component*> targets;
        for (const auto& c : was->components()) targets.push_back(c.get());
        // The pressed object hears of the release even when the pointer has left it; only the
        // click below needs both ends on the same object.
        for (Component* c : targets) guarded("pointer release", [c] { c->on_pointer_up(); });
    }
    if (was && was == over) {
        // Checked after the hooks, which may have hidden the object or locked its button.
        if (auto* b = was->component<Button>(); b && b->interactable() && was->active_in_hierarchy()) {
            guarded("button", [b] { b->press_released(); });
        }
    }
    // A lifted finger no longer points at anything, unlike a mouse.
    if (touch) hovered_ = nullptr;
}

void Scene::finger_down(std::int64_t id, Vec2 canvas, bool touch) {
    // Once the pointer's finger lifts, fingers already down remain extras; the next one to land
    // takes the role.
    if (!first_finger_) {
        first_finger_ = id;
        pointer_down(canvas, touch);
        return;
    }
    if (*first_finger_ == id) return;  // a repeated down of the pointer's finger
    SceneObject* over = hit_test(canvas);
    const auto* b = over ? over->component<Button>() : nullptr;
    // A finger that landed on nothing suitable is still recorded, with null, so it cannot press a
    // button it slides onto later.
    if (!b || !b->takes_every_finger()) over = nullptr;
    for (auto& [finger, target] : extra_fingers_) {
        if (finger == id) {
            // A repeated down replaces the target instead of adding a second entry for the same
            // finger.
            target = over;
            return;
        }
    }
    extra_fingers_.emplace_back(id, over);
}

void Scene::finger_move(std::int64_t id, Vec2 canvas, bool touch) {
    if (first_finger_ && *first_finger_ == id) pointer_move(canvas, touch);
}

void Scene::finger_up(std::int64_t id, Vec2 canvas, bool touch) {
    if (first_finger_ && *first_finger_ == id) {
        first_finger_.reset();
        pointer_up(canvas, touch);
        return;
    }
    const auto it = std::find_if(extra_fingers_.begin(), extra_fingers_.end(),
                                 [id](const auto& f) { return f.first == id; });
    if (it == extra_fingers_.end()) return;
    SceneObject* landed = it->second;
    // The entry goes before the press, so a handler that leads back here finds this finger already
    // gone.
    extra_fingers_.erase(it);
    // Shown and unlocked now, not merely when the finger landed: a press that comes after
    // the attempt ended, or while the button is locked, must not reach the game.
    if (!landed || hit_test(canvas) != landed || !landed->active_in_hierarchy()) return;
    auto* b = landed->component<Button>();
    if (!b || !b->interactable() || !b->takes_every_finger()) return;
    mark_dirty();
    // Set only around the press. guarded() swallows the handler's std::exception, so the reset
    // below is still reached.
    extra_point_ = canvas;
    guarded("button", [b] { b->press_released(); });
    extra_point_.reset();
}

// Makes no hit test and calls no pointer hooks, so an object covered by another can still be
// pressed. The result is true even when the handler failed and was logged.
bool Scene::click(SceneObject& object) {
    auto* b = object.component<Button>();
    if (!b || !b->interactable() || !object.active_in_hierarchy()) return false;
    mark_dirty();
    guarded("button", [b] { b->press_released(); });
    return true;
}

// Returns the first match depth first, hidden objects included. An empty tag finds nothing, since
// untagged objects would all match it.
SceneObject* Scene::find_by_tag(const std::string& tag) const {
    SceneObject* found = nullptr;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (found) return;
        if (!o.destroyed_ && o.tag() == tag && !tag.empty()) {
            found = &o;
            return;
        }
        for (auto& c : o.children_) walk(*c);
    };
    walk(*root_);
    return found;
}

void Scene::for_each_object(const std::function<void(SceneObject&)>& fn) {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // Indexing lets `fn` add children while the walk runs; they join the end and are visited
        // too. The root is not passed to `fn`, and a destroyed object is skipped with everything
        // below it.
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            SceneObject& c = *o.children_[i];
            if (c.destroyed_) continue;
            fn(c);
            walk(c);
        }
    };
    walk(*root_);
}

namespace {
void copy_tree(const SceneObject& from, SceneObject& to, CloneMap& map) {
    map.add(&from, &to);
    to.set_tag(from.tag());
    to.set_active(from.active());
    to.set_local_position(from.local_position());
    to.set_local_scale(from.local_scale());
    for (const auto& c : from.components()) {
        auto copy = c->clone();
        assert(copy && "a component of a cloned template must be cloneable");
        // Passes on the template's hooks, as the component's concrete type is not known here.
        if (copy) to.add_component(std::move(copy), c->frame_hooks());
    }
    for (std::size_t i = 0; i < from.child_count(); ++i) {
        const SceneObject& fc = *from.child(i);
        copy_tree(fc, to.add_child(fc.name()), map);
    }
}

// A separate pass after copying, because a reference may point to an object copied later, such as
// a first child referring to its second sibling.
void remap_tree(SceneObject& o, const CloneMap& map) {
    for (const auto& c : o.components()) c->remap(map);
    for (std::size_t i = 0; i < o.child_count(); ++i) remap_tree(*o.child(i), map);
}
}  // namespace

SceneObject& Scene::clone(const SceneObject& source, SceneObject& parent) {
    // Creation steps of the copies wait until the whole tree is copied and remapped.
    const bool was_created = created_;
    // With both flags down, register_component only lists the copies; it neither creates nor
    // queues them.
    created_ = false;
    const bool was_started = started_;
    started_ = false;
    CloneMap map;
    SceneObject& copy = parent.add_child(source.name());
    copy_tree(source, copy, map);
    remap_tree(copy, map);
    created_ = was_created;
    started_ = was_started;
    // Collected before any creation step runs, since those steps may add components, which by then
    // register and get created by themselves.
    std::vector<Component*> fresh;
    std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
        for (const auto& c : o.components()) fresh.push_back(c.get());
        for (std::size_t i = 0; i < o.child_count(); ++i) gather(*o.child(i));
    };
    gather(copy);
    if (created_) {
        for (Component* c : fresh) create_component(c);
    }
    if (started_) {
        // If the scene has not started yet, start() finds the copies in all_components_ instead.
        for (Component* c : fresh) pending_start_.push_back(c);
    }
    return copy;
}

void Scene::destroy(SceneObject& object) {
    // A second call does nothing, and the root, having no parent, cannot be destroyed.
    if (object.destroyed_ || !object.parent_) return;
    object.destroyed_ = true;
    to_destroy_.push_back(&object);
    mark_dirty();
}

void Scene::destroy_now(SceneObject& object) {
    std::function<void(SceneObject&)> finish = [&](SceneObject& o) {
        // The scene's own pointers to the object are cleared first, so later input does not reach
        // a freed object.
        if (pressed_ == &o) pressed_ = nullptr;
        if (hovered_ == &o) hovered_ = nullptr;
        for (auto& f : extra_fingers_) {
            if (f.second == &o) f.second = nullptr;
        }
        for (auto& ch : o.children_) finish(*ch);
        for (auto& c : o.components_) {
            Component* comp = c.get();
            // Routines stop before on_destroy, because their frames may refer to the component.
            scheduler_.stop_owned_by(comp);
            guarded("destruction", [comp] { comp->on_destroy(); });
            std::erase(all_components_, comp);
            std::erase(pending_start_, comp);
            std::erase(frame_users_, comp);
            std::erase(fixed_users_, comp);
            std::erase(frames_askers_, comp);
            // The casts need a live component, so they come before the owning pointers are
            // released.
            if (auto* col = dynamic_cast<Collider*>(comp)) std::erase(colliders_, col);
            if (auto* a = dynamic_cast<Anchor*>(comp)) std::erase(anchors_, a);
        }
    };
    finish(object);
    auto& siblings = object.parent_->children_;
    // Erasing the owning pointer frees the whole subtree, so it comes last, once no scene list
    // refers to its components.
    std::erase_if(siblings, [&](const auto& c) { return c.get() == &object; });
}

void Scene::flush_destroyed() {
    // A destroy() made by an on_destroy hook goes into a fresh list and waits for the next flush.
    for (SceneObject* o : std::exchange(to_destroy_, {})) destroy_now(*o);
}

bool Scene::wants_frames() {
    // Only a frame empties these lists, so work left in them must keep frames coming.
    if (!posted_.empty() || !pending_start_.empty() || !to_destroy_.empty()) return true;
    // Routines that poll every frame ride on whatever frame comes next: what they watch only
    // changes in a frame that input or a timed wait brings anyway.
    return std::any_of(frames_askers_.begin(), frames_askers_.end(),
                       [](const Component* c) { return c->needs_frames() && c->object().active_in_hierarchy(); });
}

}  // namespace vzlom
