#pragma once
// Pointer state polled once per frame: the primary mouse button and the first touch.
// Positions are canvas pixels with the origin at the bottom left and y up.
#include "platform/basic_types.hpp"

namespace vzlom {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    TouchPhase phase = TouchPhase::began;
    Vec2 position{};
};

class Input {
public:
    bool mouse_down_this_frame() const { return mouse_down_frame_; }
    bool mouse_up_this_frame() const { return mouse_up_frame_; }
    bool mouse_held() const { return mouse_held_; }
    Vec2 mouse_position() const { return mouse_pos_; }

    int touch_count() const { return touching_ ? 1 : 0; }
    Touch first_touch() const { return touch_; }

    // Fed by the scene from the front end's events.
    void press(Vec2 p, bool touch);
    void move(Vec2 p, bool touch);
    void release(Vec2 p, bool touch);
    // After a frame's per-frame calls: "this frame" flags end, a lifted touch goes away.
    void end_frame();

private:
    bool mouse_down_frame_ = false;
    bool mouse_up_frame_ = false;
    bool mouse_held_ = false;
    Vec2 mouse_pos_{};
    bool touching_ = false;
    Touch touch_{};
    bool touch_changed_ = false;
};

}  // namespace vzlom
