#pragma once
// The fine: a 180-second penalty after a badly failed mission, counted down on the fine
// button. It survives a restart (the record keeps FineIsActive and FineCounter) and a watched
// rewarded ad lifts it at once.
#include <cstdint>
#include <string>

#include "platform/components.hpp"

namespace vzlom {

class MonitorClicks;
struct Save;

// A badly failed attempt sets a fine on the record: the flag and the full counter, which the
// fine's countdown takes up when the mission screen closes (start_fine).
void impose_fine(Save& saves);

// The end report's line for a failed attempt: a fine follows, how long it lasts, and what it
// holds back ("A fine follows: 03:00 without missions"). `number` is the language number.
std::string fine_follows_text(std::int32_t number, std::int32_t seconds);

class FineScript : public Component {
public:
    SceneObject* FineButton = nullptr;  // shown exactly while a fine is in force
    Text* FineText = nullptr;           // the countdown
    MonitorClicks* ee = nullptr;

    // Counts the record's FineCounter down to 0, a second per value (a fine of 180 lasts
    // 181 s), then ends the fine and hides the button. A counter already below 0 ends it at once.
    // When someone else sets FineCounter meanwhile (a new fine from a second failed mission),
    // the countdown stops and leaves the new fine pending, whole, for start_fine.
    Routine Fine();

    // Shows the fine button and starts the countdown from the record's FineCounter: used
    // when a mission screen is closed with the fine flag set, and at start-up. A countdown
    // already running is stopped first, so a second failed mission restarts the fine from its
    // fresh counter instead of running two countdowns that end it early.
    void start_fine();
    // The rewarded ad lifts the fine: the flag goes to 0 and the countdown stops where it is.
    // (The ad component hides its own offer panel and button.)
    void lift();
    // A countdown is running.
    bool counting() const { return counting_; }

private:
    RoutineHandle countdown_;
    bool counting_ = false;
};

}  // namespace vzlom
