/*
 * Drives one attempt at the typing game: StartGame takes the payment and starts the bar's Minus
 * routine, Counter gives the 3-2-1 lead-in, and Counter1 then counts the playing time up until the
 * limit hands over to Clicks::StopGame. Both counts use the one field schetchik, so they must run
 * one after the other. The remaining methods close the screens, each to a different extent.
 */
#include "missions/Game1.hpp"

#include "minigames/Clicks.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionController.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/wired.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/TutorialScript.hpp"

namespace vzlom {

using namespace mission_ui;

void Game1::StartGame() {
    pay_for_attempt(wired(mm, "Game1::mm"), wired(ee, "Game1::ee"), NMoney);
    show(Bar, "Game1::Bar");
    Clicks& typing = wired(ss, "Game1::ss");
    wired(typing.PointBar, "Clicks::PointBar").set_fill(0.0f);
    // Run here, so that the ends of the attempt (and the final mission) can stop it.
    stop_routine(typing.minus_routine);
    start_routine(typing.Minus(), typing.minus_routine);
    hide(StartPanel, "Game1::StartPanel");
    show(Computer, "Game1::Computer");
    // Counter reads this field as its starting number, so it has to be set before that routine
    // starts.
    schetchik = 3;
    show(counter, "Game1::counter");
    stop_routine(counter1_routine);  // an elapsed count left running would time this attempt out
    start_routine(Counter());
}

// Shows 3, 2, 1 and "Start!" for a second each, so the button and the playing time arrive about 4
// seconds after the start.
Routine Game1::Counter() {
    while (schetchik != 0) {
        set_text(schetchiK, "Game1::schetchiK", std::to_string(schetchik));
        --schetchik;
        co_await wait_seconds(1.0);
    }
    set_text(schetchiK, "Game1::schetchiK", "Start!");
    co_await wait_seconds(1.0);
    show(Button, "Game1::Button");
    schetchik = 0;
    hide(counter, "Game1::counter");
    show(CountPanel, "Game1::CountPanel");
    show(counter1, "Game1::counter1");
    start_routine(Counter1(), counter1_routine);
}

// Labels 0 through time_limit each stand for one second, since the test is "greater than"; the
// time-out therefore comes time_limit + 1 seconds after the first label.
Routine Game1::Counter1() {
    for (;;) {
        if (schetchik > time_limit) {
            // The time-out stops this routine; nothing of this step may run after it.
            wired(ss, "Game1::ss").StopGame();
            co_return;
        }
        set_text(schetchik1, "Game1::schetchik1",
                 mission_texts::seconds_label(wired(ee, "Game1::ee").saves.Number, schetchik));
        ++schetchik;
        co_await wait_seconds(1.0);
    }
}

void Game1::StopGame() {
    // The tutorial panel and the fine each depend on their own save flag, so both, either or
    // neither can follow one attempt.
    const Save& saves = wired(ee, "Game1::ee").saves;
    if (saves.TurorialEnd == 0) wired(tt, "Game1::tt").show_panel(4, true);
    if (saves.FineIsActive == 1) wired(ff, "Game1::ff").start_fine();
    hide(EndPanel, "Game1::EndPanel");
    hide(CountPanel, "Game1::CountPanel");
    hide(ClickPanel, "Game1::ClickPanel");
    hide(game1, "Game1::game1");
    hide(game9, "Game1::game9");
    // A rig may play the typing mission without the final mission around it.
    if (g9) g9->stage_closed(1);
}

void Game1::Back() {
    hide(game1, "Game1::game1");
    hide(ClickPanel, "Game1::ClickPanel");
    show(VzlomPanel, "Game1::VzlomPanel");
}

// Works on the Clicks object handed in rather than on ss, and leaves CountPanel and EndPanel as
// they are.
void Game1::leave_stage(Clicks& typing) {
    hide(typing.ButtonClick, "Clicks::ButtonClick");
    hide(typing.Computer, "Clicks::Computer");
    hide(typing.Pointbar, "Clicks::Pointbar");
    stop_routine(typing.minus_routine);
    hide(counter, "Game1::counter");
    hide(counter1, "Game1::counter1");
    hide(game1, "Game1::game1");
}

void Game1::clear_screen() {
    // Left running, this count would reach its limit and call StopGame on a screen already
    // cleared.
    stop_routine(counter1_routine);
    Clicks& typing = wired(ss, "Game1::ss");
    stop_routine(typing.minus_routine);
    hide(typing.ButtonClick, "Clicks::ButtonClick");
    hide(typing.Computer, "Clicks::Computer");
    hide(typing.Pointbar, "Clicks::Pointbar");
    hide(Button, "Game1::Button");
    hide(Computer, "Game1::Computer");
    hide(Bar, "Game1::Bar");
    hide(counter, "Game1::counter");
    hide(counter1, "Game1::counter1");
    hide(CountPanel, "Game1::CountPanel");
    hide(EndPanel, "Game1::EndPanel");
    hide(game1, "Game1::game1");
}

}  // namespace vzlom
