// The screen laid out for the screen it is on: at 4:3, 16:9, 19.5:9 and 21:9, with and
// without a notch's insets, the main screen and its panels keep every object, keep every
// control and text on the canvas and out of the insets, keep fixed controls' hit areas
// apart, and at 16:9 (the smallest landscape phone's canvas) give every control a thumb's
// area and every text a readable size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/components.hpp"
#include "platform/save_file.hpp"
#include "progress/Save.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// 44 CSS px at the sides and 21 at the bottom, on an 844 x 390 phone (1.846 canvas pixels a
// CSS pixel): a notch and a home indicator.
constexpr SafeInsets notch{81, 81, 0, 39};
// The least a finger's target and a text may be on the 667 x 375 phone (1.92 a CSS pixel).
constexpr float thumb = 85;
// In CSS pixels on that phone this is about 12, since 23 / 1.92 = 11.98.
constexpr float least_text = 23;

// A rectangle in canvas pixels measured from the canvas's centre, y upwards, so x0 and y0 are the
// left and bottom edges and may be negative.
struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so two boxes that only share an edge, one ending at x = 100 and
    // the other starting there, count as apart.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// The object must have a RectSize, which is read without a check; Game::shown() collects only
// objects that have one. With hit set the box is the area that answers a finger, otherwise the
// drawn size.
Box box_of(const SceneObject& o, bool hit) {
    const auto* r = o.component<RectSize>();
    const Vec2 c = o.canvas_position(), s = o.world_scale();
    // Half the scaled width, to go either side of the centre. The absolute value keeps x0 below x1
    // for an object mirrored by a negative scale.
    const float w = (hit ? r->hit_width() : r->width()) * std::abs(s.x) / 2;
    const float h = (hit ? r->hit_height() : r->height()) * std::abs(s.y) / 2;
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

// Walks up from o through its parents, counting o itself. A null o, as when a hit test finds
// nothing, gives false.
bool within(const SceneObject* o, const SceneObject& top) {
    for (; o; o = o->parent()) {
        if (o == &top) return true;
    }
    return false;
}

struct Screen {
    const char* name;
    ScreenSize size;
    SafeInsets insets;
};

// What one screen state shows: the controls a finger can reach and the texts.
struct Shown {
    std::vector<SceneObject*> controls;  // shown, with a button, topmost at their centre
    std::vector<SceneObject*> covered;   // shown buttons under something else (the fine's missions)
    std::vector<SceneObject*> texts;     // shown, with a non-empty label
};

// One running game on a given screen, with its own data directory, so no state or save carries
// over from one case to the next.
class Game {
public:
    // A number of 0 means Russian and 1 English. It goes into both the save and the system
    // language, because a first start has no save to take the language from.
    Game(const Screen& screen, bool returning, std::int32_t number) {
        if (returning) {
            Save s;
            s.TurorialEnd = 1;
            s.FirstPanel = 1;
            s.Number = number;
            s.koeff = 1;
            s.Year = 2026;
            s.Month = 12;
            s.Day = 22;
            s.Hour = 12;
            s.Money = 999999;
            s.Autoritate = 99999;
            s.energy = 0.5f;
            // The fine is running with 180 on its counter, so the main screen shows its button.
            // States that need the shop or the missions first advance 181 seconds to outlast it.
            s.FineIsActive = 1;
            s.FineCounter = 180;
            // The record has to be on disk before the harness starts on the same directory, or the
            // game would come up as a first start.
            Files files(dir.path());
            EXPECT_TRUE(save_record(files, "Saves.json", s));
        }
        HarnessOptions o;
        o.data_dir = dir.path();
        o.system_language = number == 0 ? "ru" : "en";
        o.screen = screen.size;
        o.safe_insets = screen.insets;
        h = std::make_unique<Harness>(o);
        h->start();
        h->advance(0.5);
    }
    // Throws on an unknown path, so a renamed object fails the test with its path in the message
    // instead of a null dereference.
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // A second of game time follows each tap, so a chain of taps finds the panel that the previous
    // one opened.
    void tap(const std::string& path) {
        h->tap(at(path));
        h->advance(1.0);
    }
    // Sorts the active, sized objects into the three lists. An object that has both a label and a
    // button lands in texts and in one of the button lists, and is then held to both sets of
    // rules.
    Shown shown() {
        Shown out;
        Scene& scene = h->scene();
        scene.for_each_object([&](SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.component<RectSize>()) return;
            if (const auto* t = o.component<Text>(); t && !t->text().empty()) out.texts.push_back(&o);
            // The power display is checked as a control although it need not have a Button.
            if (!o.component<Button>() && o.path() != "Main/HUD/Power") return;
            // The hit test counts from the canvas's corner, hence from_centre. Only the centre
            // point is tried, so a control covered at its rim still counts as reachable, and a hit
            // on one of its children counts as a hit on it.
            const bool top = within(scene.hit_test(scene.from_centre(o.canvas_position())), o);
            (top ? out.controls : out.covered).push_back(&o);
        });
        return out;
    }
    // Takes inactive objects too. Objects that share a path count once.
    std::set<std::string> paths() {
        std::set<std::string> out;
        h->scene().for_each_object([&out](SceneObject& o) { out.insert(o.path()); });
        return out;
    }
    // Declared before the harness so that it is destroyed after it: the directory outlives the
    // game that uses it.
    test::TempDir dir;
    std::unique_ptr<Harness> h;
};

// The states of the screens checked here, each reached from a fresh game.
struct State {
    const char* name;
    bool returning;
    // Runs on a game just built, half a second after its start, and has to leave the object named
    // in shows active.
    std::function<void(Game&)> reach;
    const char* shows;  // an object the state shows
};
const std::vector<State>& states() {
    static const std::vector<State> all{
        {"first start", false, [](Game&) {}, "Tutorial/FirstPanel"},
        {"first tutorial panel", false, [](Game& g) { g.tap("Tutorial/FirstPanel/Box/Close"); }, "Tutorial/Panel0"},
        {"low tutorial panel", false,
         [](Game& g) {
             g.tap("Tutorial/FirstPanel/Box/Close");
             g.tap("Tutorial/Panel0/Box/Close");
         },
         "Tutorial/Panel1"},
        {"main screen with a fine", true, [](Game&) {}, "Main/FineButton"},
        {"settings", true, [](Game& g) { g.tap("Main/HUD/Settings"); }, "Settings/SettingsPanel"},
        {"fine offer", true, [](Game& g) { g.tap("Main/FineButton"); }, "Ads/FineOffer"},
        {"energy offer", true, [](Game& g) { g.tap("Main/HUD/EnergyButton"); }, "Ads/EnergyOffer"},
        {"simulated ad", true,
         [](Game& g) {
             g.tap("Main/HUD/EnergyButton");
             g.tap("Ads/EnergyOffer/Box/Watch");
         },
         "Ads/PrimaryAd/Skip"},
    };
    return all;
}

// The screens that are one board, laid out elsewhere for thumbs: here only where they lie.
const std::vector<State>& boards() {
    static const std::vector<State> all{
        {"shop", true, [](Game& g) { g.h->advance(181); g.tap("Main/Shop"); }, "Shop/ShopPanel"},
        {"mission list", true, [](Game& g) { g.h->advance(181); g.tap("Main/Missions"); }, "MissionMenu/Mission1"},
        {"mission 1", true,
         [](Game& g) {
             g.h->advance(181);
             g.tap("Main/Missions");
             g.tap("MissionMenu/Mission1");
             g.tap("Missions/Game1/StartPanel/Box/Start");
             // With the second that tap() waits, this is 5.1 seconds after the start button, when
             // the typing button must be showing.
             g.h->advance(4.1);
         },
         "Missions/Game1/Play/Type"},
    };
    return all;
}

std::string where(const SceneObject& o, const Box& b) {
    std::ostringstream s;
    s << o.path() << " [" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
    return s.str();
}

class Layout : public ::testing::TestWithParam<Screen> {};

TEST_P(Layout, EveryControlAndTextOnTheCanvasOutsideTheInsetsAndControlsApart) {
    const Screen& screen = GetParam();
    // Both languages are tried because their labels differ. With eight states that makes sixteen
    // fresh games for each screen.
    for (std::int32_t number : {1, 0}) {
        for (const State& state : states()) {
            SCOPED_TRACE(std::string(state.name) + (number == 0 ? " (ru)" : " (en)"));
            Game g(screen, state.returning, number);
            state.reach(g);
            // A state that was not reached ends the test here, since measuring some other panel
            // would say nothing about this one.
            ASSERT_TRUE(g.at(state.shows).active_in_hierarchy()) << state.shows;
            const CanvasSize& canvas = g.h->scene().canvas();
            // The canvas less its insets. At a width of 1558 with 81 at each side and 39 at the
            // bottom, x runs from -698 to 698 and y from -321 to 360.
            const Box room{-canvas.width / 2 + canvas.safe.left, -canvas_height / 2 + canvas.safe.bottom,
                           canvas.width / 2 - canvas.safe.right, canvas_height / 2 - canvas.safe.top};
            const Shown shown = g.shown();
            // With no controls found, the loops below would pass without checking anything.
            ASSERT_FALSE(shown.controls.empty());
            const auto inside = [&room](const Box& b) {
                // Half a canvas pixel of tolerance, for rounding in positions and scales.
                constexpr float slack = 0.5f;
                return b.x0 >= room.x0 - slack && b.x1 <= room.x1 + slack && b.y0 >= room.y0 - slack &&
                       b.y1 <= room.y1 + slack;
            };
            for (SceneObject* o : shown.controls) {
                EXPECT_TRUE(inside(box_of(*o, true))) << where(*o, box_of(*o, true)) << " reaches outside the room";
            }
            for (SceneObject* o : shown.texts) {
                EXPECT_TRUE(inside(box_of(*o, false))) << where(*o, box_of(*o, false)) << " reaches outside the room";
            }
            // Fixed controls never share a finger's area (the terminal's own face aside, its
            // parts are not controls).
            for (std::size_t i = 0; i < shown.controls.size(); ++i) {
                // Starting at i + 1 takes each pair once and never sets a control against itself.
                for (std::size_t j = i + 1; j < shown.controls.size(); ++j) {
                    const Box a = box_of(*shown.controls[i], true), b = box_of(*shown.controls[j], true);
                    EXPECT_FALSE(a.overlaps(b)) << where(*shown.controls[i], a) << " overlaps "
                                                << where(*shown.controls[j], b);
                }
            }
        }
    }
}

TEST_P(Layout, BoardsKeepTheirProportionsOnTheCanvas) {
    const Screen& screen = GetParam();
    for (const State& state : boards()) {
        SCOPED_TRACE(state.name);
        Game g(screen, state.returning, 1);
        state.reach(g);
        ASSERT_TRUE(g.at(state.shows).active_in_hierarchy()) << state.shows;
        const CanvasSize& canvas = g.h->scene().canvas();
        const Box room{-canvas.width / 2 + canvas.safe.left, -canvas_height / 2 + canvas.safe.bottom,
                       canvas.width / 2 - canvas.safe.right, canvas_height / 2 - canvas.safe.top};
        const Shown shown = g.shown();
        for (SceneObject* o : shown.controls) {
            // The drawn box, not the hit area: on the boards only the place of the controls is
            // checked, not their finger areas or texts.
            const Box b = box_of(*o, false);
            EXPECT_TRUE(b.x0 >= room.x0 - 0.5f && b.x1 <= room.x1 + 0.5f && b.y0 >= room.y0 - 0.5f &&
                        b.y1 <= room.y1 + 0.5f)
                << where(*o, b) << " lies off the canvas or in its insets";
        }
        // The whole board shrinks as one, never its proportions.
        const Vec2 s = g.at(state.shows).world_scale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        // World scale takes in the parents, so an extra scale anywhere above the shown object
        // would fail this too.
        EXPECT_FLOAT_EQ(s.x, Anchor::fit(canvas, true));
    }
}

// Compares object paths with a game on the default screen, both from the same English save, so a
// layout that drops or adds an object for some shape is caught.
TEST_P(Layout, KeepsEveryObjectOfTheDefaultScreen) {
    const Screen default_screen{"16:9", {}, {}};
    Game reference(default_screen, true, 1);
    Game here(GetParam(), true, 1);
    EXPECT_EQ(reference.paths(), here.paths());
    // Shows that the game really took the given shape, without which equal paths would prove
    // little.
    EXPECT_EQ(here.h->scene().canvas_width(),
              CanvasSize::width_for(static_cast<float>(GetParam().size.w), static_cast<float>(GetParam().size.h)));
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, so 19.5:9 is written 19_5_9. They must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Screen{"4_3", {1024, 768}, {}}, Screen{"16_9", {667, 375}, {}},
                                           Screen{"19_5_9", {844, 390}, {}}, Screen{"21_9", {2520, 1080}, {}},
                                           Screen{"19_5_9_notch", {844, 390}, notch},
                                           Screen{"21_9_notch", {2520, 1080}, notch}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs on this one screen because the minimums are canvas pixels worked out from its 1.92 ratio.
TEST(LayoutSizes, OnTheSmallestPhoneEveryControlTakesAThumbAndEveryTextReads) {
    for (std::int32_t number : {1, 0}) {
        for (const State& state : states()) {
            SCOPED_TRACE(std::string(state.name) + (number == 0 ? " (ru)" : " (en)"));
            Game g(Screen{"16:9", {667, 375}, {}}, state.returning, number);
            state.reach(g);
            ASSERT_TRUE(g.at(state.shows).active_in_hierarchy()) << state.shows;
            const Shown shown = g.shown();
            for (SceneObject* o : shown.controls) {
                // The hit area is measured, so a control drawn smaller than a thumb passes if its
                // finger area is large enough.
                const Box b = box_of(*o, true);
                EXPECT_GE(b.x1 - b.x0, thumb) << where(*o, b);
                EXPECT_GE(b.y1 - b.y0, thumb) << where(*o, b);
            }
            for (SceneObject* o : shown.texts) {
                // The size as it appears on the canvas: a text of size 32 under a scale of 0.75
                // gives 24 and passes, one of 30 gives 22.5 and fails.
                const float size = static_cast<float>(o->component<Text>()->size()) * std::abs(o->world_scale().y);
                EXPECT_GE(size, least_text) << o->path() << " " << o->component<Text>()->text();
            }
        }
    }
}

TEST(Canvas, TakesTheScreensShapeWithinFourThirdsAndTwentyOneNinths) {
    struct Case {
        float w, h, width;
    };
    // The width is 720 times the screen's ratio, its fraction dropped, held between 960 and 1680.
    // 844 x 390 gives 1558.2, so 1558; 800 x 800 would give 720 and is raised to 960; 4000 x 1000
    // would give 2880 and is cut to 1680. A screen of no size gets 1280.
    for (const Case& c : {Case{1280, 720, 1280}, Case{667, 375, 1280}, Case{844, 390, 1558}, Case{1024, 768, 960},
                          Case{800, 800, 960}, Case{2520, 1080, 1680}, Case{4000, 1000, 1680}, Case{0, 0, 1280}}) {
        EXPECT_EQ(CanvasSize::width_for(c.w, c.h), c.width) << c.w << "x" << c.h;
    }
    ScreenSize s;
    EXPECT_TRUE(parse_screen_size("844x390", s));
    EXPECT_EQ(s, (ScreenSize{844, 390}));
    // Refused are missing or extra parts, zero, a negative, a capital X, a space within a number
    // and a side too large.
    for (const char* bad : {"", "844", "x390", "844x", "844x390x2", "0x390", "-4x390", "844X390", "99999x390", "8 44x390"}) {
        EXPECT_FALSE(parse_screen_size(bad, s)) << bad;
    }
}

// An anchored object follows every change of the canvas, and the canvas's edges.
TEST(Anchor, KeepsItsDistanceFromItsEdgeAndShrinksOnlyWhereTheRoomIsNarrower) {
    test::World w;
    SceneObject& left = w.scene.add_object("Left");
    // Positions are set for the 1280 canvas, and the anchors keep the distances they imply: 40
    // from the side edge and 60 from the top or bottom.
    left.set_local_position({-600, 300});
    left.add<RectSize>(40, 40);
    left.add<Button>();
    left.add<Anchor>(HEdge::left, VEdge::top);
    SceneObject& right = w.scene.add_object("Right");
    right.set_local_position({600, -300});
    right.add<Anchor>(HEdge::right, VEdge::bottom);
    SceneObject& back = w.scene.add_object("Back");
    back.add<RectSize>(1280, 720);
    back.add<Anchor>(Anchor::stretch());
    w.start();

    struct Case {
        CanvasSize canvas;
        Vec2 left, right;
        float scale, back_width;
    };
    // With insets, the distance counts from the inset: 779 - 81 - 40 = 658 across and -360 + 39 +
    // 60 = -261 down. At 960 the scale is 960 / 1280 = 0.75 and the distances shrink with it: 480
    // - 30 = 450 and 360 - 45 = 315.
    for (const Case& c : {Case{{1280, {}}, {-600, 300}, {600, -300}, 1, 1280},
                          Case{{1680, {}}, {-800, 300}, {800, -300}, 1, 1680},
                          Case{{1558, {81, 81, 0, 39}}, {-658, 300}, {658, -261}, 1, 1558},
                          Case{{960, {}}, {-450, 315}, {450, -315}, 0.75f, 960}}) {
        // The same objects go through every canvas in turn, so a layout that built on the previous
        // result instead of the starting positions would drift and fail.
        w.scene.set_canvas(c.canvas);
        EXPECT_NEAR(left.local_position().x, c.left.x, 0.01) << c.canvas.width;
        EXPECT_NEAR(left.local_position().y, c.left.y, 0.01) << c.canvas.width;
        EXPECT_NEAR(right.local_position().x, c.right.x, 0.01) << c.canvas.width;
        EXPECT_NEAR(right.local_position().y, c.right.y, 0.01) << c.canvas.width;
        EXPECT_NEAR(left.local_scale().x, c.scale, 0.001) << c.canvas.width;
        // A stretched object follows the canvas by its width and keeps a scale of 1, even where
        // the others shrink.
        EXPECT_EQ(back.component<RectSize>()->width(), c.back_width);
        EXPECT_EQ(back.local_scale().x, 1.0f);
    }
    // A pointer at the canvas's left edge finds what is anchored there, at any width.
    w.scene.set_canvas({1680, {}});
    // The point counts from the bottom left corner: 840 - 800 = 40 and 360 + 300 = 660. Back
    // covers the same spot and was added later, but it has no button and must not take the hit.
    EXPECT_EQ(w.scene.hit_test({40, 660}), &left);
}

}  // namespace
}  // namespace vzlom
