/*
 * Runs the window of a simulated ad: opening it starts a countdown routine, whose end swaps the
 * skip button for the close button and marks the ad as played. The buttons only call the attached
 * callbacks.
 */
#include "scene/ad_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/components.hpp"

namespace vzlom {

void SimulatedAdOverlay::on_create() {
    // The overlay's own buttons end the ad the way the network was told to end it.
    if (skip_button) {
        if (auto* b = skip_button->component<Button>()) {
            b->set_handler([this](SceneObject&) {
                if (on_skip) on_skip();
            });
        }
    }
    if (close_button) {
        if (auto* b = close_button->component<Button>()) {
            b->set_handler([this](SceneObject&) {
                if (on_close) on_close();
            });
        }
    }
}

void SimulatedAdOverlay::open(const std::string& /*unit: for the logs, never shown*/) {
    played_ = false;
    object().set_active(true);
    if (skip_button) skip_button->set_active(true);
    if (close_button) close_button->set_active(false);
    if (timer) timer->set_active(true);
    // Reopening during a countdown must end the old one, or two routines would write the same
    // text.
    stop_routine(running_);
    running_ = start_routine(countdown_routine(seconds));
}

void SimulatedAdOverlay::close() {
    stop_routine(running_);
    running_ = {};
    object().set_active(false);
}

Routine SimulatedAdOverlay::countdown_routine(float length) {
    // Part seconds round up, so 2.5 counts 3, 2, 1. The cap comes before the cast to keep the
    // value within int; zero or less ends the countdown at once.
    const int whole = length > 0.0f ? static_cast<int>(std::ceil(std::min(length, 3600.0f))) : 0;
    for (int left = whole; left > 0; --left) {
        if (countdown) countdown->set_text(std::to_string(left));
        co_await wait_seconds(1.0);
    }
    played_ = true;
    if (countdown) countdown->set_text({});
    if (timer) timer->set_active(false);
    if (skip_button) skip_button->set_active(false);
    if (close_button) close_button->set_active(true);
}

}  // namespace vzlom
