#include "missions/Game1.hpp"

#include "minigames/Clicks.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/saturate.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"
#include "progress/TutorialScript.hpp"

namespace vzlom {

using namespace mission_ui;

void Game1::StartGame() {
    if (mm && ee) {
        mm->Money = sat_sub(mm->Money, NMoney);
        ee->saves.Money = mm->Money;
        if (mm->Mtext) mm->Mtext->set_text(std::to_string(ee->saves.Money));
    }
    if (ee) {
        ee->saves.energy -= tuning::mission_energy;
        if (ee->Energy) ee->Energy->set_fill(ee->saves.energy);
        ee->save_progress();  // the price paid is on disk before the attempt begins
    }
    show(Bar);
    if (ss) {
        if (ss->PointBar) ss->PointBar->set_fill(0.0f);
        // Run here, so that the ends of the attempt (and the final mission) can stop it.
        stop_routine(ss->minus_routine);
        start_routine(ss->Minus(), ss->minus_routine);
    }
    hide(StartPanel);
    show(Computer);
    schetchik = 3;
    show(counter);
    stop_routine(counter1_routine);  // an elapsed count left running would time this attempt out
    start_routine(Counter());
}

Routine Game1::Counter() {
    while (schetchik != 0) {
        set_text(schetchiK, std::to_string(schetchik));
        --schetchik;
        co_await wait_seconds(1.0);
    }
    set_text(schetchiK, "Start!");
    co_await wait_seconds(1.0);
    show(Button);
    schetchik = 0;
    hide(counter);
    show(CountPanel);
    show(counter1);
    start_routine(Counter1(), counter1_routine);
}

Routine Game1::Counter1() {
    for (;;) {
        if (schetchik > time_limit) {
            // The time-out stops this routine; nothing of this step may run after it.
            if (ss) ss->StopGame();
            co_return;
        }
        set_text(schetchik1, mission_texts::seconds_label(ee ? ee->saves.Number : 1, schetchik));
        ++schetchik;
        co_await wait_seconds(1.0);
    }
}

void Game1::StopGame() {
    if (ee && ee->saves.TurorialEnd == 0 && tt) tt->show_panel(4, true);
    if (ee && ee->saves.FineIsActive == 1 && ff) ff->start_fine();
    hide(EndPanel);
    hide(CountPanel);
    hide(ClickPanel);
    hide(game1);
    hide(game9);
    if (g9) g9->stage_closed(1);
}

void Game1::Back() {
    hide(game1);
    hide(ClickPanel);
    show(VzlomPanel);
}

void Game1::clear_screen() {
    stop_routine(counter1_routine);
    if (ss) {
        stop_routine(ss->minus_routine);
        hide(ss->ButtonClick);
        hide(ss->Computer);
        hide(ss->Pointbar);
    }
    hide(Button);
    hide(Computer);
    hide(Bar);
    hide(counter);
    hide(counter1);
    hide(CountPanel);
    hide(EndPanel);
    hide(game1);
}

}  // namespace vzlom
