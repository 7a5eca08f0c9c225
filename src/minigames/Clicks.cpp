/*
 * Runs one attempt of the code-typing game, from the taps to either of its ends. Click raises the
 * bar while Minus drains it in the background, and TextDown shows code lines under the log flag
 * that Click checks before starting it. A full bar grades the controller's elapsed seconds, pays
 * and reports; StopGame fines and reports without grading. Both ends stop the controller's
 * counter1_routine, go through end_controls and save the player record last.
 */
#include "minigames/Clicks.hpp"

#include "missions/Game1.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionController.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

using namespace mission_ui;
namespace tx = mission_texts;

namespace {
constexpr const char* line_texts[3] = {"Console.Writeline(CheatsOn)", "using namespace System.IO",
                                       "public void Cheat0(string AimBot)"};
}

Verdict Clicks::verdict(std::int32_t seconds, vzlom::Random& random) {
    return mission_table::mission(1).grade(seconds, random);
}

void Clicks::Click() {
    // Growing the list first keeps the three writes in range when the scene supplies fewer
    // entries; entries past the third are left alone.
    if (text.size() < 3) text.resize(3);
    for (std::size_t i = 0; i < 3; ++i) text[i] = line_texts[i];
    Image& bar = wired(PointBar, "Clicks::PointBar");
    bar.set_fill(bar.fill() + tap_step);
    if (log == 0) start_routine(TextDown());
    if (bar.fill() != 1.0f) return;

    // The bar is full: the attempt ends.
    Game1& controller = wired(ss, "Clicks::ss");
    MonitorClicks& player = wired(ee, "Clicks::ee");
    Moneys& wallet = wired(mm, "Clicks::mm");
    // One copy of the elapsed seconds serves the chain gate, the verdict and the report, so all
    // three judge the same number.
    const std::int32_t s = controller.schetchik;
    stop_routine(controller.counter1_routine);
    hide(controller.CountPanel, "Game1::CountPanel");
    hide(controller.counter1, "Game1::counter1");
    // A rig may play the typing game without the final mission around it.
    if (g9 && g9->counter == 1) {
        if (passes(s)) {
            g9->start_transition(2);
        } else {
            g9->show_did_not_cope();
        }
    }

    // The language number that LoadLocalizedText sets, 1 for English and 0 otherwise; it selects
    // the wording of every end panel line.
    const std::int32_t number = player.saves.Number;
    const Verdict v = verdict(s, services().random);
    const tx::Phrase& verdict_text = v.band == VerdictBand::excellent ? tx::verdict_excellent
                                     : v.band == VerdictBand::not_bad ? tx::verdict_not_bad
                                                                      : tx::verdict_very_bad;
    constexpr const char* lines = "Clicks::EndText";
    set_line(EndText, 0, lines, tx::pick(number, verdict_text));
    moneyko = v.moneyko;
    autoko = v.autoko;
    // The returned credit may differ from moneyko, which excludes the power bonus, so the report
    // and the coins line use the credit.
    const std::int32_t credit = pay_verdict(wallet, player, v);
    report = {true, v.band, s, credit, autoko, false};
    set_line(EndText, 1, lines, tx::pick(number, tx::typing_coins_line) + std::to_string(credit));
    set_line(EndText, 2, lines, tx::pick(number, tx::typing_reputation_line) + std::to_string(autoko));

    end_controls();
    player.save_progress();  // what the attempt paid, or the fine it set
}

void Clicks::StopGame() {
    MonitorClicks& player = wired(ee, "Clicks::ee");
    Game1& controller = wired(ss, "Clicks::ss");
    impose_fine(player.saves);
    stop_routine(controller.counter1_routine);
    hide(controller.counter1, "Game1::counter1");
    const std::int32_t number = player.saves.Number;
    // Coins and reputation are zero, and the last flag, false after a full bar, tells a time-out
    // from a very bad verdict.
    report = {true, VerdictBand::very_bad, controller.schetchik, 0, 0, true};
    constexpr const char* lines = "Clicks::EndText";
    set_line(EndText, 0, lines, tx::pick(number, tx::timeout_verdict));
    set_line(EndText, 1, lines, tx::pick(number, tx::timeout_coins));
    set_line(EndText, 2, lines, tx::pick(number, tx::timeout_reputation));
    end_controls();
    player.save_progress();  // the fine the time-out set
}

void Clicks::end_controls() {
    hide(ButtonClick, "Clicks::ButtonClick");
    hide(Computer, "Clicks::Computer");
    show(StopPanel, "Clicks::StopPanel");
    hide(Pointbar, "Clicks::Pointbar");
    Game1& controller = wired(ss, "Clicks::ss");
    hide(controller.counter, "Game1::counter");
    hide(controller.counter1, "Game1::counter1");
    // Minus loops forever, so without this stop the bar would go on draining after the attempt has
    // ended.
    stop_routine(minus_routine);
}

Routine Clicks::Minus() {
    for (;;) {
        // The step comes before the wait, so steps fall at 0, 3 and 6 seconds; each takes back
        // what four taps of 0.0025 added.
        Image& bar = wired(PointBar, "Clicks::PointBar");
        bar.set_fill(bar.fill() - drain_step);
        co_await wait_seconds(drain_seconds);
    }
}

Routine Clicks::TextDown() {
    if (log == 0) {
        Random = services().random.range(0, 2);
        // An index set outside 0 to 12 restarts at the first line instead of reaching past the
        // lists.
        if (index < 0 || index >= line_count) index = 0;
        const auto i = static_cast<std::size_t>(index);
        if (i < TEXTS.size() && static_cast<std::size_t>(Random) < text.size()) {
            set_text(TEXTS[i], "Clicks::TEXTS", text[Random]);
        }
        if (i < Texts.size()) show(Texts[i], "Clicks::Texts");
        log = 1;
        index = index == line_count - 1 ? 0 : index + 1;
    }
    co_await wait_seconds(0.1);
    // From here a tap can show the next line; taps during the 0.1 s filled the bar only.
    if (log == 1) {
        log = 0;
        co_await wait_seconds(1.0);
    }
}

}  // namespace vzlom
