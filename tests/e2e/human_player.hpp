#pragma once
// A player with a person's limits, for measuring whether the final mission's stages are fair
// to people rather than to a bot. It sees the screen late (each look is acted on 300 ms later,
// give or take 100 ms), lands its fingers off the point it aims at (a Gaussian error), taps no
// faster than a thumb does in the aiming games, drums the typing button with several fingers,
// and now and then forgets a card's face. It acts only by pressing and releasing at canvas
// points, so the hit test decides what a finger lands on, as it does on a phone; it never
// writes game state. The thinking in the mini-games is the bot's (bot.hpp); only the hands and
// eyes differ.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bot.hpp"

namespace vzlom::test {

struct HumanTraits {
    double sight_lag = 0.3;     // seconds from what shows to the finger acting on it
    double sight_jitter = 0.1;  // plus up to this much, drawn anew every half second
    float aim_error = 14.0f;    // canvas pixels, standard deviation on each axis
    double aim_rate = 7.0;      // taps a second at most in the aiming games
    double typing_rate = 16.0;  // taps a second on the typing button, fingers alternating
    double forget = 0.15;       // chance that a face seen is not remembered
};

class HumanPlayer {
public:
    HumanPlayer(Harness& h, std::uint32_t seed, HumanTraits traits = {})
        : h_(h), t_(traits), rng_(seed), think_(seed ^ 0x5bd1e995u) {}

    // Plays mission m's mini-game, now on screen, until its attempt is over (its end panel or
    // one of the final mission's panels shows).
    void play(int m, bool final_stage) {
        final_stage_ = final_stage;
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
        release_all();
        for (int i = 0; i < 5 * 60 && !over(m); ++i) tick();
    }

    // Presses a menu control where a finger lands on it (no hurry, no aim error: menus are big).
    bool press(const std::string& path) {
        SceneObject* o = h_.find(path);
        if (!o || !h_.pointer_blocked(*o).empty()) return false;
        h_.touch(*o);
        return true;
    }
    bool visible(const std::string& path) {
        SceneObject* o = h_.find(path);
        return o && o->active_in_hierarchy();
    }
    bool over(int m) {
        SceneObject* panel = h_.find("Final/Panel");
        return visible(root(m) + "/EndPanel") || (panel && panel->active()) || visible("Final/EndPanel");
    }

private:
    static std::string root(int m) { return "Missions/Game" + std::to_string(m); }
    double now() { return h_.game_seconds(); }

    // ---- eyes: a look now is acted on this much later -----------------------------------------
    double lag() {
        if (now() >= lag_until_) {
            lag_now_ = t_.sight_lag + std::uniform_real_distribution<double>(0.0, t_.sight_jitter)(rng_);
            lag_until_ = now() + 0.5;
        }
        return lag_now_;
    }
    // Acts at `when` (game seconds).
    void at(double when, std::function<void()> act) { plan_.emplace(when, std::move(act)); }
    void later(std::function<void()> act) { at(now() + lag(), std::move(act)); }
    // One frame: what is due is done, then the game moves on.
    void tick() {
        while (!plan_.empty() && plan_.begin()->first <= now() + 1e-9) {
            auto act = std::move(plan_.begin()->second);
            plan_.erase(plan_.begin());
            act();
        }
        h_.frame();
    }
    bool busy() const { return !plan_.empty(); }

    // ---- hands ------------------------------------------------------------------------------
    Vec2 aim(const SceneObject& o) {
        std::normal_distribution<float> off(0.0f, t_.aim_error);
        const Vec2 p = h_.pointer_point(o);
        return {p.x + off(rng_), p.y + off(rng_)};
    }
    void finger_down(Vec2 p) {
        if (down_) h_.pointer_up(down_at_.x, down_at_.y);
        h_.pointer_down(p.x, p.y);
        down_ = true;
        down_at_ = p;
    }
    void release_all() {
        if (down_) h_.pointer_up(down_at_.x, down_at_.y);
        down_ = false;
    }
    // A tap: down now, up two frames later.
    void tap_at(Vec2 p) {
        finger_down(p);
        at(now() + 2.0 / 60, [this] { release_all(); });
    }
    // An aimed tap at what was seen, as soon as the eyes and the thumb's pace allow.
    void aimed_tap(const SceneObject& o) {
        const Vec2 p = aim(o);
        const double when = std::max(now() + lag(), next_tap_);
        next_tap_ = when + 1.0 / t_.aim_rate;
        at(when, [this, p] { tap_at(p); });
    }

    Sprite picture(const SceneObject* o) {
        const Image* i = o ? o->component<Image>() : nullptr;
        return i ? i->sprite() : Sprite{};
    }
    std::string text(const std::string& path) {
        SceneObject* o = h_.find(path);
        const Text* t = o ? o->component_in_children<Text>() : nullptr;
        return t ? t->text() : std::string{};
    }
    static std::int32_t number(const std::string& s, std::int32_t fallback = 0) {
        std::size_t end = s.size();
        while (end > 0 && !std::isdigit(static_cast<unsigned char>(s[end - 1]))) --end;
        if (end == 0) return fallback;
        std::size_t begin = end;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
        return std::stoi(s.substr(begin, end - begin));
    }
    bool reachable(SceneObject* o) {
        const Button* b = o ? o->component<Button>() : nullptr;
        return b && b->interactable() && h_.pointer_blocked(*o).empty();
    }

    // ---- the mini-games -----------------------------------------------------------------------

    // Code typing: once the button shows, drum on it with three fingers taking turns, each
    // resting on the glass a little while the next comes down.
    void play_typing() {
        SceneObject* type = h_.find(root(1) + "/Play/Type");
        double next = -1;
        std::int64_t finger = 0;
        for (int f = 0; f < 140 * 60 && !over(1); ++f) {
            if (next < 0 && reachable(type)) next = now() + lag();
            while (next >= 0 && next <= now() + 1e-9) {
                const std::int64_t id = 1 + finger++ % 3;
                const Vec2 p = aim(*type);
                h_.finger_down(id, p.x, p.y);
                at(now() + 0.09, [this, id, p] { h_.finger_up(id, p.x, p.y); });
                next += 1.0 / t_.typing_rate;
            }
            tick();
        }
    }

    // Pop-up targets: every good picture seen up gets a tap, as fast as the thumb goes.
    void play_targets() {
        static const std::set<Sprite> good{"target1", "target2", "target4"};
        std::vector<SceneObject*> targets;
        for (int i = 0; i < 16; ++i) {
            if (SceneObject* t = h_.find(root(2) + "/Play/Targets/Target" + std::to_string(i))) targets.push_back(t);
        }
        std::vector<Vec2> aimed_at(targets.size(), Vec2{-1e6f, -1e6f});
        for (int f = 0; f < 75 * 60 && !over(2); ++f) {
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const SceneObject& t = *targets[i];
                const bool up = t.active_in_hierarchy() && t.component<Image>()->color().a == 255;
                const Vec2 p = t.canvas_position();
                const bool same = std::hypot(p.x - aimed_at[i].x, p.y - aimed_at[i].y) < 1.0f;
                // One tap for each time a good picture comes up; none when the thumb is
                // already booked for longer than the target stays up.
                if (!up || !good.count(picture(&t)) || same) continue;
                if (next_tap_ > now() + lag() + 0.35) continue;
                aimed_at[i] = p;
                aimed_tap(t);
            }
            tick();
        }
    }

    // The catcher: the bot's plan of catches, made from a late look. The player knows which
    // button it holds, so it plans from where its figure will be when the finger acts.
    void play_catcher() {
        const std::string base = root(3) + "/Play/Catcher/";
        SceneObject* figure = h_.find(base + "0");
        SceneObject* left = h_.find(base + "Left");
        SceneObject* right = h_.find(base + "Right");
        std::vector<SceneObject*> items;
        for (int i = 0; i < 16; ++i) {
            if (SceneObject* t = h_.find(base + "Item" + std::to_string(i))) items.push_back(t);
        }
        // What the eye takes from the drawings; how fast the figure runs is learnt by watching.
        bot::CatcherView view = bot::catcher_view(h_);
        view.run_speed = 500.0f;
        int held = 0;      // the button the finger is on now
        int intended = 0;  // the last one the player chose
        struct Step {
            double at;
            int dir;
        };
        std::vector<Step> planned;  // chosen, not yet acted on
        auto hold = [&](int dir) {
            if (dir == held) return;
            release_all();
            held = 0;
            SceneObject* b = dir < 0 ? left : dir > 0 ? right : nullptr;
            if (b && reachable(b)) {
                finger_down(aim(*b));
                held = dir;
            }
        };
        bot::FallWatch watch(items);
        bot::RunWatch runs;
        std::vector<bot::Falling> good, bad;
        for (int f = 0; f < 75 * 60 && !over(3); ++f) {
            const double d = lag();
            const Vec2 me = figure->local_position();
            runs.look(held, me.x, view, view.run_speed);
            // Where the figure will be when this choice acts: as held now, then as planned.
            float x = me.x;
            double t = now();
            int dir = held;
            std::erase_if(planned, [&](const Step& s) { return s.at <= now(); });
            auto run_until = [&](double until) {
                x = std::clamp(x + static_cast<float>(dir) * view.run_speed * static_cast<float>(until - t), -view.wall,
                               view.wall);
                t = until;
            };
            for (const Step& s : planned) {
                run_until(s.at);
                dir = s.dir;
            }
            run_until(now() + d);
            watch.look(f, me.y, view, static_cast<float>(d), good, bad);
            const int way = bot::catcher_way(good, bad, x, view, 0.3f, std::max(10.0f, view.run_speed / 30.0f));
            if (way != intended) {
                intended = way;
                const double when = std::max(now() + d, planned.empty() ? 0.0 : planned.back().at);
                planned.push_back({when, way});
                at(when, [&hold, way] { hold(way); });
            }
            tick();
        }
        plan_.clear();
        hold(0);
    }

    // Pair matching: the bot's way, from late looks, with a face now and then not remembered.
    void play_pairs() {
        const std::string base = root(4) + "/Play/Pairs/";
        std::vector<SceneObject*> covers, faces;
        for (int i = 0; i < 12; ++i) {
            covers.push_back(h_.find(base + std::to_string(i)));
            faces.push_back(h_.find(base + "Face" + std::to_string(i)));
        }
        std::map<int, Sprite> seen;
        std::set<int> noted;  // cards out whose face was taken in (or let slip) this time
        int shown_before = 12;
        auto offset = [&](int i) {
            const Vec2 a = covers[static_cast<std::size_t>(i)]->canvas_position();
            const Vec2 b = faces[static_cast<std::size_t>(i)]->canvas_position();
            return std::hypot(a.x - b.x, a.y - b.y);
        };
        std::bernoulli_distribution slips(t_.forget);
        for (int f = 0; f < 75 * 60 && !over(4); ++f) {
            tick();
            std::vector<int> on, out;
            bool moving = false;
            for (int i = 0; i < 12; ++i) {
                if (!covers[static_cast<std::size_t>(i)]->active_in_hierarchy()) continue;
                on.push_back(i);
                const float dist = offset(i);
                if (dist > 50.0f) {
                    out.push_back(i);
                    if (faces[static_cast<std::size_t>(i)]->active_in_hierarchy() && !noted.count(i)) {
                        noted.insert(i);
                        if (slips(rng_)) {
                            seen.erase(i);
                        } else {
                            seen[i] = picture(faces[static_cast<std::size_t>(i)]);
                        }
                    }
                } else {
                    noted.erase(i);
                    if (dist > 2.0f) moving = true;
                }
            }
            if (static_cast<int>(on.size()) == 12 && shown_before < 12) seen.clear();
            shown_before = static_cast<int>(on.size());
            if (on.empty() || moving || out.size() > 1 || busy()) continue;
            const std::string clock_text = text(root(4) + "/CountPanel/Clock");
            const bool last_moments =
                clock_text.find_first_of("0123456789") != std::string::npos && number(clock_text) < 2;
            const int pick = bot::choose_card(on, out, seen, last_moments);
            if (pick >= 0 && reachable(covers[static_cast<std::size_t>(pick)])) {
                aimed_tap(*covers[static_cast<std::size_t>(pick)]);
                // A look at what the tap did before the next choice.
                at(next_tap_ - 1.0 / t_.aim_rate + 0.1, [] {});
            }
        }
    }

    // The hidden grid: the bot's reasoning over the hints; which cell a finger opened is read
    // off the grid, since a tap off the aim can open a neighbour.
    void play_grid() {
        const std::string base = root(5) + "/Play/Grid/";
        std::vector<SceneObject*> cells;
        for (int r = 0; r < bot::grid_rows; ++r) {
            for (int c = 0; c < bot::grid_columns; ++c) {
                cells.push_back(h_.find(base + "r" + std::to_string(r) + "c" + std::to_string(c) + "/" + std::to_string(r)));
            }
        }
        auto look = [&](std::size_t i) {
            SceneObject* hint = cells[i]->child(0);
            const std::string t = hint && hint->active() ? hint->component<Text>()->text() : std::string{};
            return picture(cells[i]) + "|" + t;
        };
        bot::GridMind mind(static_cast<std::uint32_t>(think_()));
        // The grid on screen until the go is the last attempt's.
        {
            const std::string clock_label = root(5) + "/CountPanel/Clock";
            bool started = false;
            for (int f = 0; f < 8 * 60 && !over(5); ++f) {
                const std::string t = text(clock_label);
                if (t.find("Start") != std::string::npos) started = true;
                if (started && t.find_first_of("0123456789") != std::string::npos) break;
                tick();
            }
        }
        std::vector<std::string> before(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) before[i] = look(i);
        int aimed = -1;       // the cell the last tap went for, until its outcome is read
        bool locked = false;  // every tap that lands on a cell locks the grid
        bool read = false;    // and what it opened has been seen
        for (int f = 0; f < 75 * 60 && !over(5); ++f) {
            tick();
            bool open = false;
            for (SceneObject* c : cells) open = open || c->component<Button>()->interactable();
            if (!open && aimed >= 0) locked = true;
            // What changed since the last look: the cell a finger opened, or a new grid.
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const std::string now_look = look(i);
                if (now_look == before[i]) continue;
                before[i] = now_look;
                const int r = static_cast<int>(i) / bot::grid_columns, c = static_cast<int>(i) % bot::grid_columns;
                SceneObject* hint = cells[i]->child(0);
                const std::string t = hint && hint->active() ? hint->component<Text>()->text() : std::string{};
                if (picture(cells[i]) == "cell_found") {
                    mind.hit(r, c);
                    if (mind.found() >= bot::grid_targets) mind.reset();
                    read = true;
                } else if (!t.empty()) {
                    mind.miss(r, c, number(t));
                    read = true;
                }
            }
            if (busy()) continue;
            // A tap that locked the grid and changed nothing was a miss with no hint, on the
            // cell the finger went for.
            if (aimed >= 0) {
                if (!read && locked) mind.miss(aimed / bot::grid_columns, aimed % bot::grid_columns, -1);
                aimed = -1;
                locked = false;
                read = false;
            }
            if (!open) continue;
            aimed = mind.choose();
            aimed_tap(*cells[static_cast<std::size_t>(aimed)]);
            // A look at what the tap opened (or that it opened nothing) before the next choice.
            at(next_tap_ - 1.0 / t_.aim_rate + 0.25, [] {});
        }
    }

    // The puzzle: the bot's choice of move, a swipe after each late look.
    void play_puzzle() {
        std::normal_distribution<float> off(0.0f, t_.aim_error);
        for (int f = 0; f < 60000 && !over(6); ++f) {
            tick();
            Field* field = Field::Instance;
            if (busy() || !field || field->field.size() < 4) continue;
            bot::Board b{};
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) b[static_cast<std::size_t>(y * 4 + x)] = field->field[x][y]->Value();
            }
            const auto s = bot::choose_slide(b);
            if (!s) continue;
            const Vec2 d = *s == bot::Slide::left ? Vec2{-1, 0}
                           : *s == bot::Slide::right ? Vec2{1, 0}
                           : *s == bot::Slide::up   ? Vec2{0, 1}
                                                    : Vec2{0, -1};
            const Vec2 from{640 + off(rng_), 330 + off(rng_)};
            const Vec2 to{from.x + 160 * d.x, from.y + 160 * d.y};
            const double when = now() + lag();
            at(when, [this, from] { finger_down(from); });
            at(when + 1.0 / 60, [this, to] { h_.pointer_move(to.x, to.y); });
            at(when + 2.0 / 60, [this, to] {
                down_at_ = to;
                release_all();
            });
        }
    }

    // Card order: the numbers are learnt while they show, then the cards taken from 1 to 6.
    void play_cards() {
        const std::string base = root(7) + "/Play/Cards/";
        std::vector<SceneObject*> cards;
        for (int i = 0; i < 6; ++i) cards.push_back(h_.find(base + std::to_string(i)));
        std::map<int, Sprite> by_number;
        int next = 1;
        for (int f = 0; f < 60 * 60 && !over(7); ++f) {
            tick();
            if (by_number.size() < 6) {
                for (SceneObject* card : cards) {
                    SceneObject* badge = card->find_child("Number");
                    if (badge && badge->active_in_hierarchy()) {
                        by_number[number(badge->component<Text>()->text())] = picture(card);
                    }
                }
                continue;
            }
            if (next > 6 || busy()) continue;
            if (!bot::cards_answering(cards)) continue;
            // The next number's card, if it is still on the table; a taken card is gone.
            for (int n = next; n <= 6; ++n) {
                SceneObject* want = nullptr;
                for (SceneObject* card : cards) {
                    if (card->active_in_hierarchy() && picture(card) == by_number[n]) want = card;
                }
                if (!want) continue;
                next = n;
                aimed_tap(*want);
                at(next_tap_ - 1.0 / t_.aim_rate + 0.2, [] {});
                break;
            }
        }
    }

    // Three in a row: the bot's move, a late look and an aimed tap.
    void play_three() {
        const std::array<SceneObject*, 9> cells = bot::three_cells(h_);
        std::array<Sprite, 9> before{};
        Sprite mine;
        const double draw = final_stage_ ? 0.0 : 0.5;
        for (int f = 0; f < 60 * 60 && !over(8); ++f) {
            tick();
            // The player's mark is the one that came up where its finger went.
            for (std::size_t i = 0; i < 9; ++i) {
                const Sprite s = picture(cells[i]);
                if (s != before[i] && mine.empty() && (s == "mark_x" || s == "mark_o") && pending_cell_ == static_cast<int>(i)) {
                    mine = s;
                }
                before[i] = s;
            }
            bool my_turn = false;
            for (SceneObject* c : cells) my_turn = my_turn || reachable(c);
            if (!my_turn || busy()) continue;
            bot::Grid3 g{};
            for (std::size_t i = 0; i < 9; ++i) {
                const Sprite s = picture(cells[i]);
                if (s == "mark_x" || s == "mark_o") g[i] = !mine.empty() && s == mine ? 1 : 2;
            }
            const int pick = bot::choose_cell(g, draw);
            if (pick < 0) continue;
            pending_cell_ = pick;
            aimed_tap(*cells[static_cast<std::size_t>(pick)]);
            at(next_tap_ - 1.0 / t_.aim_rate + 0.3, [] {});
        }
    }

    Harness& h_;
    HumanTraits t_;
    std::mt19937 rng_;    // the hands and eyes
    std::mt19937 think_;  // the mind's own draws
    std::multimap<double, std::function<void()>> plan_;
    double lag_now_ = 0.3, lag_until_ = -1;
    double next_tap_ = 0;
    bool down_ = false;
    Vec2 down_at_{};
    bool final_stage_ = false;
    int pending_cell_ = -1;
};

}  // namespace vzlom::test
