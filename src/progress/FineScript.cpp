#include "progress/FineScript.hpp"

#include "progress/MonitorClicks.hpp"
#include "progress/countdown_text.hpp"

namespace vzlom {

std::string fine_follows_text(std::int32_t number, std::int32_t seconds) {
    return number != 0 ? "A fine follows: " + countdown_text(seconds) + " without missions"
                       : "Следом штраф: " + countdown_text(seconds) + " без заданий";
}

Routine FineScript::Fine() {
    counting_ = true;
    if (ee) {
        for (std::int32_t i = ee->saves.FineCounter; i >= 0; --i) {
            ee->saves.FineCounter = i;
            if (FineText) FineText->set_text(countdown_text(i));
            co_await wait_seconds(1.0);
            if (ee->saves.FineCounter != i) {
                // A new fine was set while this one ran (a second very bad result): it is
                // pending until its report is closed, which starts its own full countdown.
                // Counting on would eat into it, so this countdown ends here, the button
                // still shown and the flag still set.
                if (FineText) FineText->set_text(countdown_text(ee->saves.FineCounter));
                counting_ = false;
                co_return;
            }
        }
        ee->saves.FineIsActive = 0;
    }
    if (FineButton) FineButton->set_active(false);
    counting_ = false;
}

void FineScript::start_fine() {
    stop_routine(countdown_);
    counting_ = false;
    if (FineButton) FineButton->set_active(true);
    countdown_ = start_routine(Fine());
}

void FineScript::lift() {
    if (ee) ee->saves.FineIsActive = 0;
    stop_routine(countdown_);
    countdown_ = {};
    counting_ = false;
}

}  // namespace vzlom
