#include "missions/VzlomOn.hpp"

#include "missions/MissionTexts.hpp"
#include "missions/energy.hpp"
#include "missions/MissionUi.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

void VzlomOn::OnVzlom() {
    if (!mm || !ee) return;
    const bool coins = mm->Money >= NMoney;
    const bool power = mm->Power >= NPower;
    const bool energy = enough_energy(ee->saves.energy, energy_needed);
    if (coins && power && energy) {
        show(image);
        if (Image) Image->play();
        start_routine(Computer());
        return;
    }
    const tx::Phrase& message = !coins ? tx::short_of_coins : !power ? tx::short_of_power : tx::short_of_energy;
    set_label(PanelText, tx::pick(ee->saves.Number, message));
    // Closing the mission list hides the label; a new message must be readable again.
    show(PanelText);
    if (!bb || bb->PanelIsActive == 0) start_routine(Wait());
}

Routine VzlomOn::Computer() {
    co_await wait_seconds(open_delay_seconds);
    show(ClickPanel);
    show(Game);
    show(StartPanel);
    hide(VzlomPanel);
    // The animation has played; its last frame must not greet the next opening of the list.
    hide(image);
}

Routine VzlomOn::Wait() {
    if (bb) bb->PanelIsActive = 1;
    show(Panel);
    co_await wait_seconds(message_seconds);
    hide(Panel);
    if (bb) bb->PanelIsActive = 0;
}

}  // namespace vzlom
