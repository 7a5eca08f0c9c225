#pragma once
// The 2D physics behind Collider and Body (Box2D). Sensor contacts are queued during the
// step and delivered after it as on_trigger_enter, never from inside the physics callback.
#include <memory>
#include <vector>

namespace vzlom {

class Scene;
class Collider;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds`: objects' positions and velocities go in, the moved
    // positions come back, then the begun contacts are delivered.
    void step(Scene& scene, float seconds);
    void forget(Collider& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vzlom
