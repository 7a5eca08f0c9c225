/*
 * Drives the chain of eight stages. StartGame() raises the chain flag and starts stage 1; after
 * that a passed stage calls start_transition(), which waits, clears the finished stage and starts
 * the next one. A failed stage leads to the did-not-cope panel, whose button goes through
 * CloseStage(). The flag `counter` and the number stage_ decide what a closing call may do, and
 * StopGame() resets both, so they must be set before a stage starts.
 */
#include "missions/Game9.hpp"

#include <array>

#include "minigames/Clicks.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "missions/energy.hpp"
#include "missions/Schetchik.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

namespace {
std::int32_t language(const MonitorClicks* ee) { return wired(ee, "Game9::ee").saves.Number; }
}  // namespace

void Game9::StartGame() {
    if (enough_energy(wired(ee, "Game9::ee").saves.energy, energy_needed)) {
        counter = 1;
        set_label(text, "Game9::text", tx::pick(language(ee), tx::stage_completed));
        hide(Button, "Game9::Button");
        hide(StartPanel, "Game9::StartPanel");
        // Stage 1 is a Game1, not a MissionController, so it is started and cleared by its own
        // calls here, not through controller().
        Game1& first = wired(g1, "Game9::g1");
        show(first.game1, "Game1::game1");
        hide(first.StartPanel, "Game1::StartPanel");
        stage_ = 1;
        first.StartGame();
    } else {
        set_label(PanelText, "Game9::PanelText", tx::pick(language(ee), tx::final_energy));
        show(PanelText, "Game9::PanelText");
        start_routine(Wait());
    }
}

void Game9::StopGame() {
    // Dropping the flag first makes any later stage_closed() or CloseStage() call leave the chain
    // alone.
    counter = 0;
    stop_routine(transition_);
    // The countdown runs on StageCountdown although its handle is kept here, so it has to be
    // stopped through that component.
    if (StageCountdown) StageCountdown->stop_routine(countdown_);
    hide(EndPanel, "Game9::EndPanel");
    hide(ClickPanel, "Game9::ClickPanel");
    hide(game9, "Game9::game9");
    // The stage panel and whatever the stages left up (their roots, end panels, boards) go
    // with the final mission, so the next mission opens on its own screen alone.
    hide(Panel, "Game9::Panel");
    hide(Button, "Game9::Button");
    if (stage_ >= 1) wired(g1, "Game9::g1").clear_screen();
    // Covers the stages the chain reached: stopped at stage 4, it clears 2, 3 and 4 after stage 1
    // above. stage_ may be zeroed only after this loop.
    for (std::int32_t n = 2; n <= stage_; ++n) {
        if (MissionController* c = controller(n)) c->clear_screen();
    }
    stage_ = 0;
    if (finish == 1) show(FinishPanel, "Game9::FinishPanel");
}

void Game9::Back() {
    hide(game9, "Game9::game9");
    hide(ClickPanel, "Game9::ClickPanel");
    show(VzlomPanel, "Game9::VzlomPanel");
}

void Game9::CloseStage() {
    hide(Panel, "Game9::Panel");
    hide(Button, "Game9::Button");
    if (counter != 1) return;
    if (stage_ == 1) {
        wired(g1, "Game9::g1").StopGame();
    } else if (MissionController* c = controller(stage_)) {
        c->StopGame();
    }
    // Closing the stage may already have closed the final mission through stage_closed(), which
    // leaves counter at 0; this closes it only if that did not happen.
    if (counter == 1) StopGame();
}

Routine Game9::Wait() {
    // PanelIsActive works as a lock: a call that finds it set ends at once and leaves the panel to
    // its current holder, which clears the flag itself.
    if (wired(bb, "Game9::bb").PanelIsActive != 0) co_return;
    wired(bb, "Game9::bb").PanelIsActive = 1;
    show(MessagePanel, "Game9::MessagePanel");
    co_await wait_seconds(3.0);
    hide(MessagePanel, "Game9::MessagePanel");
    wired(bb, "Game9::bb").PanelIsActive = 0;
}

void Game9::start_transition(std::int32_t next_stage) {
    // Keeps the table index below within 0 to 6. Stage 2 gives index 0 and stage 8 gives 6, while
    // 1 would turn into a huge unsigned value.
    if (next_stage < 2 || next_stage > 8) {
        services().log.warning("Game9: no stage " + std::to_string(next_stage) + " to go on to");
        return;
    }
    // The stages' own routines, in chain order: game2 leads into stage 2, game8 into the last.
    using Into = Routine (Game9::*)();
    const std::array<Into, 7> into{&Game9::game2, &Game9::game3, &Game9::game4, &Game9::game5,
                                   &Game9::game6, &Game9::game7, &Game9::game8};
    const Into enter = into[static_cast<std::size_t>(next_stage - 2)];
    // At most one transition is pending: a new request replaces one still waiting, and transition_
    // then names the new routine.
    stop_routine(transition_);
    start_routine((this->*enter)(), transition_);
}

bool Game9::transition_pending() const { return attached() && scene().scheduler().running(transition_); }

void Game9::show_did_not_cope() {
    show(Panel, "Game9::Panel");
    set_label(text, "Game9::text", tx::pick(language(ee), tx::did_not_cope));
    show(Button, "Game9::Button");
    if (StageCountdown) {
        // No next stage follows, so the countdown is stopped and taken off the panel.
        StageCountdown->stop_routine(countdown_);
        if (StageCountdown->attached()) hide(&StageCountdown->object(), "Game9::StageCountdown");
    }
}

void Game9::stage_closed(std::int32_t stage) {
    // During a transition stage_ still names the finished stage, so the pending test is what lets
    // a passed stage's screen close without ending the chain. Closing stage 3 while stage 4 is
    // pending does nothing here; closing it after a failure stops the final mission.
    if (counter == 1 && stage == stage_ && !transition_pending()) StopGame();
}

Routine Game9::transition(std::int32_t next_stage) {
    show(Panel, "Game9::Panel");
    // The later transitions leave the label as it is; writing it here replaces a did-not-cope text
    // that may remain from an earlier run.
    if (next_stage == 2) set_label(text, "Game9::text", tx::pick(language(ee), tx::stage_completed));
    if (StageCountdown && StageCountdown->attached()) {
        StageCountdown->schetchik = static_cast<std::int32_t>(transition_seconds);
        StageCountdown->Bool = 0;
        show(&StageCountdown->object(), "Game9::StageCountdown");
        // Stopped before the restart, so two countdowns never run on the same label.
        StageCountdown->stop_routine(countdown_);
        StageCountdown->start_routine(StageCountdown->Text(), countdown_);
    }
    co_await wait_seconds(transition_seconds);
    hide(Panel, "Game9::Panel");
    // The finished stage stays in place during the wait and is cleared just before the next one
    // enters: for next_stage 5, stage 4 is cleared first.
    clear_stage(next_stage - 1);
    enter_stage(next_stage);
}

void Game9::clear_stage(std::int32_t finished) {
    if (finished == 1) {
        Clicks& typing = wired(cc, "Game9::cc");
        wired(g1, "Game9::g1").leave_stage(typing);
        return;
    }
    // A rig may play the chain with some stages left out.
    if (MissionController* c = controller(finished)) c->leave_stage();
}

void Game9::enter_stage(std::int32_t next) {
    MissionController* c = controller(next);
    // A rig may play the chain with some stages left out: the chain stops where one is missing.
    if (!c) {
        // Returning here leaves stage_ at the finished stage and counter at 1, so closing that
        // stage still closes the final mission.
        services().log.warning("Game9: stage " + std::to_string(next) + " is not wired; the chain stops there");
        return;
    }
    // The finished stage's close button may have taken the mission area away meanwhile.
    show(ClickPanel, "Game9::ClickPanel");
    show(c->root(), "MissionController::root (game2 .. game8)");
    hide(c->StartPanel, "MissionController::StartPanel");
    // Set before the stage starts, so a stage_closed() call from it matches the current number.
    stage_ = next;
    c->StartGame();
}

MissionController* Game9::controller(std::int32_t stage) const {
    // Stages 2 .. 8, in the order the chain plays them.
    const std::array<MissionController*, 7> stages{g2, g3, g4, g5, g6, g7, g8};
    // Stages 0 and 1 give null just as an unwired stage does, so callers test the result before
    // using it.
    if (stage < 2 || stage > 8) return nullptr;
    return stages[static_cast<std::size_t>(stage - 2)];
}

}  // namespace vzlom
