#include "progress/Sound.hpp"

namespace vzlom {

void Sound::SoundOnOff() {
    const bool turn_on = Bool != 0;
    Bool = turn_on ? 0 : 1;
    if (SoundGJ) SoundGJ->set_active(turn_on);
    const std::size_t k = turn_on ? 0 : 1;
    if (OnOff && k < Sprites.size()) {
        if (auto* img = OnOff->component<Image>()) img->set_sprite(Sprites[k]);
    }
}

}  // namespace vzlom
