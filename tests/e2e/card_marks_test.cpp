// The mark that says whether a mission can start (a padlock, or the ready mark) sits on its
// card clear of the mission's picture, its number and its name, whichever the card shows.
#include "canvas_box.hpp"
#include "mission_game.hpp"

namespace vzlom::test {
namespace {

struct CardMarks : MissionGame {
    std::string card(int n) { return "MissionMenu/Mission" + std::to_string(n); }
};

TEST_F(CardMarks, TheStateMarkLeavesThePictureNumberAndNameInSight) {
    struct Case {
        const char* state;
        std::int32_t money, power;
        const char* sprite;
    };
    for (const Case& c : {Case{"locked", 0, 0, "lock"}, Case{"ready", 1'000'000, 1'000'000, "ready"}}) {
        SCOPED_TRACE(c.state);
        mm().Money = c.money;
        mm().Power = c.power;
        tap("Main/Missions");
        h->advance(0.5);
        for (int n = 1; n <= 9; ++n) {
            SCOPED_TRACE(n);
            const std::string mark = card(n) + "/StateIcon";
            ASSERT_TRUE(shown(mark));
            const Image* image = at(mark).component<Image>();
            ASSERT_NE(image, nullptr);
            // The first mission needs nothing, so it is ready on an empty wallet too.
            if (n > 1) {
                EXPECT_EQ(image->sprite(), c.sprite);
            }
            const CanvasBox m = box_of(at(mark));
            const CanvasBox frame = box_of(at(card(n)));
            EXPECT_TRUE(m.left >= frame.left && m.right <= frame.right && m.bottom >= frame.bottom && m.top <= frame.top)
                << "inside its card";
            for (const char* piece : {"Icon", "Number", "Name"}) {
                SceneObject* o = h->find(card(n) + "/" + piece);
                ASSERT_NE(o, nullptr) << piece;
                EXPECT_FALSE(m.meets(box_of(*o))) << "the mark covers the card's " << piece;
            }
        }
        tap("MissionMenu/Close");
        h->advance(0.5);
    }
}

}  // namespace
}  // namespace vzlom::test
