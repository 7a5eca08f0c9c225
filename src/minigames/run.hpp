#pragma once
// The catcher's movement without the animator: for figures that have no run animation.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class run : public Component {
public:
    Body* rigi = nullptr;      // taken from the figure's object at start
    Vec2 move{};               // x: the last direction given to Run
    float speed = 0.0f;        // horizontal speed per unit of direction (canvas px/s)
    Animator* anim = nullptr;  // taken at start, never driven
    bool fr = true;            // the figure faces right

    void on_start() override;
    // sl < 0: left, sl > 0: right, 0: stop. Keeps the body's vertical velocity.
    void Run(std::int32_t sl);

private:
    void flip();
};

}  // namespace vzlom
