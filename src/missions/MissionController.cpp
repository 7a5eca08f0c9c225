#include "missions/MissionController.hpp"

#include <limits>

#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/saturate.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

std::int32_t times(std::int32_t p, std::int32_t factor) {
    return sat_add(0, static_cast<std::int64_t>(p) * factor);
}

void MissionController::StartGame() {
    ended_ = false;
    if (ss && ee) {
        ss->Money = sat_sub(ss->Money, NMoney);
        ee->saves.Money = ss->Money;
        if (ss->Mtext) ss->Mtext->set_text(std::to_string(ee->saves.Money));
    }
    if (ee) {
        ee->saves.energy -= tuning::mission_energy;
        if (ee->Energy) ee->Energy->set_fill(ee->saves.energy);
        ee->save_progress();  // the price paid is on disk before the attempt begins
    }
    own_start();
}

void MissionController::Back() {
    hide(root());
    hide(ClickPanel);
    show(VzlomPanel);
}

void MissionController::StopGame() {
    if (ee && ee->saves.FineIsActive == 1 && ff) ff->start_fine();
    hide(EndPanel);
    hide(ClickPanel);
    hide(root());
    if (g9) g9->stage_closed(stage());
}

void MissionController::hide_count() { hide(CountPanel); }

std::string MissionController::wallet_label(std::int32_t value) const { return std::to_string(value); }

void MissionController::final_success() {
    show(g9->EndPanel);
    g9->finish = 1;
    if (ss && ee) {
        ss->Money = sat_add(ss->Money, Game9::reward);
        ee->saves.Money = ss->Money;
        if (ss->Mtext) ss->Mtext->set_text(std::to_string(ss->Money));
    }
}

void MissionController::end_attempt() {
    ended_ = true;
    if (g9 && g9->counter == 1) {
        if (final_stage() && PointCounter == Game9::final_score) {
            final_success();
            if (ee) ee->save_progress();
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
    show(EndPanel);

    const Verdict v = grade(PointCounter);
    const std::int32_t number = ee ? ee->saves.Number : 1;
    const tx::Phrase& verdict_text = v.band == VerdictBand::excellent ? tx::verdict_excellent
                                     : v.band == VerdictBand::not_bad ? tx::verdict_not_bad
                                                                      : tx::verdict_very_bad;
    set_line(EndText, 0, tx::pick(number, verdict_text));

    std::int32_t power = 0;
    if (ss) {
        ss->moneyko = v.moneyko;
        ss->autoko = v.autoko;
        power = ss->Power;
    }
    if (v.band == VerdictBand::very_bad && ee) {
        ee->saves.FineIsActive = 1;
        ee->saves.FineCounter = tuning::fine_seconds;
    }

    // Every verdict of every member pays the power bonus, as the coins line says.
    const std::int32_t credit = sat_add(v.moneyko, power);
    if (ss) {
        ss->Money = sat_add(ss->Money, credit);
        ss->Autoritate = sat_add(ss->Autoritate, v.autoko);
        if (ee) {
            ee->saves.Money = ss->Money;
            ee->saves.Autoritate = ss->Autoritate;
        }
        if (ss->Mtext) ss->Mtext->set_text(wallet_label(ss->Money));
        if (ss->Atext) ss->Atext->set_text(wallet_label(ss->Autoritate));
    }

    report = {true, v.band, PointCounter, credit, v.autoko, false};
    set_line(EndText, 1, tx::pick(number, tx::coins_line) + std::to_string(credit));
    set_line(EndText, 2, tx::pick(number, tx::reputation_line) + std::to_string(v.autoko));
    set_line(EndText, 3, tx::pick(number, tx::points_line) + std::to_string(PointCounter));

    stop_own_routines();
    hide(PointText);
    if (ee) ee->save_progress();  // what the attempt paid, or the fine it set
}

void MissionController::clear_screen() {
    hide_play_objects();
    hide_count();
    stop_own_routines();
    hide(PointText);
    hide(EndPanel);
    hide(root());
}

}  // namespace vzlom
