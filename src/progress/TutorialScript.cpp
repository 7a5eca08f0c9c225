/*
 * Moves the tutorial along from two sides: panel buttons close a panel and release a control,
 * while moments of play open the next panel. Progress within the tutorial is not stored as a step;
 * resume() infers it from coins, reputation and a fine.
 */
#include "progress/TutorialScript.hpp"

#include "progress/MonitorClicks.hpp"
#include "progress/Save.hpp"

namespace vzlom {

bool TutorialScript::finished() const { return ee && ee->saves.TurorialEnd != 0; }

void TutorialScript::on_start() {
    if (ee && ee->saves.TurorialEnd == 0 && !resumed_) show_panel(0, true);
}

void TutorialScript::resume(const Save& record) {
    if (record.TurorialEnd != 0) return;
    const bool mission_played = record.Autoritate > 0 || record.FineIsActive == 1;
    if (!mission_played && record.Money < 3) return;
    // Works in either start order: if on_start() ran first, the next line hides its panel 0; if it
    // runs later, this flag keeps it from showing panel 0.
    resumed_ = true;
    show_panel(0, false);
    if (mission_played) {
        set_control(1, true);
        set_control(3, true);
        show_panel(4, true);
    } else {
        show_panel(2, true);
    }
}

void TutorialScript::show_panel(std::size_t i, bool shown) {
    if (i < Panel.size() && Panel[i]) Panel[i]->set_active(shown);
}

void TutorialScript::set_control(std::size_t i, bool interactive) {
    if (i >= Button.size() || !Button[i]) return;
    // The qualified name is needed because the member Button hides the component type inside this
    // class.
    if (auto* b = Button[i]->component<vzlom::Button>()) b->set_interactable(interactive);
}

void TutorialScript::hand_over_all() {
    for (std::size_t i = 0; i < Button.size(); ++i) set_control(i, true);
}

void TutorialScript::FirstPanel() {
    show_panel(0, false);
    show_panel(1, true);
}

void TutorialScript::Clicks() {
    show_panel(1, false);
    set_control(0, true);
}

void TutorialScript::SecondPanel() {
    show_panel(2, false);
    set_control(1, true);
}

void TutorialScript::ThirdPanel() {
    show_panel(3, false);
    set_control(3, true);
}

void TutorialScript::LastPanel() {
    if (ee) ee->saves.TurorialEnd = 1;
    hand_over_all();
    show_panel(4, false);
}

void TutorialScript::on_three_coins() {
    if (!ee || finished()) return;
    show_panel(2, true);
    // The panel closers that follow release controls 1 and 3; the terminal comes back with
    // hand_over_all() in LastPanel().
    set_control(0, false);
}

void TutorialScript::on_mission_menu_opened() {
    if (!ee || finished()) return;
    show_panel(3, true);
}

void TutorialScript::on_first_mission_closed() {
    if (!ee || finished()) return;
    show_panel(4, true);
}

}  // namespace vzlom
