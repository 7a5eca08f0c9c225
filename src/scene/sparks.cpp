#include "scene/sparks.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "scene/ui.hpp"

namespace vzlom::fx {

Sparks::Sparks(SceneObject& layer, Effects& fx) : fx_(&fx) {
    SceneObject& holder = ui::node(layer, "Sparks");
    for (int i = 0; i < pool; ++i) {
        // Two sizes, so a burst reads as sparks rather than a ring of equal beads.
        const float size = i % 3 == 0 ? 12.0f : 8.0f;
        SceneObject& s = ui::rect(holder, "Spark" + std::to_string(i), {}, size, size, ui::color::green,
                                  static_cast<int>(size / 2));
        s.set_active(false);
        sparks_.push_back(&s);
    }
}

void Sparks::burst(Vec2 at, Color color, int count, float reach) {
    const int n = std::clamp(count, 1, pool);
    // Even angles with a fixed jitter and alternating reach: the game's random draws are
    // not ours to take, and the same moment looks the same every time.
    static constexpr float jitter[5] = {0.0f, 0.35f, -0.2f, 0.15f, -0.4f};
    static constexpr float far[4] = {1.0f, 0.62f, 0.85f, 0.5f};
    for (int i = 0; i < n; ++i) {
        SceneObject& s = *sparks_[static_cast<std::size_t>(i)];
        fx_->stop(s);
        s.set_active(true);
        if (auto* img = s.component<Image>()) {
            img->set_color(color);
            img->set_outline({255, 255, 255, 200});
        }
        fx_->recolor(s);
        const float angle = (static_cast<float>(i) + jitter[i % 5]) * 6.2831853f / static_cast<float>(n);
        const float r = reach * far[i % 4];
        const Vec2 to{at.x + std::cos(angle) * r, at.y + std::sin(angle) * r};
        fx_->move(s, at, to, seconds, Ease::out);
        fx_->scale(s, {1.0f, 1.0f}, {0.35f, 0.35f}, seconds, Ease::in);
        fx_->fade(s, 1, 0, seconds * 0.6, seconds * 0.4, true);
    }
}

bool Sparks::flying() const {
    return std::any_of(sparks_.begin(), sparks_.end(), [](const SceneObject* s) { return s->active(); });
}

}  // namespace vzlom::fx
