/*
 * Plays the missions as one chain. StartGame raises the flag `counter` and starts stage 1; a
 * passed stage then calls start_transition, a failed one show_did_not_cope. A transition waits,
 * clears the finished stage and enters the next, which runs that mission's own StartGame.
 * `counter` and `stage_` are the shared state: missions read the flag when an attempt ends, and
 * `stage_` decides whose closing also closes the chain. StopGame resets both.
 */
#include "missions/Game9.hpp"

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
        // Flag and stage number are both set before the first stage starts, because an end or a
        // close of that stage acts on the chain only when they are in place.
        counter = 1;
        set_label(text, "Game9::text", tx::pick(language(ee), tx::stage_completed));
        hide(Button, "Game9::Button");
        hide(StartPanel, "Game9::StartPanel");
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

// Clears every stage reached so far, not just the current one: with stage_ at 3 it clears g1,
// stage 2 and stage 3. It uses clear_screen and not the missions' StopGame, which would start a
// pending fine and call back into stage_closed.
void Game9::StopGame() {
    counter = 0;
    // A transition still waiting would otherwise wake up after the close and start the next stage,
    // taking its price and energy with the chain flag at 0.
    stop_routine(transition_);
    if (StageCountdown) StageCountdown->stop_routine(countdown_);
    hide(EndPanel, "Game9::EndPanel");
    hide(ClickPanel, "Game9::ClickPanel");
    hide(game9, "Game9::game9");
    // The stage panel and whatever the stages left up (their roots, end panels, boards) go
    // with the final mission, so the next mission opens on its own screen alone.
    hide(Panel, "Game9::Panel");
    hide(Button, "Game9::Button");
    if (stage_ >= 1) wired(g1, "Game9::g1").clear_screen();
    for (std::int32_t n = 2; n <= stage_; ++n) {
        if (MissionController* c = controller(n)) c->clear_screen();
    }
    // Reset only after the loop above, which needs it as its upper bound.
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
    // With no chain running the panel is just put away; no mission is closed and no fine is
    // started.
    if (counter != 1) return;
    if (stage_ == 1) {
        wired(g1, "Game9::g1").StopGame();
    } else if (MissionController* c = controller(stage_)) {
        c->StopGame();
    }
    // A mission's StopGame normally reaches stage_closed, which has already run StopGame here and
    // set counter to 0. This covers a stage that did not report back, such as one with no
    // controller.
    if (counter == 1) StopGame();
}

Routine Game9::Wait() {
    // The flag is shared with other messages: it is taken before the panel is shown and given back
    // only after it is hidden, so a second call during the 3 seconds returns at once and cannot
    // cut the first message short.
    if (wired(bb, "Game9::bb").PanelIsActive != 0) co_return;
    wired(bb, "Game9::bb").PanelIsActive = 1;
    show(MessagePanel, "Game9::MessagePanel");
    co_await wait_seconds(3.0);
    hide(MessagePanel, "Game9::MessagePanel");
    wired(bb, "Game9::bb").PanelIsActive = 0;
}

void Game9::start_transition(std::int32_t next_stage) {
    if (next_stage < 2 || next_stage > 8) {
        services().log.warning("Game9: no stage " + std::to_string(next_stage) + " to go on to");
        return;
    }
    // At most one transition is pending: a new request replaces the old one and its wait starts
    // again from the beginning.
    stop_routine(transition_);
    start_routine(transition(next_stage), transition_);
}

// Tests attached() first, so a component outside a scene answers false without asking for the
// scheduler.
bool Game9::transition_pending() const { return attached() && scene().scheduler().running(transition_); }

// Leaves counter and stage_ untouched: the chain stays open on the failed stage until the panel's
// button or the stage's own end panel closes it. The countdown goes because no stage follows.
void Game9::show_did_not_cope() {
    show(Panel, "Game9::Panel");
    set_label(text, "Game9::text", tx::pick(language(ee), tx::did_not_cope));
    show(Button, "Game9::Button");
    if (StageCountdown) {
        StageCountdown->stop_routine(countdown_);
        if (StageCountdown->attached()) hide(&StageCountdown->object(), "Game9::StageCountdown");
    }
}

void Game9::stage_closed(std::int32_t stage) {
    // The pending test keeps a passed stage's close button from ending the chain. If stage 3 is
    // passed and its end panel is closed within the 3 seconds, the transition to 4 is still
    // running and goes on; after a failure nothing is pending, so the same button closes
    // everything.
    if (counter == 1 && stage == stage_ && !transition_pending()) StopGame();
}

// Until enter_stage runs, stage_ still names the finished stage, so a close during the wait is
// matched against the right mission.
Routine Game9::transition(std::int32_t next_stage) {
    show(Panel, "Game9::Panel");
    if (next_stage == 2) set_label(text, "Game9::text", tx::pick(language(ee), tx::stage_completed));
    if (StageCountdown && StageCountdown->attached()) {
        // The label's number is set to 3 before its routine starts, and an earlier run is stopped
        // first, so two countdowns never work on the same number.
        StageCountdown->schetchik = static_cast<std::int32_t>(transition_seconds);
        StageCountdown->Bool = 0;
        show(&StageCountdown->object(), "Game9::StageCountdown");
        StageCountdown->stop_routine(countdown_);
        StageCountdown->start_routine(StageCountdown->Text(), countdown_);
    }
    co_await wait_seconds(transition_seconds);
    hide(Panel, "Game9::Panel");
    // The finished stage is the one before: going on to 5 clears 4. Clearing comes first so that
    // its objects are gone before the next mission's start steps show theirs.
    clear_stage(next_stage - 1);
    enter_stage(next_stage);
}

// Takes a finished stage's play objects, panels and clock off the screen without closing the
// mission, so neither a fine nor stage_closed is triggered. Stage 1 must be wired; a later stage
// that is absent is skipped. The roots of stages 3 to 7 are not hidden here; StopGame's
// clear_screen does that.
void Game9::clear_stage(std::int32_t finished) {
    switch (finished) {
        case 1:
            {
                Clicks& typing = wired(cc, "Game9::cc");
                hide(typing.ButtonClick, "Clicks::ButtonClick");
                hide(typing.Computer, "Clicks::Computer");
                hide(typing.Pointbar, "Clicks::Pointbar");
                stop_routine(typing.minus_routine);
                Game1& first = wired(g1, "Game9::g1");
                hide(first.counter, "Game1::counter");
                hide(first.counter1, "Game1::counter1");
                hide(first.game1, "Game1::game1");
            }
            break;
        case 2:
            if (g2) {
                hide_all(g2->Obj, "Game2::Obj");
                g2->stop_targets();
                hide(g2->CountPanel, "MissionController::CountPanel");
                hide(g2->Counter, "MissionController::Counter");
                g2->stop_clock();
                hide(g2->PointText, "MissionController::PointText");
                hide(g2->game2, "Game2::game2");
            }
            break;
        case 3:
            if (g3) {
                hide_all(g3->Obj, "Game3::Obj");
                hide(g3->CountPanel, "MissionController::CountPanel");
                hide(g3->Counter, "MissionController::Counter");
                hide(g3->PointText, "MissionController::PointText");
            }
            break;
        case 4:
            if (g4) {
                hide_all(g4->Obj, "Game4::Obj");
                hide(g4->CountPanel, "MissionController::CountPanel");
                hide(g4->Counter, "MissionController::Counter");
                g4->stop_clock();
                hide(g4->PointText, "MissionController::PointText");
            }
            break;
        case 5:
            if (g5) {
                hide_if_any(g5->Obj);
                hide(g5->CountPanel, "MissionController::CountPanel");
                hide(g5->Counter, "MissionController::Counter");
                g5->stop_clock();
                hide(g5->PointText, "MissionController::PointText");
            }
            break;
        case 6:
            if (g6) {
                hide_if_any(g6->Obj);
                hide(g6->CountPanel, "MissionController::CountPanel");
                hide(g6->PointText, "MissionController::PointText");
            }
            break;
        case 7:
            if (g7) {
                // Bounded by both six and the list's size: a list of four hides four, a list of
                // eight only its first six. A passed Game7 skips the rest of end_attempt, so its
                // cards and panels are still showing when this runs.
                for (std::size_t i = 0; i < 6 && i < g7->Obj.size(); ++i) hide(g7->Obj[i], "Game7::Obj");
                hide(g7->CountPanel, "MissionController::CountPanel");
                hide(g7->PointText, "MissionController::PointText");
            }
            break;
        default: break;
    }
}

void Game9::enter_stage(std::int32_t next) {
    MissionController* c = controller(next);
    // With no controller nothing starts and stage_ keeps the finished stage's number.
    if (!c) return;
    // The finished stage's close button may have taken the mission area away meanwhile.
    show(ClickPanel, "Game9::ClickPanel");
    show(c->root(), "MissionController::root (game2 .. game8)");
    hide(c->StartPanel, "MissionController::StartPanel");
    // Must precede StartGame, so that whatever the new mission reports is matched to its own
    // number. StartGame takes that mission's price and 0.1 energy just as outside the chain.
    stage_ = next;
    c->StartGame();
}

// Null for stage 1 as well as for 0 and unwired missions: callers handle stage 1 through g1.
MissionController* Game9::controller(std::int32_t stage) const {
    switch (stage) {
        case 2: return g2;
        case 3: return g3;
        case 4: return g4;
        case 5: return g5;
        case 6: return g6;
        case 7: return g7;
        case 8: return g8;
        default: return nullptr;
    }
}

}  // namespace vzlom
