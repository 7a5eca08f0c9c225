/*
 * Answers a press on a locked control with a shaking padlock and a short message. LockedTap passes
 * the press to refuse(), which places the message and starts the clock; on_frame() then plays the
 * shake and clears up. One shared state serves all controls, so a new press takes over from the
 * last.
 */
#include "scene/tutorial_locks.hpp"

#include <cmath>

#include "missions/MissionTexts.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

std::string LockedTaps::reason() const {
    return mission_texts::pick(ee ? ee->saves.Number : 1,
                               {"Not yet: follow the tutorial", "Пока закрыто: следуйте обучению"});
}

void LockedTaps::refuse(SceneObject& control) {
    // Put back first: a press in mid-shake would otherwise record the swung position as the rest
    // position.
    if (shaken_) shaken_->set_local_position(rest_);
    shaken_ = control.find_child("Lock");
    if (shaken_) rest_ = shaken_->local_position();
    started_ = scene().now_seconds();
    if (word) {
        SceneObject& w = word->object();
        const Vec2 at = control.canvas_position();
        // Above the control, kept on the canvas.
        const float half = scene().canvas_width() / 2;
        // With a half width of 640, a control at x = 600 gets its message at 350.
        w.set_local_position({std::clamp(at.x, -half + 290, half - 290),
                              std::min(at.y + 70, canvas_height / 2 - 40)});
        word->set_text(reason());
        w.set_active(true);
    }
}

void LockedTaps::on_frame() {
    if (terminal && tap_hint && tap_hint->active() != terminal->interactable()) {
        tap_hint->set_active(terminal->interactable());
    }
    if (started_ < 0.0) return;
    const double t = scene().now_seconds() - started_;
    if (shaken_) {
        // Three small swings sideways, dying out: "no".
        const double k = t >= shake_seconds ? 0.0 : std::sin(t / shake_seconds * 6 * 3.14159265358979) * (1 - t / shake_seconds);
        shaken_->set_local_position({rest_.x + static_cast<float>(8 * k), rest_.y});
    }
    // The shake ends at 0.35 s, the message at 1.4 s.
    if (t >= word_seconds) {
        if (shaken_) shaken_->set_local_position(rest_);
        shaken_ = nullptr;
        if (word) word->object().set_active(false);
        started_ = -1.0;
    }
}

void LockedTap::on_pointer_down() {
    const Button* b = object().component<Button>();
    if (to_ && b && !b->interactable()) to_->refuse(object());
}

}  // namespace vzlom
