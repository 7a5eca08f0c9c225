// The missions' start panels, what each verdict needs and pays, and the best results.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "missions/Game9.hpp"
#include "platform/prefs.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/mission_panels.hpp"

namespace vzlom {

using namespace mission_feel;

namespace {

constexpr Words w_price{"Price", "Цена"};
constexpr Words w_energy{"Energy", "Энергия"};
constexpr Words w_best{"Best result", "Лучший результат"};
constexpr Words w_no_best{"No result yet: this is your first run", "Результата ещё нет: это первая попытка"};
// Takes the place of the letter P when with_points_word puts a coin formula into the player's
// language.
constexpr Words w_points_formula{"points", "очки"};
constexpr Words w_or_more{"or more", "и больше"};
constexpr Words w_up_to{"up to", "до"};
constexpr Words w_under{"under", "меньше"};
constexpr Words w_coins{"coins", "монеты"};
constexpr Words w_power{"power", "мощность"};
constexpr Words w_rep{"rep.", "реп."};
constexpr Words w_draw{"a draw", "ничья"};
constexpr Words w_loss{"a loss", "поражение"};
constexpr Words w_stages_total{"Stages take", "Этапы берут"};

// The formula comes in by value, so the edit touches a copy. Only the first P is replaced, and a
// formula without one comes back unchanged.
std::string with_points_word(const SceneContext& ctx, std::string formula) {
    const auto at = formula.find('P');
    if (at != std::string::npos) formula.replace(at, 1, say(ctx, w_points_formula));
    return formula;
}

// A band's bounds are inclusive, and `lowest` or `highest` marks an end that is open and gets
// words instead of a number. Outcome missions have no range to show, so their band maps straight
// to win, draw or loss.
std::string needs_text(const SceneContext& ctx, const mission_table::Mission& m, const mission_table::Band& r) {
    using mission_table::Score;
    if (m.score == Score::outcome) {
        return say(ctx, r.band == VerdictBand::excellent ? w_win : r.band == VerdictBand::not_bad ? w_draw : w_loss);
    }
    if (m.score == Score::seconds) {
        const std::string unit = std::string(" ") + say(ctx, w_seconds);
        // The upper bound belongs to the band, so "under" needs one more: a high of 59 reads
        // "under 60".
        if (r.low == lowest) return say(ctx, w_under) + " " + std::to_string(r.high + 1) + unit;
        if (r.high == highest) return std::to_string(r.low) + unit + " " + say(ctx, w_or_more);
        return std::to_string(r.low) + "-" + std::to_string(r.high) + unit;
    }
    // "до" takes the genitive; a range agrees with its last number.
    if (r.low == lowest) return say(ctx, w_up_to) + " " + points_count(ctx, r.high, Case::genitive);
    // The open lower end was tested first, so the low printed here is a real number.
    if (r.high == highest) return points_count(ctx, r.low) + " " + say(ctx, w_or_more);
    return std::to_string(r.low) + "-" + points_count(ctx, r.high);
}

std::string pays_text(const SceneContext& ctx, const mission_table::Band& b) {
    std::string s = say(ctx, w_coins) + ": " + with_points_word(ctx, b.coins.formula()) + " + " + say(ctx, w_power);
    // Zero or negative reputation is left out of the line.
    if (b.reputation > 0) s += ", " + say(ctx, w_rep) + " +" + std::to_string(b.reputation);
    if (b.band == VerdictBand::very_bad) {
        // Whole minutes only: the integer division drops leftover seconds, so 150 would show as 2.
        s += ", " + say(ctx, {"fine ", "штраф "}) + std::to_string(tuning::fine_seconds / 60) + say(ctx, {" min", " мин"});
    }
    return s;
}

// What stages `from` to `to` (0-based) of the final mission need to let the chain go on.
std::string gates_text(const SceneContext& ctx, std::span<const mission_table::Mission> stages, std::size_t from,
                       std::size_t to) {
    using mission_table::Score;
    // `from` is 0-based and `to` is exclusive, so adding one to `from` alone gives a 1-based
    // inclusive range: 0 and 4 print "1-4".
    std::string s = say(ctx, {"Stages ", "Этапы "}) + std::to_string(from + 1) + "-" + std::to_string(to) + ": ";
    // The word "points" follows the last of a run of point gates, in the form its number
    // takes after "от" (from).
    bool points = false;
    std::int32_t last_gate = 0;
    // Captures by reference, so the noun agrees with whatever last_gate holds when this is called,
    // not when it is defined.
    const auto points_word = [&] { return " " + points_noun(ctx, last_gate, Case::genitive); };
    for (std::size_t i = from; i < to; ++i) {
        const mission_table::Mission& m = stages[i];
        // Runs before `points` and `last_gate` are updated, so both still describe the previous
        // stage. Point gates of 10 and 20 followed by a duel give "from 10, from 20 points, then a
        // win in the duel": the noun closes the run just before the duel.
        if (i > from) s += m.score == Score::outcome && points ? points_word() + say(ctx, {", then ", ", затем "}) : ", ";
        if (m.score == Score::seconds) {
            s += say(ctx, {"typing under ", "набор быстрее "}) + std::to_string(m.gate_high + 1) + " " + say(ctx, w_seconds);
        } else if (m.score == Score::outcome) {
            s += say(ctx, {"a win in the duel", "победа в дуэли"});
        } else {
            // Only the number goes in here; the noun waits until the run of point gates ends.
            s += say(ctx, {"from ", "от "}) + std::to_string(m.gate_low);
        }
        // These two must be set after the stage's text is added, since the next pass reads them as
        // the previous stage.
        points = m.score == Score::points;
        last_gate = m.gate_low;
    }
    // A run that reaches the last stage has no separator after it to supply the noun, so it is
    // added here.
    if (points) s += points_word();
    return s;
}

}  // namespace

// ---- start panel ------------------------------------------------------------------------------

std::string mission_picture(int n, const mission_table::Mission& row) {
    // Numbers above the final mission borrow the picture of the table mission with the same
    // `play`. If none matches, the number itself names the picture, as it does for ordinary
    // missions.
    if (n > mission_table::final_mission) {
        for (std::size_t i = 0; i < mission_table::missions.size(); ++i) {
            if (mission_table::missions[i].play == row.play) return "mission" + std::to_string(i + 1);
        }
    }
    return "mission" + std::to_string(n);
}

// Builds the layout once, with the changing labels empty; fill_start_panel writes them later. It
// finds them by child name ("Price", "Band0", "Needs" and so on), and a name that doesn't match is
// skipped silently, so rename in both places.
SceneObject& mission_start_panel(SceneObject& root, int n, const mission_table::Mission& row,
                                 const std::string& name_key, const char* name,
                                 const std::string& howto_key, const std::string& howto, Button::Handler on_start,
                                 Button::Handler on_back) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(root, "StartPanel", 1200, 690, &box);
    // Nothing of the screen behind shows through: the panel is the mission's cover.
    panel.component<Image>()->set_color({6, 10, 8, 255});
    // Every line is set at the phone's reading sizes; a band's row has room for its longest
    // words in either language on one line.
    ui::rect(*box, "PictureFrame", {-510, 260}, 140, 140, col::panel_light, 16, col::green_dim);
    ui::picture(*box, "Icon", mission_picture(n, row), {-510, 260}, 116, 116);
    ui::localized_label(*box, "Title", name_key, name, {70, 290}, 1000, 56, ui::legible::title_size,
                        row.score == mission_table::Score::chain ? col::amber : col::green, TextAlign::left);
    // Price and energy, filled when the panel shows.
    ui::picture(*box, "CoinIcon", "coin", {-410, 226}, 32, 32);
    // Positions are centres: 340 wide at -212 starts the text at -382, 12 to the right of the
    // coin's edge at -394.
    ui::label(*box, "Price", "", {-212, 226}, 340, 40, ui::legible::body_size, col::text, TextAlign::left);
    ui::picture(*box, "EnergyIcon", "energy", {150, 226}, 32, 32);
    ui::label(*box, "Energy", "", {348, 226}, 340, 40, ui::legible::body_size, col::text, TextAlign::left);
    ui::localized_label(*box, "HowTo", howto_key, howto, {0, 118}, 1140, 130, ui::legible::body_size, col::text);
    // What each verdict needs and pays, worst first (the final mission: its stage gates).
    for (int i = 0; i < 3; ++i) {
        // The rows stand at 10, -52 and -114; with a height of 58 and a step of 62, a gap of 4 is
        // left between them.
        const float y = 10.0f - 62.0f * static_cast<float>(i);
        // This `row` hides the mission parameter of the same name until the end of the loop body.
        // The children below are placed relative to it.
        SceneObject& row = ui::rect(*box, "Band" + std::to_string(i), {0, y}, 1150, 58, col::panel_light, 8);
        ui::picture(row, "Icon", band_icons[i], {-548, 0}, 34, 34);
        ui::label(row, "Word", "", {-420, 0}, 200, 46, ui::legible::body_size, band_colors[i], TextAlign::left).set_bold(true);
        // Word ends at -320, Needs runs from -310 to -40 and Pays from -30 to 570, inside the
        // row's half width of 575. Widening one column means moving its neighbours.
        ui::label(row, "Needs", "", {-175, 0}, 270, 46, ui::legible::small_size, col::text, TextAlign::left);
        ui::label(row, "Pays", "", {270, 0}, 600, 46, ui::legible::small_size, col::muted, TextAlign::left);
        // The final mission's lines run the row's width, in two lines where they need them.
        ui::label(row, "Wide", "", {30, 0}, 1070, 56, ui::legible::small_size, col::text, TextAlign::left).object().set_active(false);
    }
    ui::picture(*box, "BestIcon", "reputation", {-548, -170}, 32, 32);
    ui::label(*box, "Best", "", {36, -170}, 1080, 46, ui::legible::body_size, col::green_soft, TextAlign::left);
    ui::thumb_sized(ui::button(*box, "Start", {-160, -270}, 280, 80, std::move(on_start), "missions.start", "Start", ButtonStyle::normal,
               ui::legible::heading_size));
    ui::thumb_sized(ui::button(*box, "Back", {160, -270}, 280, 80, std::move(on_back), "missions.back", "Back", ButtonStyle::ghost,
               ui::legible::heading_size));
    return panel;
}

namespace mission_feel {

// Gives the worst-first index shared by the band words, icons and colors. Anything but excellent
// and not_bad falls to 0. remember also saves this number for outcome missions, so renumbering
// would change what stored results mean.
int band_index(VerdictBand b) {
    return b == VerdictBand::excellent ? 2 : b == VerdictBand::not_bad ? 1 : 0;
}

// Gives null if the object, the path or the Text component is absent. `set` ignores null, so the
// two can be chained without checks.
Text* text_at(SceneObject* o, const char* path) {
    if (!o) return nullptr;
    SceneObject* c = o->find_path(path);
    return c ? c->component<Text>() : nullptr;
}
Image* image_at(SceneObject* o, const char* path) {
    if (!o) return nullptr;
    SceneObject* c = o->find_path(path);
    return c ? c->component<Image>() : nullptr;
}
void set(Text* t, const std::string& s) {
    if (t) t->set_text(s);
}

// Reading and saving both go through this key; changing its form would orphan results already
// stored.
std::string best_key(int n) { return "best.mission" + std::to_string(n); }

// A result of 0 can be genuine, such as a lost duel, so callers must look at `has` to tell it from
// no result.
std::int32_t stored_best(const SceneContext& ctx, int n, bool& has) {
    Preferences& p = ctx.scene.services().prefs;
    has = p.has_key(best_key(n));
    return has ? p.get_int(best_key(n)) : 0;
}

// Saves the attempt only if it beats the stored best. Invalid and timed-out attempts leave the
// record alone.
void remember(const SceneContext& ctx, const MissionView& v, const AttemptReport& r) {
    using mission_table::Score;
    Preferences& p = ctx.scene.services().prefs;
    if (!r.valid || r.timed_out) return;
    bool has = false;
    const std::int32_t best = stored_best(ctx, v.n, has);
    std::int32_t value = r.score;
    // With nothing stored, the first valid result counts as better whatever its value; `best` is
    // then just a placeholder 0.
    bool better = !has;
    if (v.row->score == Score::seconds) {
        // Fewer seconds win here, while the other kinds want more. The comparisons are strict, so
        // a tie writes nothing.
        better = better || value < best;
    } else if (v.row->score == Score::outcome) {
        // The band index is stored instead of the score, and fill_start_panel turns it back into a
        // word.
        value = band_index(r.band);
        better = better || value > best;
    } else {
        better = better || value > best;
    }
    if (better) p.set_int(best_key(v.n), value);
}

// Writes the current prices, bands and best result into the panel built by mission_start_panel. A
// view without a start panel or its box is left as it is.
void fill_start_panel(Feel& f, MissionView& v) {
    using mission_table::Score;
    SceneContext& ctx = *f.ctx;
    SceneObject* box = v.start ? v.start->find_child("Box") : nullptr;
    if (!box) return;
    const mission_table::Mission& m = *v.row;
    const std::string energy = std::to_string(tuning::energy_units(m.energy));
    set(text_at(box, "Energy"), say(ctx, w_energy) + " " + energy);
    if (m.score == Score::chain) {
        std::int32_t total = 0;
        for (const MissionView& o : f.views) {
            // The chain's own price stays out of the sum, which covers the other views.
            if (o.row->score != Score::chain) total += o.price;
        }
        set(text_at(box, "Price"), say(ctx, w_stages_total) + " " + std::to_string(total));
        const std::string reward = std::to_string(Game9::reward);
        const std::string payout = say(ctx, {"Each stage pays as usual; the last one adds ", "Каждый этап платит как обычно, последний добавляет "}) +
                                   reward +
                                   say(ctx, {" coins", mission_texts::russian_plural(Game9::reward, " монета", " монеты", " монет")}) +
                                   say(ctx, {". A failed stage ends the run", ". Провал этапа завершает забег"});
        const auto stages = mission_table::stages();
        // With an odd count the second row takes the extra stage: 9 stages split into 1-4 and 5-9.
        const std::size_t half = stages.size() / 2;
        for (int i = 0; i < 3; ++i) {
            SceneObject* row = box->find_child("Band" + std::to_string(i));
            if (!row) continue;
            // These columns occupy the same space as the Wide line, so they are hidden before it
            // is shown.
            for (const char* part : {"Word", "Needs", "Pays"}) {
                if (SceneObject* o = row->find_child(part)) o->set_active(false);
            }
            if (SceneObject* wide = row->find_child("Wide")) {
                wide->set_active(true);
                set(wide->component<Text>(), i == 0   ? gates_text(ctx, stages, 0, half)
                                             : i == 1 ? gates_text(ctx, stages, half, stages.size())
                                                      : payout);
            }
            // The band icons set at build time rank verdicts, which these rows no longer list, so
            // they are replaced.
            if (auto* img = image_at(row, "Icon")) img->set_sprite(i == 2 ? "coin" : "mission9");
        }
    } else {
        set(text_at(box, "Price"), say(ctx, w_price) + " " + std::to_string(v.price));
        // The index picks the band, its row and its word together, so the mission's bands must be
        // ordered worst first.
        for (std::size_t i = 0; i < m.bands.size(); ++i) {
            SceneObject* row = box->find_child("Band" + std::to_string(i));
            if (!row) continue;
            set(text_at(row, "Word"), say(ctx, band_words[i]));
            set(text_at(row, "Needs"), needs_text(ctx, m, m.bands[i]));
            set(text_at(row, "Pays"), pays_text(ctx, m.bands[i]));
        }
    }
    bool has = false;
    const std::int32_t best = stored_best(ctx, v.n, has);
    std::string line = say(ctx, w_no_best);
    if (has) {
        const auto stage_count = std::to_string(mission_table::stages().size());
        switch (m.score) {
            case Score::seconds:
                line = say(ctx, w_best) + ": " + std::to_string(best) + " " + say(ctx, w_seconds);
                break;
            // The clamp keeps an out-of-range stored number from indexing past the three band
            // words.
            case Score::outcome: line = say(ctx, w_best) + ": " + say(ctx, band_words[std::clamp(best, 0, 2)]); break;
            case Score::chain:
                // The stored value is read as stages passed: 3 shows stage 4, the one where the
                // run stopped, and a value equal to the stage count or above shows a win.
                line = say(ctx, w_best) + ": " +
                       (best >= static_cast<std::int32_t>(mission_table::stages().size())
                            ? say(ctx, w_win)
                            : say(ctx, w_stage) + " " + std::to_string(best + 1) + " " + say(ctx, w_of) + " " + stage_count);
                break;
            case Score::points:
                line = say(ctx, w_best) + ": " + points_count(ctx, best);
                break;
        }
    }
    set(text_at(box, "Best"), line);
}

}  // namespace mission_feel

}  // namespace vzlom
