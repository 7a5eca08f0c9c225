#pragma once
// What makes the code-typing mission, a new player's first, passable and legible: a pace
// readout while typing (taps a second, and the verdict that pace is heading for), the taps
// still missing once the bar is nearly full, and the tutorial's panel after the mission
// saying what actually happened. They only watch the game's objects and write labels of
// their own (and the tutorial panel's text, which is the scene's own).
#include <cstdint>
#include <deque>
#include <string>

#include "platform/components.hpp"

namespace vzlom {

class Clicks;
class Game1;
class LocalizationText;
class MonitorClicks;

// Where a steady pace takes the bar: the elapsed seconds the typing will be graded at when
// the bar fills (the grade counts the second under way), or none when the bar does not fill.
struct PaceForecast {
    enum class Heading { excellent, not_bad, fine, time_out, draining };
    Heading heading = Heading::draining;
    std::int32_t graded = 0;  // for excellent, not_bad and fine
};
// `rate` taps a second from a bar at `fill`, `elapsed` seconds into the typing.
PaceForecast forecast_pace(double rate, float fill, double elapsed);
// "Pace: 16.0 taps/s"; `number` is the record's language number (0 Russian).
std::string pace_text(double rate, std::int32_t number);
// "Heading for: not bad (28 s)"; in the final mission the verdict is the stage's.
std::string heading_text(const PaceForecast& f, bool final_stage, std::int32_t number);
// "12 taps left" once the bar is at `near_full` or more; empty below.
std::string taps_left_text(float fill, std::int32_t number);
inline constexpr float near_full = 0.8f;

class TypingPace : public Component {
public:
    Game1* game = nullptr;
    Clicks* typing = nullptr;  // its final-mission reference tells a stage from a mission
    MonitorClicks* ee = nullptr;
    SceneObject* button = nullptr;  // the typing button: the readout shows while it does
    Text* pace = nullptr;
    Text* heading = nullptr;
    Text* left = nullptr;
    // Taps older than this no longer count toward the pace.
    static constexpr double window_seconds = 3.0;

    // The typing button calls it after each tap it handed to the game.
    void tapped();
    // Taps a second now, from the taps of the last window.
    double rate() const;
    void on_frame() override;

private:
    std::deque<double> taps_;
    double started_ = -1.0;  // when the typing button came up
    std::string shown_[3];
};

// Sets the tutorial's last panel (shown when the first mission's screen closes) to the text
// for what that mission ended with: well done for a good result, the fine and how it ends for
// a failed one.
class FirstMissionNote : public Component {
public:
    SceneObject* panel = nullptr;         // tutorial panel 4
    LocalizationText* text = nullptr;     // its label
    Clicks* typing = nullptr;
    MonitorClicks* ee = nullptr;
    // The panel's text keys, by what happened.
    static constexpr const char* good_key = "tutorial.4";
    static constexpr const char* excellent_key = "tutorial.4.excellent";
    static constexpr const char* fine_key = "tutorial.4.fine";

    void on_frame() override;
    // The key for the panel now, from the typing's last report and the record's fine flag.
    std::string key_now() const;

private:
    bool was_shown_ = false;
};

}  // namespace vzlom
