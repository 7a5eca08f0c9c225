/*
 * Hides the picture when the step count wraps: shown at n = 100, it goes after 21 steps.
 */
#include "progress/ImageOff.hpp"

#include "platform/wired.hpp"

namespace vzlom {

void ImageOff::on_fixed_step() {
    n += 1;
    if (n >= 121) {
        n = 0;
        wired(Image, "ImageOff::Image").set_active(false);
    }
}

bool ImageOff::needs_frames() const { return wired(Image, "ImageOff::Image").active_in_hierarchy(); }

}  // namespace vzlom
