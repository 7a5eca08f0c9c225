#pragma once
// A falling code line of the typing game: when it reaches the trigger at the bottom of the
// screen (the object named "1") it goes back to the top and hides until the next tap shows it.
#include "platform/components.hpp"

namespace vzlom {

class G1Logic : public Component {
public:
    SceneObject* Text = nullptr;  // the code line it recycles

    void on_trigger_enter(Collider& other) override;
};

}  // namespace vzlom
