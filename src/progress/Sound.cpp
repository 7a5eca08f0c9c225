/*
 * Flips the switch: with Bool 0 a press makes turn_on false, sets Bool to 1, hides the sound
 * object and picks Sprites[1].
 */
#include "progress/Sound.hpp"

#include "platform/wired.hpp"

namespace vzlom {

void Sound::SoundOnOff() {
    const bool turn_on = Bool != 0;
    Bool = turn_on ? 0 : 1;
    wired(SoundGJ, "Sound::SoundGJ").set_active(turn_on);
    const std::size_t k = turn_on ? 0 : 1;
    if (k < Sprites.size()) {
        wired(wired(OnOff, "Sound::OnOff").component<Image>(), "Sound::OnOff's picture").set_sprite(Sprites[k]);
    }
}

}  // namespace vzlom
