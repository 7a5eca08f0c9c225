#include "progress/FineScript.hpp"

#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/countdown_text.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

std::string fine_follows_text(std::int32_t number, std::int32_t seconds) {
    return texts_in_english(number) ? "A fine follows: " + countdown_text(seconds) + " without missions"
                                    : "Следом штраф: " + countdown_text(seconds) + " без заданий";
}

void impose_fine(Save& saves) {
    saves.FineIsActive = 1;
    saves.FineCounter = tuning::fine_seconds;
}

Routine FineScript::Fine() {
    counting_ = true;
    Save& saves = wired(ee, "FineScript::ee").saves;
    Text& label = wired(FineText, "FineScript::FineText");
    for (std::int32_t i = saves.FineCounter; i >= 0; --i) {
        saves.FineCounter = i;
        label.set_text(countdown_text(i));
        co_await wait_seconds(1.0);
        if (saves.FineCounter != i) {
            // A new fine was set while this one ran (a second very bad result): it is
            // pending until its report is closed, which starts its own full countdown.
            // Counting on would eat into it, so this countdown ends here, the button
            // still shown and the flag still set.
            label.set_text(countdown_text(saves.FineCounter));
            counting_ = false;
            co_return;
        }
    }
    saves.FineIsActive = 0;
    wired(FineButton, "FineScript::FineButton").set_active(false);
    counting_ = false;
}

void FineScript::start_fine() {
    stop_routine(countdown_);
    counting_ = false;
    wired(FineButton, "FineScript::FineButton").set_active(true);
    countdown_ = start_routine(Fine());
}

void FineScript::lift() {
    // An ad may lift the fine of a stand-in with no player record (the ad components' rig).
    if (ee) ee->saves.FineIsActive = 0;
    stop_routine(countdown_);
    countdown_ = {};
    counting_ = false;
}

}  // namespace vzlom
