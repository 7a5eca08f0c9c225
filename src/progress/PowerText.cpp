#include "progress/PowerText.hpp"

#include <string>

#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"

namespace vzlom {

void PowerText::on_pointer_down() {
    wired(TextPanel, "PowerText::TextPanel").set_active(true);
    Text& label = wired(wired(powerText, "PowerText::powerText").component_in_children<Text>(),
                        "PowerText::powerText's label");
    const bool english = texts_in_english(wired(ee, "PowerText::ee").saves.Number);
    label.set_text((english ? "Total power: " : "Общая мощность: ") + std::to_string(wired(mm, "PowerText::mm").Power));
}

void PowerText::on_pointer_up() { wired(TextPanel, "PowerText::TextPanel").set_active(false); }

}  // namespace vzlom
