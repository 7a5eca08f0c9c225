#pragma once
// A bot that plays Vzlom from a first start to the final mission's finish panel, as a player
// would: it reads the screen (labels, pictures, positions, the numbers on the puzzle's tiles)
// and acts only by pressing, holding and swiping at canvas points, so a control hidden under a
// panel cannot be pressed by it either. When the energy bar runs low it keeps the game open
// for the next refill, or, for a longer wait, closes it and comes back once the bar has
// refilled, the way a phone player puts the game away.
// VZLOM_BOT_TRACE=1 prints the wallet, power and energy at each of its decisions.
//
// The first part holds the thinking a player does in the mini-games (tile moves, three in a
// row, the hidden grid); it knows nothing of the scene. The Bot class below plays the game.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/components.hpp"
#include "puzzle/Cell.hpp"
#include "puzzle/Field.hpp"
#include "scene/catalogue.hpp"

namespace vzlom::test::bot {

// ---- the tile-merge puzzle ----------------------------------------------------------------

// A 4 x 4 board of exponents (0 empty, v shows 2^v), index y * 4 + x, row 0 at the top.
using Board = std::array<std::int32_t, 16>;
enum class Slide { left, right, up, down };
inline constexpr std::array<Slide, 4> slides{Slide::left, Slide::down, Slide::right, Slide::up};

// The board after a move, and the points its merges score; false when nothing moves. Each
// line is taken from the edge the tiles move toward; a merged tile does not merge again.
inline bool slide_board(const Board& in, Slide s, Board& out, std::int64_t& points) {
    out = in;
    points = 0;
    bool moved = false;
    for (int line = 0; line < 4; ++line) {
        std::array<int, 4> at{};
        for (int k = 0; k < 4; ++k) {
            switch (s) {
                case Slide::left: at[k] = line * 4 + k; break;
                case Slide::right: at[k] = line * 4 + (3 - k); break;
                case Slide::up: at[k] = k * 4 + line; break;
                case Slide::down: at[k] = (3 - k) * 4 + line; break;
            }
        }
        std::array<std::int32_t, 4> v{};
        int n = 0;
        bool last_merged = false;
        for (int k = 0; k < 4; ++k) {
            const std::int32_t x = in[at[k]];
            if (x == 0) continue;
            if (n > 0 && v[n - 1] == x && !last_merged) {
                v[n - 1] = x + 1;
                points += std::int64_t{1} << (x + 1);
                last_merged = true;
            } else {
                v[n++] = x;
                last_merged = false;
            }
        }
        for (int k = 0; k < 4; ++k) {
            const std::int32_t x = k < n ? v[k] : 0;
            if (out[at[k]] != x) moved = true;
            out[at[k]] = x;
        }
    }
    return moved;
}

// A board is worth more with its big tiles along a snake from the top-left corner and with
// room to move.
inline double board_value(const Board& b) {
    static constexpr int snake[16] = {15, 14, 13, 12, 8, 9, 10, 11, 7, 6, 5, 4, 0, 1, 2, 3};
    double v = 0;
    int empty = 0;
    for (int i = 0; i < 16; ++i) {
        if (b[i] == 0) {
            ++empty;
            continue;
        }
        v += std::ldexp(1.0, b[i]) * std::ldexp(1.0, snake[i]);
    }
    return v * (1.0 + 0.1 * empty);
}

inline double best_after(const Board& b, int depth);

// The expected value over the spawn of a new tile (a 2 nine times in ten, else a 4).
inline double spawn_value(const Board& b, int depth) {
    double sum = 0;
    int cells = 0;
    for (int i = 0; i < 16; ++i) {
        if (b[i] != 0) continue;
        Board t = b;
        t[i] = 1;
        double v = 0.9 * best_after(t, depth);
        t[i] = 2;
        v += 0.1 * best_after(t, depth);
        sum += v;
        ++cells;
    }
    return cells ? sum / cells : board_value(b);
}

inline double best_after(const Board& b, int depth) {
    if (depth <= 0) return board_value(b);
    double best = -1;
    for (Slide s : slides) {
        Board t;
        std::int64_t p = 0;
        if (!slide_board(b, s, t, p)) continue;
        best = std::max(best, spawn_value(t, depth - 1));
    }
    return best < 0 ? 0 : best;
}

// The move to make, looking two of its own moves ahead (three on a crowded board).
inline int slide_depth = 2;
inline std::optional<Slide> choose_slide(const Board& b) {
    int empty = 0;
    for (std::int32_t x : b) empty += x == 0;
    const int depth = slide_depth;
    std::optional<Slide> pick;
    double best = -1;
    for (Slide s : slides) {
        Board t;
        std::int64_t p = 0;
        if (!slide_board(b, s, t, p)) continue;
        const double v = spawn_value(t, depth - 1);
        if (v > best) {
            best = v;
            pick = s;
        }
    }
    return pick;
}

// ---- three in a row against a computer that picks a random free cell ----------------------

// Cells 0..8 row by row: 0 free, 1 the player's, 2 the computer's.
using Grid3 = std::array<std::int32_t, 9>;

inline bool has_line(const Grid3& g, std::int32_t who) {
    static constexpr int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                        {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto& l : lines) {
        if (g[l[0]] == who && g[l[1]] == who && g[l[2]] == who) return true;
    }
    return false;
}

// The chance-weighted outcome of the game from here, by the game's own rules: a full board
// after the player's mark is a draw, and so is the computer's turn on a board of eight marks.
inline double three_value(Grid3 g, bool players_turn, double draw) {
    int marks = 0;
    for (std::int32_t x : g) marks += x != 0;
    if (players_turn) {
        double best = -1;
        for (int i = 0; i < 9; ++i) {
            if (g[i] != 0) continue;
            g[i] = 1;
            const double v = has_line(g, 1) ? 1.0 : marks + 1 == 9 ? draw : three_value(g, false, draw);
            g[i] = 0;
            best = std::max(best, v);
        }
        return best < 0 ? draw : best;
    }
    if (marks >= 8) return draw;
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        if (g[i] != 0) continue;
        g[i] = 2;
        sum += has_line(g, 2) ? 0.0 : three_value(g, true, draw);
        g[i] = 0;
        ++n;
    }
    return n ? sum / n : draw;
}

// The player's best cell; `draw` is what a draw is worth against a win's 1.
inline int choose_cell(const Grid3& g, double draw) {
    int marks = 0;
    for (std::int32_t x : g) marks += x != 0;
    int pick = -1;
    double best = -1;
    // The centre, then the corners, then the edges, when the chances tie.
    static constexpr int order[9] = {4, 0, 2, 6, 8, 1, 3, 5, 7};
    for (int i : order) {
        if (g[i] != 0) continue;
        Grid3 t = g;
        t[i] = 1;
        const double v = has_line(t, 1) ? 1.0 : marks + 1 == 9 ? draw : three_value(t, false, draw);
        if (v > best + 1e-9) {
            best = v;
            pick = i;
        }
    }
    return pick;
}

// ---- pair matching -------------------------------------------------------------------------

// The card to turn next, from the cards on the table (`on`), the one already turned (`out`,
// none or one) and the faces remembered: the match of the turned card if its face is known,
// else a known pair, else a card not seen yet. None (-1) to start no new try in the last
// moments of the clock.
inline int choose_card(const std::vector<int>& on, const std::vector<int>& out, const std::map<int, Sprite>& seen,
                       bool last_moments) {
    auto face = [&](int i) {
        const auto it = seen.find(i);
        return it == seen.end() ? Sprite{} : it->second;
    };
    auto free_card = [&](int except) {
        for (int i : on) {
            if (i != except && !seen.count(i)) return i;
        }
        for (int i : on) {
            if (i != except) return i;
        }
        return -1;
    };
    int pick = -1;
    if (out.size() == 1) {
        const int first = out[0];
        for (int i : on) {
            if (i != first && seen.count(i) && seen.count(first) && face(i) == face(first)) pick = i;
        }
        return pick >= 0 ? pick : free_card(first);
    }
    if (last_moments) return -1;
    for (int i : on) {
        for (int j : on) {
            if (pick < 0 && i < j && seen.count(i) && seen.count(j) && face(i) == face(j)) pick = i;
        }
    }
    return pick >= 0 ? pick : free_card(-1);
}

// ---- the falling-item catcher -------------------------------------------------------------

// What a player takes in of the catcher's field: how fast the figure runs, how near an item
// must come to be caught, how far above the figure's centre an item first touches it, and how
// far the figure can run from the middle.
struct CatcherView {
    float run_speed = 540.0f;
    float catch_dx = 80.0f;
    float top_band = 63.0f;
    float wall = 420.0f;
};
// The measures as the drawings show them: the figure's and an item's size, the right wall.
inline CatcherView catcher_view(Harness& h) {
    const std::string base = "Missions/Game3/Play/Catcher/";
    const RectSize* body = h.find(base + "0")->component<RectSize>();
    const RectSize* item = h.find(base + "Item0")->component<RectSize>();
    CatcherView v;
    v.catch_dx = (body->width() + item->width()) / 2 - 8.0f;
    v.top_band = 0.75f * (body->height() + item->height()) / 2;
    v.wall = h.find(base + "WallRight")->local_position().x - 10.0f - body->width() / 2;
    return v;
}
// How fast the figure runs, learnt by watching it run while a button is held.
class RunWatch {
public:
    void look(int held, float x, const CatcherView& v, float& run_speed) {
        if (held != held_before_) frames_ = 0;
        held_before_ = held;
        if (frames_ == 0) from_ = x;
        frames_ = held != 0 ? frames_ + 1 : 0;
        if (frames_ >= 15 && std::abs(x) < v.wall - 5.0f) {
            run_speed = std::abs(x - from_) * 60.0f / static_cast<float>(frames_ - 1);
        }
    }

private:
    int held_before_ = 0, frames_ = 0;
    float from_ = 0.0f;  // where the figure was when the button now held went down
};
// An item on its way down: where; in how many seconds it reaches the figure's head, and its feet.
struct Falling {
    float x, t, gone;
    int value;
};

// The falling items as they show, with their fall speeds learnt from watching them, seen
// `lead` seconds ahead (a player who acts late reads where they will be by then).
class FallWatch {
public:
    explicit FallWatch(std::vector<SceneObject*> items)
        : items_(std::move(items)), last_y_(items_.size(), 0.0f), seen_y_(items_.size(), 0.0f),
          seen_at_(items_.size(), -1), speed_(items_.size(), 250.0f) {}

    void look(int frame, float figure_y, const CatcherView& v, float lead, std::vector<Falling>& good,
              std::vector<Falling>& bad) {
        static const std::map<Sprite, int> worth{{"item0", 3}, {"item1", -2}, {"item2", -1},
                                                 {"item3", 5},  {"item4", 3},  {"item5", -3}};
        good.clear();
        bad.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            SceneObject* it = items_[i];
            const Vec2 at = it->local_position();
            // The fall speed, over the time since the item was last seen at the top (the
            // physics steps do not fall on every frame).
            if (at.y > last_y_[i] + 1.0f || seen_at_[i] < 0 || !it->active_in_hierarchy()) {
                seen_at_[i] = frame;
                seen_y_[i] = at.y;
            } else if (frame - seen_at_[i] >= 6 && seen_y_[i] > at.y) {
                speed_[i] = (seen_y_[i] - at.y) * 60.0f / static_cast<float>(frame - seen_at_[i]);
            }
            last_y_[i] = at.y;
            if (!it->active_in_hierarchy()) continue;
            const Image* image = it->component<Image>();
            const auto w = image ? worth.find(image->sprite()) : worth.end();
            if (w == worth.end()) continue;
            const float speed = std::max(speed_[i], 50.0f);
            const float height = at.y - (figure_y + v.top_band) - speed * lead;
            if (height < -2 * v.top_band) continue;  // already past the figure
            const Falling fall{at.x, std::max(0.0f, height) / speed, (height + 2 * v.top_band) / speed, w->second};
            (w->second > 0 ? good : bad).push_back(fall);
        }
    }

private:
    std::vector<SceneObject*> items_;
    std::vector<float> last_y_, seen_y_;
    std::vector<int> seen_at_;
    std::vector<float> speed_;
};

// The way to run (-1, 0, 1) from x: toward the first of the best run of catches (each next
// good item reachable from the last one in time, `reach` seconds of grace as it is met on its
// way down), to the middle when there is none, and aside from a bad item about to drop on the
// figure. Within `stop` of the goal it stands.
inline int catcher_way(std::vector<Falling> good, const std::vector<Falling>& bad, float x, const CatcherView& v,
                       float reach, float stop) {
    std::sort(good.begin(), good.end(), [](const Falling& a, const Falling& b) { return a.t < b.t; });
    struct Plan {
        int value = 0;
        float first_t = 1e9f, first_x = 0.0f;
    } best;
    std::function<void(std::size_t, float, float, const Plan&)> search = [&](std::size_t from, float px, float pt,
                                                                           const Plan& p) {
        if (p.value > best.value || (p.value == best.value && p.value > 0 && p.first_t < best.first_t)) best = p;
        for (std::size_t j = from; j < good.size() && j < from + 4; ++j) {
            const Falling& g = good[j];
            const float run = std::max(0.0f, std::abs(g.x - px) - v.catch_dx + 8.0f);
            if (run / v.run_speed > g.t - pt + reach) continue;
            Plan next = p;
            next.value += g.value;
            // A bad item landing there at the same time comes with it.
            for (const Falling& b : bad) {
                if (std::abs(b.x - g.x) < v.catch_dx && b.t < g.t + 0.3f && b.gone > g.t) next.value += b.value;
            }
            if (next.value <= p.value) continue;
            if (p.value == 0) {
                next.first_t = g.t;
                next.first_x = g.x;
            }
            search(j + 1, g.x, std::max(pt, g.t), next);
        }
    };
    search(0, x, 0.0f, Plan{});
    const float aim = best.value > 0 ? best.first_x : 0.0f;
    int dir = aim > x + stop ? 1 : aim < x - stop ? -1 : 0;
    // Whether a way of moving for the next moments runs into a bad item.
    auto hurts = [&](int d) {
        for (const Falling& b : bad) {
            for (float t = std::max(b.t, 0.03f); t < std::min(b.gone, 0.5f); t += 0.05f) {
                const float xx = std::clamp(x + static_cast<float>(d) * v.run_speed * t, -v.wall, v.wall);
                if (std::abs(b.x - xx) < v.catch_dx + 10.0f) return true;
            }
        }
        return false;
    };
    if (hurts(dir)) {
        for (int d : {0, -dir, dir == 0 ? 1 : dir, -1, 1}) {
            if (!hurts(d)) return d;
        }
    }
    return dir;
}

// The board's nine cells, row by row, as the screen names them.
inline std::array<SceneObject*, 9> three_cells(Harness& h) {
    std::array<SceneObject*, 9> cells{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            cells[static_cast<std::size_t>(r * 3 + c)] = h.find("Missions/Game8/Play/Board/r" + std::to_string(r) + "c" +
                                                                std::to_string(c) + "/" + std::to_string(r));
        }
    }
    return cells;
}

// ---- card order ------------------------------------------------------------------------------

// The answer phase of card order: the numbers are gone and the shutters are open again.
inline bool cards_answering(const std::vector<SceneObject*>& cards) {
    for (SceneObject* card : cards) {
        SceneObject* badge = card->find_child("Number");
        SceneObject* shutter = card->find_child("Shutter");
        if ((badge && badge->active_in_hierarchy()) || (shutter && shutter->component<Image>()->fill() > 0.0f)) {
            return false;
        }
    }
    return true;
}

// ---- the hidden-target grid ----------------------------------------------------------------

inline constexpr int grid_rows = 6;
inline constexpr int grid_columns = 9;
inline constexpr int grid_targets = 5;

// What a miss at (r, c) shows when the targets lie at `t` (true = target): the scans go right,
// left, down and up from the cell; a target in reach writes its distance over the last one,
// and a target out of reach ends the tap. -1: no hint.
inline int grid_hint(const std::array<bool, grid_rows * grid_columns>& t, int r, int c) {
    struct Scan {
        int dr, dc, limit;
    };
    static constexpr Scan scans[4] = {{0, 1, 3}, {0, -1, 3}, {1, 0, 2}, {-1, 0, 2}};
    int hint = -1;
    for (const Scan& s : scans) {
        for (int d = 0;; ++d) {
            const int rr = r + s.dr * d, cc = c + s.dc * d;
            if (rr < 0 || rr >= grid_rows || cc < 0 || cc >= grid_columns) break;
            if (!t[static_cast<std::size_t>(rr * grid_columns + cc)]) continue;
            if (d > s.limit) return hint;
            hint = d;
        }
    }
    return hint;
}

// What the player knows of the grid on screen: the targets found, the misses and their hints.
// It guesses where the rest lie by sampling target layouts that agree with every hint seen
// (a short random walk over layouts that counts disagreements) and taps the likeliest cell.
class GridMind {
public:
    explicit GridMind(std::uint32_t seed) : rng_(seed) {}

    void reset() {
        found_.fill(false);
        tapped_.fill(false);
        misses_.clear();
    }
    void hit(int r, int c) {
        found_[index(r, c)] = true;
        tapped_[index(r, c)] = true;
    }
    void miss(int r, int c, int hint) {
        tapped_[index(r, c)] = true;
        misses_.push_back({r, c, hint});
    }
    int found() const { return static_cast<int>(std::count(found_.begin(), found_.end(), true)); }

    // The cell to tap next (r * columns + c), among the cells not tapped yet on this grid.
    int choose() {
        std::vector<int> free_cells;
        for (int i = 0; i < grid_rows * grid_columns; ++i) {
            if (!tapped_[static_cast<std::size_t>(i)]) free_cells.push_back(i);
        }
        const int left = grid_targets - found();
        if (free_cells.empty()) return 0;
        if (left <= 0 || static_cast<int>(free_cells.size()) <= left) return free_cells.front();
        // A layout: the found targets plus `left` free cells.
        std::vector<int> pick(free_cells.begin(), free_cells.end());
        std::shuffle(pick.begin(), pick.end(), rng_);
        std::vector<int> chosen(pick.begin(), pick.begin() + left);
        std::vector<int> rest(pick.begin() + left, pick.end());
        auto layout = [&] {
            std::array<bool, grid_rows * grid_columns> t = found_;
            for (int i : chosen) t[static_cast<std::size_t>(i)] = true;
            return t;
        };
        auto wrong = [&](const std::array<bool, grid_rows * grid_columns>& t) {
            int n = 0;
            for (const Miss& m : misses_) n += grid_hint(t, m.r, m.c) != m.hint;
            return n;
        };
        std::vector<double> weight(static_cast<std::size_t>(grid_rows * grid_columns), 0.0);
        int energy = wrong(layout());
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        constexpr int steps = 2400, burn = 400;
        int agreeing = 0;
        for (int step = 0; step < steps; ++step) {
            if (!rest.empty()) {
                const std::size_t a = std::uniform_int_distribution<std::size_t>(0, chosen.size() - 1)(rng_);
                const std::size_t b = std::uniform_int_distribution<std::size_t>(0, rest.size() - 1)(rng_);
                std::swap(chosen[a], rest[b]);
                const int e = wrong(layout());
                if (e <= energy || unit(rng_) < std::exp(-3.0 * (e - energy))) {
                    energy = e;
                } else {
                    std::swap(chosen[a], rest[b]);
                }
            }
            if (step < burn) continue;
            // Layouts that agree with everything count; others count a little, so that some
            // guess comes out even when the walk found no agreeing layout.
            const double w = energy == 0 ? 1.0 : 1e-3 * std::exp(-static_cast<double>(energy));
            agreeing += energy == 0;
            for (int i : chosen) weight[static_cast<std::size_t>(i)] += w;
        }
        int best = free_cells.front();
        for (int i : free_cells) {
            if (weight[static_cast<std::size_t>(i)] > weight[static_cast<std::size_t>(best)]) best = i;
        }
        return best;
    }

private:
    struct Miss {
        int r, c, hint;
    };
    static std::size_t index(int r, int c) { return static_cast<std::size_t>(r * grid_columns + c); }
    std::array<bool, grid_rows * grid_columns> found_{};
    std::array<bool, grid_rows * grid_columns> tapped_{};
    std::vector<Miss> misses_;
    std::mt19937 rng_;
};

}  // namespace vzlom::test::bot

namespace vzlom::test {

struct BotOptions {
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    LocalTime start{2026, 12, 22, 12, 0, 0};
    std::string language = "en";
    // How long the bot may take before it gives up, in hours of the clock (play and time away);
    // it finishes in about 4.
    double max_hours = 10.0;
    // Waits for energy up to this long (a refill period) are spent in the game; longer ones away.
    double longest_wait_in_game = 360.0;
};

class Bot {
public:
    struct Purchase {
        double clock;   // seconds since the first start, time away included
        double played;  // seconds of game time played by then
        std::string item;
        std::int32_t price;
        bool reputation;
        std::int32_t power_after;
    };
    struct Attempt {
        double clock;
        double played;
        int mission;           // 1 .. 8, or 9 for the final mission
        std::string verdict;   // excellent, not bad, very bad, time-out; for 9: the stage reached
        std::int32_t points;   // the end panel's points (the bar's seconds for code typing)
        std::int32_t coins;    // the wallet's change over the attempt
    };

    explicit Bot(BotOptions options) : o_(std::move(options)), rng_(static_cast<std::uint32_t>(o_.seed)) {
        now_ = o_.start;
        for (int m = 1; m <= 8; ++m) {
            expected_pay_[m] = catalogue::mission_plan()[static_cast<std::size_t>(m - 1)].typical_pay;
        }
    }

    // Plays from a first start until the final mission's finish panel shows; false if it got
    // stuck or ran out of time (problems() says why).
    bool play() {
        open();
        tutorial();
        while (!finished_ && problems_.empty()) {
            if (clock() > o_.max_hours * 3600) {
                problem("the game is not finished after " + std::to_string(o_.max_hours) + " hours");
                break;
            }
            step();
        }
        if (h_) {
            h_->pause();
            played_before_ += h_->game_seconds();
        }
        return finished_ && problems_.empty();
    }

    const std::vector<Purchase>& purchases() const { return purchases_; }
    const std::vector<Attempt>& attempts() const { return attempts_; }
    const std::vector<std::string>& problems() const { return problems_; }
    int sessions() const { return sessions_; }
    int interstitials() const { return interstitials_; }
    int fines() const { return fines_; }
    int terminal_taps() const { return terminal_taps_; }
    double clock() const { return played() + away_; }
    double played() const { return played_before_ + (h_ ? h_->game_seconds() : 0.0); }

    static std::string hours(double s) {
        char buf[32];
        const long t = std::lround(s);
        std::snprintf(buf, sizeof buf, "%ld:%02ld", t / 3600, (t / 60) % 60);
        return buf;
    }

private:
    static constexpr float Game9_energy = 0.8f;  // what the final mission's eight stages take
    // The game lets a bar within half a tap of a need pass (steps of 0.1 in floats drift).
    static bool enough(float e, float need) { return e + 0.0005f >= need; }

    // ---- sessions: the game is started, put away and started again ----------------------
    void open() {
        HarnessOptions ho;
        ho.data_dir = o_.data_dir;
        ho.seed = o_.seed * 1000003u + static_cast<std::uint64_t>(sessions_);
        ho.now = now_;
        ho.system_language = o_.language;
        h_ = std::make_unique<Harness>(ho);
        h_->start();
        h_->frame();
        ++sessions_;
        power_ = -1;
        frames(30);
    }
    // Puts the game away (the pause saves it) and starts it again `seconds` later.
    void come_back_after(double seconds) {
        h_->pause();
        played_before_ += h_->game_seconds();
        now_ = add_seconds(h_->now(), static_cast<std::int64_t>(std::ceil(seconds)));
        away_ += std::ceil(seconds);
        h_.reset();
        open();
    }

    // ---- the screen: reading it and pressing on it -----------------------------------------
    SceneObject* find(const std::string& path) { return h_->find(path); }
    bool visible(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        SceneObject* o = find(path);
        if (!o) return {};
        const Text* t = o->component_in_children<Text>();
        return t ? t->text() : std::string{};
    }
    Sprite picture(SceneObject* o) {
        const Image* i = o ? o->component<Image>() : nullptr;
        return i ? i->sprite() : Sprite{};
    }
    // The last whole number in a label ("Total power: 42" gives 42), or `fallback`.
    static std::int32_t number(const std::string& s, std::int32_t fallback = 0) {
        std::size_t end = s.size();
        while (end > 0 && !std::isdigit(static_cast<unsigned char>(s[end - 1]))) --end;
        if (end == 0) return fallback;
        std::size_t begin = end;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
        if (begin > 0 && s[begin - 1] == '-') --begin;
        std::int32_t v = fallback;
        std::from_chars(s.data() + begin, s.data() + end, v);
        return v;
    }
    static Vec2 point(const SceneObject& o) {
        return o.scene().from_centre(o.canvas_position());
    }
    // A control a finger can press: shown, interactable, and on top where it shows.
    bool reachable(SceneObject* o) {
        const Button* b = o ? o->component<Button>() : nullptr;
        return b && b->interactable() && h_->pointer_blocked(*o).empty();
    }
    bool press(SceneObject* o) {
        if (!reachable(o)) return false;
        h_->touch(*o);
        return true;
    }
    bool press(const std::string& path) { return press(find(path)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) h_->frame();
    }
    // A menu press, then a moment to look at what it opened. A control that stays out of
    // reach for 20 seconds means the bot (or the game) is stuck.
    bool must(const std::string& path) {
        for (int i = 0; i < 20 * 60; ++i) {
            if (press(path)) {
                frames(15);
                return true;
            }
            if (i % 10 == 0) interruptions();
            h_->frame();
        }
        SceneObject* o = find(path);
        SceneObject* top = o ? h_->scene().hit_test(point(*o)) : nullptr;
        problem("cannot press " + path + (o && !o->active_in_hierarchy() ? " (hidden)" : "") +
                (top && top != o ? " (under " + top->path() + ")" : ""));
        return false;
    }
    void problem(const std::string& what) {
        if (problems_.size() < 20) problems_.push_back(hours(clock()) + " " + what);
    }

    // Things that come between the player and the game: ads and the tutorial's panels.
    void interruptions() {
        if (interrupted_) return;  // pressing a panel's button waits, and checks again meanwhile
        interrupted_ = true;
        for (const char* ad : {"Ads/PrimaryAd", "Ads/SecondAd"}) {
            if (!visible(ad)) continue;
            ++interstitials_;
            for (int i = 0; i < 20 * 60 && visible(ad); ++i) {
                if (!press(std::string(ad) + "/Skip")) press(std::string(ad) + "/Close");
                h_->frame();
            }
            frames(10);
        }
        if (visible("Tutorial/FirstPanel")) must("Tutorial/FirstPanel/Box/Close");
        for (int i = 0; i < 5; ++i) {
            const std::string panel = "Tutorial/Panel" + std::to_string(i);
            if (visible(panel)) must(panel + "/Box/Close");
        }
        interrupted_ = false;
    }

    std::int32_t coins() { return number(text("Main/HUD/Coins")); }
    std::int32_t reputation() { return number(text("Main/HUD/Reputation")); }
    float energy() { return find("Main/HUD/EnergyBar")->component<Image>()->fill(); }
    // The refill countdown under the bar ("04:59"), in seconds.
    int refill_seconds() {
        const std::string t = text("Main/HUD/EnergyTimer");
        const auto colon = t.find(':');
        if (colon == std::string::npos) return 300;
        return number(t.substr(0, colon)) * 60 + number(t.substr(colon + 1));
    }
    // The total power, as the readout shows it while the power icon is held.
    std::int32_t power() {
        if (power_ >= 0) return power_;
        SceneObject* icon = find("Main/HUD/Power");
        if (!icon || h_->scene().hit_test(point(*icon)) != icon) return 0;
        const Vec2 p = point(*icon);
        h_->pointer_down(p.x, p.y);
        h_->frame();
        power_ = number(text("Main/HUD/PowerPanel/PowerText"));
        h_->pointer_up(p.x, p.y);
        h_->frame();
        return power_;
    }

    // ---- the first start -------------------------------------------------------------------
    void tutorial() {
        interruptions();  // the first-start panel and the first two tutorial panels
        // Tap until the tutorial takes the terminal back (it asks for 3 coins).
        for (int i = 0; i < 400 && reachable(find("Main/Terminal")); ++i) tap_terminal_once();
        interruptions();
        play_mission(1);
        interruptions();
    }

    void tap_terminal_once() {
        if (press("Main/Terminal")) ++terminal_taps_;
        frames(10);  // six taps a second
    }

    // ---- one round of the main screen ----------------------------------------------------
    void step() {
        interruptions();
        // A running fine keeps the missions behind its button: the bot waits it out (it
        // watches no rewarded ad), shopping meanwhile.
        if (visible("Main/FineButton")) {
            shop();
            for (int i = 0; i < 200 && visible("Main/FineButton"); ++i) h_->advance(1.0);
        }
        shop();
        if (!problems_.empty()) return;
        const std::int32_t c = coins();
        const std::int32_t p = power();
        const float e = energy();
        if (std::getenv("VZLOM_BOT_TRACE")) {
            std::fprintf(stderr, "%s coins %d power %d energy %.3f timer %d\n", hours(clock()).c_str(), c, p,
                         static_cast<double>(e), refill_seconds());
        }
        if (p >= launch_power(9)) {
            if (c >= launch_coins(9)) {
                if (enough(e, Game9_energy)) {
                    play_final();
                } else {
                    wait_for_energy(Game9_energy);
                }
                return;
            }
        }
        // A mission that has just opened is worth a try, to learn what it pays.
        for (int m = 8; m >= 1 && enough(e, 0.1f); --m) {
            if (tried_[m] == 0 && launch_power(m) <= p && launch_coins(m) <= c) {
                play_mission(m);
                return;
            }
        }
        // The mission that pays best of those open now, against 100 taps on the terminal,
        // which cost the same tenth of the bar.
        const int best = best_mission(p, c);
        if (enough(e, 0.1f) && best > 0 && expected_net(best) >= tap_value()) {
            play_mission(best);
        } else if (e > 0.002f) {
            for (int i = 0; i < 100 && energy() > 0.002f; ++i) tap_terminal_once();
        } else {
            wait_for_energy(0.1f);
        }
    }

    std::int32_t launch_coins(int m) { return number(text("MissionMenu/Mission" + std::to_string(m) + "/Coins")); }
    std::int32_t launch_power(int m) { return number(text("MissionMenu/Mission" + std::to_string(m) + "/Power")); }
    double expected_net(int m) { return expected_pay_[m] + power() - launch_coins(m); }
    // Coins that 0.1 of the energy bar brings at the terminal: 100 taps.
    double tap_value() {
        const std::int32_t k = std::max(1, koeff_);
        if (k >= 40) return 200;
        if (k >= 20) return 100;
        return 100.0 / std::ceil(20.0 / k);
    }
    int best_mission(std::int32_t p, std::int32_t c) {
        int best = 0;
        for (int m = 1; m <= 8; ++m) {
            if (launch_power(m) > p || launch_coins(m) > c) continue;
            if (best == 0 || expected_net(m) > expected_net(best)) best = m;
        }
        return best;
    }

    // Seconds until the bar holds `need`, by the countdown under it: each 0.1 takes a period.
    double refill_time(float need) {
        const float e = energy();
        if (enough(e, need)) return 0;
        const int periods = static_cast<int>(std::ceil((need - e) / 0.1f - 1e-3f));
        return refill_seconds() + 300.0 * (periods - 1) + 2;
    }
    // Waits until the bar holds `need`: in the game for a short wait; otherwise the game is
    // put away until the bar holds `need`, and at least until it is full for an ordinary
    // mission (the final mission only needs 0.8 of it).
    void wait_for_energy(float need) {
        need = std::min(need, 1.0f);
        const double wait = refill_time(need);
        if (wait <= 0) return;
        if (wait <= o_.longest_wait_in_game) {
            for (double t = 0; t < wait + 10 && !enough(energy(), need); t += 1) h_->advance(1.0);
        } else {
            come_back_after(need < Game9_energy ? refill_time(1.0f) : wait);
        }
    }

    // ---- the shop ------------------------------------------------------------------------
    struct Offer {
        catalogue::Category category;
        std::string page;
        int item;
        std::int32_t price;
        std::int32_t gain;  // power (or taps' worth for monitors) of the item
    };
    std::string page_path(const catalogue::CategoryInfo& c) {
        return std::string("Shop/ShopPanel/Box/Pages/") + c.name;
    }
    // The best item owned in a category, from its buttons' labels; -1 when none.
    int owned(const catalogue::CategoryInfo& c) {
        int best = -1;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const std::string label = text(page_path(c) + "/" + std::to_string(i));
            if (label == "Bought" || label == "Starter" || label == "Default") best = static_cast<int>(i);
        }
        return best;
    }
    std::int32_t shown_power() {
        std::int32_t p = 0;
        for (const catalogue::CategoryInfo& c : catalogue::categories()) {
            if (!c.lockable) continue;
            const int i = owned(c);
            if (i >= 0) p += number(text(page_path(c) + "/Card" + std::to_string(i) + "/Power"));
        }
        return p;
    }
    // The next item of each category the shop offers now (not locked, above the owned one).
    std::vector<Offer> offers() {
        std::vector<Offer> out;
        for (const catalogue::CategoryInfo& c : catalogue::categories()) {
            const int next = owned(c) + 1;
            if (next >= static_cast<int>(c.items.size())) continue;
            const std::string base = page_path(c);
            if (c.lockable && visible_flag(base + "/Lock" + std::to_string(next))) continue;
            const std::string card = base + "/Card" + std::to_string(next);
            out.push_back({c.id, base, next, number(text(card + "/Cost")), number(text(card + "/Power"))});
        }
        return out;
    }
    bool visible_flag(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->active();
    }
    // The cheapest next item of every category, as long as the coins last and the next
    // mission stays affordable; attributes whenever the reputation allows. Once the final
    // mission is open, the coins are kept for it.
    void shop() {
        std::vector<Offer> all = offers();
        const std::int32_t c = coins();
        const std::int32_t p = power();
        const bool final_open = p >= launch_power(9);
        const int next = best_mission(p, std::numeric_limits<std::int32_t>::max());
        const std::int32_t reserve = final_open ? launch_coins(9) : next > 0 ? launch_coins(next) : 0;
        const std::int32_t rep = reputation();
        bool want = false;
        for (const Offer& f : all) {
            if (f.category == catalogue::Category::masks ? f.price <= rep : !final_open && c - f.price >= reserve) {
                want = true;
            }
        }
        if (!want) return;
        if (!must("Main/Shop")) return;
        interruptions();
        for (int round = 0; round < 100 && problems_.empty(); ++round) {
            all = offers();
            const Offer* pick = nullptr;
            const std::int32_t now_coins = coins();
            for (const Offer& f : all) {
                if (f.category == catalogue::Category::masks) {
                    if (f.price <= reputation()) {
                        pick = &f;
                        break;
                    }
                    continue;
                }
                if (final_open || now_coins - f.price < reserve) continue;
                if (!pick || f.price < pick->price) pick = &f;
            }
            if (!pick) break;
            buy(*pick);
        }
        must("Shop/ShopPanel/Box/Close");
        power_ = -1;
        const std::int32_t readout = power();
        if (readout != shown_power()) {
            problem("the power readout shows " + std::to_string(readout) + ", the parts add up to " +
                    std::to_string(shown_power()));
        }
    }
    void buy(const Offer& f) {
        const catalogue::CategoryInfo& c = catalogue::category(f.category);
        if (!must(std::string("Shop/ShopPanel/Box/Tabs/Tab") + c.name)) return;
        const std::string button = f.page + "/" + std::to_string(f.item);
        const std::int32_t before = coins();
        if (!must(button)) return;
        if (text(button) != "Bought") {
            problem(std::string("buying ") + c.english + " " + std::to_string(f.item) + " did not take: " +
                    text("Message/Panel/PanelText"));
            return;
        }
        const bool rep = f.category == catalogue::Category::masks;
        if (!rep && coins() != before - f.price) problem(std::string("the price of ") + c.english + " was not taken");
        if (f.category == catalogue::Category::monitors) koeff_ = f.gain;
        purchases_.push_back({clock(), played(),
                              std::string(c.english) + " " + std::to_string(f.item) + ": " +
                                  text(f.page + "/Card" + std::to_string(f.item) + "/Name"),
                              f.price, rep, shown_power()});
    }

    // ---- missions ------------------------------------------------------------------------
    std::string root(int m) { return "Missions/Game" + std::to_string(m); }
    static std::string verdict_of(const std::string& line) {
        if (line.find("Excellent") != std::string::npos) return "excellent";
        if (line.find("not bad") != std::string::npos) return "not bad";
        if (line.find("Very bad") != std::string::npos) return "very bad";
        if (line.find("haven't written") != std::string::npos) return "time-out";
        return "?";
    }
    bool open_mission_list() {
        if (!must("Main/Missions")) return false;
        interruptions();
        return visible("MissionMenu");
    }
    // Opens mission m from the list; true when its start panel is up.
    bool launch(int m) {
        if (!open_mission_list()) return false;
        if (!must("MissionMenu/Mission" + std::to_string(m))) return false;
        for (int i = 0; i < 120 && !visible(root(m) + "/StartPanel"); ++i) h_->frame();
        if (visible(root(m) + "/StartPanel")) return true;
        problem("mission " + std::to_string(m) + " did not open: " + text("Message/Panel/PanelText"));
        return false;
    }

    void play_mission(int m) {
        const std::int32_t before = coins();
        const std::int32_t price = launch_coins(m);
        if (!launch(m)) return;
        if (!must(root(m) + "/StartPanel/Box/Start")) return;
        play_game(m);
        const std::string end = root(m) + "/EndPanel";
        if (!visible(end)) {
            problem("mission " + std::to_string(m) + " did not end");
            return;
        }
        const std::string verdict = verdict_of(text(end + "/Box/Verdict"));
        const std::int32_t points =
            m == 1 ? last_typing_seconds_ : number(text(end + "/Box/Points"));
        const std::int32_t paid = number(text(end + "/Box/Coins"));
        must(end + "/Box/Close");
        interruptions();
        if (verdict == "very bad" || verdict == "time-out") ++fines_;
        const std::int32_t got = coins() - before;
        attempts_.push_back({clock(), played(), m, verdict, points, got});
        // The report's coins line is what the wallet gained, the start price aside.
        if (verdict != "time-out" && got != paid - price) {
            problem("mission " + std::to_string(m) + " paid " + std::to_string(got + price) + ", its report says " +
                    std::to_string(paid));
        }
        // What this mission pays before the power bonus, on average of the recent attempts.
        // Card order's points carry over from one attempt to the next while the game runs, so
        // its pay grows with every attempt; the bot values it by what one attempt's own six
        // cards pay (twice 300), so that its route stays that of ordinary play.
        double pay = paid - power();
        if (m == 7) pay = std::min(pay, 2.0 * 300);
        expected_pay_[m] = tried_[m] == 0 ? pay : 0.5 * expected_pay_[m] + 0.5 * pay;
        ++tried_[m];
    }

    // Whether mission m's attempt is over: its end panel, or the final mission's panels.
    bool over(int m) {
        return visible(root(m) + "/EndPanel") || visible_flag("Final/Panel") || visible("Final/EndPanel");
    }

    void play_game(int m) {
        switch (m) {
            case 1: play_typing(); break;
            case 2: play_targets(); break;
            case 3: play_catcher(); break;
            case 4: play_pairs(); break;
            case 5: play_grid(); break;
            case 6: play_puzzle(); break;
            case 7: play_cards(); break;
            default: play_three(); break;
        }
        // A stage's end panel, or the next stage, may take a moment.
        for (int i = 0; i < 5 * 60 && !over(m); ++i) h_->frame();
    }

    // A clock mission counts down 3, 2, 1, "Start!"; its game comes up with the first second
    // of the minute.
    void wait_for_go(int m) {
        const std::string clock_label = root(m) + "/CountPanel/Clock";
        bool started = false;
        for (int f = 0; f < 8 * 60 && !over(m); ++f) {
            const std::string t = text(clock_label);
            if (t.find("Start") != std::string::npos) started = true;
            if (started && t.find_first_of("0123456789") != std::string::npos) return;
            h_->frame();
        }
    }

    // Code typing: drum on the typing button with two fingers, twenty taps a second (the
    // final mission's first stage needs fifteen a second to fill the bar within 30 seconds).
    void play_typing() {
        SceneObject* type = find(root(1) + "/Play/Type");
        for (int f = 0; f < 140 * 60 && !over(1); ++f) {
            if (f % 3 == 0 && press(type)) last_typing_seconds_ = number(text(root(1) + "/CountPanel/Clock"));
            h_->frame();
        }
    }

    // Pop-up targets: hit the good pictures a quarter second after they come up.
    void play_targets() {
        static const std::set<Sprite> good{"target1", "target2", "target4"};
        std::vector<SceneObject*> targets;
        for (int i = 0; i < 16; ++i) {
            if (SceneObject* t = find(root(2) + "/Play/Targets/Target" + std::to_string(i))) targets.push_back(t);
        }
        std::vector<Sprite> last(targets.size());
        std::vector<int> since(targets.size(), 0);
        int last_tap = -100;
        for (int f = 0; f < 75 * 60 && !over(2); ++f) {
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const Sprite s = picture(targets[i]);
                if (s != last[i]) {
                    last[i] = s;
                    since[i] = f;
                }
                const bool up = targets[i]->component<Image>()->color().a == 255;
                if (good.count(s) && up && f - since[i] >= 15 && f - last_tap >= 6 && press(targets[i])) {
                    last_tap = f;
                }
            }
            h_->frame();
        }
    }

    // The catcher: hold a move button to run under the good items. The bot plans a few catches
    // ahead (which good items it can reach one after the other before they land) and steps
    // aside from a bad item about to drop on it.
    void play_catcher() {
        const std::string base = root(3) + "/Play/Catcher/";
        SceneObject* figure = find(base + "0");
        SceneObject* left = find(base + "Left");
        SceneObject* right = find(base + "Right");
        std::vector<SceneObject*> items;
        for (int i = 0; i < 16; ++i) {
            if (SceneObject* t = find(base + "Item" + std::to_string(i))) items.push_back(t);
        }
        int held = 0;
        auto hold = [&](int dir) {
            if (dir == held) return;
            if (held != 0) {
                const Vec2 p = point(held < 0 ? *left : *right);
                h_->pointer_up(p.x, p.y);
            }
            held = 0;
            SceneObject* b = dir < 0 ? left : dir > 0 ? right : nullptr;
            if (b && reachable(b)) {
                const Vec2 p = point(*b);
                h_->pointer_down(p.x, p.y);
                held = dir;
            }
        };
        bot::CatcherView view = bot::catcher_view(*h_);
        bot::FallWatch watch(items);
        bot::RunWatch runs;
        std::vector<bot::Falling> good, bad;
        for (int f = 0; f < 75 * 60 && !over(3); ++f) {
            const Vec2 me = figure->local_position();
            runs.look(held, me.x, view, view.run_speed);
            watch.look(f, me.y, view, 0.0f, good, bad);
            const int dir = bot::catcher_way(good, bad, me.x, view, 0.45f, 10.0f);
            hold(dir);
            h_->frame();
        }
        hold(0);
    }

    // Pair matching: turn unknown covers, remember every face seen, take known pairs.
    void play_pairs() {
        const std::string base = root(4) + "/Play/Pairs/";
        std::vector<SceneObject*> covers, faces;
        for (int i = 0; i < 12; ++i) {
            covers.push_back(find(base + std::to_string(i)));
            faces.push_back(find(base + "Face" + std::to_string(i)));
        }
        std::map<int, Sprite> seen;
        int shown_before = 12;
        int wait_until = 0;
        auto offset = [&](int i) {
            const Vec2 a = covers[static_cast<std::size_t>(i)]->canvas_position();
            const Vec2 b = faces[static_cast<std::size_t>(i)]->canvas_position();
            return std::hypot(a.x - b.x, a.y - b.y);
        };
        for (int f = 0; f < 75 * 60 && !over(4); ++f) {
            h_->frame();
            std::vector<int> on, out;
            bool moving = false;
            for (int i = 0; i < 12; ++i) {
                if (!covers[static_cast<std::size_t>(i)]->active_in_hierarchy()) continue;
                on.push_back(i);
                const float d = offset(i);
                if (d > 50.0f) {
                    out.push_back(i);
                    if (faces[static_cast<std::size_t>(i)]->active_in_hierarchy()) {
                        seen[i] = picture(faces[static_cast<std::size_t>(i)]);
                    }
                } else if (d > 2.0f) {
                    moving = true;
                }
            }
            // A new board: everything back, every face dealt anew.
            if (static_cast<int>(on.size()) == 12 && shown_before < 12) seen.clear();
            shown_before = static_cast<int>(on.size());
            if (on.empty() || moving || out.size() > 1 || f < wait_until) continue;
            // No new try in the last second and a half: it could not be finished.
            const std::string clock_text = text(root(4) + "/CountPanel/Clock");
            const bool last_moments =
                clock_text.find_first_of("0123456789") != std::string::npos && number(clock_text) < 2;
            const int pick = bot::choose_card(on, out, seen, last_moments);
            if (pick >= 0 && press(covers[static_cast<std::size_t>(pick)])) wait_until = f + 6;
        }
    }

    // The hidden grid: tap where the hints seen so far point, once the grid unlocks.
    void play_grid() {
        const std::string base = root(5) + "/Play/Grid/";
        auto cell = [&](int r, int c) {
            return find(base + "r" + std::to_string(r) + "c" + std::to_string(c) + "/" + std::to_string(r));
        };
        bot::GridMind mind(static_cast<std::uint32_t>(rng_()));
        // The grid on screen until then is the last attempt's; the new one is dealt at the go.
        wait_for_go(5);
        int unlocked_at = -1;
        for (int f = 0; f < 75 * 60 && !over(5); ++f) {
            h_->frame();
            bool open = false;
            for (int r = 0; r < bot::grid_rows && !open; ++r) {
                for (int c = 0; c < bot::grid_columns && !open; ++c) {
                    open = cell(r, c)->component<Button>()->interactable();
                }
            }
            if (!open) {
                unlocked_at = -1;
                continue;
            }
            if (unlocked_at < 0) unlocked_at = f;
            if (f - unlocked_at < 6) continue;
            const int pick = mind.choose();
            const int r = pick / bot::grid_columns, c = pick % bot::grid_columns;
            SceneObject* o = cell(r, c);
            if (!press(o)) continue;
            unlocked_at = -1;
            if (picture(o) == "cell_found") {
                mind.hit(r, c);
                if (mind.found() >= bot::grid_targets) mind.reset();  // a new grid in 2 seconds
            } else {
                SceneObject* hint = o->child(0);
                const std::string t = hint && hint->active() ? hint->component<Text>()->text() : std::string{};
                mind.miss(r, c, t.empty() ? -1 : number(t));
            }
        }
    }

    // The tile-merge puzzle: read the tiles, think two moves ahead, swipe.
    void play_puzzle() {
        for (int f = 0; f < 40000 && !over(6); ++f) {
            Field* field = Field::Instance;
            if (!field || field->field.size() < 4) {
                h_->frame();
                continue;
            }
            bot::Board b{};
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) b[static_cast<std::size_t>(y * 4 + x)] = field->field[x][y]->Value();
            }
            const auto s = bot::choose_slide(b);
            if (!s) {
                h_->frame();
                continue;
            }
            const Vec2 d = *s == bot::Slide::left ? Vec2{-1, 0}
                           : *s == bot::Slide::right ? Vec2{1, 0}
                           : *s == bot::Slide::up   ? Vec2{0, 1}
                                                    : Vec2{0, -1};
            constexpr float x = 640, y = 330;
            h_->pointer_down(x, y);
            h_->frame();
            h_->pointer_move(x + 160 * d.x, y + 160 * d.y);
            h_->frame();
            h_->pointer_up(x + 160 * d.x, y + 160 * d.y);
            frames(6);
        }
    }

    // Card order: learn which picture carries which number, then take them from 1 to 6.
    void play_cards() {
        const std::string base = root(7) + "/Play/Cards/";
        std::vector<SceneObject*> cards;
        for (int i = 0; i < 6; ++i) cards.push_back(find(base + std::to_string(i)));
        std::map<int, Sprite> by_number;
        int next = 1, wait_until = 0;
        for (int f = 0; f < 60 * 60 && !over(7); ++f) {
            h_->frame();
            if (f < 20) continue;  // a look at the cards first
            if (by_number.size() < 6) {
                for (SceneObject* card : cards) {
                    SceneObject* badge = card->find_child("Number");
                    if (badge && badge->active_in_hierarchy()) {
                        by_number[number(badge->component<Text>()->text())] = picture(card);
                    }
                }
                continue;
            }
            if (next > 6 || f < wait_until) continue;
            if (!bot::cards_answering(cards)) continue;
            for (SceneObject* card : cards) {
                if (card->active_in_hierarchy() && picture(card) == by_number[next] && press(card)) {
                    if (!card->active()) ++next;  // taken; a card that stays was not wanted yet
                    wait_until = f + 18;
                    break;
                }
            }
        }
    }

    // Three in a row: think the game through against a computer that plays at random.
    void play_three() {
        const std::array<SceneObject*, 9> cells = bot::three_cells(*h_);
        Sprite mine;
        int turn_seen = -1;
        const double draw = final_stage_ ? 0.0 : 0.5;
        for (int f = 0; f < 60 * 60 && !over(8); ++f) {
            h_->frame();
            bool my_turn = false;
            for (SceneObject* c : cells) my_turn = my_turn || reachable(c);
            if (!my_turn) {
                turn_seen = -1;
                continue;
            }
            if (turn_seen < 0) turn_seen = f;
            if (f - turn_seen < 30) continue;  // a look at the board
            bot::Grid3 g{};
            for (std::size_t i = 0; i < 9; ++i) {
                const Sprite s = picture(cells[i]);
                if (s == "mark_x" || s == "mark_o") g[i] = !mine.empty() && s == mine ? 1 : 2;
            }
            const int pick = bot::choose_cell(g, draw);
            if (pick >= 0 && press(cells[static_cast<std::size_t>(pick)])) {
                mine = picture(cells[static_cast<std::size_t>(pick)]);
                turn_seen = -1;
            }
        }
    }

    // ---- the final mission ---------------------------------------------------------------
    void play_final() {
        const std::int32_t before = coins();
        if (!launch(9)) return;
        if (!must(root(9) + "/StartPanel/Box/Start")) return;
        final_stage_ = true;
        int stage = 1;
        std::string result;
        for (; stage <= 8; ++stage) {
            if (stage > 1) {
                // The stage panel stays 3 seconds; then the next stage is on screen.
                for (int i = 0; i < 10 * 60 && (visible_flag("Final/Panel") || !visible(root(stage))); ++i) {
                    h_->frame();
                }
            }
            play_game(stage);
            if (visible("Final/EndPanel")) {
                result = "won";
                break;
            }
            if (visible("Final/Panel/Box/Close")) {
                result = "stage " + std::to_string(stage) + " failed";
                break;
            }
            if (!visible_flag("Final/Panel")) {
                result = "stage " + std::to_string(stage) + " ended without a verdict";
                break;
            }
        }
        final_stage_ = false;
        if (result == "won") {
            must("Final/EndPanel/Box/Close");
            finished_ = visible("Final/FinishPanel");
            if (!finished_) problem("no finish panel after the final mission");
        } else if (visible("Final/Panel/Box/Close")) {
            must("Final/Panel/Box/Close");
        } else {
            must(root(stage) + "/EndPanel/Box/Close");
        }
        interruptions();
        ++final_attempts_;
        attempts_.push_back({clock(), played(), 9, result, stage, coins() - before});
    }

    BotOptions o_;
    std::mt19937 rng_;
    std::unique_ptr<Harness> h_;
    LocalTime now_{};
    double played_before_ = 0;
    double away_ = 0;
    int sessions_ = 0;
    bool finished_ = false;
    bool final_stage_ = false;
    bool interrupted_ = false;
    int final_attempts_ = 0;
    int interstitials_ = 0;
    int fines_ = 0;
    int terminal_taps_ = 0;
    std::int32_t power_ = -1;
    std::int32_t koeff_ = catalogue::starting_koeff;
    std::int32_t last_typing_seconds_ = 0;
    std::array<double, 9> expected_pay_{};
    std::array<int, 9> tried_{};
    std::vector<Purchase> purchases_;
    std::vector<Attempt> attempts_;
    std::vector<std::string> problems_;
};

}  // namespace vzlom::test
