#include "platform/input.hpp"

namespace vzlom {

void Input::press(Vec2 p, bool touch) {
    if (touch) {
        touching_ = true;
        touch_ = {TouchPhase::began, p};
        touch_changed_ = true;
    } else {
        mouse_down_frame_ = true;
        mouse_held_ = true;
        mouse_pos_ = p;
    }
}

void Input::move(Vec2 p, bool touch) {
    if (touch) {
        if (!touching_) return;
        // A touch that began this frame stays "began" until the frame has seen it.
        if (touch_.phase != TouchPhase::began) touch_.phase = TouchPhase::moved;
        touch_.position = p;
        touch_changed_ = true;
    } else {
        mouse_pos_ = p;
    }
}

void Input::release(Vec2 p, bool touch) {
    if (touch) {
        if (!touching_) return;
        touch_ = {TouchPhase::ended, p};
        touch_changed_ = true;
    } else {
        mouse_up_frame_ = true;
        mouse_held_ = false;
        mouse_pos_ = p;
    }
}

void Input::end_frame() {
    mouse_down_frame_ = false;
    mouse_up_frame_ = false;
    if (touching_) {
        // A lifted touch goes away; a held one reads as stationary until it moves again.
        if (touch_.phase == TouchPhase::ended || touch_.phase == TouchPhase::cancelled) {
            touching_ = false;
        } else {
            touch_.phase = TouchPhase::stationary;
        }
    }
    touch_changed_ = false;
}

}  // namespace vzlom
