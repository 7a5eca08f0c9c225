#pragma once
// Hides a picture every 121 fixed steps (2.42 s at 50 steps a second): a hint that shows for
// a moment and goes away by itself.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class ImageOff : public Component {
public:
    SceneObject* Image = nullptr;
    std::int32_t n = 0;  // fixed steps counted, whether the picture is shown or not

    void on_fixed_step() override;
    // Frames are only needed while there is something to hide, so an idle screen can sleep.
    bool needs_frames() const override;
};

}  // namespace vzlom
