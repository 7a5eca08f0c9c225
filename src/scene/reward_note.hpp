#pragma once
// After a rewarded ad, a short note says what it gave ("Fine lifted", "Energy refilled:
// 1000/1000"), so that the player sees the ad paid before the overlay's last frame is
// forgotten. It watches the ad overlays and the record; it changes neither.
#include <string>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class MonitorClicks;

class RewardNote : public Component {
public:
    MonitorClicks* ee = nullptr;
    std::vector<SceneObject*> overlays;  // the simulated ads' full-screen pictures
    SceneObject* plate = nullptr;        // our own note, over the screens
    Text* note = nullptr;                // its label
    static constexpr double shown_seconds = 2.5;

    // What an ad gave, from the record before and after it; empty when it gave nothing.
    static std::string gift(std::int32_t number, bool fine_before, bool fine_after, float energy_before,
                            float energy_after);
    void on_frame() override;

private:
    bool watching_ = false;  // an ad is on screen
    bool fine_before_ = false;
    float energy_before_ = 0.0f;
    double until_ = -1.0;
};

}  // namespace vzlom
