/*
 * Sets a figure's horizontal velocity from a direction number and mirrors the figure when it
 * changes sides; on_start() must have found the body first.
 */
#include "minigames/run.hpp"

namespace vzlom {

void run::on_start() {
    rigi = object().component<Body>();
    anim = object().component<Animator>();
}

void run::Run(std::int32_t sl) {
    move.x = static_cast<float>(sl);
    // flip() reads move.x, so the new direction is stored before this call.
    flip();
    if (rigi) rigi->set_velocity({move.x * speed, rigi->velocity().y});
}

void run::flip() {
    if ((move.x > 0 && !fr) || (move.x < 0 && fr)) {
        Vec2 s = object().local_scale();
        s.x = -s.x;
        object().set_local_scale(s);
        fr = !fr;
    }
}

}  // namespace vzlom
