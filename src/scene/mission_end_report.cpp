// The missions' end reports: the verdict, the score against the bands, the gains counting up.
#include <algorithm>
#include <string>
#include <vector>

#include "progress/MonitorClicks.hpp"
#include "scene/effects.hpp"
#include "scene/mission_feel_shared.hpp"
#include "scene/mission_panels.hpp"

namespace vzlom {

using namespace mission_feel;

namespace {

// Lays out a mission's end report and, whenever that panel is shown, fills it from the attempt's
// result. mission_end_panel creates the widgets with empty texts and hands the game's own report
// lines back through `out`. build_mission_feel hooks fill_end_report to the panel's showing, and
// it finds the same widgets again by their child names under "Box". Those names are therefore the
// link between the two halves: rename one in both places, or its part of the report stays blank.
constexpr Words w_time{"Time", "Время"};
constexpr Words w_timeout{"Time out", "Время вышло"};

}  // namespace

// ---- end report --------------------------------------------------------------------------------

SceneObject& mission_end_panel(SceneObject& root, std::size_t lines, std::vector<Text*>& out, Button::Handler on_close) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(root, "EndPanel", 960, 640, &box);
    panel.component<Image>()->set_color({6, 10, 8, 255});
    ui::localized_label(*box, "Title", "missions.report", "Mission report", {0, 276}, 880, 44, ui::legible::heading_size,
                        col::muted);
    ui::rect(*box, "VerdictHalo", {-380, 196}, 104, 104, col::panel_light, 52, col::green_dim);
    ui::picture(*box, "VerdictIcon", "verdict_top", {-380, 196}, 84, 84);
    ui::label(*box, "VerdictWord", "", {84, 214}, 760, 56, 42, col::green, TextAlign::left).set_bold(true);
    // The game's report lines: verdict, coins, reputation, points.
    static const char* names[4] = {"Verdict", "Coins", "Reputation", "Points"};
    // Indexed by report line, not from top to bottom: points, the last index, sit at y -8, above
    // coins at -64 and reputation at -120.
    static const Vec2 places[4] = {{84, 160}, {-100, -64}, {-100, -120}, {-100, -8}};
    static const float widths[4] = {740, 700, 700, 700};
    // Pointers are appended in report line order, so with an empty `out` its index is the line
    // number. A count above four adds nothing more.
    for (std::size_t i = 0; i < lines && i < 4; ++i) {
        Text& t = ui::label(*box, names[i], "", places[i], widths[i], 46, ui::legible::body_size,
                            i == 0 ? col::amber : col::text, TextAlign::left);
        out.push_back(&t);
    }
    // Code typing has no points line: its time goes where the points would be.
    if (lines < 4) ui::label(*box, "Time", "", places[3], widths[3], 46, ui::legible::body_size, col::text, TextAlign::left);
    // The score against the bands.
    SceneObject& bar = ui::node(*box, "Bands", {0, 66});
    // Centres at -300, 0 and 300 with a width of 292 leave gaps of 8. The edge labels at -150 and
    // 150 sit under the middle of those gaps.
    for (int i = 0; i < 3; ++i) {
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        SceneObject& seg = ui::rect(bar, "Segment" + std::to_string(i), {x, 0}, 292, 20,
                                    {band_colors[i].r, band_colors[i].g, band_colors[i].b, 90}, 6, band_colors[i]);
        ui::label(seg, "Word", "", {0, 27}, 280, 30, ui::legible::small_size, band_colors[i]);
    }
    ui::label(bar, "Edge0", "", {-150, -28}, 120, 30, ui::legible::small_size, col::muted);
    ui::label(bar, "Edge1", "", {150, -28}, 120, 30, ui::legible::small_size, col::muted);
    SceneObject& marker = ui::rect(bar, "Marker", {0, 0}, 8, 34, col::text, 3, col::background);
    // Stays hidden until fill_end_report has a band to place it in.
    marker.set_active(false);
    // Coins and reputation counting up beside their lines.
    ui::label(*box, "CoinsGain", "", {330, -64}, 150, 40, ui::legible::heading_size, col::amber, TextAlign::right).set_bold(true);
    ui::picture(*box, "CoinIcon", "coin", {430, -64}, 34, 34);
    ui::label(*box, "ReputationGain", "", {330, -120}, 150, 40, ui::legible::heading_size, col::cyan, TextAlign::right)
        .set_bold(true);
    ui::picture(*box, "ReputationIcon", "reputation", {430, -120}, 34, 34);
    // The warning that a fine follows goes at end_report_fine_place.
    ui::thumb_sized(ui::button(*box, "Close", {0, -254}, 260, 66, std::move(on_close), "missions.close", "Close", ButtonStyle::normal,
               ui::legible::heading_size));
    return panel;
}

Text* end_report_fine_line(SceneObject& end_panel) { return text_at(&end_panel, "Box/FineLine"); }

namespace mission_feel {

// Each early return leaves the panel as it stands, since nothing is cleared first.
void fill_end_report(Feel& f, MissionView& v) {
    SceneContext& ctx = *f.ctx;
    SceneObject* box = v.end ? v.end->find_child("Box") : nullptr;
    if (!box || !v.report) return;
    const AttemptReport r = v.report();
    if (!r.valid) return;
    using mission_table::Score;
    const mission_table::Mission& m = *v.row;
    const bool seconds = m.score == Score::seconds;
    // Comes after the validity check, so an invalid report cannot reach the stored best.
    remember(ctx, v, r);
    // One index picks the icon, colour, word and table row, so it must stay within 0 to 2, worst
    // to best.
    const int b = band_index(r.band);
    if (auto* img = image_at(box, "VerdictIcon")) img->set_sprite(band_icons[b]);
    if (auto* halo = image_at(box, "VerdictHalo")) halo->set_outline(band_colors[b]);
    // A timeout changes only the word; icon and colours still follow the band.
    Text* word = text_at(box, "VerdictWord");
    set(word, r.timed_out ? say(ctx, w_timeout) : say(ctx, band_words[b]));
    if (word) word->set_color(band_colors[b]);
    if (Text* line = text_at(box, "Verdict")) line->set_color(band_colors[b]);
    if (seconds) {
        set(text_at(box, "Time"), say(ctx, w_time) + ": " + std::to_string(r.score) + " " + say(ctx, w_seconds));
    }
    // The bar: segment words, the edges between them, the marker in the attempt's band.
    const auto& bands = m.bands;
    SceneObject* bar = m.score == Score::chain ? nullptr : box->find_child("Bands");
    if (bar) {
        for (int i = 0; i < 3; ++i) set(text_at(bar, ("Segment" + std::to_string(i) + "/Word").c_str()), say(ctx, band_words[i]));
        const std::string unit = seconds ? " " + say(ctx, w_seconds) : "";
        // Seconds fall towards the better bands, so each boundary is the low end of the worse
        // band; points rise, so it is the low end of the better one. A plain outcome has no
        // numbers to show.
        if (m.score == Score::outcome) {
            set(text_at(bar, "Edge0"), "");
            set(text_at(bar, "Edge1"), "");
        } else if (seconds) {
            set(text_at(bar, "Edge0"), std::to_string(bands[0].low) + unit);
            set(text_at(bar, "Edge1"), std::to_string(bands[1].low) + unit);
        } else {
            set(text_at(bar, "Edge0"), std::to_string(bands[1].low));
            set(text_at(bar, "Edge1"), std::to_string(bands[2].low));
        }
        const mission_table::Band& row = bands[static_cast<std::size_t>(b)];
        // The middle of the segment serves for open-ended and single-value bands, which have no
        // usable width. Skipping the sentinel limits also keeps the integer subtraction below from
        // overflowing.
        float k = 0.5f;
        if (row.low != lowest && row.high != highest && row.high > row.low) {
            // Both ends count, and the half centres the score in its slot: 12 in a band of 10 to
            // 19 gives 2.5 / 10 = 0.25, or 0.75 once flipped for seconds.
            k = (static_cast<float>(r.score - row.low) + 0.5f) / static_cast<float>(row.high - row.low + 1);
            if (seconds) k = 1 - k;  // fewer seconds is better: further right
        }
        // Keeps the marker's centre within about 128 of the segment's centre, so it never
        // straddles a boundary.
        k = std::clamp(k, 0.06f, 0.94f);
        if (SceneObject* marker = bar->find_child("Marker")) {
            marker->set_active(true);
            // For the middle band, k = 0.25 gives 0 - 0.25 * 292 = -73.
            const float x = -300.0f + 300.0f * static_cast<float>(b) + (k - 0.5f) * 292.0f;
            f.fx->move(*marker, {-450, 0}, {x, 0}, 0.6, fx::Ease::out, 0.15);
        }
    }
    // The gains count up beside the game's lines, which carry the final numbers at once.
    if (Text* coins = text_at(box, "CoinsGain")) {
        // Coins can go down: a negative number brings its own minus, so only zero and above get a
        // plus.
        f.fx->count(*coins, 0, r.coins, 0.9, [](std::int32_t x) { return (x >= 0 ? "+" : "") + std::to_string(x); },
                    0.2);
    }
    if (Text* rep = text_at(box, "ReputationGain")) {
        f.fx->count(*rep, 0, r.reputation, 0.9, [](std::int32_t x) { return "+" + std::to_string(x); }, 0.35);
    }
    if (SceneObject* icon = box->find_child("VerdictIcon")) f.fx->scale(*icon, {0.3f, 0.3f}, {1, 1}, 0.45, fx::Ease::back_out);
}

}  // namespace mission_feel

}  // namespace vzlom
