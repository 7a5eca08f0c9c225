#include "progress/MonitorClicks.hpp"

#include <algorithm>
#include <string>

#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/save_file.hpp"
#include "platform/services.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/TutorialScript.hpp"
#include "progress/countdown_text.hpp"
#include "progress/tuning.hpp"

namespace vzlom {

namespace {
// Values that do not fit 32 bits are held at the limits.
std::int32_t fit32(std::int64_t v) { return sat_add(0, v); }
}  // namespace

void MonitorClicks::on_start() {
    Services& sv = services();
    // The player's record, or a new file from the initial one. A damaged file is kept aside
    // by the loader and play goes on from the initial record.
    // A key the file lacks takes the value of a freshly made record (a full bar, a
    // 300-second period, 0 elsewhere), not the scene's initial record.
    static const Save fresh{};
    load_record(sv.files, sv.log, path, saves, &fresh);
    save_group();
    // A player who has closed the first-start panel once never sees it again.
    if (saves.FirstPanel == 1 && FirstPanel) FirstPanel->set_active(false);
    // A tutorial finished once stays finished; one left half way picks up where it was.
    if (saves.TurorialEnd == 1) {
        TutorialIsEnd();
    } else if (tt) {
        tt->resume(saves);
    }
    // Energy earned while the game was away, then the bar that shows it.
    const float before = saves.energy;
    credit_time_away();
    const float gained = std::min(saves.energy, 1.0f) - std::min(std::max(before, 0.0f), 1.0f);
    if (gained >= 0.0005f) {
        away_energy = gained;
        ++away_credits;
    }
    if (Energy) Energy->set_fill(saves.energy);
    // The wallet and its labels from the record.
    if (mm) {
        mm->Autoritate = saves.Autoritate;
        if (mm->Atext) mm->Atext->set_text(std::to_string(mm->Autoritate));
    }
    clicks = saves.clicks;
    if (ClickText1) ClickText1->set_text(std::to_string(clicks));
    if (mm) {
        mm->Money = saves.Money;
        if (mm->Mtext) mm->Mtext->set_text(std::to_string(mm->Money));
    }
    // A fine still running when the game was left goes on counting down.
    if (saves.FineIsActive == 1) {
        if (ff) {
            ff->start_fine();
        } else if (FineButton) {
            FineButton->set_active(true);
        }
    }
    // The energy refill and the 30-second autosave run for the whole session.
    start_routine(fiveminutes());
    start_routine(SaveinGame());
}

void MonitorClicks::on_pause(bool pause) {
    if (!pause) return;
    write_record();
}

void MonitorClicks::stamp_time() {
    const LocalTime now = attached() ? services().clock.now() : LocalTime{};
    saves.Year = now.year;
    saves.Month = now.month;
    saves.Day = now.day;
    saves.Hour = now.hour;
    saves.Minute = now.minute;
    saves.Second = now.second;
}

SaveGroup& MonitorClicks::save_group() {
    if (!group_.has(path)) {
        group_.add(path, [this] { return to_json(saves); }, [this] { stamp_time(); });
    }
    return group_;
}

bool MonitorClicks::write_record() {
    return attached() && save_group().save(services().files, path);
}

bool MonitorClicks::save_progress() {
    return attached() && save_group().save_all(services().files);
}

namespace {

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A stamp is a time only when every field is inside its calendar range. All zeros is the
// ordinary "no stamp yet" of a first start and needs no word in the log.
bool is_calendar_time(const Save& r) {
    if (r.Year < 1 || r.Year > 9999 || r.Month < 1 || r.Month > 12 || r.Day < 1) return false;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int in_month = days[r.Month - 1] + (r.Month == 2 && leap(r.Year) ? 1 : 0);
    return r.Day <= in_month && r.Hour >= 0 && r.Hour <= 23 && r.Minute >= 0 && r.Minute <= 59 && r.Second >= 0 &&
           r.Second <= 59;
}

bool no_stamp(const Save& r) {
    return r.Year == 0 && r.Month == 0 && r.Day == 0 && r.Hour == 0 && r.Minute == 0 && r.Second == 0;
}

}  // namespace

void MonitorClicks::credit_time_away() {
    const LocalTime n = services().clock.now();
    Save& r = saves;
    if (!no_stamp(r) && !is_calendar_time(r)) {
        // Fields out of range are no time: credited as the first start's missing stamp, never
        // stretched into a refill period of decades.
        services().log.warning(path + ": the time stamp " + std::to_string(r.Year) + "-" + std::to_string(r.Month) +
                               "-" + std::to_string(r.Day) + " " + std::to_string(r.Hour) + ":" +
                               std::to_string(r.Minute) + ":" + std::to_string(r.Second) +
                               " is not a valid time; taken as no stamp");
        r.Year = r.Month = r.Day = r.Hour = r.Minute = r.Second = 0;
    }
    // Each field is compared on its own: a later month with a smaller day still counts.
    if (n.year > r.Year || n.month > r.Month || n.day > r.Day ||
        static_cast<std::int64_t>(n.hour) - r.Hour >= 2) {
        r.energy = 1.0f;
        r.counter = tuning::refill_countdown;
        return;
    }
    minutes = fit32(static_cast<std::int64_t>(r.Hour) * 60 + r.Minute);
    seconds = fit32(static_cast<std::int64_t>(minutes) * 60 + r.Second);
    ks = fit32(static_cast<std::int64_t>(n.hour) * 3600 + static_cast<std::int64_t>(n.minute) * 60 + n.second -
               seconds);
    if (ks >= r.counter) {
        // The absence covered the rest of the running period, and maybe more whole ones.
        r.energy += tuning::refill_step;
        ks = sat_sub(ks, r.counter);
        r.energy += static_cast<float>(ks / tuning::refill_countdown) * tuning::refill_step;
        r.counter = tuning::refill_countdown - ks % tuning::refill_countdown;
    } else {
        // A clock set back (negative ks) lengthens the running period.
        r.counter = sat_sub(r.counter, ks);
    }
}

void MonitorClicks::Click() {
    if (!Energy || Energy->fill() == 0.0f) return;
    if (click) click->play();
    if (saves.TurorialEnd == 0 && mm && mm->Money >= 3 && tt) tt->on_three_coins();
    if (log == 0) start_routine(texts());
    clicks = sat_add(clicks, saves.koeff);
    saves.clicks = clicks;
    if (ClickText1) ClickText1->set_text(std::to_string(clicks));
    const tuning::TapPay pay = tuning::tap_pay(clicks);
    if (pay.coins > 0 && mm) mm->add_money(pay.coins, saves);
    clicks = pay.clicks;
    saves.clicks = pay.clicks;
    saves.energy -= tuning::energy_per_tap;
    Energy->set_fill(saves.energy);
}

void MonitorClicks::TutorialIsEnd() {
    if (!tt) return;
    tt->show_panel(0, false);
    tt->hand_over_all();
}

Routine MonitorClicks::texts() {
    if (log == 0) {
        if (index >= 0 && static_cast<std::size_t>(index) < Texts.size() && Texts[index]) {
            SceneObject& word = *Texts[index];
            if (Text* t = word.component<Text>()) t->set_text("integer");
            const float x = services().random.range(0.1874771f, 2.05f);
            const float y = services().random.range(0.61f, 1.027361f);
            word.set_world_position({x, y});
            word.set_active(true);
        } else {
            services().log.warning("MonitorClicks: no floating word object at index " + std::to_string(index));
        }
        index = index >= 12 ? 0 : index + 1;
        log = 1;
    }
    co_await wait_seconds(0.1);
    if (log != 1) co_return;
    log = 0;
    co_await wait_seconds(1.0);
}

void MonitorClicks::show_countdown(std::int32_t value) {
    if (!text) return;
    if (Text* t = text->component<Text>()) t->set_text(countdown_text(value));
}

Routine MonitorClicks::fiveminutes() {
    if (!Energy) {
        services().log.warning("MonitorClicks: no energy bar; the refill does not run");
        co_return;
    }
    for (;;) {
        while (Energy->fill() == 1.0f) {
            saves.energy = 1.0f;
            saves.counter = tuning::refill_countdown;
            show_countdown(tuning::refill_countdown);
            co_await next_frame();
        }
        for (std::int32_t i = saves.counter; i >= 0; --i) {
            if (saves.energy >= 1.0f) break;
            saves.counter = i;
            show_countdown(i);
            co_await wait_seconds(1.0);
        }
        saves.energy += tuning::refill_step;
        if (saves.energy > 1.0f) saves.energy = 1.0f;
        Energy->set_fill(saves.energy);
        saves.counter = tuning::refill_countdown;
    }
}

Routine MonitorClicks::SaveinGame() {
    for (;;) {
        co_await wait_seconds(30.0);
        write_record();
    }
}

}  // namespace vzlom
