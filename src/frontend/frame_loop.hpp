#pragma once
// The loop's pacing and its drawing step. A frame steps the game (unless paused), plays
// the sounds it asked for, draws only when something visible changed (or a repaint was
// asked for), and plans the next one: at once, in 1/60 s for animations, at the scene's
// next timed wake-up, or not before the next input. Between frames it sleeps, and it keeps
// the sound device's own deadline, after which a quiet device closes.
#include <cstdint>

#include "platform/routine.hpp"  // Ticks

namespace vzlom {

class AudioPlayer;
class Scene;
struct Services;
class WindowSurface;

class FrameLoop {
public:
    // One frame now, whatever the pacing planned. `audio`: null until the sound is open.
    void run(Scene& scene, Services& services, AudioPlayer* audio, WindowSurface& surface);
    // The next frame is due at once (the first one, or the first after a pause: game time
    // stood still meanwhile, so it starts from now).
    void restart();
    // Input arrived: a frame at the next look, drawn only if it changed something.
    void want_frame() { frame_now_ = true; }
    // The next frame repaints everything (exposed, resized, restored, devices lost).
    void want_redraw() { redraw_ = true; }
    // Real time until the next frame is due: 0 now, -1 when only input can bring one.
    Ticks until_due(bool paused) const;
    // Closes a quiet sound device when its time has come; returns the real time until the
    // next look, -1 while no device is open.
    Ticks audio_until(AudioPlayer* audio);
    // Sleeps until the next frame is due or an event arrives.
    void wait(bool paused, AudioPlayer* audio);

    std::uint64_t frames() const { return frames_; }
    std::uint64_t presented() const { return presented_; }

private:
    Ticks last_frame_ = 0;
    Ticks planned_ = 0;
    Ticks audio_due_ = -1;  // steady time at which the sound device may close; -1: closed
    bool redraw_ = true;
    bool frame_now_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t presented_ = 0;
};

}  // namespace vzlom
