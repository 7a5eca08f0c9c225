/*
 * Matches the trigger area by exact object name, so renaming that object stops the hiding.
 */
#include "progress/MonitorText.hpp"

namespace vzlom {

void MonitorText::on_trigger_enter(Collider& other) {
    if (other.object().name() == "Screen" && Text) Text->set_active(false);
}

}  // namespace vzlom
