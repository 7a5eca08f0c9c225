#pragma once
// While the tutorial holds a control back, a press on it is answered: its padlock shakes and a
// word says why ("Not yet: follow the tutorial"), so a locked control is never silent; and the
// call to tap the terminal shows only while the terminal takes taps.
#include <cstdint>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class MonitorClicks;

class LockedTaps : public Component {
public:
    MonitorClicks* ee = nullptr;     // the language number
    Text* word = nullptr;            // our own label, on a layer over the screens
    Button* terminal = nullptr;      // the call below it follows whether it takes taps
    SceneObject* tap_hint = nullptr;
    static constexpr double shake_seconds = 0.35, word_seconds = 1.4;

    // A press on a control the tutorial holds back.
    void refuse(SceneObject& control);
    // The word the press gets, in the record's language.
    std::string reason() const;
    void on_frame() override;
    bool needs_frames() const override { return started_ >= 0.0; }

private:
    SceneObject* shaken_ = nullptr;  // the control's padlock, when it has one
    Vec2 rest_{};
    double started_ = -1.0;
};

// On each control the tutorial hands over: tells LockedTaps about a press while it is locked.
class LockedTap : public Component {
public:
    explicit LockedTap(LockedTaps* to = nullptr) : to_(to) {}
    void on_pointer_down() override;

private:
    LockedTaps* to_ = nullptr;
};

}  // namespace vzlom
