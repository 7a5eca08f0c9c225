#include "platform/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/components.hpp"

namespace vzlom {

namespace {
// Box2D works in metres; the game's world unit (100 canvas pixels) serves as one.
constexpr float metres_per_pixel = 1.0f / pixels_per_unit;
}  // namespace

struct PhysicsWorld::Impl : public b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<std::pair<Collider*, Collider*>> begun;
    std::vector<Collider*> colliders;

    Impl() { world.SetContactListener(this); }

    void BeginContact(b2Contact* contact) override {
        auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
        // Contacts between two solid colliders are not queued: Box2D pushes them apart and no
        // component hears of it.
        if (a && b && (a->trigger() || b->trigger())) begun.emplace_back(a, b);
    }

    b2Body* body_for(Collider& c) {
        if (c.physics_handle) return static_cast<b2Body*>(c.physics_handle);
        const SceneObject& obj = c.object();
        const bool moves = c.body() != nullptr;
        b2BodyDef def;
        def.type = moves ? b2_dynamicBody : b2_staticBody;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        def.bullet = false;
        const Vec2 p = obj.canvas_position();
        def.position.Set(p.x * metres_per_pixel, p.y * metres_per_pixel);
        b2Body* body = world.CreateBody(&def);
        const Vec2 s = obj.world_scale();
        c.physics_scale = s;
        b2PolygonShape box;
        const float hw = std::max(0.5f, c.width() * std::abs(s.x) * 0.5f) * metres_per_pixel;
        const float hh = std::max(0.5f, c.height() * std::abs(s.y) * 0.5f) * metres_per_pixel;
        box.SetAsBox(hw, hh);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = c.trigger();
        fd.density = 1.0f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        body->CreateFixture(&fd);
        c.physics_handle = body;
        colliders.push_back(&c);
        return body;
    }
};

namespace {
// The scale of the space an object moves in (its parent's), never zero.
Vec2 parent_scale(const SceneObject& obj) {
    const Vec2 ps = obj.parent() ? obj.parent()->world_scale() : Vec2{1, 1};
    return {ps.x == 0 ? 1.0f : ps.x, ps.y == 0 ? 1.0f : ps.y};
}

void deliver(Scene& scene, Collider& self, Collider& other) {
    // Collected before any handler runs, so a handler that adds components does not disturb the
    // loop.
    std::vector<Component*> targets;
    for (const auto& comp : self.object().components()) targets.push_back(comp.get());
    for (Component* target : targets) {
        scene.guarded("trigger contact", [&] { target->on_trigger_enter(other); });
    }
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// A collider without a body is accepted. Box2D forbids destroying bodies inside its own step, so
// this must not be called from a contact callback.
void PhysicsWorld::forget(Collider& collider) {
    if (collider.physics_handle) {
        impl_->world.DestroyBody(static_cast<b2Body*>(collider.physics_handle));
        collider.physics_handle = nullptr;
    }
    std::erase(impl_->colliders, &collider);
    std::erase_if(impl_->begun, [&](const auto& p) { return p.first == &collider || p.second == &collider; });
}

void PhysicsWorld::step(Scene& scene, float seconds) {
    // Nothing shown that moves (the main screen between floating words): no contact can
    // begin between resting shapes, so no step at all. Asked of the scene's own list, so
    // an idle frame copies nothing.
    const std::vector<Collider*>& all = scene.colliders();
    if (std::none_of(all.begin(), all.end(), [](const Collider* c) {
            return c->object().active_in_hierarchy() && c->body();
        })) {
        return;
    }
    const std::vector<Collider*> colliders = all;
    // Game code moves objects directly (back to the top, a new place): the object is the
    // truth before the step, the body after it.
    for (Collider* c : colliders) {
        const SceneObject& obj = c->object();
        // A board shrunk to fit a narrower screen shrinks its shapes with it, so what touches
        // is what is drawn touching.
        if (c->physics_handle && obj.active_in_hierarchy()) {
            const Vec2 s = obj.world_scale();
            if (s.x != c->physics_scale.x || s.y != c->physics_scale.y) {
                impl_->world.DestroyBody(static_cast<b2Body*>(c->physics_handle));
                c->physics_handle = nullptr;
                std::erase(impl_->colliders, c);
            }
        }
        b2Body* body = impl_->body_for(*c);
        const bool on = obj.active_in_hierarchy();
        if (body->IsEnabled() != on) body->SetEnabled(on);
        if (!on) continue;
        const Vec2 p = obj.canvas_position();
        const b2Vec2 want(p.x * metres_per_pixel, p.y * metres_per_pixel);
        if ((body->GetPosition() - want).LengthSquared() > 1e-12f) body->SetTransform(want, 0.0f);
        if (const Body* b = c->body()) {
            // A velocity is in the board's own pixels: on a shrunk board things cross it in
            // the same time as on a full-size one.
            const Vec2 ps = parent_scale(obj);
            const Vec2 v = b->velocity();
            body->SetLinearVelocity(b2Vec2(v.x * ps.x * metres_per_pixel, v.y * ps.y * metres_per_pixel));
            body->SetAwake(true);
        }
    }
    impl_->world.Step(seconds, 6, 2);
    for (Collider* c : colliders) {
        SceneObject& obj = c->object();
        if (!c->body() || !obj.active_in_hierarchy()) continue;
        auto* body = static_cast<b2Body*>(c->physics_handle);
        const b2Vec2 q = body->GetPosition();
        const Vec2 now{q.x / metres_per_pixel, q.y / metres_per_pixel};
        const Vec2 was = obj.canvas_position();
        const Vec2 ps = parent_scale(obj);
        if (now.x != was.x || now.y != was.y) {
            const Vec2 local = obj.local_position();
            obj.set_local_position({local.x + (now.x - was.x) / ps.x, local.y + (now.y - was.y) / ps.y});
        }
        if (Body* b = c->body()) {
            const b2Vec2 v = body->GetLinearVelocity();
            b->set_velocity({v.x / ps.x / metres_per_pixel, v.y / ps.y / metres_per_pixel});
        }
    }
    auto begun = std::exchange(impl_->begun, {});
    for (auto [a, b] : begun) {
        // A contact handler may hide or move things; both sides still hear of the contact.
        deliver(scene, *a, *b);
        deliver(scene, *b, *a);
    }
}

}  // namespace vzlom
