/*
 * Turns a direction number into horizontal velocity, facing and an animator value. on_start()
 * looks up the body and the animator that run() uses, and run() skips whichever is absent.
 */
#include "minigames/player_control.hpp"

#include <cmath>

namespace vzlom {

void player_control::on_start() {
    rigi = object().component<Body>();
    anim = object().component<Animator>();
}

void player_control::run(std::int32_t sl) {
    move.x = static_cast<float>(sl);
    flip();
    if (anim) anim->set_float("movex", std::fabs(move.x));
    if (rigi) rigi->set_velocity({move.x * speed, rigi->velocity().y});
}

void player_control::flip() {
    // Zero matches neither test, so a stopped figure keeps its facing.
    if ((move.x > 0 && !fr) || (move.x < 0 && fr)) {
        Vec2 s = object().local_scale();
        s.x = -s.x;
        object().set_local_scale(s);
        fr = !fr;
    }
}

}  // namespace vzlom
