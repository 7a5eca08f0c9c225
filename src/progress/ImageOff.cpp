#include "progress/ImageOff.hpp"

namespace vzlom {

void ImageOff::on_fixed_step() {
    n += 1;
    if (n >= 121) {
        n = 0;
        if (Image) Image->set_active(false);
    }
}

bool ImageOff::needs_frames() const { return Image && Image->active_in_hierarchy(); }

}  // namespace vzlom
