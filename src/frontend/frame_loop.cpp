#include "frontend/frame_loop.hpp"

#include <SDL.h>

#include <algorithm>

#include "frontend/audio.hpp"
#include "frontend/event_wait.hpp"
#include "frontend/frame_pacer.hpp"
#include "frontend/presenter.hpp"
#include "frontend/renderer.hpp"
#include "frontend/wall_clock.hpp"
#include "frontend/window_surface.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"

namespace vzlom {

void FrameLoop::restart() {
    last_frame_ = steady_now();
    planned_ = 0;
}

void FrameLoop::run(Scene& scene, Services& services, AudioPlayer* audio, WindowSurface& surface) {
    const Ticks t = steady_now();
    const Ticks dt = FramePacer::frame_length(t - last_frame_, planned_);
    last_frame_ = t;
    frame_now_ = false;
    ++frames_;
    if (!scene.paused()) scene.frame(dt);
    if (audio) {
        audio->play_all(services.sounds_to_play, t);
        audio_due_ = audio->close_if_quiet(t);
    } else {
        services.sounds_to_play.clear();
    }
    SceneRenderer& drawer = surface.drawer();
    // A picture drawn from a raster of another size while it moved is drawn exactly
    // once it stops, though nothing else changed.
    const bool settling = drawer.settling();
    const bool changed = scene.dirty() || settling;
    if (changed || redraw_) {
        // Exposed, resized or restored: what is on screen can no longer be trusted.
        surface.note_output_size();
        if (surface.presenter().begin_frame()) redraw_ = true;
        if (redraw_) drawer.invalidate();
        drawer.draw(scene);
        surface.presenter().present(drawer);
        scene.clear_dirty();
        redraw_ = false;
        ++presented_;
    }
    const Ticks wake = scene.scheduler().next_wake();
    const Ticks game_until = wake >= 0 ? std::max<Ticks>(0, wake - scene.now()) : -1;
    // Routines waiting for the next frame come in two kinds: animations, which change
    // the picture every frame and get 60 frames a second, and polls (the refill watching
    // a full bar), which change nothing and would keep an idle screen awake. What a poll
    // watches only changes in a frame that input, a timed wake-up or a change brings:
    // after a frame that changed anything, pollers get the next frame at once, and
    // otherwise they wait for one of those, so an idle screen sleeps until the next input.
    const bool per_frame = scene.scheduler().wants_next_frame();
    const bool busy = scene.wants_frames() || (per_frame && changed) || drawer.settling();
    planned_ = FramePacer::next_frame_in(game_until, busy);
}

void FrameLoop::wait(bool paused, AudioPlayer* audio) {
    const bool can_block = event_wait_blocks();
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        Ticks remaining = -1;
        if (!paused && planned_ >= 0) remaining = std::max<Ticks>(0, planned_ - (steady_now() - last_frame_));
        if (redraw_) remaining = 0;
        if (remaining == 0) return;
        const Ticks sound = audio_until(audio);
        if (sound >= 0 && (remaining < 0 || sound < remaining)) remaining = sound;
        const auto w = FramePacer::wait_for(remaining, can_block);
        if (w.duration == 0) continue;
        wait_once(w);
    }
}

Ticks FrameLoop::audio_until(AudioPlayer* audio) {
    if (audio_due_ < 0 || !audio) return -1;
    const Ticks now = steady_now();
    if (audio_due_ <= now) audio_due_ = audio->close_if_quiet(now);
    return audio_due_ < 0 ? -1 : std::max<Ticks>(0, audio_due_ - now);
}

Ticks FrameLoop::until_due(bool paused) const {
    if (frame_now_ || redraw_) return 0;
    if (paused || planned_ < 0) return -1;
    return std::max<Ticks>(0, planned_ - (steady_now() - last_frame_));
}

}  // namespace vzlom
