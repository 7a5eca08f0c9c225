#pragma once
// The sound switch. Hiding the object that carries the game's sounds mutes them; the state is
// not saved, so every start begins with the scene's values.
#include <cstdint>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class Sound : public Component {
public:
    SceneObject* SoundGJ = nullptr;  // carries the game's audio sources
    SceneObject* OnOff = nullptr;    // the switch's picture
    std::vector<Sprite> Sprites;     // 0: sound on, 1: sound off
    std::int32_t Bool = 0;           // 1 while the sound is off

    void SoundOnOff();
};

}  // namespace vzlom
