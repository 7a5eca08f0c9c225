/*
 * Runs one label through up to two countdowns on a pair of counters, a second per step.
 */
#include "missions/Schetchik.hpp"

#include "platform/wired.hpp"

namespace vzlom {

Routine Schetchik::Text() {
    for (;;) {
        if (schetchik != 0) {
            wired(schetchiK, "Schetchik::schetchiK").set_text(" " + std::to_string(schetchik) + " ");
            --schetchik;
            co_await wait_seconds(1.0);
        } else if (Bool == 1) {
            wired(schetchiK, "Schetchik::schetchiK").set_text("Start!");
            co_await wait_seconds(1.0);
            schetchik = 60;
            // Clearing the flag makes the next zero end the routine; left at 1, the 60 would
            // repeat forever.
            Bool = 0;
        } else {
            wired(schetchiK, "Schetchik::schetchiK").set_text("End!");
            co_return;
        }
    }
}

}  // namespace vzlom
