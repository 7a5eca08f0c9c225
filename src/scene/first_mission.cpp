/*
 * Shows how fast the player taps during typing and where that pace leads, then picks the text of
 * the closing panel. tapped() records timestamps; on_frame() drops the old ones, turns the rest
 * into a rate, feeds it with the bar's fill to forecast_pace() and passes the result to the text
 * builders. An empty string from a builder hides its label. The closing note works separately and
 * picks its key when the panel appears.
 */
#include "scene/first_mission.hpp"

#include <cmath>
#include <cstdio>

#include "localization/LocalizationText.hpp"
#include "minigames/Clicks.hpp"
#include "missions/Game1.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/random.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace tx = mission_texts;

PaceForecast forecast_pace(double rate, float fill, double elapsed) {
    // Net change per second as a share of a full bar: what the taps add less what the drain takes.
    // At zero or below the bar cannot fill, and the early return also keeps zero out of the
    // division below.
    const double gain = rate * Clicks::tap_step - Clicks::drain_step / Clicks::drain_seconds;
    if (gain <= 0.0) return {PaceForecast::Heading::draining, 0};
    const double full_at = elapsed + std::max(0.0, 1.0 - static_cast<double>(fill)) / gain;
    // The grade counts the second under way when the bar fills.
    const double graded = std::floor(full_at) + 1.0;
    // A bar full at 27.4 s is graded 28, and one full at exactly 28.0 s is graded 29. Testing the
    // limit before the cast keeps a tiny gain, with its huge fill time, from overflowing the
    // integer.
    if (graded > Game1::time_limit) return {PaceForecast::Heading::time_out, 0};
    const auto s = static_cast<std::int32_t>(graded);
    Random unused;  // the verdict's coin draw is not wanted here, only its band
    switch (Clicks::verdict(s, unused).band) {
        case VerdictBand::excellent: return {PaceForecast::Heading::excellent, s};
        case VerdictBand::not_bad: return {PaceForecast::Heading::not_bad, s};
        default: return {PaceForecast::Heading::fine, s};
    }
}

std::string pace_text(double rate, std::int32_t number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::max(0.0, rate));
    std::string n = buf;
    if (number == 0) {
        // Russian takes a decimal comma: a rate of 16.04 reads "16,0".
        for (char& c : n) {
            if (c == '.') c = ',';
        }
    }
    return tx::pick(number, {"Pace: ", "Темп: "}) + n + tx::pick(number, {" taps/s", " нажатий/с"});
}

std::string heading_text(const PaceForecast& f, bool final_stage, std::int32_t number) {
    using H = PaceForecast::Heading;
    // Draining and time out carry a grade of 0, so both return before the seconds are appended.
    if (f.heading == H::draining) return tx::pick(number, {"The bar drains: tap faster", "Полоса убывает: чаще!"});
    if (f.heading == H::time_out) return tx::pick(number, {"Heading for: time out", "Прогноз: время выйдет"});
    tx::Phrase verdict{};
    if (final_stage) {
        verdict = Clicks::passes(f.graded) ? tx::Phrase{"stage passed", "этап пройден"}
                                           : tx::Phrase{"stage failed", "этап провален"};
    } else {
        verdict = f.heading == H::excellent ? tx::Phrase{"excellent", "отлично"}
                  : f.heading == H::not_bad ? tx::Phrase{"not bad", "неплохо"}
                                            : tx::Phrase{"a fine", "штраф"};
    }
    return tx::pick(number, {"Heading for: ", "Прогноз: "}) + tx::pick(number, verdict) + " (" +
           std::to_string(f.graded) + tx::pick(number, {" s)", " с)"});
}

std::string taps_left_text(float fill, std::int32_t number) {
    if (fill < near_full || fill >= 1.0f) return {};
    // The bar's own float steps, so that the count is the taps that really fill it.
    std::int32_t taps = 0;
    // The clamp to 1 ends the loop; drain between taps is not counted. If the step were 0.0625, a
    // fill of 0.875 would give 2.
    for (float f = fill; f < 1.0f; f = std::min(1.0f, f + Clicks::tap_step)) ++taps;
    if (number == 0) return "Осталось нажатий: " + std::to_string(taps);
    return std::to_string(taps) + (taps == 1 ? " tap left" : " taps left");
}

void TypingPace::tapped() { taps_.push_back(scene().now_seconds()); }

// A run of n taps encloses n - 1 intervals: five taps over 0.4 s give 4 / 0.4 = 10 a second. Once
// no tap has come for more than 0.2 s, the span runs up to now instead, so one second after the
// first tap the rate reads 4.
double TypingPace::rate() const {
    if (taps_.size() < 2) return 0.0;
    const double now = scene().now_seconds();
    const double span = taps_.back() - taps_.front();
    if (span <= 0.0) return 0.0;
    const double intervals = static_cast<double>(taps_.size() - 1);
    // A pause longer than two of the recent intervals slows the pace down as it lasts.
    const double r = intervals / span;
    return now - taps_.back() > 2.0 / r ? intervals / (now - taps_.front()) : r;
}

void TypingPace::on_frame() {
    const bool on = button && button->active_in_hierarchy() && typing;
    const double now = scene().now_seconds();
    Text* labels[3] = {pace, heading, left};
    // Forgetting the taps and the start time here makes the next round measure from its own first
    // frame.
    if (!on) {
        taps_.clear();
        started_ = -1.0;
        for (Text* t : labels) {
            if (t && t->object().active()) t->object().set_active(false);
        }
        return;
    }
    if (started_ < 0) started_ = now;
    while (!taps_.empty() && taps_.front() < now - window_seconds) taps_.pop_front();

    const std::int32_t number = ee ? ee->saves.Number : 1;
    const float fill = typing->PointBar ? typing->PointBar->fill() : 0.0f;
    const double r = rate();
    const PaceForecast f = forecast_pace(r, fill, now - started_);
    const bool final_stage = typing->g9 && typing->g9->counter == 1;
    const std::string texts[3] = {pace_text(r, number), heading_text(f, final_stage, number),
                                  taps_left_text(fill, number)};
    using H = PaceForecast::Heading;
    // The final stage is pass or fail, so its heading is green or red; elsewhere amber marks a
    // "not bad" forecast.
    const bool good = final_stage ? (f.heading != H::draining && f.heading != H::time_out && Clicks::passes(f.graded))
                                  : f.heading == H::excellent;
    const bool middling = !final_stage && f.heading == H::not_bad;
    const Color colour = good ? ui::color::green : middling ? ui::color::amber : ui::color::red;
    for (int i = 0; i < 3; ++i) {
        Text* t = labels[i];
        if (!t) continue;
        const bool show = !texts[i].empty();
        if (t->object().active() != show) t->object().set_active(show);
        if (texts[i] != shown_[i]) {
            t->set_text(texts[i]);
            shown_[i] = texts[i];
        }
    }
    if (heading && heading->color() != colour) heading->set_color(colour);
}

std::string FirstMissionNote::key_now() const {
    // An active fine outranks an excellent report; with neither, the good text is used.
    const bool fined = ee && ee->saves.FineIsActive == 1;
    if (fined) return fine_key;
    if (typing && typing->report.valid && typing->report.band == VerdictBand::excellent) return excellent_key;
    return good_key;
}

void FirstMissionNote::on_frame() {
    const bool shown = panel && panel->active_in_hierarchy();
    // Acts only on the frame the panel turns from hidden to shown, so a later change of report or
    // fine leaves the open panel's text alone.
    if (shown && !was_shown_ && text) {
        const std::string key = key_now();
        if (key != text->key) text->set_key(key);
    }
    was_shown_ = shown;
}

}  // namespace vzlom
