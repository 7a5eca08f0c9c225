/*
 * Keeps the main screen's readouts and small animations in step with the game state. Most
 * components here poll that state in on_frame() and write the difference to their labels,
 * remembering the last value where a change matters. TapFeedback is driven by calls instead:
 * answer() and refuse() stamp start times, and on_frame() plays the motion from them until it
 * ends. Times come from the scene's clock, and a negative start or end time means nothing is
 * running.
 */
#include "scene/main_feel.hpp"

#include <algorithm>
#include <cmath>

#include "missions/MissionTexts.hpp"
#include "platform/keyboard.hpp"
#include "progress/Moneys.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Sound.hpp"
#include "progress/tuning.hpp"
#include "scene/context.hpp"
#include "scene/mission_cards.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace col = ui::color;

namespace {

Color with_alpha(Color c, double a) {
    // Alpha is clamped before scaling, since a value outside 0 to 1 would not fit the byte; the
    // cast truncates, so 0.5 gives 127.
    c.a = static_cast<std::uint8_t>(std::clamp(a, 0.0, 1.0) * 255.0);
    return c;
}

// Fast at first, slow at the end: half the time covers 0.75 of the way.
double ease_out(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

}  // namespace

std::string tap_rate_caption(std::int32_t koeff, std::int32_t number) {
    const bool en = texts_in_english(number);
    const std::string per_tap = "+" + std::to_string(koeff) + (en ? " a tap · " : " за тап · ");
    // Also keeps a zero or negative koeff out of the division further down.
    if (koeff <= 0) return per_tap + (en ? "no coins yet" : "монет пока нет");
    // What one tap pays from an empty counter, by the terminal's own rule.
    const std::int32_t coins = tuning::tap_pay(koeff).coins;
    if (coins >= 2) {
        return per_tap + std::to_string(coins) +
               (en ? " coins a tap" : std::string(mission_texts::russian_plural(coins, " монета", " монеты", " монет")) + " за тап");
    }
    if (coins == 1) return per_tap + (en ? "1 coin a tap" : "1 монета за тап");
    // Division rounded up: at 20 lines a coin, a koeff of 3 gives (20 + 2) / 3 = 7 taps.
    const std::int32_t taps = (tuning::clicks_per_coin + koeff - 1) / koeff;
    return per_tap + std::to_string(taps) + (en ? (taps == 1 ? " tap" : " taps") : mission_texts::russian_plural(taps, " тап", " тапа", " тапов")) +
           (en ? " = 1 coin" : " = монета");
}

std::string energy_readout(float energy) { return std::to_string(tuning::bar_units(energy)) + "/" + std::to_string(tuning::bar_units(1.0f)); }

void HudReadout::on_frame() {
    if (!ee) return;
    Shown& s = shown_;
    // The first pass builds the texts even when the live values equal the zeros the cache starts
    // with.
    const bool fresh = !s.built;
    s.built = true;
    if (mm && (fresh || s.power != mm->Power)) {
        s.power = mm->Power;
        s.power_text = std::to_string(mm->Power);
    }
    if (fresh || s.energy != ee->saves.energy) {
        s.energy = ee->saves.energy;
        s.energy_text = energy_readout(ee->saves.energy);
    }
    // The caption is the one cached text that depends on language, so a language change rebuilds
    // it too.
    if (fresh || s.koeff != ee->saves.koeff || s.number != ee->saves.Number) {
        s.koeff = ee->saves.koeff;
        s.number = ee->saves.Number;
        s.caption_text = tap_rate_caption(ee->saves.koeff, ee->saves.Number);
    }
    // Re-set every frame all the same (cheap when equal), so the readout always wins.
    const auto put = [](Text* t, const std::string& want) {
        if (t && t->text() != want) t->set_text(want);
    };
    if (mm) put(power, s.power_text);
    put(energy, s.energy_text);
    // The refill shows its full period while the bar is full; the stopwatch gives way to "FULL" and
    // the countdown dims, so a full bar never looks like a running refill.
    const bool full = ee->Energy && ee->Energy->fill() == 1.0f;
    if (timer) timer->set_color(full ? timer_full : timer_running);
    if (clock) clock->set_active(!full);
    if (full_tag) full_tag->set_active(full);
    if (full_text) {
        const char* want = texts_in_english(ee->saves.Number) ? "FULL" : "МАКС";
        if (full_text->text() != want) full_text->set_text(want);
    }
    put(caption, s.caption_text);
}

// Runs one label through its states: first sight stores the value silently, a change starts the
// count or makes it wait under a cover, and the end hides the label. Each new change replaces
// delta and restarts the clock, so two changes under a cover leave only the second to show. A
// cover that opens during a count does not pause it.
void WalletCountUp::watch(Track& t, std::int32_t value, Text* label, Color up) {
    if (!label) return;
    const double now = scene().now_seconds();
    if (!t.seen) {
        // The first value is the loaded wallet, not a change.
        t.seen = true;
        t.last = value;
        return;
    }
    const bool covered = std::any_of(covers.begin(), covers.end(), [](const SceneObject* c) { return c && c->active_in_hierarchy(); });
    if (value != t.last) {
        // The label tells the latest change only: a price paid a moment ago must not stand
        // beside (or add into) the purchase that followed it.
        t.delta = std::int64_t{value} - t.last;
        t.last = value;
        t.since = now;
        t.running = !covered;
        t.waiting = covered;
        label->object().set_active(t.running);
    }
    if (t.waiting && !covered) {
        t.waiting = false;
        t.running = t.delta != 0;
        // The clock restarts here, otherwise the time spent under the cover would use up the
        // count.
        t.since = now;
        label->object().set_active(t.running);
    }
    if (!t.running) return;
    const double age = now - t.since;
    // The label lives 0.6 + 1.2 + 0.4 = 2.2 s in total.
    if (age >= count_seconds + hold_seconds + fade_seconds) {
        t.running = false;
        label->object().set_active(false);
        return;
    }
    const double k = std::min(1.0, age / count_seconds);
    // Counting from one, never from zero: a change of one coin reads "+1" from its first frame.
    const std::int64_t size = t.delta < 0 ? -t.delta : t.delta;
    // A change of 5 seen at 0.3 s is halfway through the count: the easing gives 0.75, 3.75 rounds
    // to 4, and the label reads "+4".
    const auto counted = std::max<std::int64_t>(1, std::llround(static_cast<double>(size) * ease_out(k)));
    const std::int64_t shown = t.delta < 0 ? -counted : counted;
    label->set_text(t.delta > 0 ? "+" + std::to_string(shown) : std::to_string(shown));
    // Opaque through count and hold, then linear: at 2.0 s the alpha is 1 - 0.2 / 0.4 = 0.5.
    const double alpha = age <= count_seconds + hold_seconds ? 1.0 : 1.0 - (age - count_seconds - hold_seconds) / fade_seconds;
    label->set_color(with_alpha(t.delta > 0 ? up : col::red, alpha));
}

void WalletCountUp::on_frame() {
    if (!mm) return;
    watch(coins_, mm->Money, coins_gain, col::amber);
    watch(reputation_, mm->Autoritate, reputation_gain, col::cyan);
}

void TapFeedback::launch(Vec2 from, Vec2 to, const std::string& text, Color color) {
    if (flyers.empty()) return;
    if (flights_.size() != flyers.size()) flights_.assign(flyers.size(), Flight{});
    // Slots are taken in turn, so when all the labels are flying the next launch takes over the
    // oldest flight's label.
    const std::size_t i = next_;
    next_ = (next_ + 1) % flyers.size();
    Flight& f = flights_[i];
    f.label = flyers[i];
    // Quick taps start side by side rather than on top of each other (a fixed spread: the
    // game's random draws are not ours to take).
    static constexpr float spread[4] = {0.0f, 34.0f, -34.0f, 17.0f};
    // The vertical offset uses the next entry of the table at half size: slot 1 starts 34 to the
    // right and 17 down.
    f.from = {from.x + spread[i % 4], from.y + spread[(i + 1) % 4] * 0.5f};
    f.to = to;
    f.start = scene().now_seconds();
    f.color = color;
    f.label->set_text(text);
    f.label->set_color(color);
    f.label->object().set_local_position(f.from);
    f.label->object().set_active(true);
}

void TapFeedback::answer(Vec2 from, std::int32_t lines, std::int32_t coins_paid) {
    squash_start_ = scene().now_seconds();
    if (counter) launch(from, counter->canvas_position(), "+" + std::to_string(lines), col::green);
    // Both flights start at the same moment; the coin one leaves from the counter, or from the tap
    // point when there is no counter.
    if (coins && coins_paid > 0) {
        launch(counter ? counter->canvas_position() : from, coins->canvas_position(), "+" + std::to_string(coins_paid),
               col::amber);
    }
}

void TapFeedback::refuse(Vec2 from, const std::string& why) {
    shake_start_ = scene().now_seconds();
    launch(from, {from.x, from.y + 70}, why, col::red);
}

// True while a squash, a shake or a flight holds a start time; finished flights return to -1 in
// on_frame().
bool TapFeedback::needs_frames() const {
    if (squash_start_ >= 0.0 || shake_start_ >= 0.0) return true;
    return std::any_of(flights_.begin(), flights_.end(), [](const Flight& f) { return f.start >= 0.0; });
}

void TapFeedback::on_frame() {
    const double now = scene().now_seconds();
    if (face && squash_start_ >= 0.0) {
        // Down to 96 % and back: a press, not a wobble.
        const double t = (now - squash_start_) / squash_seconds;
        // The last step writes exactly 1, so the face does not rest at a leftover scale.
        const float s = t >= 1.0 ? 1.0f : static_cast<float>(1.0 - 0.04 * std::sin(t * 3.14159265358979));
        face->set_local_scale({s, s});
        if (t >= 1.0) squash_start_ = -1.0;
    }
    if (face && shake_start_ >= 0.0) {
        // Three small swings sideways, dying out: "no".
        const double t = (now - shake_start_) / shake_seconds;
        const float dx = t >= 1.0 ? 0.0f : static_cast<float>(8.0 * (1.0 - t) * std::sin(t * 6.0 * 3.14159265358979));
        // The offset is written as an absolute position, so the face must rest at its parent's
        // origin.
        face->set_local_position({dx, 0.0f});
        if (t >= 1.0) shake_start_ = -1.0;
    }
    for (Flight& f : flights_) {
        if (f.start < 0.0 || !f.label) continue;
        const double t = (now - f.start) / fly_seconds;
        if (t >= 1.0) {
            f.start = -1.0;
            f.label->object().set_active(false);
            continue;
        }
        // Up first, then into the counter.
        const double k = t * t;
        const float lift = static_cast<float>(40.0 * std::sin(t * 3.14159265358979));
        f.label->object().set_local_position({f.from.x + static_cast<float>(k) * (f.to.x - f.from.x),
                                              f.from.y + static_cast<float>(k) * (f.to.y - f.from.y) + lift});
        // Opaque for the first 70 % of the flight, then fading: at t = 0.85 the alpha is 0.5.
        f.label->set_color(with_alpha(f.color, t < 0.7 ? 1.0 : (1.0 - t) / 0.3));
    }
}

void AwayNote::on_frame() {
    if (!ee || !text || !note) return;
    const double now = scene().now_seconds();
    // Compares a running count, not the amount, so two credits of equal size each show the note; a
    // new one restarts the 5 seconds.
    if (ee->away_credits != seen_) {
        seen_ = ee->away_credits;
        // A credit of 0.3 of the bar reads 300; one too small to round up to a unit still reads 1.
        const std::int32_t units = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(ee->away_energy * 1000.0)));
        const bool en = texts_in_english(ee->saves.Number);
        text->set_text(en ? "While you were away: +" + std::to_string(units) + " energy"
                          : "Пока вас не было: +" + std::to_string(units) + " энергии");
        until_ = now + shown_seconds;
        note->set_active(true);
    }
    if (until_ >= 0.0 && now >= until_) {
        until_ = -1.0;
        note->set_active(false);
    }
}

void LockMarks::on_frame() {
    for (const Mark& m : marks) {
        if (m.button && m.lock) m.lock->set_active(!m.button->interactable());
    }
}

void FineWarning::on_frame() {
    if (!ee || !text) return;
    // Without a FineScript the fine counts as not yet started, so the line shows on the flag
    // alone.
    const bool pending = ee->saves.FineIsActive == 1 && !(ff && ff->counting());
    text->object().set_active(pending);
    if (pending) text->set_text(fine_follows_text(ee->saves.Number, ee->saves.FineCounter));
}

// The label starts hidden, and FineWarning on the box shows it once a fine is pending.
FineWarning& add_fine_line(SceneContext& ctx, SceneObject& box, Vec2 at, float width) {
    FineWarning& w = box.add<FineWarning>();
    w.ee = ctx.ee;
    w.ff = ctx.ff;
    Text& t = ui::label(box, "FineLine", "", at, width, 34, ui::legible::body_size, col::red);
    t.set_wrap(false);
    t.set_bold(true);
    t.object().set_active(false);
    w.text = &t;
    return w;
}

void ToastLook::on_frame() {
    Image* img = object().component<Image>();
    if (!img || !text) return;
    const bool empty = !text->active();
    // Acts only when the text appears or goes. Running the branch below on a second empty frame
    // would save the clear colours over the real ones, and the box could not be restored.
    if (empty == faded_) return;
    if (empty) {
        fill_ = img->color();
        outline_ = img->outline();
        img->set_color(col::clear);
        img->set_outline(col::clear);
    } else {
        img->set_color(fill_);
        img->set_outline(outline_);
    }
    faded_ = empty;
}

void SettingsState::on_frame() {
    if (!object().active_in_hierarchy()) return;
    const bool en = !ee || texts_in_english(ee->saves.Number);
    // A Bool of 0 means sound on; with no Sound set the row reads off.
    const bool sound_on = sound && sound->Bool == 0;
    if (sound_state) {
        sound_state->set_text(sound_on ? (en ? "ON" : "ВКЛ") : (en ? "OFF" : "ВЫКЛ"));
        sound_state->set_color(sound_on ? col::green : col::muted);
    }
    // Sprite 0 is the picture for sound on and 1 for off, so both must exist before either is
    // used.
    if (speaker && sound && sound->Sprites.size() >= 2) speaker->set_sprite(sound->Sprites[sound_on ? 0 : 1]);
    if (language_state) language_state->set_text(en ? "English" : "Русский");
    // The hook may be unset, in which case the row reads off.
    const bool full = keys && keys->is_fullscreen && keys->is_fullscreen();
    if (window_state) {
        window_state->set_text(full ? (en ? "ON" : "ВКЛ") : (en ? "OFF" : "ВЫКЛ"));
        window_state->set_color(full ? col::green : col::muted);
    }
}

}  // namespace vzlom
