/*
 * Carries a mission attempt from its start payment to its close. StartGame charges price and
 * energy before the member's own steps run, and PointCounter then gathers the score. When play is
 * over, end_attempt settles the final mission's chain first, then grades the score, pays the
 * verdict and fills the end panel. StopGame closes the screens afterwards. The wallet and the
 * player record are shared by all the payments.
 */
#include "missions/MissionController.hpp"

#include <limits>

#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/saturate.hpp"
#include "platform/wired.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

std::int32_t times(std::int32_t p, std::int32_t factor) {
    // Widening p first keeps the product exact in 64 bits; the saturating add then clamps it, so
    // 2,000,000,000 times 2 gives 2,147,483,647 instead of overflowing.
    return sat_add(0, static_cast<std::int64_t>(p) * factor);
}

void pay_for_attempt(Moneys& wallet, MonitorClicks& player, std::int32_t price) {
    // Widened before the minus sign, because the lowest 32-bit value has no positive 32-bit
    // counterpart.
    wallet.add_money(-static_cast<std::int64_t>(price), player.saves);
    player.saves.energy -= tuning::mission_energy;
    wired(player.Energy, "MonitorClicks::Energy").set_fill(player.saves.energy);
    player.save_progress();  // the price paid is on disk before the attempt begins
}

std::int32_t pay_verdict(Moneys& wallet, MonitorClicks& player, const Verdict& v) {
    if (v.band == VerdictBand::very_bad) impose_fine(player.saves);
    // Every verdict of every mission pays the power bonus, as the coins line says.
    const std::int32_t credit = sat_add(v.moneyko, wallet.Power);
    wallet.add_money(credit, player.saves);
    wallet.add_autoritate(v.autoko, player.saves);
    return credit;
}

void MissionController::StartGame() {
    ended_ = false;
    pay_for_attempt(wired(ss, "MissionController::ss"), wired(ee, "MissionController::ee"), NMoney);
    own_start();
}

void MissionController::Back() {
    hide(root(), "MissionController::root (game2 .. game8)");
    hide(ClickPanel, "MissionController::ClickPanel");
    show(VzlomPanel, "MissionController::VzlomPanel");
}

void MissionController::StopGame() {
    if (wired(ee, "MissionController::ee").saves.FineIsActive == 1) wired(ff, "MissionController::ff").start_fine();
    hide(EndPanel, "MissionController::EndPanel");
    hide(ClickPanel, "MissionController::ClickPanel");
    hide(root(), "MissionController::root (game2 .. game8)");
    // A rig may play a mission without the final mission around it.
    if (g9) g9->stage_closed(stage());
}

void MissionController::hide_count() { hide(CountPanel, "MissionController::CountPanel"); }

// Uses g9 unchecked: end_attempt calls this only inside its own g9 test. The reward is added
// without the power bonus, since pay_verdict is not involved.
void MissionController::final_success() {
    show(g9->EndPanel, "Game9::EndPanel");
    g9->finish = 1;
    wired(ss, "MissionController::ss").add_money(Game9::reward, wired(ee, "MissionController::ee").saves);
}

void MissionController::end_attempt() {
    ended_ = true;
    MonitorClicks& player = wired(ee, "MissionController::ee");
    Moneys& wallet = wired(ss, "MissionController::ss");
    // The chain is settled on the raw score, apart from the verdict below. A passed stage may
    // return here with no payment or end panel; a failed one still goes on to both.
    if (g9 && g9->counter == 1) {
        if (final_stage() && PointCounter == Game9::final_score) {
            final_success();
            player.save_progress();
            return;
        }
        if (!final_stage() && gate_passed(PointCounter)) {
            g9->start_transition(stage() + 1);
            if (pass_skips_end()) return;
        } else {
            g9->show_did_not_cope();
        }
    }

    hide_play_objects();
    hide_count();
    show(EndPanel, "MissionController::EndPanel");

    // Gate and band can disagree: a catcher score of 185 passes its gate (181 and up) yet grades
    // very bad, so the chain moves on while the attempt pays 185 / 45 = 4 coins plus the bonus and
    // sets a fine.
    const Verdict v = grade(PointCounter);
    const std::int32_t number = player.saves.Number;
    const tx::Phrase& verdict_text = v.band == VerdictBand::excellent ? tx::verdict_excellent
                                     : v.band == VerdictBand::not_bad ? tx::verdict_not_bad
                                                                      : tx::verdict_very_bad;
    constexpr const char* lines = "MissionController::EndText";
    set_line(EndText, 0, lines, tx::pick(number, verdict_text));

    // The wallet's field excludes the power bonus while credit includes it: 250 in pop-up targets
    // with Power 9 gives 250 / 15 = 16 here and 25 on the coins line.
    wallet.moneyko = v.moneyko;
    wallet.autoko = v.autoko;
    const std::int32_t credit = pay_verdict(wallet, player, v);

    report = {true, v.band, PointCounter, credit, v.autoko, false};
    set_line(EndText, 1, lines, tx::pick(number, tx::coins_line) + std::to_string(credit));
    set_line(EndText, 2, lines, tx::pick(number, tx::reputation_line) + std::to_string(v.autoko));
    set_line(EndText, 3, lines, tx::pick(number, tx::points_line) + std::to_string(PointCounter));

    stop_own_routines();
    hide(PointText, "MissionController::PointText");
    player.save_progress();  // what the attempt paid, or the fine it set
}

void MissionController::clear_screen() {
    hide_play_objects();
    hide_count();
    stop_own_routines();
    hide(PointText, "MissionController::PointText");
    hide(EndPanel, "MissionController::EndPanel");
    hide(root(), "MissionController::root (game2 .. game8)");
}

}  // namespace vzlom
