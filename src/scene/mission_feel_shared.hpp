#pragma once
// What the missions' panels and their feel share: our own texts in the player's language,
// the verdicts' words, icons and colours, lookups into built panels, and the feel's state.
// Only the scene's mission files include this.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "missions/MissionController.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/components.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/context.hpp"
#include "scene/effects.hpp"
#include "scene/ui.hpp"

namespace vzlom::mission_feel {

using ui::ButtonStyle;
namespace col = ui::color;
inline constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// ---- our own texts, in the player's language ---------------------------------------------

using Words = mission_texts::Phrase;
inline std::string say(const SceneContext& ctx, const Words& w) { return mission_texts::pick(ctx.ee ? ctx.ee->saves.Number : 1, w); }

// A count of points with its noun: "21 points"; in Russian by the numeral, "21 очко" as
// the subject or object, "от 21 очка" after a preposition that takes the genitive.
enum class Case { nominative, genitive };
inline std::string points_noun(const SceneContext& ctx, std::int64_t n, Case c = Case::nominative) {
    using mission_texts::russian_plural;
    return say(ctx, {n == 1 ? "point" : "points", c == Case::genitive ? russian_plural(n, "очка", "очков", "очков")
                                                                     : russian_plural(n, "очко", "очка", "очков")});
}
inline std::string points_count(const SceneContext& ctx, std::int64_t n, Case c = Case::nominative) {
    return std::to_string(n) + " " + points_noun(ctx, n, c);
}
inline constexpr Words w_seconds{"s", "с"};
inline constexpr Words w_win{"a win", "победа"};
inline constexpr Words w_stage{"Stage", "Этап"};
inline constexpr Words w_of{"of", "из"};
inline constexpr Words band_words[3] = {{"Very bad", "Очень плохо"}, {"Not bad", "Неплохо"}, {"Excellent", "Отлично"}};
inline constexpr const char* band_icons[3] = {"verdict_bad", "verdict_ok", "verdict_top"};
inline constexpr Color band_colors[3] = {col::red, col::amber, col::green};

int band_index(VerdictBand b);

// Shown now, with every parent.
inline bool shown(const SceneObject* o) { return o && o->active_in_hierarchy(); }
Text* text_at(SceneObject* o, const char* path);
Image* image_at(SceneObject* o, const char* path);
void set(Text* t, const std::string& s);

struct MissionView {
    int n = 0;
    const mission_table::Mission* row = nullptr;  // what it needs, pays and counts
    SceneObject* root = nullptr;
    SceneObject* start = nullptr;
    SceneObject* end = nullptr;
    std::function<AttemptReport()> report;
    std::function<std::int32_t()> score;     // the live score (missions 2 .. 7)
    std::int32_t price = 0;
    bool playing = false;                     // started and not ended
    std::int32_t last_score = 0;
    Vec2 last_tap{};
};

class Pops;
class TileSlides;

// The shared state of the feel, kept alive by the closures that use it.
struct Feel {
    // A copy: the builders' context is gone once the scene is built; the pointers in it live
    // as long as the scene.
    explicit Feel(const SceneContext& c);
    SceneContext context;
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
    std::unique_ptr<TileSlides> slides;
};

// ---- best results ---------------------------------------------------------------------------

std::string best_key(int n);
std::int32_t stored_best(const SceneContext& ctx, int n, bool& has);
// Keeps the attempt's result if it beats the best one: the fewest seconds for code typing,
// the best verdict for the duel, the most points elsewhere.
void remember(const SceneContext& ctx, const MissionView& v, const AttemptReport& r);

// ---- the panels' contents, filled when they show ----------------------------------------------

void fill_start_panel(Feel& f, MissionView& v);
void fill_end_report(Feel& f, MissionView& v);

// The pause button and its panel over the final mission's layer.
void build_pause(Feel& f);

// The chime and banner of a purchase that raises the power, a mission passed, a final stage
// passed and the final mission won.
void build_reward_moments(Feel& f);

// The play objects of missions 2 .. 8: taps noted for score pops, lock signs, veils, hints,
// the puzzle's tile slides, the duel's marks and a stand-in for an empty points label.
void build_play_decorations(Feel& f, SceneObject& over);

}  // namespace vzlom::mission_feel
