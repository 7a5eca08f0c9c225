/*
 * Runs time-based animation on scene objects and calls back when a moment arrives or an object
 * appears. Callers queue tweens and timers stamped in scene ticks. A hook run late in each frame
 * checks visibility changes, then runs watchers, due timers and finally tweens, so what a callback
 * queues is already there for the later steps. A tween is identified by its object and kind, and a
 * new one displaces the old. Fades share a table of base colours.
 */
#include "scene/effects.hpp"

#include <algorithm>
#include <cmath>

namespace vzlom::fx {

namespace {
Ticks to_ticks(double s) { return static_cast<Ticks>(std::llround(std::max(0.0, s) * ticks_per_second)); }

// Maps progress 0 to 1 onto the eased fraction. back_out overshoots: at k = 0.58 it returns about
// 1.10 before settling at 1, so tweened values may briefly pass their target. Ease::out leaves the
// switch for the cubic at the end.
float eased(Ease e, float k) {
    switch (e) {
        case Ease::linear: return k;
        case Ease::in: return k * k;
        case Ease::back_out: {
            const float c = 1.7f, u = k - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::out: break;
    }
    return 1 - (1 - k) * (1 - k) * (1 - k);
}
}  // namespace

// The hook holds a bare pointer, so the component has to live as long as the scene runs its hooks.
Effects& Effects::install(SceneObject& holder) {
    Effects& fx = holder.add<Effects>();
    Effects* p = &fx;
    holder.scene().add_late_frame_hook([p] { p->late_frame(); });
    return fx;
}

void Effects::add(SceneObject& o, What w, Vec2 from, Vec2 to, double seconds, Ease e, double delay, bool hide,
                  bool shake) {
    // A new tween of the same kind replaces the running one: the newest word wins.
    std::erase_if(tweens_, [&](const Tween& t) { return t.o == &o && t.what == w; });
    // The length is at least one tick because late_frame() divides by it.
    Tween t{&o, w, from, to, scene().now() + to_ticks(delay), std::max<Ticks>(1, to_ticks(seconds)), e, hide, shake, nullptr, {}};
    // Without a delay the start value shows at once; a delayed tween leaves the object as it is
    // until its start.
    if (delay <= 0) apply(t, 0);
    tweens_.push_back(t);
}

void Effects::move(SceneObject& o, Vec2 from, Vec2 to, double seconds, Ease e, double delay) {
    add(o, What::position, from, to, seconds, e, delay, false, false);
}

void Effects::scale(SceneObject& o, Vec2 from, Vec2 to, double seconds, Ease e, double delay) {
    add(o, What::scale, from, to, seconds, e, delay, false, false);
}

void Effects::fade(SceneObject& o, float from, float to, double seconds, double delay, bool hide_at_end) {
    add(o, What::alpha, {from, 0}, {to, 0}, seconds, Ease::linear, delay, hide_at_end, false);
}

void Effects::count(Text& t, std::int32_t from, std::int32_t to, double seconds,
                    std::function<std::string(std::int32_t)> format, double delay) {
    SceneObject& o = t.object();
    std::erase_if(tweens_, [&](const Tween& w) { return w.o == &o && w.what == What::number; });
    Tween w{&o, What::number, {static_cast<float>(from), 0}, {static_cast<float>(to), 0}, scene().now() + to_ticks(delay),
            std::max<Ticks>(1, to_ticks(seconds)), Ease::out, false, false, &t, std::move(format)};
    // Unlike add(), this shows the starting number even when the count is delayed.
    apply(w, 0);
    tweens_.push_back(std::move(w));
}

void Effects::shake(SceneObject& o, float amplitude, double seconds) {
    // A shake already running keeps its home, so repeated taps never walk the object away.
    Vec2 home = o.local_position();
    for (const Tween& t : tweens_) {
        if (t.o == &o && t.what == What::position && t.shake) home = t.from;
    }
    add(o, What::position, home, {amplitude, 0}, seconds, Ease::linear, 0, false, true);
}

// Forgets the remembered colours of the whole subtree, so the next fade takes the current ones as
// full strength. Call it after giving an object a new colour.
void Effects::recolor(SceneObject& o) {
    if (auto* img = o.component<Image>()) base_colors_.erase(img);
    if (auto* txt = o.component<Text>()) base_colors_.erase(txt);
    for (std::size_t i = 0; i < o.child_count(); ++i) recolor(*o.child(i));
}

// Leaves the object at its last applied value and skips any hide at the end; tweens on its
// children go on.
void Effects::stop(SceneObject& o) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.o == &o; });
}

void Effects::after(double seconds, std::function<void()> fn) {
    timers_.push_back({scene().now() + to_ticks(seconds), std::move(fn)});
}

void Effects::watch(std::function<void()> fn) { watchers_.push_back(std::move(fn)); }

void Effects::on_shown(SceneObject& o, std::function<void()> fn) {
    // Storing the present state means an object already visible does not fire until it has been
    // hidden and shown again.
    shown_.push_back({&o, o.active_in_hierarchy(), std::move(fn)});
}

bool Effects::animating(const SceneObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.o == &o; });
}

void Effects::set_alpha(SceneObject& o, float k) {
    const auto scaled = [&](const Component* c, Color now) {
        // try_emplace keeps the first colour seen, so each step scales the original alpha and not
        // an already faded one: base 200 at k = 0.5 gives 100 however often it is applied.
        auto [it, fresh] = base_colors_.try_emplace(c, now);
        Color b = it->second;
        b.a = static_cast<std::uint8_t>(std::lround(std::clamp(k, 0.0f, 1.0f) * b.a));
        return b;
    };
    if (auto* img = o.component<Image>()) img->set_color(scaled(img, img->color()));
    if (auto* txt = o.component<Text>()) txt->set_color(scaled(txt, txt->color()));
    for (std::size_t i = 0; i < o.child_count(); ++i) set_alpha(*o.child(i), k);
}

void Effects::apply(Tween& t, float k) {
    const float e = eased(t.ease, std::clamp(k, 0.0f, 1.0f));
    switch (t.what) {
        case What::position:
            if (t.shake) {
                // A damped wave: three swings, back home at the end.
                const float off = t.to.x * std::sin(k * 6 * 3.14159265f) * (1 - k);
                t.o->set_local_position({t.from.x + (k >= 1 ? 0 : off), t.from.y});
            } else {
                t.o->set_local_position({t.from.x + (t.to.x - t.from.x) * e, t.from.y + (t.to.y - t.from.y) * e});
            }
            break;
        case What::scale:
            t.o->set_local_scale({t.from.x + (t.to.x - t.from.x) * e, t.from.y + (t.to.y - t.from.y) * e});
            break;
        case What::alpha: set_alpha(*t.o, t.from.x + (t.to.x - t.from.x) * e); break;
        case What::number: {
            // Counting from 100 to 200 with Ease::out, k = 0.5 gives e = 0.875, so 187.5 is shown
            // as 188.
            const double v = t.from.x + (static_cast<double>(t.to.x) - t.from.x) * (k >= 1 ? 1.0 : e);
            if (t.text && t.format) t.text->set_text(t.format(static_cast<std::int32_t>(std::lround(v))));
            break;
        }
    }
}

void Effects::late_frame() {
    const Ticks now = scene().now();
    for (Shown& s : shown_) {
        const bool is = s.o->active_in_hierarchy();
        if (is && !s.was) s.fn();
        s.was = is;
    }
    for (std::size_t i = 0; i < watchers_.size(); ++i) watchers_[i]();
    // Timers may add timers and tweens: take the due ones out first.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (Timer& t : due) t.fn();
    std::vector<Tween> done;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (now < it->start) {
            ++it;
            continue;
        }
        // k can exceed 1 when a frame lands past the end; apply() then sets the exact final value.
        const float k = static_cast<float>(static_cast<double>(now - it->start) / static_cast<double>(it->length));
        apply(*it, k);
        if (k >= 1) {
            done.push_back(*it);
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
    // Hiding waits until the loop over tweens_ is over, working from copies of the finished
    // tweens.
    for (const Tween& t : done) {
        if (t.hide_at_end) t.o->set_active(false);
    }
}

}  // namespace vzlom::fx
