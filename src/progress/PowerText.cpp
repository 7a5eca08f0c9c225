#include "progress/PowerText.hpp"

#include <string>

#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"

namespace vzlom {

void PowerText::on_pointer_down() {
    if (TextPanel) TextPanel->set_active(true);
    if (!powerText || !mm) return;
    Text* label = powerText->component_in_children<Text>();
    if (!label) return;
    const bool english = ee && ee->saves.Number != 0;
    label->set_text((english ? "Total power: " : "Общая мощность: ") + std::to_string(mm->Power));
}

void PowerText::on_pointer_up() {
    if (TextPanel) TextPanel->set_active(false);
}

}  // namespace vzlom
