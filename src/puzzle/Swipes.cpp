/*
 * Follows one press from where it began and measures each frame how far the pointer has moved from
 * there. Input is read before the check, so on the frame of a release tracking has already ended
 * and no swipe can come from it.
 */
#include "puzzle/Swipes.hpp"

#include <cmath>

#include "platform/services.hpp"

namespace vzlom {

Vec2 Swipes::direction_of(Vec2 delta) {
    // Equal offsets count as vertical: (90, 90) gives up and (90, -90) gives down.
    if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x > 0 ? Vec2{1, 0} : Vec2{-1, 0};
    return delta.y > 0 ? Vec2{0, 1} : Vec2{0, -1};
}

void Swipes::on_start() { IsMobile = services().is_mobile(); }

void Swipes::on_frame() {
    Input& in = scene().input();
    if (IsMobile) {
        if (in.touch_count() > 0) {
            const Touch t = in.first_touch();
            if (t.phase == TouchPhase::began) {
                IsSwiping = true;
                TapPosition = t.position;
            } else if (t.phase == TouchPhase::cancelled || t.phase == TouchPhase::ended) {
                ResetSwipe();
            }
        }
    } else {
        if (in.mouse_down_this_frame()) {
            IsSwiping = true;
            TapPosition = in.mouse_position();
        } else if (in.mouse_up_this_frame()) {
            ResetSwipe();
        }
    }
    CheckSwipe();
}

void Swipes::CheckSwipe() {
    SwipeDelta = {};
    if (IsSwiping) {
        Input& in = scene().input();
        if (!IsMobile && in.mouse_held()) {
            const Vec2 p = in.mouse_position();
            SwipeDelta = {p.x - TapPosition.x, p.y - TapPosition.y};
        } else if (in.touch_count() > 0) {
            const Vec2 p = in.first_touch().position;
            SwipeDelta = {p.x - TapPosition.x, p.y - TapPosition.y};
        }
    }
    // The straight-line distance counts, so (60, 60) passes a zone of 80 at about 84.9.
    if (std::hypot(SwipeDelta.x, SwipeDelta.y) > DeadZone) {
        if (SwipeEvent.has_subscribers()) SwipeEvent.raise(direction_of(SwipeDelta));
        // Ending the tracking here keeps the rest of the same drag from raising a second swipe.
        ResetSwipe();
    }
}

void Swipes::ResetSwipe() {
    IsSwiping = false;
    TapPosition = {};
    SwipeDelta = {};
}

}  // namespace vzlom
