#pragma once
// Moves the catcher figure of the Game3 mission left and right from the two move buttons,
// mirrors it to face the way it goes, and tells its animator how fast it runs.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class Ontriggerenter;

class player_control : public Component {
public:
    Body* rigi = nullptr;          // the figure's body, taken from its object at start
    Vec2 move{};                   // x: the last direction given to run
    float speed = 0.0f;            // horizontal speed per unit of direction (canvas px/s)
    Animator* anim = nullptr;      // the figure's animator, taken from its object at start
    bool fr = true;                // the figure faces right
    Ontriggerenter* FGL = nullptr; // declared for the scene; nothing reads it

    void on_start() override;
    // sl < 0: left, sl > 0: right, 0: stop. Keeps the body's vertical velocity.
    void run(std::int32_t sl);

private:
    void flip();
};

}  // namespace vzlom
