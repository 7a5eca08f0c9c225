#pragma once
// Turns a press-and-drag into one of four directions: the first touch on phones, the
// primary mouse button elsewhere. A press yields at most one swipe.
#include "platform/components.hpp"
#include "platform/event.hpp"

namespace vzlom {

class Swipes : public Component {
public:
    // Raised once per recognised swipe with (1,0), (-1,0), (0,1) or (0,-1); y points up.
    Event<Vec2> SwipeEvent;

    Vec2 TapPosition{};      // where the tracked press began (canvas pixels, y up)
    Vec2 SwipeDelta{};       // the pointer's offset from TapPosition, this frame
    float DeadZone = 80.0f;  // the offset must be longer than this
    bool IsSwiping = false;  // a press is being tracked
    bool IsMobile = false;   // touch input; set at start

    void on_start() override;
    void on_frame() override;
    // Measures the offset and raises the swipe once it leaves the dead zone.
    void CheckSwipe();
    // Ends tracking.
    void ResetSwipe();
    // Raises SwipeEvent with a direction from elsewhere (the desktop's arrow keys).
    void raise(Vec2 direction) { SwipeEvent.raise(direction); }

    bool needs_frames() const override { return IsSwiping; }

    // The direction of an offset: horizontal only when |dx| > |dy| strictly.
    static Vec2 direction_of(Vec2 delta);
};

}  // namespace vzlom
