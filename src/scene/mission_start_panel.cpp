// The missions' start panels, what each verdict needs and pays, and the best results.
#include <algorithm>
#include <string>
#include <vector>

#include "missions/Game9.hpp"
#include "platform/prefs.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/tuning.hpp"
#include "scene/catalogue_missions.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/mission_panels.hpp"

namespace vzlom {

using namespace mission_feel;

namespace {

constexpr Words w_price{"Price", "Цена"};
constexpr Words w_energy{"Energy", "Энергия"};
constexpr Words w_best{"Best result", "Лучший результат"};
constexpr Words w_no_best{"No result yet: this is your first run", "Результата ещё нет: это первая попытка"};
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

// What each verdict pays, worst first: coins as a formula of the points ("P"), then reputation.
struct Pay {
    const char* coins;
    int reputation;
};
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
    const auto at = formula.find('P');
    if (at != std::string::npos) formula.replace(at, 1, say(ctx, w_points_formula));
    return formula;
}

std::string needs_text(const SceneContext& ctx, int n, const BandRow& r) {
    if (n == 8) return say(ctx, r.band == VerdictBand::excellent ? w_win : r.band == VerdictBand::not_bad ? w_draw : w_loss);
    const std::string unit = n == 1 ? std::string(" ") + say(ctx, w_seconds) : std::string(" ") + say(ctx, w_points);
    if (r.low == lowest) {
        if (n == 1) return say(ctx, w_under) + " " + std::to_string(r.high + 1) + unit;
        return say(ctx, w_up_to) + " " + std::to_string(r.high) + unit;
    }
    if (r.high == highest) return std::to_string(r.low) + unit + " " + say(ctx, w_or_more);
    return std::to_string(r.low) + "-" + std::to_string(r.high) + unit;
}

std::string pays_text(const SceneContext& ctx, int n, int row) {
    const Pay& p = pays[n - 1][row];
    std::string s = say(ctx, w_coins) + ": " + with_points_word(ctx, p.coins) + " + " + say(ctx, w_power);
    if (p.reputation > 0) s += ", " + say(ctx, w_rep) + " +" + std::to_string(p.reputation);
    if (row == 0) {
        s += ", " + say(ctx, {"fine ", "штраф "}) + std::to_string(tuning::fine_seconds / 60) + say(ctx, {" min", " мин"});
    }
    return s;
}

}  // namespace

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
        case 8: return {{B::very_bad, 0, 0}, {B::not_bad, 1000, 1000}, {B::excellent, 800, 800}};
        default: return {};
    }
}

// ---- start panel ------------------------------------------------------------------------------

SceneObject& mission_start_panel(SceneObject& root, int n, const std::string& name_key, const char* name,
                                 const std::string& howto_key, const std::string& howto, Button::Handler on_start,
                                 Button::Handler on_back) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(root, "StartPanel", 1200, 690, &box);
    // Nothing of the screen behind shows through: the panel is the mission's cover.
    panel.component<Image>()->set_color({6, 10, 8, 255});
    // Every line is set at the phone's reading sizes; a band's row has room for its longest
    // words in either language on one line.
    ui::rect(*box, "PictureFrame", {-510, 260}, 140, 140, col::panel_light, 16, col::green_dim);
    ui::picture(*box, "Icon", "mission" + std::to_string(n), {-510, 260}, 116, 116);
    ui::localized_label(*box, "Title", name_key, name, {70, 290}, 1000, 56, ui::legible::title_size,
                        n == 9 ? col::amber : col::green, TextAlign::left);
    // Price and energy, filled when the panel shows.
    ui::picture(*box, "CoinIcon", "coin", {-410, 226}, 32, 32);
    ui::label(*box, "Price", "", {-212, 226}, 340, 40, ui::legible::body_size, col::text, TextAlign::left);
    ui::picture(*box, "EnergyIcon", "energy", {150, 226}, 32, 32);
    ui::label(*box, "Energy", "", {348, 226}, 340, 40, ui::legible::body_size, col::text, TextAlign::left);
    ui::localized_label(*box, "HowTo", howto_key, howto, {0, 118}, 1140, 130, ui::legible::body_size, col::text);
    // What each verdict needs and pays, worst first (the final mission: its stage gates).
    for (int i = 0; i < 3; ++i) {
        const float y = 10.0f - 62.0f * static_cast<float>(i);
        SceneObject& row = ui::rect(*box, "Band" + std::to_string(i), {0, y}, 1150, 58, col::panel_light, 8);
        ui::picture(row, "Icon", band_icons[i], {-548, 0}, 34, 34);
        ui::label(row, "Word", "", {-420, 0}, 200, 46, ui::legible::body_size, band_colors[i], TextAlign::left).set_bold(true);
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

int band_index(VerdictBand b) {
    return b == VerdictBand::excellent ? 2 : b == VerdictBand::not_bad ? 1 : 0;
}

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

std::string best_key(int n) { return "best.mission" + std::to_string(n); }

std::int32_t stored_best(const SceneContext& ctx, int n, bool& has) {
    Preferences& p = ctx.scene.services().prefs;
    has = p.has_key(best_key(n));
    return has ? p.get_int(best_key(n)) : 0;
}

void remember(const SceneContext& ctx, int n, const AttemptReport& r) {
    Preferences& p = ctx.scene.services().prefs;
    if (!r.valid || r.timed_out) return;
    bool has = false;
    const std::int32_t best = stored_best(ctx, n, has);
    std::int32_t value = r.score;
    bool better = !has;
    if (n == 1) {
        better = better || value < best;
    } else if (n == 8) {
        value = band_index(r.band);
        better = better || value > best;
    } else {
        better = better || value > best;
    }
    if (better) p.set_int(best_key(n), value);
}

void fill_start_panel(Feel& f, MissionView& v) {
    SceneContext& ctx = *f.ctx;
    SceneObject* box = v.start ? v.start->find_child("Box") : nullptr;
    if (!box) return;
    const int n = v.n;
    if (n == 9) {
        std::int32_t total = 0;
        for (const MissionView& o : f.views) {
            if (o.n <= 8) total += o.price;
        }
        set(text_at(box, "Price"), say(ctx, w_stages_total) + " " + std::to_string(total));
        const std::string energy = std::to_string(tuning::energy_units(catalogue::mission(9).energy));
        set(text_at(box, "Energy"), say(ctx, w_energy) + " " + energy);
        const std::string reward = std::to_string(Game9::reward);
        const std::string payout = say(ctx, {"Each stage pays as usual; the last one adds ", "Каждый этап платит как обычно, последний добавляет "}) +
                                   reward +
                                   say(ctx, {" coins. A failed stage ends the run", " монет. Провал этапа завершает забег"});
        static const Words gates[2] = {
            {"Stages 1-4: typing under 30 s, over 180, over 180, 180 or more points",
             "Этапы 1-4: набор быстрее 30 с, больше 180, больше 180, от 180 очков"},
            {"Stages 5-8: over 250, 180 or more, over 150 points, then a win in the duel",
             "Этапы 5-8: больше 250, от 180, больше 150 очков, затем победа в дуэли"}};
        for (int i = 0; i < 3; ++i) {
            SceneObject* row = box->find_child("Band" + std::to_string(i));
            if (!row) continue;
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
            line = say(ctx, w_best) + ": " + say(ctx, band_words[std::clamp(best, 0, 2)]);
        } else if (n == 9) {
            line = say(ctx, w_best) + ": " + (best >= 8 ? say(ctx, w_win)
                                                        : say(ctx, w_stage) + " " + std::to_string(best + 1) + " " +
                                                              say(ctx, w_of) + " 8");
        } else {
            line = say(ctx, w_best) + ": " + std::to_string(best) + " " + say(ctx, w_points);
        }
    }
    set(text_at(box, "Best"), line);
}

}  // namespace mission_feel

}  // namespace vzlom
