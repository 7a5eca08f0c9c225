// Pop-up targets: the score of each picture, the label rule, and the up/down cycle.
#include <gtest/gtest.h>

#include "minigames/G2Logic.hpp"
#include "minigames/points_label.hpp"
#include "missions/Game2.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Checks a pop-up target by tapping it directly and by letting its up and down routine run on the
// controller. The fixture wires controller, label and target together and starts the world; each
// test then sets a picture or a phase by hand. The picture shown decides how the shared
// PointCounter changes, and the label follows that score. Bool holds the phase: 0 is up and can be
// tapped, 1 is down. The index of a name in this list is its picture number.
const std::vector<Sprite> pictures{"t0", "t1", "t2", "t3", "t4", "t5"};

struct Target {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game2* ctrl = nullptr;
    G2Logic* logic = nullptr;
    SceneObject* obj = nullptr;
    Text* label = nullptr;

    Target() {
        ctrl = &w.scene.add_object("Ctrl").add<Game2>();
        stand_in.wire(w.scene, *ctrl);
        label = &w.scene.add_object("Label").add<Text>();
        obj = &w.scene.add_object("Target");
        // The same name as None below, so a fresh target is worth nothing until a test gives it a
        // picture.
        obj->add<Image>("blank");
        logic = &obj->add<G2Logic>();
        logic->ss = ctrl;
        logic->Obj = obj;
        logic->Sprites = pictures;
        logic->None = "blank";
        logic->PointText = label;
        // Comes last, so that the components start with their references already set.
        w.start();
    }
    Image& image() { return *obj->component<Image>(); }
};

TEST(PointsLabel, PointOnlyForSignedRemainderOne) {
    // The remainder keeps the sign of the score: 11 % 10 is 1 and gives "Point", while -11 % 10 is
    // -1 and gives "Points". Only the last digit counts, hence "11 Point" and "101 Point".
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "1 Point"},     {11, "11 Point"},   {21, "21 Point"},  {0, "0 Points"},      {2, "2 Points"},
        {12, "12 Points"},  {-1, "-1 Points"},  {-11, "-11 Points"}, {-50, "-50 Points"}, {101, "101 Point"},
    };
    for (const auto& [score, text] : cases) EXPECT_EQ(points_label(score), text) << score;
}

TEST(G2Logic, EachPictureScoresItsChangeOnceAndBlanks) {
    // Score change by picture index. Starting from 10, picture 0 leaves 8 and picture 2 leaves 15,
    // so k becomes 8 and 5.
    const std::int32_t change[] = {-2, 3, 5, -1, 3, -3};
    for (std::size_t i = 0; i < 6; ++i) {
        // A fresh target for each picture, as a tap blanks it and changes the score.
        Target t;
        t.ctrl->PointCounter = 10;
        t.image().set_sprite(pictures[i]);
        t.logic->Click();
        EXPECT_EQ(t.ctrl->PointCounter, 10 + change[i]) << "picture " << i;
        EXPECT_EQ(t.label->text(), points_label(10 + change[i]));
        EXPECT_EQ(t.logic->k, (10 + change[i]) % 10);
        EXPECT_EQ(t.image().sprite(), "blank");
        EXPECT_EQ(t.image().color(), (Color{0, 0, 0, 0}));
        EXPECT_EQ(t.logic->Bool, 0) << "a tap does not change the phase";
        // The blank target is worth nothing.
        t.logic->Click();
        EXPECT_EQ(t.ctrl->PointCounter, 10 + change[i]);
    }
}

TEST(G2Logic, ScoreMayGoNegativeAndLabelFollows) {
    Target t;
    t.image().set_sprite(pictures[0]);
    t.logic->Click();
    EXPECT_EQ(t.ctrl->PointCounter, -2);
    EXPECT_EQ(t.label->text(), "-2 Points");
    // The remainder of a negative score stays negative: -2 % 10 is -2, not 8.
    EXPECT_EQ(t.logic->k, -2);
}

TEST(G2Logic, TapOnDownTargetDoesNothing) {
    Target t;
    t.logic->Bool = 1;
    t.image().set_sprite(pictures[2]);
    t.logic->Click();
    EXPECT_EQ(t.ctrl->PointCounter, 0);
    EXPECT_EQ(t.image().sprite(), pictures[2]);
    EXPECT_EQ(t.label->text(), "");
}

TEST(G2Logic, CycleUpOneSecondDownHalfAtNewPlaces) {
    Target t;
    t.obj->set_local_position({5, 7});
    // Gives the target a picture but leaves its place alone, as the position check after the
    // routine starts confirms.
    t.logic->random();
    const Sprite first = t.image().sprite();
    // The controller runs the cycle; its first step finds the target up (Bool 0 at start).
    t.ctrl->start_routine(t.logic->OnOff());
    EXPECT_EQ(t.obj->local_position(), (Vec2{5, 7})) << "first second: scene position";
    EXPECT_EQ(t.image().sprite(), first);
    // Stops one frame short of the second, so the next single frame must be the one that changes
    // the phase.
    t.w.advance(59.0 / 60.0);
    EXPECT_EQ(t.logic->Bool, 0);
    t.w.frame();  // 1 s: down
    EXPECT_EQ(t.logic->Bool, 1);
    EXPECT_EQ(t.image().sprite(), "blank");
    EXPECT_EQ(t.image().color(), (Color{0, 0, 0, 0}));
    t.w.advance(29.0 / 60.0);
    EXPECT_EQ(t.logic->Bool, 1);
    t.w.frame();  // 1.5 s: up again somewhere new, opaque
    EXPECT_EQ(t.logic->Bool, 0);
    EXPECT_EQ(t.image().color(), (Color{255, 255, 255, 255}));
    EXPECT_NE(t.image().sprite(), "blank");
    // One full cycle is 1 s up and 0.5 s down, so steps of 1.5 s land in the up phase each time,
    // where place and picture can be checked. Rand is the index of the picture on show.
    for (int cycle = 0; cycle < 40; ++cycle) {
        const Vec2 p = t.obj->local_position();
        EXPECT_GE(p.x, G2Logic::min_x);
        EXPECT_LE(p.x, G2Logic::max_x);
        EXPECT_GE(p.y, G2Logic::min_y);
        EXPECT_LE(p.y, G2Logic::max_y);
        EXPECT_EQ(t.image().sprite(), pictures[static_cast<std::size_t>(t.logic->Rand)]);
        t.w.advance(1.5);
    }
}

TEST(G2Logic, TargetLeftDownResumesWithNewPlace) {
    Target t;
    t.logic->Bool = 1;
    // A target that came up without a new place would still stand at x 9999.
    t.obj->set_local_position({9999, 9999});
    t.ctrl->start_routine(t.logic->OnOff());
    // No frame has run yet: starting the routine already carries out its first step.
    EXPECT_EQ(t.logic->Bool, 0);
    EXPECT_LE(t.obj->local_position().x, G2Logic::max_x);
}

}  // namespace
}  // namespace vzlom
