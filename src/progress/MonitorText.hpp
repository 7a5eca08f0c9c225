#pragma once
// Hides a floating code word of the main terminal when it reaches the top edge of the screen
// (the trigger area named "Screen"). The terminal shows and places the words; this only hides.
#include "platform/components.hpp"

namespace vzlom {

class MonitorText : public Component {
public:
    SceneObject* Text = nullptr;  // the floating word

    void on_trigger_enter(Collider& other) override;
};

}  // namespace vzlom
