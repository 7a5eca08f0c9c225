#pragma once
// The total-power readout: pressing its object shows the computer's total power, releasing
// hides it again.
#include "platform/components.hpp"

namespace vzlom {

class MonitorClicks;
class Moneys;

class PowerText : public Component {
public:
    MonitorClicks* ee = nullptr;
    Moneys* mm = nullptr;
    SceneObject* powerText = nullptr;  // the readout's label
    SceneObject* TextPanel = nullptr;  // holds the readout

    // "Total power: N" unless the language number is 0, then the Russian text.
    void on_pointer_down() override;
    void on_pointer_up() override;
};

}  // namespace vzlom
