/*
 * Answers a press on a mission's button by weighing wallet and energy, then starting one of two
 * timed routines. A pass leads to the screen change, a refusal to a message panel that other
 * owners of the same flag also use. Nothing is deducted on either path.
 */
#include "missions/VzlomOn.hpp"

#include "missions/MissionTexts.hpp"
#include "missions/energy.hpp"
#include "missions/MissionUi.hpp"
#include "platform/wired.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

void VzlomOn::OnVzlom() {
    const Moneys& wallet = wired(mm, "VzlomOn::mm");
    const MonitorClicks& player = wired(ee, "VzlomOn::ee");
    const bool coins = wallet.Money >= NMoney;
    const bool power = wallet.Power >= NPower;
    const bool energy = enough_energy(player.saves.energy, energy_needed);
    if (coins && power && energy) {
        show(image, "VzlomOn::image");
        if (Image) Image->play();
        start_routine(Computer());
        return;
    }
    // Coins outrank power and power outranks energy: short of both coins and energy, the player
    // reads about coins.
    const tx::Phrase& message = !coins ? tx::short_of_coins : !power ? tx::short_of_power : tx::short_of_energy;
    set_label(PanelText, "VzlomOn::PanelText", tx::pick(player.saves.Number, message));
    // Closing the mission list hides the label; a new message must be readable again.
    show(PanelText, "VzlomOn::PanelText");
    // While the flag is 1 only the text changes and the first timer keeps running: a second
    // refusal 2 seconds in stays up for about 1 second.
    if (wired(bb, "VzlomOn::bb").PanelIsActive == 0) start_routine(Wait());
}

Routine VzlomOn::Computer() {
    co_await wait_seconds(open_delay_seconds);
    show(ClickPanel, "VzlomOn::ClickPanel");
    show(Game, "VzlomOn::Game");
    show(StartPanel, "VzlomOn::StartPanel");
    hide(VzlomPanel, "VzlomOn::VzlomPanel");
    // The animation has played; its last frame must not greet the next opening of the list.
    hide(image, "VzlomOn::image");
}

Routine VzlomOn::Wait() {
    wired(bb, "VzlomOn::bb").PanelIsActive = 1;
    show(Panel, "VzlomOn::Panel");
    co_await wait_seconds(message_seconds);
    hide(Panel, "VzlomOn::Panel");
    wired(bb, "VzlomOn::bb").PanelIsActive = 0;
}

}  // namespace vzlom
