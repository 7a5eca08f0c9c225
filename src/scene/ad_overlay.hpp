#pragma once
// The game's picture of a simulated ad: made by the scene in its "Ads" layer, hidden until
// an ad shows. While the countdown runs only `skip_button` is offered; when it ends
// `close_button` replaces it. The network that attaches to it binds both buttons (through
// on_skip and on_close), so the window plays the same paths the tests drive.
#include <string>

#include "platform/ads.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class SceneObject;
class Text;

class SimulatedAdOverlay : public AdOverlay {
public:
    float seconds = 5.0f;                // how long the ad plays before it may be closed
    Text* countdown = nullptr;           // shows the seconds left
    SceneObject* timer = nullptr;        // holds the countdown; shown only while it runs
    SceneObject* skip_button = nullptr;  // ends the ad early: no reward / skipped
    SceneObject* close_button = nullptr; // ends the ad after it played: reward / completed

    void open(const std::string& unit) override;  // shows the overlay and starts the countdown
    void close() override;                        // hides it
    bool played() const { return played_; }

    void on_create() override;

private:
    Routine countdown_routine(float seconds);
    RoutineHandle running_;
    bool played_ = false;
};

}  // namespace vzlom
