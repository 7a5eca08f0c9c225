// Every mission screen's count panel in play, in both languages: each count the game shows
// sits under its caption (the games word their values differently, so the caption says what
// a value is), and the panel's pieces lie inside it without covering one another.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mission_game.hpp"
#include "thumb_sizes.hpp"

namespace vzlom::test {
namespace {

struct Row {
    const char* value;  // the value's object in the panel
    const char* en;
    const char* ru;
};
constexpr Row time_row{"Clock", "Time", "Время"};
constexpr Row points_row{"Points", "Points", "Очки"};

struct Case {
    int mission;
    std::vector<Row> rows;  // the captions the panel must show, top to bottom
};

struct CountPanel : MissionGame, ::testing::WithParamInterface<const char*> {
    void SetUp() override { boot(GetParam()); }

    bool russian() const { return std::string(GetParam()) == "ru"; }
    std::string panel_of(int n) { return "Missions/Game" + std::to_string(n) + "/CountPanel"; }

    void play(int n) {
        tap("Main/Missions");
        h->frame();
        if (shown("Ads/PrimaryAd")) {
            h->primary_ads().finish_shown_ad(false);
            h->advance(0.5);
        }
        tap("MissionMenu/Mission" + std::to_string(n));
        h->advance(1.55);
        tap("Missions/Game" + std::to_string(n) + "/StartPanel/Box/Start");
        // Past the typing's countdown, and the first points of a clock game on the board.
        h->advance(4.5);
    }
};

// A drawn piece of the panel: its rectangle on the canvas (a label's, an icon's).
struct Piece {
    std::string path;
    thumbs::Box box;
};

thumbs::Box drawn_box(const SceneObject& o) {
    const RectSize* r = o.component<RectSize>();
    const Vec2 c = o.canvas_position();
    const Vec2 s = o.world_scale();
    const float hw = r->width() * std::abs(s.x) / 2, hh = r->height() * std::abs(s.y) / 2;
    return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

// Where a one-line label's letters lie: as wide as they run (within the rectangle, from its
// alignment's side) and a line high, whatever height the rectangle was given.
thumbs::Box letters_box(const Text& t) {
    const thumbs::Box r = drawn_box(t.object());
    const float size = thumbs::drawn_text_size(t);
    const float w = std::min(r.r - r.l, static_cast<float>(thumbs::glyphs(t.text())) * thumbs::glyph_advance * size);
    const float mid_y = (r.b + r.t) / 2, half_h = thumbs::line_height * size / 2;
    float l = (r.l + r.r - w) / 2;
    if (t.align() == TextAlign::left) l = r.l;
    if (t.align() == TextAlign::right) l = r.r - w;
    return {l, l + w, mid_y - half_h, mid_y + half_h};
}

void drawn_pieces(SceneObject& o, std::vector<Piece>& out) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        SceneObject& c = *o.child(i);
        if (!c.active()) continue;
        const Text* t = c.component<Text>();
        const bool drawn = (t && !t->text().empty()) || c.component<Image>();
        if (drawn && c.component<RectSize>()) out.push_back({c.path(), t ? letters_box(*t) : drawn_box(c)});
        drawn_pieces(c, out);
    }
}

TEST_P(CountPanel, EveryShownCountHasItsCaptionAndNothingInThePanelOverlaps) {
    const std::vector<Case> cases = {
        {1, {time_row}},
        {2, {time_row, points_row}},
        {3, {time_row, points_row}},
        {4, {time_row, points_row}},
        {5, {time_row, points_row}},
        {6, {points_row}},
        {7, {time_row, points_row}},
        {8, {}},  // the duel's panel names the marks instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        play(c.mission);
        const std::string panel = panel_of(c.mission);
        ASSERT_TRUE(shown(panel));
        float above = 1e9f;
        for (const Row& row : c.rows) {
            const std::string caption = panel + "/" + row.value + "/Caption";
            EXPECT_TRUE(shown(caption)) << caption;
            EXPECT_EQ(text(caption), russian() ? row.ru : row.en);
            // The value the caption names is shown, with something in it (the stand-in's
            // when the game leaves the points label empty).
            const std::string value = text(panel + "/" + row.value);
            SceneObject* stand_in_object = h->find(panel + "/StandIn");
            const std::string stand_in = stand_in_object && stand_in_object->active_in_hierarchy() ? text(panel + "/StandIn") : "";
            EXPECT_FALSE(value.empty() && stand_in.empty()) << row.value << " shows nothing under its caption";
            // Rows run down the panel in the table's order.
            const float y = at(caption).canvas_position().y;
            EXPECT_LT(y, above) << caption;
            above = y;
        }
        for (const char* value : {"Clock", "Points"}) {
            SceneObject* caption = h->find(panel + "/" + value + "/Caption");
            const bool listed = std::any_of(c.rows.begin(), c.rows.end(), [value](const Row& r) { return std::string(r.value) == value; });
            if (caption && !listed) {
                EXPECT_FALSE(caption->active_in_hierarchy()) << caption->path() << " shown without its count";
            }
        }
        std::vector<Piece> pieces;
        drawn_pieces(at(panel), pieces);
        const thumbs::Box frame = drawn_box(at(panel));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const thumbs::Box& b = pieces[i].box;
            EXPECT_TRUE(b.l >= frame.l && b.r <= frame.r && b.b >= frame.b && b.t <= frame.t)
                << pieces[i].path << " reaches out of its panel";
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(thumbs::overlap(b, pieces[j].box)) << pieces[i].path << " and " << pieces[j].path << " overlap";
            }
        }
        // Back to the main screen for the next mission: the attempt is left by a fresh start.
        boot(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CountPanel, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace vzlom::test
