/*
 * Builds the missions' start and end panels and adds the feedback around play: count-in, score
 * pops, lock badges, veils, sliding tiles, pause and the stage strip. The builders create empty
 * labels under fixed names, and the fill functions find them by those names when a panel is shown,
 * so a renamed child has to change in both places. build_mission_feel needs the missions to be
 * built first; it gathers their panels, reports and scores in one shared Feel and registers
 * watchers that compare the games' state with the screen. An attempt's report goes to the end
 * panel and the stored best, which the start panel reads at its next showing.
 */
#include "scene/mission_panels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "minigames/Clicks.hpp"
#include "minigames/G2Logic.hpp"
#include "minigames/G4Logic.hpp"
#include "minigames/G5Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/prefs.hpp"
#include "progress/tuning.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"
#include "puzzle/Swipes.hpp"
#include "scene/catalogue_missions.hpp"
#include "scene/effects.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace {

using ui::ButtonStyle;
namespace col = ui::color;
// These two values mark the open end of a band. needs_text and the marker code test for them
// exactly, so a band without a limit must use them and not just a very large number.
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// ---- our own texts, in the player's language ---------------------------------------------

using Words = mission_texts::Phrase;
// Without progress data the language falls back to 1, which the mission cards read as English.
std::string say(const SceneContext& ctx, const Words& w) { return mission_texts::pick(ctx.ee ? ctx.ee->saves.Number : 1, w); }

constexpr Words w_price{"Price", "Цена"};
constexpr Words w_energy{"Energy", "Энергия"};
constexpr Words w_best{"Best result", "Лучший результат"};
constexpr Words w_no_best{"No result yet: this is your first run", "Результата ещё нет: это первая попытка"};
// Russian needs two forms of this word: one after a number, as in "180 очков", and one inside a
// formula, as in "очки / 40". English uses the same word for both.
constexpr Words w_points{"points", "очков"};
constexpr Words w_points_formula{"points", "очки"};
constexpr Words w_or_more{"or more", "и больше"};
constexpr Words w_up_to{"up to", "до"};
constexpr Words w_under{"under", "меньше"};
constexpr Words w_seconds{"s", "с"};
constexpr Words w_coins{"coins", "монеты"};
constexpr Words w_power{"power", "мощность"};
constexpr Words w_rep{"rep.", "реп."};
constexpr Words w_win{"a win", "победа"};
constexpr Words w_draw{"a draw", "ничья"};
constexpr Words w_loss{"a loss", "поражение"};
constexpr Words w_time{"Time", "Время"};
constexpr Words w_timeout{"Time out", "Время вышло"};
constexpr Words w_stages_total{"Stages take", "Этапы берут"};
constexpr Words w_you{"You", "Вы"};
constexpr Words w_cpu{"CPU", "ПК"};
constexpr Words w_your_move{"Your move", "Ваш ход"};
constexpr Words w_cpu_move{"Computer's move...", "Ход компьютера..."};
constexpr Words w_go{"GO!", "СТАРТ!"};
constexpr Words w_paused{"Paused", "Пауза"};
constexpr Words w_paused_text{"Game time stands still until you go on.", "Игровое время стоит, пока вы не продолжите."};
constexpr Words w_resume{"Resume", "Продолжить"};
constexpr Words w_pause{"Pause", "Пауза"};
constexpr Words w_stage{"Stage", "Этап"};
constexpr Words w_of{"of", "из"};
constexpr Words w_memorize{"Memorize the numbers", "Запомните номера"};
constexpr Words band_words[3] = {{"Very bad", "Очень плохо"}, {"Not bad", "Неплохо"}, {"Excellent", "Отлично"}};
constexpr const char* band_icons[3] = {"verdict_bad", "verdict_ok", "verdict_top"};
constexpr Color band_colors[3] = {col::red, col::amber, col::green};

// Turns a verdict into 0, 1 or 2, worst first. The same index picks from the words, icons,
// colours, pay rows and bands, so all of those must keep this order. It is also the number stored
// as the duel's best result.
int band_index(VerdictBand b) {
    return b == VerdictBand::excellent ? 2 : b == VerdictBand::not_bad ? 1 : 0;
}

// What each verdict pays, worst first: coins as a formula of the points ("P"), then reputation.
struct Pay {
    // Text for the panel, never evaluated here. The coins in the end report come from the
    // mission's own report, so a changed payout needs its formula changed in this table as well.
    const char* coins;
    int reputation;
};
// One row for each mission from 1 to 8, found at n - 1. The final mission has no row, because
// fill_start_panel writes a payout sentence for it instead.
const Pay pays[8][3] = {
    {{"0", 0}, {"4-6", 10}, {"7-9", 20}},
    {{"P / 40", 0}, {"P / 20", 10}, {"P / 15", 20}},
    {{"P / 45", 0}, {"P / 10", 10}, {"P / 9", 20}},
    {{"P / 5", 0}, {"P / 2", 10}, {"P / 2", 20}},
    {{"0", 0}, {"P / 2", 10}, {"P / 2", 20}},
    {{"0", 0}, {"P / 15", 10}, {"P / 15", 20}},
    {{"P", 0}, {"P x 2", 10}, {"P x 2", 20}},
    {{"0", 0}, {"1000", 10}, {"800", 20}},
};

std::string with_points_word(const SceneContext& ctx, std::string formula) {
    // A formula without a P, such as "4-6", passes unchanged. "P / 20" becomes "points / 20" in
    // English.
    const auto at = formula.find('P');
    if (at != std::string::npos) formula.replace(at, 1, say(ctx, w_points_formula));
    return formula;
}

std::string needs_text(const SceneContext& ctx, int n, const BandRow& r) {
    // The duel's scores stand for outcomes and form no range, so its rows are named by the result.
    if (n == 8) return say(ctx, r.band == VerdictBand::excellent ? w_win : r.band == VerdictBand::not_bad ? w_draw : w_loss);
    const std::string unit = n == 1 ? std::string(" ") + say(ctx, w_seconds) : std::string(" ") + say(ctx, w_points);
    // Limits are inclusive. Code typing's best band ends at 19, so adding 1 gives "under 20 s",
    // while the other missions name the limit itself, as in "up to 180 points".
    if (r.low == lowest) {
        if (n == 1) return say(ctx, w_under) + " " + std::to_string(r.high + 1) + unit;
        return say(ctx, w_up_to) + " " + std::to_string(r.high) + unit;
    }
    if (r.high == highest) return std::to_string(r.low) + unit + " " + say(ctx, w_or_more);
    return std::to_string(r.low) + "-" + std::to_string(r.high) + unit;
}

std::string pays_text(const SceneContext& ctx, int n, int row) {
    // Neither index is checked: n must be 1 to 8 and row 0 to 2. For mission 2 and row 1 the
    // English text is "coins: points / 20 + power, rep. +10".
    const Pay& p = pays[n - 1][row];
    std::string s = say(ctx, w_coins) + ": " + with_points_word(ctx, p.coins) + " + " + say(ctx, w_power);
    if (p.reputation > 0) s += ", " + say(ctx, w_rep) + " +" + std::to_string(p.reputation);
    // The worst verdict is the one row that announces a fine. The constant is in seconds, and the
    // whole-number division drops any part of a minute.
    if (row == 0) {
        s += ", " + say(ctx, {"fine ", "штраф "}) + std::to_string(tuning::fine_seconds / 60) + say(ctx, {" min", " мин"});
    }
    return s;
}

// Gives null for a null root, a path that finds nothing or an object without a Text. Since set
// ignores null, the fill functions can write to a label that a panel does not have.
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

}  // namespace

// Bands come in verdict order, worst first, not in order of number: code typing runs from 30 and
// more down to 19 and less. Both limits are inclusive, and in missions 1 to 7 each band starts
// right next to its neighbour, as in 180, 181 to 249, 250. Callers index the list by band_index,
// so the order has to stay.
std::vector<BandRow> mission_bands(int n) {
    using B = VerdictBand;
    switch (n) {
        case 1: return {{B::very_bad, 30, highest}, {B::not_bad, 20, 29}, {B::excellent, lowest, 19}};
        case 2: return {{B::very_bad, lowest, 180}, {B::not_bad, 181, 249}, {B::excellent, 250, highest}};
        case 3: return {{B::very_bad, lowest, 189}, {B::not_bad, 190, 210}, {B::excellent, 211, highest}};
        case 4: return {{B::very_bad, lowest, 179}, {B::not_bad, 180, 310}, {B::excellent, 311, highest}};
        case 5: return {{B::very_bad, lowest, 249}, {B::not_bad, 250, 350}, {B::excellent, 351, highest}};
        case 6: return {{B::very_bad, lowest, 2499}, {B::not_bad, 2500, 3999}, {B::excellent, 4000, highest}};
        case 7: return {{B::very_bad, lowest, 150}, {B::not_bad, 151, 310}, {B::excellent, 311, highest}};
        // Each band is a single value, so the marker code finds no width to measure and uses the
        // middle of the segment.
        case 8: return {{B::very_bad, 0, 0}, {B::not_bad, 1000, 1000}, {B::excellent, 800, 800}};
        // The final mission and unknown numbers get an empty list, so a caller has to look at the
        // size before it indexes.
        default: return {};
    }
}

// ---- start panel ------------------------------------------------------------------------------

SceneObject& mission_start_panel(SceneObject& root, int n, const std::string& name_key, const char* name,
                                 const std::string& howto_key, const std::string& howto, Button::Handler on_start,
                                 Button::Handler on_back) {
    // modal returns the whole panel and passes the inner box back through this pointer. Everything
    // below hangs on the box, which is why the fill code looks for "Box" first.
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(root, "StartPanel", 960, 640, &box);
    // Nothing of the screen behind shows through: the panel is the mission's cover.
    panel.component<Image>()->set_color({6, 10, 8, 255});
    ui::rect(*box, "PictureFrame", {-380, 226}, 150, 150, col::panel_light, 16, col::green_dim);
    ui::picture(*box, "Icon", "mission" + std::to_string(n), {-380, 226}, 124, 124);
    ui::localized_label(*box, "Title", name_key, name, {80, 262}, 740, 56, ui::title_size,
                        n == 9 ? col::amber : col::green, TextAlign::left);
    // Price and energy, filled when the panel shows.
    ui::picture(*box, "CoinIcon", "coin", {-272, 196}, 30, 30);
    ui::label(*box, "Price", "", {-114, 196}, 250, 34, ui::body_size, col::text, TextAlign::left);
    ui::picture(*box, "EnergyIcon", "energy", {28, 196}, 30, 30);
    ui::label(*box, "Energy", "", {186, 196}, 250, 34, ui::body_size, col::text, TextAlign::left);
    ui::localized_label(*box, "HowTo", howto_key, howto, {0, 92}, 880, 100, ui::body_size, col::text);
    // What each verdict needs and pays, worst first (the final mission: its stage gates).
    for (int i = 0; i < 3; ++i) {
        // The rows stand at y 4, -52 and -108. Each is 48 high, which leaves a gap of 8 between
        // them.
        const float y = 4.0f - 56.0f * static_cast<float>(i);
        SceneObject& row = ui::rect(*box, "Band" + std::to_string(i), {0, y}, 900, 48, col::panel_light, 8);
        ui::picture(row, "Icon", band_icons[i], {-420, 0}, 34, 34);
        ui::label(row, "Word", "", {-310, 0}, 170, 40, ui::body_size, band_colors[i], TextAlign::left).set_bold(true);
        ui::label(row, "Needs", "", {-118, 0}, 200, 40, ui::small_size, col::text, TextAlign::left);
        ui::label(row, "Pays", "", {222, 0}, 476, 40, ui::small_size, col::muted, TextAlign::left);
        // One text over the whole row, used by the final mission in place of Word, Needs and Pays.
        // It starts hidden, and fill_start_panel makes the swap.
        ui::label(row, "Wide", "", {40, 0}, 820, 40, ui::small_size, col::text, TextAlign::left).object().set_active(false);
    }
    ui::picture(*box, "BestIcon", "reputation", {-420, -168}, 30, 30);
    ui::label(*box, "Best", "", {20, -168}, 840, 40, ui::body_size, col::green_soft, TextAlign::left);
    // The handler is moved into the button, so on_start must not be used after this call; the same
    // goes for on_back below.
    ui::button(*box, "Start", {-150, -254}, 260, 70, std::move(on_start), "missions.start", "Start", ButtonStyle::normal,
               ui::heading_size);
    ui::button(*box, "Back", {150, -254}, 260, 70, std::move(on_back), "missions.back", "Back", ButtonStyle::ghost,
               ui::heading_size);
    return panel;
}

// ---- end report --------------------------------------------------------------------------------

SceneObject& mission_end_panel(SceneObject& root, std::size_t lines, std::vector<Text*>& out, Button::Handler on_close) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(root, "EndPanel", 960, 640, &box);
    panel.component<Image>()->set_color({6, 10, 8, 255});
    ui::localized_label(*box, "Title", "missions.report", "Mission report", {0, 276}, 880, 44, ui::heading_size,
                        col::muted);
    ui::rect(*box, "VerdictHalo", {-380, 196}, 104, 104, col::panel_light, 52, col::green_dim);
    ui::picture(*box, "VerdictIcon", "verdict_top", {-380, 196}, 84, 84);
    ui::label(*box, "VerdictWord", "", {84, 214}, 760, 56, 42, col::green, TextAlign::left).set_bold(true);
    // The game's report lines: verdict, coins, reputation, points.
    static const char* names[4] = {"Verdict", "Coins", "Reputation", "Points"};
    // Points come last in the list but stand highest of the three amounts, at y -8, with coins at
    // -64 and reputation at -120. The list follows the order in which labels go into out, not the
    // order on the screen.
    static const Vec2 places[4] = {{84, 160}, {-100, -64}, {-100, -120}, {-100, -8}};
    static const float widths[4] = {740, 700, 700, 700};
    for (std::size_t i = 0; i < lines && i < 4; ++i) {
        Text& t = ui::label(*box, names[i], "", places[i], widths[i], 46, ui::body_size,
                            i == 0 ? col::amber : col::text, TextAlign::left);
        // Labels are appended to whatever out already holds, in the order verdict, coins,
        // reputation, points. The loop stops at four even if more lines are asked for.
        out.push_back(&t);
    }
    // Code typing has no points line: its time goes where the points would be.
    if (lines < 4) ui::label(*box, "Time", "", places[3], widths[3], 46, ui::body_size, col::text, TextAlign::left);
    // The score against the bands.
    SceneObject& bar = ui::node(*box, "Bands", {0, 66});
    for (int i = 0; i < 3; ++i) {
        // Segment centres are -300, 0 and 300; at 292 wide they leave 8 between them.
        // fill_end_report uses the same 300 and 292 to place the marker, so these numbers must
        // change together.
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        SceneObject& seg = ui::rect(bar, "Segment" + std::to_string(i), {x, 0}, 292, 20,
                                    {band_colors[i].r, band_colors[i].g, band_colors[i].b, 90}, 6, band_colors[i]);
        ui::label(seg, "Word", "", {0, 26}, 280, 26, ui::small_size, band_colors[i]);
    }
    // The two edge labels stand at -150 and 150, halfway between neighbouring segment centres,
    // under the border each one names.
    ui::label(bar, "Edge0", "", {-150, -30}, 120, 24, ui::small_size, col::muted);
    ui::label(bar, "Edge1", "", {150, -30}, 120, 24, ui::small_size, col::muted);
    SceneObject& marker = ui::rect(bar, "Marker", {0, 0}, 8, 34, col::text, 3, col::background);
    // Stays hidden until a valid report gives it a place on the bar.
    marker.set_active(false);
    // Coins and reputation counting up beside their lines.
    ui::label(*box, "CoinsGain", "", {330, -64}, 150, 40, ui::heading_size, col::amber, TextAlign::right).set_bold(true);
    ui::picture(*box, "CoinIcon", "coin", {430, -64}, 34, 34);
    ui::label(*box, "ReputationGain", "", {330, -120}, 150, 40, ui::heading_size, col::cyan, TextAlign::right)
        .set_bold(true);
    ui::picture(*box, "ReputationIcon", "reputation", {430, -120}, 34, 34);
    // The warning that a fine follows goes at end_report_fine_place.
    ui::button(*box, "Close", {0, -254}, 260, 66, std::move(on_close), "missions.close", "Close", ButtonStyle::normal,
               ui::heading_size);
    return panel;
}

// mission_end_panel does not make this line, so the result is null until something adds a FineLine
// to the box. Callers have to allow for that.
Text* end_report_fine_line(SceneObject& end_panel) { return text_at(&end_panel, "Box/FineLine"); }

// ---- the feel of the missions ---------------------------------------------------------------

namespace {

// A floating "+N" (or "-N") that rises and fades where a score changed; a few reused labels.
class Pops {
public:
    Pops(fx::Effects& fx, SceneObject& layer) : fx_(fx) {
        for (int i = 0; i < 8; ++i) {
            Text& t = ui::label(layer, "ScorePop" + std::to_string(i), "", {}, 200, 50, ui::title_size, col::green);
            t.set_bold(true);
            t.set_wrap(false);
            t.object().set_active(false);
            labels_.push_back(&t);
        }
    }
    void pop(Vec2 at, std::int32_t delta) {
        // Labels are taken in turn and the count only grows: the ninth pop uses the first label
        // again, whether or not its earlier pop has finished.
        Text& t = *labels_[next_++ % labels_.size()];
        // to_string already writes the minus sign, so only a gain needs a prefix: 20 gives "+20"
        // and -5 gives "-5".
        t.set_text((delta > 0 ? "+" : "") + std::to_string(delta));
        t.set_color(delta > 0 ? col::green : col::red);
        SceneObject& o = t.object();
        // The label may still be moving or fading from an earlier pop, and those effects would
        // pull against the new ones.
        fx_.stop(o);
        o.set_active(true);
        fx_.recolor(o);  // the colour just set is the one to fade from
        fx_.move(o, at, {at.x, at.y + 70}, 0.8, fx::Ease::out);
        fx_.scale(o, {1.5f, 1.5f}, {1, 1}, 0.25, fx::Ease::back_out);
        fx_.fade(o, 1, 0, 0.35, 0.45, true);
    }

private:
    fx::Effects& fx_;
    std::vector<Text*> labels_;
    std::size_t next_ = 0;
};

// Tells the screen about a press on a game piece that the game turns away (a lock), so that
// the lock can be shown where the finger is.
class RefusedTap : public Component {
public:
    // An extra reason to turn a press away, asked anew at each press. When it is empty, the
    // button's own flag decides alone.
    std::function<bool()> refused;
    std::function<void(SceneObject&)> show;
    void on_pointer_down() override {
        // Listens to the press itself, not to a click, and only reports it: the game's own
        // handling of the piece is left as it is.
        const auto* b = object().component<Button>();
        const bool locked = (b && !b->interactable()) || (refused && refused());
        if (locked && show) show(object());
    }
};

// What the feel knows of one mission: its panels, its price and closures that read the live report
// and score. The score closure is empty for code typing, the duel and the final mission, and
// callers test it before use.
struct MissionView {
    int n = 0;
    SceneObject* root = nullptr;
    SceneObject* start = nullptr;
    SceneObject* end = nullptr;
    std::function<AttemptReport()> report;
    std::function<std::int32_t()> score;     // the live score (missions 2 .. 7)
    std::int32_t price = 0;
    bool playing = false;                     // started and not ended
    std::int32_t last_score = 0;
    // Canvas point of the piece tapped last. It is the origin until the first tap and is not reset
    // between attempts.
    Vec2 last_tap{};
};

class TileSlides;

// The shared state of the feel, kept alive by the closures that use it.
struct Feel {
    // A copy: the builders' context is gone once the scene is built; the pointers in it live
    // as long as the scene.
    explicit Feel(const SceneContext& c) : context(c), ctx(&context) {}
    SceneContext context;
    // Points into this same object, so a moved Feel would still look at its old place. It has to
    // stay where make_shared put it.
    SceneContext* ctx;
    fx::Effects* fx = nullptr;
    std::unique_ptr<Pops> pops;
    std::vector<MissionView> views;
    Text* go = nullptr;
    SceneObject* lock_badge = nullptr;
    SceneObject* pause_button = nullptr;
    SceneObject* pause_panel = nullptr;
    SceneObject* stage_strip = nullptr;
    Text* stage_text = nullptr;         // the strip's "Stage N of 8"
    std::vector<Image*> stage_dots;     // one a stage, first to last
    // Null when the puzzle's field, palette or swipes were not found; the puzzle then plays
    // without sliding tiles.
    std::unique_ptr<TileSlides> slides;
};

std::string best_key(int n) { return "best.mission" + std::to_string(n); }

// The flag is separate from the value because 0 is a real result: a lost duel is stored as 0. has
// is written on every call, so the caller's starting value does not matter.
std::int32_t stored_best(const SceneContext& ctx, int n, bool& has) {
    Preferences& p = ctx.scene.services().prefs;
    has = p.has_key(best_key(n));
    return has ? p.get_int(best_key(n)) : 0;
}

// Keeps the attempt's result if it beats the best one: the fewest seconds for code typing,
// the best verdict for the duel, the most points elsewhere.
void remember(const SceneContext& ctx, int n, const AttemptReport& r) {
    Preferences& p = ctx.scene.services().prefs;
    // A timed-out attempt is dropped even when its number would beat the stored one.
    if (!r.valid || r.timed_out) return;
    bool has = false;
    const std::int32_t best = stored_best(ctx, n, has);
    std::int32_t value = r.score;
    bool better = !has;
    // Fewer is better here and nowhere else: 24 seconds replace 27. In every branch the comparison
    // is strict, so an equal result is not written again.
    if (n == 1) {
        better = better || value < best;
    } else if (n == 8) {
        // The duel's scores do not rise with the verdict: a draw scores 1000 and a win 800.
        // Storing the band index, 1 and 2, ranks the win above the draw.
        value = band_index(r.band);
        better = better || value > best;
    } else {
        better = better || value > best;
    }
    if (better) p.set_int(best_key(n), value);
}

// Runs at each showing of a start panel and writes its texts again, so a new best result or
// another language appears the next time it opens.
void fill_start_panel(Feel& f, MissionView& v) {
    SceneContext& ctx = *f.ctx;
    SceneObject* box = v.start ? v.start->find_child("Box") : nullptr;
    if (!box) return;
    const int n = v.n;
    if (n == 9) {
        std::int32_t total = 0;
        for (const MissionView& o : f.views) {
            // Adds up the prices of stages 1 to 8. The final mission's own view is left out, since
            // its line tells what the stages take.
            if (o.n <= 8) total += o.price;
        }
        set(text_at(box, "Price"), say(ctx, w_stages_total) + " " + std::to_string(total));
        const std::string energy = std::to_string(tuning::energy_units(catalogue::mission(9).energy));
        set(text_at(box, "Energy"), say(ctx, w_energy) + " " + energy);
        const std::string reward = std::to_string(Game9::reward);
        const std::string payout = say(ctx, {"Each stage pays as usual; the last one adds ", "Каждый этап платит как обычно, последний добавляет "}) +
                                   reward +
                                   say(ctx, {" coins. A failed stage ends the run", " монет. Провал этапа завершает забег"});
        // The limits in these sentences are written out and not taken from mission_bands, so a
        // changed gate needs its text changed here too, in both languages.
        static const Words gates[2] = {
            {"Stages 1-4: typing under 30 s, over 180, over 180, 180 or more points",
             "Этапы 1-4: набор быстрее 30 с, больше 180, больше 180, от 180 очков"},
            {"Stages 5-8: over 250, 180 or more, over 150 points, then a win in the duel",
             "Этапы 5-8: больше 250, от 180, больше 150 очков, затем победа в дуэли"}};
        // For the final mission the three rows have other uses: the first two list the stage gates
        // and the third tells the payout.
        for (int i = 0; i < 3; ++i) {
            SceneObject* row = box->find_child("Band" + std::to_string(i));
            if (!row) continue;
            // The three columns are switched off and the wide text on. Nothing here turns them
            // back, so this panel keeps the wide form.
            for (const char* part : {"Word", "Needs", "Pays"}) {
                if (SceneObject* o = row->find_child(part)) o->set_active(false);
            }
            if (SceneObject* wide = row->find_child("Wide")) {
                wide->set_active(true);
                set(wide->component<Text>(), i < 2 ? say(ctx, gates[i]) : payout);
            }
            if (auto* img = image_at(row, "Icon")) img->set_sprite(i == 2 ? "coin" : "mission9");
        }
    } else {
        set(text_at(box, "Price"), say(ctx, w_price) + " " + std::to_string(v.price));
        set(text_at(box, "Energy"), say(ctx, w_energy) + " " + std::to_string(tuning::energy_units(catalogue::mission(n).energy)));
        const auto bands = mission_bands(n);
        // The panel lists one row for each band, and the row number is also the verdict index, so
        // row 0 gets the worst verdict's word, needs and pay.
        for (int i = 0; i < 3 && i < static_cast<int>(bands.size()); ++i) {
            SceneObject* row = box->find_child("Band" + std::to_string(i));
            if (!row) continue;
            set(text_at(row, "Word"), say(ctx, band_words[i]));
            set(text_at(row, "Needs"), needs_text(ctx, n, bands[static_cast<std::size_t>(i)]));
            set(text_at(row, "Pays"), pays_text(ctx, n, i));
        }
    }
    bool has = false;
    const std::int32_t best = stored_best(ctx, n, has);
    std::string line = say(ctx, w_no_best);
    if (has) {
        if (n == 1) {
            line = say(ctx, w_best) + ": " + std::to_string(best) + " " + say(ctx, w_seconds);
        } else if (n == 8) {
            // The stored number comes from the preferences; the clamp keeps a value outside 0 to 2
            // from reading past the end of band_words.
            line = say(ctx, w_best) + ": " + say(ctx, band_words[std::clamp(best, 0, 2)]);
        } else if (n == 9) {
            // Here the stored number counts the stages passed, so the run ended one stage later: 3
            // passed reads "Stage 4 of 8". A stored 8 means that every stage was passed and reads
            // as a win.
            line = say(ctx, w_best) + ": " + (best >= 8 ? say(ctx, w_win)
                                                        : say(ctx, w_stage) + " " + std::to_string(best + 1) + " " +
                                                              say(ctx, w_of) + " 8");
        } else {
            line = say(ctx, w_best) + ": " + std::to_string(best) + " " + say(ctx, w_points);
        }
    }
    set(text_at(box, "Best"), line);
}

void fill_end_report(Feel& f, MissionView& v) {
    SceneContext& ctx = *f.ctx;
    SceneObject* box = v.end ? v.end->find_child("Box") : nullptr;
    if (!box || !v.report) return;
    const AttemptReport r = v.report();
    // Without a valid report the texts, the marker and the stored best stay as they were.
    if (!r.valid) return;
    remember(ctx, v.n, r);
    const int b = band_index(r.band);
    if (auto* img = image_at(box, "VerdictIcon")) img->set_sprite(band_icons[b]);
    if (auto* halo = image_at(box, "VerdictHalo")) halo->set_outline(band_colors[b]);
    Text* word = text_at(box, "VerdictWord");
    set(word, r.timed_out ? say(ctx, w_timeout) : say(ctx, band_words[b]));
    if (word) word->set_color(band_colors[b]);
    if (Text* line = text_at(box, "Verdict")) line->set_color(band_colors[b]);
    if (v.n == 1) {
        set(text_at(box, "Time"), say(ctx, w_time) + ": " + std::to_string(r.score) + " " + say(ctx, w_seconds));
    }
    // The bar: segment words, the edges between them, the marker in the attempt's band.
    const auto bands = mission_bands(v.n);
    SceneObject* bar = box->find_child("Bands");
    // The code below reads bands up to index 2, so the bar is filled only for a mission with
    // exactly three.
    if (bar && bands.size() == 3) {
        for (int i = 0; i < 3; ++i) set(text_at(bar, ("Segment" + std::to_string(i) + "/Word").c_str()), say(ctx, band_words[i]));
        const std::string unit = v.n == 1 ? " " + say(ctx, w_seconds) : "";
        // Each edge shows the lowest number of a band beside it. The duel has no edges to show.
        // Code typing counts down towards the right and takes the lows of its first two bands, 30
        // and 20; the others take the lows of their last two, 181 and 250 for mission 2.
        if (v.n == 8) {
            set(text_at(bar, "Edge0"), "");
            set(text_at(bar, "Edge1"), "");
        } else if (v.n == 1) {
            set(text_at(bar, "Edge0"), std::to_string(bands[0].low) + unit);
            set(text_at(bar, "Edge1"), std::to_string(bands[1].low) + unit);
        } else {
            set(text_at(bar, "Edge0"), std::to_string(bands[1].low));
            set(text_at(bar, "Edge1"), std::to_string(bands[2].low));
        }
        const BandRow& row = bands[static_cast<std::size_t>(b)];
        // k is the marker's place within its segment, 0 at the left and 1 at the right. A band
        // with an open end, or with one value, has no width to measure against, so the marker
        // stays in the middle.
        float k = 0.5f;
        if (row.low != lowest && row.high != highest && row.high > row.low) {
            // The added half puts each whole score in the middle of its own share of the band.
            // Mission 2 with 200 points lies in 181 to 249, so k is 19.5 / 69, about 0.28.
            k = (static_cast<float>(r.score - row.low) + 0.5f) / static_cast<float>(row.high - row.low + 1);
            if (v.n == 1) k = 1 - k;  // fewer seconds is better: further right
        }
        // Keeps the marker about 17 units inside the segment's ends. A score that does not lie in
        // the reported band is held in the segment by the same limits.
        k = std::clamp(k, 0.06f, 0.94f);
        if (SceneObject* marker = bar->find_child("Marker")) {
            marker->set_active(true);
            // The segment's centre plus the offset within it. The middle band with k at 0.28 gives
            // 0 + (0.28 - 0.5) * 292, about -64.
            const float x = -300.0f + 300.0f * static_cast<float>(b) + (k - 0.5f) * 292.0f;
            // The slide starts just beyond the bar's left end, which lies at -446.
            f.fx->move(*marker, {-450, 0}, {x, 0}, 0.6, fx::Ease::out, 0.15);
        }
    }
    // The gains count up beside the game's lines, which carry the final numbers at once.
    if (Text* coins = text_at(box, "CoinsGain")) {
        // Coins may count down to a negative amount, which brings its own minus sign, so the plus
        // is added from 0 upwards only.
        f.fx->count(*coins, 0, r.coins, 0.9, [](std::int32_t x) { return (x >= 0 ? "+" : "") + std::to_string(x); },
                    0.2);
    }
    if (Text* rep = text_at(box, "ReputationGain")) {
        f.fx->count(*rep, 0, r.reputation, 0.9, [](std::int32_t x) { return "+" + std::to_string(x); }, 0.35);
    }
    if (SceneObject* icon = box->find_child("VerdictIcon")) f.fx->scale(*icon, {0.3f, 0.3f}, {1, 1}, 0.45, fx::Ease::back_out);
}

// A panel's box slides up a little and its backdrop settles: short, and the buttons answer
// meanwhile.
void entrance(fx::Effects& fx, SceneObject& panel) {
    SceneObject* box = panel.find_child("Box");
    if (!box) return;
    // The box's present place is taken as its place of rest; the slide starts 40 units below it
    // and ends there.
    const Vec2 home = box->local_position();
    fx.move(*box, {home.x, home.y - 40}, home, 0.22, fx::Ease::out);
    fx.scale(*box, {0.96f, 0.96f}, {1, 1}, 0.22, fx::Ease::out);
}

// The big 3-2-1-Go over the play area: `step` seconds a count, in step with the clock
// missions' own countdown; it catches no taps.
void count_in(Feel& f, double step) {
    // Four words are scheduled at 0, 1, 2 and 3 steps: with a step of 1 second GO! appears after 3
    // seconds, with 0.55 after 1.65. This only draws; no game is started or held by it.
    if (!f.go) return;
    const std::string words[4] = {"3", "2", "1", say(*f.ctx, w_go)};
    for (int i = 0; i < 4; ++i) {
        Feel* fp = &f;
        // The closures run later, when the array and the loop variable are gone, so each keeps its
        // own copy of the word and of the last flag.
        const std::string w = words[i];
        const bool last = i == 3;
        f.fx->after(step * i, [fp, w, last, step] {
            Text* t = fp->go;
            t->set_text(w);
            t->set_color(last ? col::green : col::amber);
            SceneObject& g = t->object();
            g.set_active(true);
            fp->fx->recolor(g);
            // The shrink must end before the next word arrives, so it takes at most 0.6 of a step:
            // 0.33 seconds for a step of 0.55, and the full 0.35 for a step of 1.
            fp->fx->scale(g, {1.8f, 1.8f}, {1, 1}, std::min(0.35, step * 0.6), fx::Ease::back_out);
            if (last) fp->fx->fade(g, 1, 0, 0.4, step * 0.7, true);
        });
    }
}

void show_lock(Feel& f, SceneObject& piece) {
    // One badge serves all the pieces, so a new refused press takes it away from the piece where
    // it was last shown.
    SceneObject* badge = f.lock_badge;
    if (!badge) return;
    const Vec2 at = piece.canvas_position();
    f.fx->stop(*badge);
    badge->set_local_position(at);
    badge->set_active(true);
    // Brings the badge back to full opacity first, because an earlier fade-out may have been
    // stopped halfway.
    f.fx->fade(*badge, 1, 1, 0.01);
    f.fx->scale(*badge, {1.4f, 1.4f}, {1, 1}, 0.18, fx::Ease::back_out);
    f.fx->shake(*badge, 8, 0.32);
    f.fx->fade(*badge, 1, 0, 0.25, 0.45, true);
}

// Covers and scan cells rely on their button's flag alone; cards and duel cells also pass a test
// of the game's phase, since a press can be out of turn while the button is on.
void guard_piece(Feel& f, SceneObject& piece, std::function<bool()> refused = {}) {
    auto& r = piece.add<RefusedTap>();
    r.refused = std::move(refused);
    Feel* fp = &f;
    r.show = [fp](SceneObject& o) { show_lock(*fp, o); };
}

// Remembers where the last tap on a piece landed, for the score pop.
void note_taps(SceneObject& piece, MissionView* v) {
    auto* b = piece.component<Button>();
    if (!b) return;
    // Wraps the handler the button has now, so this must run after the game has set its own. A
    // later set_handler that does not call the old one would lose the tap's place.
    Button::Handler old = b->handler();
    b->set_handler([old, v](SceneObject& o) {
        // Taken before the game's handler runs, so the point is where the piece was when it was
        // tapped, even if the handler then moves it.
        v->last_tap = o.canvas_position();
        if (old) old(o);
    });
}

// A dimmed veil over a board while the game locks it, with a lock in its corner.
SceneObject& veil(SceneObject& parent, Vec2 at, float w, float h) {
    SceneObject& v = ui::rect(parent, "LockVeil", at, w, h, {0, 0, 0, 150}, 16);
    // The lock sits 30 units in from the top right corner: for a veil of 620 by 560 that is (280,
    // 250).
    ui::picture(v, "Lock", "lock", {w / 2 - 30, h / 2 - 30}, 34, 34);
    v.set_active(false);
    return v;
}

// False for null, and also for an object that is switched on itself but lies under a hidden
// parent.
bool shown(const SceneObject* o) { return o && o->active_in_hierarchy(); }


// The puzzle's tiles slide and merge visibly. The board changes at once, as the game says;
// for a tenth of a second masks of the empty colour cover the squares the move changed and
// copies of the moving tiles glide over them from where they were, then merged tiles pop.
// The move is worked out beforehand by the board's own rules (leading edge first, one merge
// per tile and move), from the values the swipe finds.
class TileSlides {
public:
    TileSlides(fx::Effects& fx, SceneObject& layer, Field& field, ColorManager& palette)
        : fx_(fx), field_(field), palette_(palette) {
        for (int i = 0; i < 24; ++i) {
            masks_.push_back(&ui::rect(layer, "TileMask" + std::to_string(i), {}, 108, 108, {}, 10));
            SceneObject& g = ui::rect(layer, "TileGhost" + std::to_string(i), {}, 108, 108, {}, 10);
            Text& t = ui::label(g, "Number", "", {}, 104, 104, 40, {});
            t.set_bold(true);
            t.set_wrap(false);
            ghosts_.push_back(&g);
        }
        for (SceneObject* o : masks_) o->set_active(false);
        for (SceneObject* o : ghosts_) o->set_active(false);
    }

    // Before the board moves: what will go where.
    void before(Vec2 direction) {
        // The old plan goes first, so a swipe that returns early below leaves no earlier moves to
        // be drawn.
        moves_.clear();
        if (!GameController::GameStarted() || field_.field.empty()) return;
        const int n = static_cast<int>(field_.field.size());
        // A working copy of the values, with 0 for an empty square, lets the move be planned
        // without touching the board. The board is taken as square, n by n.
        std::vector<std::vector<int>> v(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
        std::vector<std::vector<bool>> merged(static_cast<std::size_t>(n), std::vector<bool>(static_cast<std::size_t>(n), false));
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                const Cell* c = field_.field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                v[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = c ? c->Value() : 0;
            }
        }
        const int dx = static_cast<int>(direction.x), dy = static_cast<int>(direction.y);
        if (dx == 0 && dy == 0) return;
        // A swipe's y grows upwards and the board's y downwards, hence the turned signs. A swipe
        // right (1, 0) starts at n - 1 with d = 1 and walks down to 0; a swipe up (0, 1) starts at
        // 0 with d = -1 and walks up to n - 1.
        const int start = (dx > 0 || dy < 0) ? n - 1 : 0;
        const int d = dx != 0 ? dx : -dy;
        auto on = [n](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n; };
        auto val = [&v](int x, int y) -> int& { return v[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; };
        for (int i = 0; i < n; ++i) {
            for (int k = start; k >= 0 && k < n; k -= d) {
                const int x = dx != 0 ? k : i, y = dx != 0 ? i : k;
                const int value = val(x, y);
                if (value == 0) continue;
                int px = x + dx, py = y - dy;
                // Passes over empty squares. The squares ahead already hold their values after the
                // move, because the walk begins at the edge the tiles go towards; from the other
                // end a tile would stop at neighbours that are about to leave.
                while (on(px, py) && val(px, py) == 0) {
                    px += dx;
                    py -= dy;
                }
                // Joins an equal tile unless that square has already merged in this move. Swiping
                // left, 1 1 2 becomes 2 2 0; without the flag the last tile would join the fresh 2
                // and leave a single 3.
                if (on(px, py) && val(px, py) == value && !merged[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)]) {
                    // Values are powers of two, so a merge adds one: two tiles of value 1, shown
                    // as 2, make value 2, shown as 4.
                    val(px, py) += 1;
                    merged[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)] = true;
                    val(x, y) = 0;
                    moves_.push_back({x, y, px, py, value, true});
                    continue;
                }
                const int ex = px - dx, ey = py + dy;  // the last free square before the stop
                // A tile that stays on its square records no move, so a swipe that shifts nothing
                // leaves pending_ false and draws nothing.
                if (ex == x && ey == y) continue;
                val(ex, ey) = value;
                val(x, y) = 0;
                moves_.push_back({x, y, ex, ey, value, false});
            }
        }
        pending_ = !moves_.empty();
    }

    // After the board moved (the late frame of the swipe).
    void after() {
        // This is called every frame, and the flag makes it act once for each planned swipe. The
        // plan holds board squares only; their canvas points are looked up now.
        if (!pending_) return;
        pending_ = false;
        std::size_t m = 0, g = 0;
        auto place = [this](int x, int y) {
            return field_.field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]->object().canvas_position();
        };
        const double slide = 0.1;
        for (const Move& mv : moves_) {
            // Only target squares get a mask. A square that was left is either empty already or
            // the target of another move, which then brings its own mask.
            if (m < masks_.size()) {
                SceneObject* mask = masks_[m++];
                mask->set_local_position(place(mv.tx, mv.ty));
                mask->component<Image>()->set_color(palette_.cell_color(0));
                mask->set_active(true);
                fx_.after(slide, [mask] { mask->set_active(false); });
            }
        }
        // A merge's partner stays put under the mask until the moving tile reaches it.
        for (const Move& mv : moves_) {
            if (!mv.merge || g >= ghosts_.size()) continue;
            // A merge takes two ghosts from the pool, this one that waits and one that moves. All
            // the waiting ones are handed out first, and g goes on counting into the next loop.
            SceneObject* still = ghosts_[g++];
            // mv.value is the value before the merge, which the waiting tile shares with the
            // moving one.
            dress(*still, mv.value);
            fx_.stop(*still);
            still->set_local_scale({1, 1});
            still->set_local_position(place(mv.tx, mv.ty));
            still->set_active(true);
            fx_.after(slide, [still] { still->set_active(false); });
        }
        for (const Move& mv : moves_) {
            // Once the ghosts run out, the remaining tiles change place without a glide; the board
            // itself already holds the result.
            if (g >= ghosts_.size()) break;
            SceneObject* ghost = ghosts_[g++];
            dress(*ghost, mv.value);
            ghost->set_active(true);
            ghost->set_local_scale({1, 1});
            fx_.move(*ghost, place(mv.sx, mv.sy), place(mv.tx, mv.ty), slide, fx::Ease::out);
            const bool merge = mv.merge;
            const std::int32_t value = mv.value;
            // The callback fires after this function has returned, so it takes plain pointers to
            // the effects and to this object. Feel owns both this object and the longer-lived
            // pointer, and it lasts as long as the scene.
            fx::Effects* fx = &fx_;
            TileSlides* self = this;
            fx_.after(slide, [ghost, merge, value, fx, self] {
                if (!merge) {
                    ghost->set_active(false);
                    return;
                }
                // The merged tile pops once over its square, then the board shows alone.
                self->dress(*ghost, value + 1);
                fx->scale(*ghost, {1.18f, 1.18f}, {1, 1}, 0.12, fx::Ease::out);
                // The delay equals the length of the pop above, so the two 0.12 values belong
                // together: a shorter delay would cut the pop off.
                fx->after(0.12, [ghost] { ghost->set_active(false); });
            });
        }
    }

private:
    struct Move {
        // From square (sx, sy) to square (tx, ty). value is the tile's value before any merge, so
        // the merged tile is drawn with value + 1.
        int sx, sy, tx, ty, value;
        bool merge;
    };
    void dress(SceneObject& ghost, std::int32_t value) {
        ghost.component<Image>()->set_color(palette_.cell_color(value));
        // Each ghost got its Number child in the constructor, which is why the lookup is used
        // without a check.
        if (Text* t = ghost.find_child("Number")->component<Text>()) {
            // A value of 3 is shown as 8. The clamp keeps the shift from being negative or
            // reaching the sign bit.
            t->set_text(std::to_string(1 << std::clamp(value, 0, 30)));
            t->set_color(value < 3 ? palette_.PointsDarkColor : palette_.PointsLightColor);
        }
    }
    fx::Effects& fx_;
    Field& field_;
    ColorManager& palette_;
    std::vector<SceneObject*> masks_, ghosts_;
    std::vector<Move> moves_;
    bool pending_ = false;
};

void build_pause(Feel& f) {
    SceneContext& ctx = *f.ctx;
    // Both the button and the panel hang on this layer, which must be set in the context before
    // this runs.
    SceneObject& layer = *ctx.final_panels;
    Feel* fp = &f;
    Scene* scene = &ctx.scene;
    SceneObject& button = ui::button(layer, "Pause", {548, 118}, 170, 52, {}, {}, "II  Pause", ButtonStyle::ghost);
    button.set_active(false);
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(layer, "PausePanel", 640, 330, &box);
    ui::label(*box, "Title", "", {0, 100}, 580, 56, ui::title_size, col::green);
    ui::label(*box, "Text", "", {0, 20}, 580, 70, ui::body_size, col::text);
    // Named "Close" so that Esc, which presses the topmost close control, resumes.
    ui::button(*box, "Close", {0, -100}, 280, 66,
               [fp, scene](SceneObject&) {
                   // Resuming releases the scene's time and hides the panel but does not bring the
                   // button back. The frame watcher does that once it sees play without the pause
                   // panel.
                   scene->set_time_held(false);
                   fp->pause_panel->set_active(false);
               },
               {}, "Resume", ButtonStyle::normal, ui::heading_size);
    button.component<Button>()->set_handler([fp, scene](SceneObject&) {
        // The texts are set at every opening, so they follow the current language. The panel and
        // the button are read through fp at the click, which is why it is early enough to store
        // them at the end of this function.
        SceneObject* b = fp->pause_panel->find_child("Box");
        set(text_at(b, "Title"), say(*fp->ctx, w_paused));
        set(text_at(b, "Text"), say(*fp->ctx, w_paused_text));
        set(text_at(b, "Close/Label"), say(*fp->ctx, w_resume));
        fp->pause_panel->set_active(true);
        fp->pause_button->set_active(false);
        scene->set_time_held(true);
    });
    f.pause_button = &button;
    f.pause_panel = &panel;
}

}  // namespace

void build_mission_feel(SceneContext& ctx) {
    // f and fp only borrow this object. The last watcher copies the shared pointer and so keeps it
    // alive; without that copy Feel would be destroyed when this function returns, and the other
    // closures would hold dangling pointers.
    auto feel = std::make_shared<Feel>(ctx);
    Feel& f = *feel;
    SceneObject& holder = ctx.scene.add_object("Effects");
    f.fx = &fx::Effects::install(holder);

    // Carries what floats over play: pops, count-in, lock badge, and the tiles' masks and ghosts.
    // Their local positions are set from canvas points, so this node has to keep its origin at the
    // canvas origin.
    SceneObject& over = ui::node(*ctx.missions, "Feel");
    f.pops = std::make_unique<Pops>(*f.fx, over);
    Text& go = ui::label(over, "CountIn", "", {0, 20}, 900, 220, 150, col::amber);
    go.set_bold(true);
    go.set_wrap(false);
    go.object().set_active(false);
    f.go = &go;
    SceneObject& badge = ui::rect(over, "LockBadge", {}, 64, 64, {40, 8, 8, 230}, 32, col::red);
    ui::picture(badge, "Lock", "lock", {}, 38, 38);
    badge.set_active(false);
    f.lock_badge = &badge;

    // The views of the nine missions.
    f.views.resize(9);
    for (int n = 1; n <= 9; ++n) {
        // Mission n lies at index n - 1. The closures below keep pointers to these elements, so
        // the vector must not grow or shrink after the resize above.
        MissionView& v = f.views[static_cast<std::size_t>(n - 1)];
        v.n = n;
        v.root = ctx.mission_roots[static_cast<std::size_t>(n - 1)];
    }
    // The missions are built before their feel (build_missions), so every controller is there.
    {
        MissionView& v = f.views[0];
        const Game1& g1 = wired(ctx.g1, "SceneContext::g1");
        v.start = g1.StartPanel;
        v.end = g1.EndPanel;
        v.price = g1.NMoney;
        Clicks* cc = &wired(ctx.cc, "SceneContext::cc");
        // The report is read when the closure is called, not now, so the end panel gets the
        // numbers of the attempt that has just ended.
        v.report = [cc] { return cc->report; };
    }
    MissionController* cs[9] = {nullptr, ctx.g2, ctx.g3, ctx.g4, ctx.g5, ctx.g6, ctx.g7, ctx.g8, nullptr};
    for (int n = 2; n <= 8; ++n) {
        MissionController* c = &wired(cs[n - 1], "SceneContext::g2 .. g8");
        MissionView& v = f.views[static_cast<std::size_t>(n - 1)];
        v.start = c->StartPanel;
        v.end = c->EndPanel;
        v.price = c->NMoney;
        v.report = [c] { return c->report; };
        // The duel gets no score closure, so the frame watcher shows no score pops for it.
        if (n <= 7) v.score = [c] { return c->PointCounter; };
    }
    f.views[8].start = wired(ctx.g9, "SceneContext::g9").StartPanel;

    Feel* fp = &f;
    for (MissionView& v : f.views) {
        MissionView* vp = &v;
        if (v.start) {
            f.fx->on_shown(*v.start, [fp, vp] {
                fill_start_panel(*fp, *vp);
                entrance(*fp->fx, *vp->start);
            });
        }
        if (v.end) {
            f.fx->on_shown(*v.end, [fp, vp] {
                // Clearing the flag makes the next run count as a fresh start: the frame watcher
                // gives a count-in only to a mission that was not playing.
                vp->playing = false;
                fill_end_report(*fp, *vp);
                entrance(*fp->fx, *vp->end);
            });
        }
    }
    // The final mission's own panels.
    if (ctx.g9) {
        Game9* g9 = ctx.g9;
        for (SceneObject* p : {g9->EndPanel, g9->FinishPanel}) {
            if (p) f.fx->on_shown(*p, [fp, p] { entrance(*fp->fx, *p); });
        }
        if (g9->EndPanel) {
            f.fx->on_shown(*g9->EndPanel, [fp] {
                // Showing this panel counts as passing all eight stages. No comparison is needed,
                // because no branch stores more than 8.
                fp->ctx->scene.services().prefs.set_int(best_key(9), 8);
            });
        }
        if (g9->Button) {
            f.fx->on_shown(*g9->Button, [fp, g9] {
                Preferences& prefs = fp->ctx->scene.services().prefs;
                bool has = false;
                const std::int32_t best = stored_best(*fp->ctx, 9, has);
                // The running stage is counted from 1, so one less has been passed: a run that
                // ends in stage 4 stores 3. The lower limit of 0 covers a stage of 0.
                const std::int32_t passed = std::max(0, g9->stage() - 1);
                // Only an improvement is written, so a later run that stops early does not replace
                // a stored 8.
                if (!has || passed > best) prefs.set_int(best_key(9), passed);
            });
        }
        // The stage panel's banner sits below the title; a strip says which stage runs.
        if (g9->Panel) {
            // The resting place is set once here, and the slide at each showing ends on the same
            // point, so the two values of -262 must agree.
            if (SceneObject* banner = g9->Panel->find_child("Box")) banner->set_local_position({0, -262});
            f.fx->on_shown(*g9->Panel, [fp, g9] {
                if (SceneObject* banner = g9->Panel->find_child("Box")) {
                    fp->fx->move(*banner, {0, -400}, {0, -262}, 0.25, fx::Ease::out);
                }
            });
        }
        SceneObject& strip = ui::frame(*ctx.final_panels, "StageStrip", {110, 340}, 560, 36, col::panel_solid, col::amber);
        for (int s = 0; s < 8; ++s) {
            // Dots run from x 40 in steps of 28, so the eighth is centred at 236 and ends at 245,
            // inside the strip's right edge at 280.
            SceneObject& dot = ui::rect(strip, "Dot" + std::to_string(s), {40.0f + 28.0f * static_cast<float>(s), 0}, 18, 18, col::green_dim, 9);
            f.stage_dots.push_back(dot.component<Image>());
        }
        f.stage_text = &ui::label(strip, "Text", "", {-130, 0}, 260, 40, ui::body_size, col::amber, TextAlign::left);
        f.stage_text->set_bold(true);
        strip.set_active(false);
        f.stage_strip = &strip;
    }

    build_pause(f);

    // Missions 2 .. 8: their play objects.
    auto views = [fp](int n) -> MissionView* { return &fp->views[static_cast<std::size_t>(n - 1)]; };
    if (ctx.g2) {
        for (std::size_t i = 0; i < ctx.g2->G2.size(); ++i) {
            G2Logic* l = ctx.g2->G2[i];
            // The list contains this object too, so code that goes through the peers meets itself
            // and has to allow for that.
            l->peers = ctx.g2->G2;
            l->spacing = 120.0f;
            if (i < ctx.g2->Obj.size() && ctx.g2->Obj[i]) note_taps(*ctx.g2->Obj[i], views(2));
        }
    }
    if (ctx.g4 && ctx.g4->G4) {
        G4Logic* l = ctx.g4->G4;
        for (SceneObject* cover : l->Objects) {
            if (!cover) continue;
            note_taps(*cover, views(4));
            // The two helpers do not get in each other's way: note_taps wraps the click handler,
            // while this one adds a component that hears the press, which also works on a locked
            // button.
            guard_piece(f, *cover);
        }
        // A found pair leaves a tick in its two places, not a dark hole.
        for (std::size_t i = 0; i < l->ParObjects.size(); ++i) {
            SceneObject* face = l->ParObjects[i];
            if (!face) continue;
            // Hung on the game's object and not on the face, since a child of the face would
            // disappear along with it.
            SceneObject& tick = ui::picture(l->object(), "Found" + std::to_string(i), "verdict_top", face->local_position(), 40, 40);
            tick.component<Image>()->set_color({255, 255, 255, 150});
            tick.set_active(false);
            SceneObject* tp = &tick;
            f.fx->watch([face, tp] {
                // A face that is off under a parent that is on screen means its pair was found.
                // The test of the parent keeps the ticks off while the whole game is hidden.
                const bool on = !face->active() && face->parent() && face->parent()->active_in_hierarchy();
                // Watchers run every frame, so the state is set only when it differs; the others
                // here follow the same pattern.
                if (tp->active() != on) tp->set_active(on);
            });
        }
        // While a cover slides every cover is locked: the board dims.
        SceneObject* board = ctx.g4->G4->object().find_child("Board");
        if (board) {
            SceneObject& v = veil(ctx.g4->G4->object(), board->local_position(), 620, 560);
            SceneObject* vp = &v;
            f.fx->watch([l, vp] {
                // Off screen the veil is simply off: no walk over the covers every frame.
                if (!l->object().active_in_hierarchy()) {
                    if (vp->active()) vp->set_active(false);
                    return;
                }
                // A board without covers counts as open. A cover that is hidden cannot be pressed,
                // so it does not lift the veil even if its button is on.
                bool all_locked = !l->Objects.empty();
                for (SceneObject* c : l->Objects) {
                    const auto* b = c ? c->component<Button>() : nullptr;
                    if (b && b->interactable() && c->active_in_hierarchy()) all_locked = false;
                }
                if (vp->active() != all_locked) vp->set_active(all_locked);
            });
        }
    }
    if (ctx.g5 && ctx.g5->G5) {
        G5Logic* l = ctx.g5->G5;
        // A scanned cell that told nothing keeps a faint mark until the targets are hidden
        // anew, so a miss is never a tap without a trace.
        auto marks = std::make_shared<std::vector<SceneObject*>>();
        for (std::size_t r = 0; r < l->matrix.size(); ++r) {
            auto& row = l->matrix[r];
            for (std::size_t c = 0; c < row.Buttons.size(); ++c) {
                SceneObject* cell = row.Buttons[c];
                // Texts may be shorter than Buttons; a cell without a text of its own is treated
                // as one with nothing to tell.
                SceneObject* hint = c < row.Texts.size() ? row.Texts[c] : nullptr;
                if (!cell || !cell->parent()) continue;
                note_taps(*cell, views(5));
                guard_piece(f, *cell);
                Text& mark = ui::label(*cell->parent(), "Miss", "x", {}, 60, 60, ui::heading_size, col::green_dim);
                mark.object().set_active(false);
                SceneObject* mp = &mark.object();
                marks->push_back(mp);
                auto* b = cell->component<Button>();
                Button::Handler old = b->handler();
                // This wraps the handler that note_taps has already wrapped, so a tap goes to the
                // tap note, then to the game, and then back here. The game must come first,
                // because the test below reads the sprite and the hint it leaves.
                b->set_handler([old, mp, hint, cell, l](SceneObject& o) {
                    if (old) old(o);
                    const auto* img = cell->component<Image>();
                    // Any sprite other than StartCell counts as a hit. A cell without an image
                    // counts as a miss.
                    const bool hit = img && img->sprite() != l->StartCell;
                    if (!hit && !(hint && hint->active())) mp->set_active(true);
                });
            }
        }
        // Held by a shared pointer, because the watcher has to carry the last count from one frame
        // to the next.
        auto last_found = std::make_shared<std::int32_t>(0);
        SceneObject* grid = &l->object();
        f.fx->watch([l, marks, last_found, grid] {
            // A new layout (the count of found targets starts again) or a new attempt.
            if (l->counter < *last_found || !grid->active_in_hierarchy()) {
                for (SceneObject* m : *marks) {
                    if (m->active()) m->set_active(false);
                }
            }
            *last_found = l->counter;
        });
        // Each scan locks the grid for two seconds: a light veil says so.
        if (SceneObject* board = grid->find_child("Board")) {
            const auto* r = board->component<RectSize>();
            // Takes the board's own size when it has one, and 700 by 460 otherwise.
            SceneObject& v = veil(*grid, board->local_position(), r ? r->width() : 700, r ? r->height() : 460);
            v.component<Image>()->set_color({0, 0, 0, 70});
            SceneObject* vp = &v;
            f.fx->watch([l, vp, grid] {
                // Off screen the veil is simply off: no walk over the cells every frame.
                if (!grid->active_in_hierarchy()) {
                    if (vp->active()) vp->set_active(false);
                    return;
                }
                // Starts as locked, and one usable button anywhere in the grid is enough to lift
                // the veil.
                bool locked = true;
                for (auto& row : l->matrix) {
                    for (SceneObject* c : row.Buttons) {
                        const auto* b = c ? c->component<Button>() : nullptr;
                        if (b && b->interactable()) locked = false;
                    }
                }
                if (vp->active() != locked) vp->set_active(locked);
            });
        }
    }
    if (ctx.g7 && ctx.g7->gg) {
        G7Logic* l = ctx.g7->gg;
        for (SceneObject* card : l->Cards) {
            if (!card) continue;
            note_taps(*card, views(7));
            // Outside the answer phase a press is refused even if the card's button happens to be
            // on.
            guard_piece(f, *card, [l] { return !l->answering(); });
        }
        // Until the answer phase the cards only show: a caption says so.
        Text& hint = ui::label(l->object(), "Memorize", "", {0, -195}, 700, 36, ui::body_size, col::amber);
        Text* hp = &hint;
        SceneContext* cp = f.ctx;
        f.fx->watch([l, hp, cp] {
            const bool on = l->object().active_in_hierarchy() && !l->answering();
            // The caption stays in place and is emptied instead of hidden. Comparing the wanted
            // text with the shown one also picks up a change of language.
            std::string want = on ? say(*cp, w_memorize) : "";
            if (hp->text() != want) hp->set_text(want);
        });
    }
    if (ctx.g6 && ctx.g6->Obj) {
        SceneObject* puzzle = ctx.g6->Obj;
        SceneObject* board = puzzle->find_child("Board");
        Field* field = board ? board->component<Field>() : nullptr;
        auto* palette = puzzle->component<ColorManager>();
        auto* swipes = puzzle->component<Swipes>();
        // All three parts are needed: the field for values and places, the palette for colours and
        // the swipes for the moment of the move.
        if (field && palette && swipes) {
            f.slides = std::make_unique<TileSlides>(*f.fx, over, *field, *palette);
            TileSlides* ts = f.slides.get();
            // Subscribed before the board's own handler (which joins when the board starts),
            // so it sees the tiles as they were.
            swipes->SwipeEvent.subscribe([ts](Vec2 d) { ts->before(d); });
            f.fx->watch([ts] { ts->after(); });
        }
    }
    if (ctx.g8 && ctx.g8->gg) {
        GLogic8* l = ctx.g8->gg;
        for (auto& row : l->matrix) {
            for (SceneObject* cell : row.Cells) {
                // After the duel is decided, a press shows the lock even on a cell that is still
                // free.
                if (cell) guard_piece(f, *cell, [l] { return l->decided(); });
            }
        }
        // The count panel says who plays which mark, the board whose move it is.
        SceneObject* panel = ctx.g8->CountPanel;
        // These four stay null when there is no count panel; the watcher below tests the marks,
        // and set passes over a null text.
        Text* you_word = nullptr;
        Text* cpu_word = nullptr;
        Image* you_mark = nullptr;
        Image* cpu_mark = nullptr;
        if (panel) {
            panel->set_local_position({548, 246});
            if (auto* r = panel->component<RectSize>()) r->set_size(170, 130);
            if (SceneObject* icon = panel->find_child("ScoreIcon")) icon->set_active(false);
            you_word = &ui::label(*panel, "YouWord", "", {-20, 30}, 90, 40, ui::body_size, col::text, TextAlign::left);
            you_mark = ui::picture(*panel, "YouMark", "mark_x", {50, 30}, 40, 40).component<Image>();
            cpu_word = &ui::label(*panel, "CpuWord", "", {-20, -30}, 90, 40, ui::body_size, col::muted, TextAlign::left);
            cpu_mark = ui::picture(*panel, "CpuMark", "mark_o", {50, -30}, 40, 40).component<Image>();
        }
        Text& turn = ui::label(l->object(), "Turn", "", {0, -280}, 600, 40, ui::heading_size, col::green);
        turn.set_bold(true);
        // The pitch of 162 and the margin of 18 repeat the frame in build_minigame8: 3 * 162 + 18
        // = 504, so the veil covers it exactly. A change there has to be repeated here.
        SceneObject& v = veil(l->object(), {0, 0}, 3 * 162 + 18, 3 * 162 + 18);
        Text* tp = &turn;
        SceneObject* vp = &v;
        SceneContext* cp = f.ctx;
        f.fx->watch([l, tp, vp, panel, cp, you_word, cpu_word, you_mark, cpu_mark] {
            // Nothing is reset off screen: the turn label and the veil are children of the game's
            // object and go out of sight with it.
            if (!l->object().active_in_hierarchy()) return;
            bool any_open = false;
            for (auto& row : l->matrix) {
                for (SceneObject* c : row.Cells) {
                    const auto* b = c ? c->component<Button>() : nullptr;
                    if (b && b->interactable()) any_open = true;
                }
            }
            const bool decided = l->decided();
            std::string want = decided ? "" : say(*cp, any_open ? w_your_move : w_cpu_move);
            if (tp->text() != want) tp->set_text(want);
            tp->set_color(any_open ? col::green : col::muted);
            // While the duel is undecided, a board with no open cell means that the computer is to
            // move, so it is dimmed. A finished duel stays bright.
            const bool dim = !decided && !any_open;
            if (vp->active() != dim) vp->set_active(dim);
            if (panel && l->Sprites.size() >= 2) {
                // Rand equal to 1 gives the player the second sprite and any other value the
                // first. The computer gets the other one, 1 - mine.
                const std::size_t mine = l->Rand == 1 ? 1 : 0;
                if (you_mark) you_mark->set_sprite(l->Sprites[mine]);
                if (cpu_mark) cpu_mark->set_sprite(l->Sprites[1 - mine]);
                set(you_word, say(*cp, w_you));
                set(cpu_word, say(*cp, w_cpu));
            }
        });
    }

    // A points label the game leaves empty (card order never writes one) shows the score
    // through a stand-in of the same look.
    for (int n = 2; n <= 7; ++n) {
        MissionController* c = cs[n - 1];
        SceneObject* panel = c ? c->CountPanel : nullptr;
        Text* points = panel ? text_at(panel, "Points") : nullptr;
        SceneObject* stand_in = panel ? panel->find_child("StandIn") : nullptr;
        if (!points || !stand_in) continue;
        f.fx->watch([c, points, stand_in, panel] {
            const bool on = panel->active_in_hierarchy() && points->object().active_in_hierarchy() && points->text().empty();
            if (stand_in->active() != on) stand_in->set_active(on);
            if (on) set(stand_in->component<Text>(), std::to_string(c->PointCounter));
        });
    }

    // Every frame: which mission plays, its count-in, score pops, the pause button, the
    // stage strip, and a stand-in for a points label the game leaves empty.
    // This watcher owns the shared state, so it lives as long as the scene.
    f.fx->watch([feel] {
        Feel& f = *feel;
        SceneContext& ctx = *f.ctx;
        bool any_playing = false;
        for (MissionView& v : f.views) {
            if (v.n == 9 || !v.root) continue;
            // A mission is in play when its root is visible and neither its start panel nor its
            // end panel is.
            const bool on_screen = shown(v.root) && !shown(v.start) && !shown(v.end);
            if (on_screen && !v.playing) {
                v.playing = true;
                // The score at the start is the base for later pops, so a value left from before
                // does not pop up as a gain.
                v.last_score = v.score ? v.score() : 0;
                // Clock missions and code typing count 3, 2, 1 a second; the others start at
                // once, so their count-in is quicker and only a sign.
                count_in(f, v.n <= 5 ? 1.0 : 0.55);
            }
            // Leaving the screen ends the attempt for the feel. The start panel alone does not
            // clear the flag; the end panel and a hidden root do.
            if (!shown(v.root)) v.playing = false;
            if (!on_screen) continue;
            any_playing = true;
            if (v.score) {
                const std::int32_t s = v.score();
                // Changes that fall between two frames come out as one pop with their sum: from 40
                // to 70 shows "+30".
                if (s != v.last_score) {
                    Vec2 at = v.last_tap;
                    // Taps are not noted in missions 3 and 6, so their pops take another place: 70
                    // units above the player, or a fixed point for the puzzle.
                    if (v.n == 3 && ctx.g3 && ctx.g3->Player) { const Vec2 q = ctx.g3->Player->canvas_position(); at = {q.x, q.y + 70}; }
                    if (v.n == 6) at = {0, 300};
                    f.pops->pop(at, s - v.last_score);
                    v.last_score = s;
                }
            }
        }
        const bool chain = ctx.g9 && ctx.g9->counter == 1;
        const bool stage_panel = ctx.g9 && shown(ctx.g9->Panel);
        // Pause is offered during play only. The button goes away under the stage panel, the pause
        // panel and the final mission's closing panels, and comes back by itself once they are
        // gone.
        const bool pause_on = any_playing && !stage_panel && !shown(f.pause_panel) &&
                              !(ctx.g9 && (shown(ctx.g9->EndPanel) || shown(ctx.g9->FinishPanel)));
        if (f.pause_button && f.pause_button->active() != pause_on) {
            f.pause_button->set_active(pause_on);
            set(text_at(f.pause_button, "Label"), "II  " + say(ctx, w_pause));
        }
        if (f.stage_strip) {
            // The strip needs a running chain and a stage above 0, and it gives way to either
            // closing panel.
            const bool strip_on = chain && ctx.g9->stage() > 0 && !shown(ctx.g9->EndPanel) && !shown(ctx.g9->FinishPanel);
            if (f.stage_strip->active() != strip_on) f.stage_strip->set_active(strip_on);
            if (strip_on) {
                const std::int32_t s = ctx.g9->stage();
                set(f.stage_text, say(ctx, w_stage) + " " + std::to_string(s) + " " + say(ctx, w_of) + " 8");
                for (std::size_t i = 0; i < f.stage_dots.size(); ++i) {
                    const auto stage = static_cast<std::int32_t>(i) + 1;
                    // Passed stages are green, the running one amber and the rest dim: in stage 3
                    // that is two green, one amber and five dim.
                    if (Image* dot = f.stage_dots[i]) dot->set_color(stage < s ? col::green : stage == s ? col::amber : col::green_dim);
                }
            }
        }
    });
}

}  // namespace vzlom
