/*
 * Parks a fallen code line, hidden, at the reset position until TextDown shows it again.
 */
#include "minigames/G1Logic.hpp"

#include "minigames/Clicks.hpp"

namespace vzlom {

void G1Logic::on_trigger_enter(Collider& other) {
    if (!Text || other.object().name() != "1") return;
    Text->set_local_position({Clicks::line_reset_x, Clicks::line_reset_y});
    Text->set_active(false);
}

}  // namespace vzlom
