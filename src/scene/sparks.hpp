#pragma once
// Bursts of neon sparks for the reward moments: small glowing dots of our own that fly out
// from a point and fade. They run on the effects engine, so they follow game time, end
// hidden whether or not their frames are drawn, and take no taps.
#include <vector>

#include "scene/effects.hpp"

namespace vzlom::fx {

class Sparks {
public:
    static constexpr int pool = 24;
    static constexpr double seconds = 0.75;

    // Builds the pool under a node "Sparks" of `layer`, all hidden.
    Sparks(SceneObject& layer, Effects& fx);

    // `count` sparks (up to the pool) from `at` (in `layer`'s coordinates) out to about
    // `reach`, in `color`. A burst while one runs takes the sparks over.
    void burst(Vec2 at, Color color, int count = 16, float reach = 150);

    // Whether any spark is in flight.
    bool flying() const;

private:
    Effects* fx_;
    std::vector<SceneObject*> sparks_;
};

}  // namespace vzlom::fx
