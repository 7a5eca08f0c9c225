#pragma once
// Tweens and small watchers for the feel of the missions: slides, pops, fades, flying numbers.
// They only ever move, scale or fade objects of their own (overlays, badges, panel boxes);
// what the game's components show, and when, is never touched. Everything runs on game time
// in the scene's late-frame step, so a pause stops it and a panel a routine has just shown
// starts its entrance in the very frame it appears.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/components.hpp"

namespace vzlom::fx {

enum class Ease { linear, out, back_out, in };

class Effects : public Component {
public:
    // Puts the effects on `holder` (an object that stays shown) and hooks them into the
    // scene's late-frame step.
    static Effects& install(SceneObject& holder);

    // Local position from `from` to `to`.
    void move(SceneObject& o, Vec2 from, Vec2 to, double seconds, Ease e = Ease::out, double delay = 0);
    // Local scale from `from` to `to`.
    void scale(SceneObject& o, Vec2 from, Vec2 to, double seconds, Ease e = Ease::out, double delay = 0);
    // Opacity of the object's pictures and labels (and its children's), 0 to 1, from the
    // colours they had when first faded. `hide_at_end` hides the object when done.
    void fade(SceneObject& o, float from, float to, double seconds, double delay = 0, bool hide_at_end = false);
    // A label counting from `from` to `to`, each value written by `format`.
    void count(Text& t, std::int32_t from, std::int32_t to, double seconds,
               std::function<std::string(std::int32_t)> format, double delay = 0);
    // Forgets the colours fades start from, for the object and its children: call after
    // giving them new colours.
    void recolor(SceneObject& o);
    // A short left-right shake around the object's current place.
    void shake(SceneObject& o, float amplitude = 9, double seconds = 0.3);
    // Ends every tween of `o` at once, leaving it where it stands.
    void stop(SceneObject& o);
    // Calls `fn` after `seconds` of game time.
    void after(double seconds, std::function<void()> fn);
    // Calls `fn` at every late frame.
    void watch(std::function<void()> fn);
    // Calls `fn` on the frame `o` becomes visible (and not before).
    void on_shown(SceneObject& o, std::function<void()> fn);
    // Whether any tween of `o` runs.
    bool animating(const SceneObject& o) const;

    bool needs_frames() const override { return !tweens_.empty() || !timers_.empty(); }

private:
    enum class What { position, scale, alpha, number };
    struct Tween {
        SceneObject* o;
        What what;
        Vec2 from, to;
        Ticks start, length;
        Ease ease;
        bool hide_at_end;
        bool shake;
        Text* text = nullptr;
        std::function<std::string(std::int32_t)> format;
    };
    struct Timer {
        Ticks at;
        std::function<void()> fn;
    };
    struct Shown {
        SceneObject* o;
        bool was;
        std::function<void()> fn;
    };
    void late_frame();
    void add(SceneObject& o, What w, Vec2 from, Vec2 to, double seconds, Ease e, double delay, bool hide, bool shake);
    void apply(Tween& t, float k);
    void set_alpha(SceneObject& o, float k);

    std::vector<Tween> tweens_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> watchers_;
    std::vector<Shown> shown_;
    std::unordered_map<const Component*, Color> base_colors_;
};

}  // namespace vzlom::fx
