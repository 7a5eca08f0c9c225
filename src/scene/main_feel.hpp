#pragma once
// The main screen's answers and readouts, on objects of their own: the numbers the HUD
// shows beside the wallet and the energy bar, the count-ups beside coins and reputation,
// the terminal's squash and its flying "+N", the note on energy credited while away, and
// the state words of the settings rows. None of them sets a text, a fill or a shown flag of
// the game's own objects: they only watch them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class Moneys;
class MonitorClicks;
class Sound;
class FineScript;
struct SceneContext;
struct KeyboardHooks;

// The caption beside the tap counter: what one tap adds and how many taps make a coin at
// this `koeff` (20 lines make a coin, the rest of a paying tap is dropped; 40 or more lines
// in one tap pay two).
std::string tap_rate_caption(std::int32_t koeff, std::int32_t number);
// The HUD's energy number: "640/1000", the bar in "100 energy" units.
std::string energy_readout(float energy);

// Power and energy as numbers, the look of a full bar, and the tap caption.
class HudReadout : public Component {
public:
    Moneys* mm = nullptr;
    MonitorClicks* ee = nullptr;
    Text* power = nullptr;       // total power
    Text* energy = nullptr;      // "640/1000"
    Text* timer = nullptr;       // the refill countdown: only its colour changes here
    SceneObject* clock = nullptr;     // the stopwatch beside the countdown, while counting
    SceneObject* full_tag = nullptr;  // "FULL", in the stopwatch's place while the bar is full
    Text* full_text = nullptr;
    Text* caption = nullptr;     // beside the tap counter
    Color timer_running{120, 230, 140, 255};
    Color timer_full{70, 110, 80, 255};

    void on_frame() override;

private:
    // The texts last built and what they were built from: a still HUD rebuilds no string.
    struct Shown {
        bool built = false;
        std::int64_t power = 0;
        float energy = 0;
        std::int32_t koeff = 0, number = 0;
        std::string power_text, energy_text, caption_text;
    } shown_;
};

// A short count-up beside a wallet number when it changes: "+5" counting from "+0", then
// fading; "-3" in red when coins are spent. The wallet's own label shows the new value at
// once, as always.
class WalletCountUp : public Component {
public:
    Moneys* mm = nullptr;
    Text* coins_gain = nullptr;
    Text* reputation_gain = nullptr;
    // Each label shows the latest change of its number. While one of `covers` is shown (the
    // mission list and the mission screens lie over the HUD) that change waits: a mission's
    // pay counts up when the player is back on the main screen, not unseen under the list.
    std::vector<SceneObject*> covers;
    static constexpr double count_seconds = 0.6, hold_seconds = 1.2, fade_seconds = 0.4;

    void on_frame() override;
    bool needs_frames() const override { return coins_.running || reputation_.running; }

private:
    struct Track {
        bool seen = false;
        std::int32_t last = 0;
        std::int64_t delta = 0;
        double since = 0.0;
        bool running = false;
        bool waiting = false;
    };
    void watch(Track& t, std::int32_t value, Text* label, Color up);
    Track coins_, reputation_;
};

// The terminal's answer to a tap that counted: the face squashes for a moment and "+N"
// (the lines the tap wrote) flies to the tap counter; a tap that paid sends "+1" or "+2"
// to the coins.
class TapFeedback : public Component {
public:
    SceneObject* face = nullptr;     // the terminal's picture (the button itself never moves)
    SceneObject* counter = nullptr;  // the tap counter label
    SceneObject* coins = nullptr;    // the coins label
    std::vector<Text*> flyers;       // a small pool of labels of our own
    static constexpr double squash_seconds = 0.12, fly_seconds = 0.55, shake_seconds = 0.3;

    // Called by the terminal's button after the tap: what it wrote and paid.
    void answer(Vec2 from, std::int32_t lines, std::int32_t coins_paid);
    // A tap that could not count (an empty bar): a short shake and the reason, in red.
    void refuse(Vec2 from, const std::string& why);
    void on_frame() override;
    bool needs_frames() const override;

private:
    struct Flight {
        Text* label = nullptr;
        Vec2 from, to;
        double start = -1.0;
        Color color;
    };
    void launch(Vec2 from, Vec2 to, const std::string& text, Color color);
    std::vector<Flight> flights_;
    double squash_start_ = -1.0;
    double shake_start_ = -1.0;
    std::size_t next_ = 0;
};

// "While you were away: +300 energy" after a start that credited energy for the time away.
class AwayNote : public Component {
public:
    MonitorClicks* ee = nullptr;
    SceneObject* note = nullptr;  // shown for a few seconds
    Text* text = nullptr;
    static constexpr double shown_seconds = 5.0;

    void on_frame() override;

private:
    std::int32_t seen_ = 0;
    double until_ = -1.0;
};

// A padlock on a control the tutorial has not handed over yet, so a locked button is not
// told by its dim colour alone.
class LockMarks : public Component {
public:
    struct Mark {
        Button* button = nullptr;
        SceneObject* lock = nullptr;
    };
    std::vector<Mark> marks;
    void on_frame() override;
};

// The fine line of an end report: shown while the attempt's fine is pending (set, not yet
// counting: it starts when the report is closed).
class FineWarning : public Component {
public:
    MonitorClicks* ee = nullptr;
    FineScript* ff = nullptr;
    Text* text = nullptr;

    void on_frame() override;
};
// Adds the fine line to an end report's box, at `at` (the report's layout decides where).
FineWarning& add_fine_line(SceneContext& ctx, SceneObject& box, Vec2 at, float width);

// The shared message panel's look: a message that was taken away (closing the mission list
// hides the text while the panel waits out its 3 seconds) leaves no empty box on screen.
class ToastLook : public Component {
public:
    SceneObject* text = nullptr;
    void on_frame() override;

private:
    bool faded_ = false;
    Color fill_{}, outline_{};
};

// The settings rows' state words: sound on or off, the language in use, full screen.
class SettingsState : public Component {
public:
    Sound* sound = nullptr;
    MonitorClicks* ee = nullptr;
    KeyboardHooks* keys = nullptr;
    Text* sound_state = nullptr;
    Text* language_state = nullptr;
    Text* window_state = nullptr;
    Image* speaker = nullptr;

    void on_frame() override;
};

}  // namespace vzlom
