// Pair matching: the deal, the slides, pairs and misses, and the new board after six pairs.
#include <gtest/gtest.h>

#include <map>

#include "minigames/G4Logic.hpp"
#include "missions/Game4.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Plays the pair game on a board of twelve faces, each under a cover with a button. Taps go
// through the buttons to Click, which slides the cover away; the second one of a try is compared
// with the first, and then both slide back. The slides take time and lock the covers, so a test
// must advance the world between taps. The logic keeps count for the cards open in the current try
// and counter for the pairs found on this board.
struct Pairs {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game4* ctrl = nullptr;
    G4Logic* logic = nullptr;
    Text* label = nullptr;
    std::vector<Vec2> home;

    explicit Pairs(std::uint64_t seed = 1) {
        // Seeded before anything is added or dealt, so each seed gives the same board on every
        // run.
        w.random.reseed(seed);
        ctrl = &w.scene.add_object("Ctrl").add<Game4>();
        stand_in.wire(w.scene, *ctrl);
        label = &w.scene.add_object("Label").add<Text>();
        SceneObject& board = w.scene.add_object("Board");
        logic = &board.add<G4Logic>();
        logic->gg = ctrl;
        logic->pointCounter = label;
        logic->Sprites = {"p0", "p1", "p2", "p3", "p4", "p5"};
        for (int i = 0; i < 12; ++i) {
            // Faces and covers are parallel lists: face i lies under cover i, and both must hold
            // twelve entries in the same order.
            SceneObject& face = board.add_child("Face" + std::to_string(i));
            face.add<Image>("");
            logic->ParObjects.push_back(&face);
        }
        for (int i = 0; i < 12; ++i) {
            // The cover's name is its index as text, and Click works out from it which card was
            // tapped.
            SceneObject& cover = board.add_child(std::to_string(i));
            cover.set_local_position({100.0f * static_cast<float>(i), 0});
            cover.add<Image>("cover");
            G4Logic* l = logic;
            cover.add<Button>([l](SceneObject& o) { l->Click(o); });
            logic->Objects.push_back(&cover);
            // The place before any slide, for the checks that a cover moved by the right amount
            // and came back.
            home.push_back(cover.local_position());
        }
        w.start();
        // Deals the board. It comes after the start and after both lists are filled, since it puts
        // a picture on each face.
        logic->Random();
    }
    SceneObject& cover(int i) { return *logic->Objects[static_cast<std::size_t>(i)]; }
    const Sprite& face(int i) { return logic->ParObjects[static_cast<std::size_t>(i)]->component<Image>()->sprite(); }
    bool open(int i) { return cover(i).component<Button>()->interactable(); }
    // Two covers with equal faces, or with different ones.
    std::pair<int, int> find(bool equal) {
        // Gives the first fitting pair with a below b. Covers that are switched off are skipped,
        // so pairs already found don't come up again; with no fit the result is -1, -1, which must
        // not be used as an index.
        for (int a = 0; a < 12; ++a)
            for (int b = a + 1; b < 12; ++b)
                if ((face(a) == face(b)) == equal && cover(a).active() && cover(b).active()) return {a, b};
        return {-1, -1};
    }
    // A whole try: first cover, its slide, second cover, both slides.
    void take(int a, int b) {
        ASSERT_TRUE(w.tap(cover(a)));
        // The first slide has to end before the second tap, as a locked cover would refuse it.
        w.advance(1.0);
        ASSERT_TRUE(w.tap(cover(b)));
        // Long enough for the second cover's slide out and the slide back of both.
        w.advance(2.0);
    }
};

TEST(G4Logic, EveryDealPutsEachPictureOnTwoFaces) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Pairs p(seed);
        // A value other than zero, so that the check below proves the deal resets it.
        p.logic->counter = 4;
        p.logic->Random();
        EXPECT_EQ(p.logic->counter, 0);
        std::map<Sprite, int> seen;
        for (int i = 0; i < 12; ++i) ++seen[p.face(i)];
        // Six different pictures with two of each account for all twelve faces.
        ASSERT_EQ(seen.size(), 6u) << "seed " << seed;
        for (const auto& [picture, n] : seen) EXPECT_EQ(n, 2) << picture;
        for (int i = 0; i < 12; ++i) EXPECT_EQ(p.logic->pairs[static_cast<std::size_t>(i)], 1);
    }
}

TEST(G4Logic, CoversSlideOutwardTwentySteps) {
    struct Case {
        int cover;
        Vec2 offset;  // canvas pixels after the slide (world step x 20 x 100)
    };
    // Covers 0 and 4 move toward positive y, 5 and 6 sideways away from each other, 7 and 11
    // toward negative y. For cover 6 the world step is 0.02844, and 0.02844 x 20 x 100 gives
    // 56.88.
    const Case cases[] = {{0, {0, 81.4265f}}, {4, {0, 81.4265f}}, {5, {-56.88f, 0}},
                          {6, {56.88f, 0}},   {7, {0, -81.4265f}}, {11, {0, -81.4265f}}};
    for (const Case& c : cases) {
        // A new board for each case, because a further tap on the same one would complete a try
        // instead of starting it.
        Pairs p;
        ASSERT_TRUE(p.w.tap(p.cover(c.cover)));
        p.w.advance(1.0);
        const Vec2 at = p.cover(c.cover).local_position();
        const Vec2 from = p.home[static_cast<std::size_t>(c.cover)];
        EXPECT_NEAR(at.x - from.x, c.offset.x, 0.01f) << c.cover;
        EXPECT_NEAR(at.y - from.y, c.offset.y, 0.01f) << c.cover;
        EXPECT_EQ(p.logic->count, 1);
        EXPECT_FALSE(p.open(c.cover)) << "the uncovered card's own cover takes no tap";
        for (int i = 0; i < 12; ++i) {
            if (i != c.cover) {
                EXPECT_TRUE(p.open(i)) << i;
            }
        }
    }
}

TEST(G4Logic, SlideLocksAllCoversWhileItRuns) {
    Pairs p;
    ASSERT_TRUE(p.w.tap(p.cover(3)));
    // One frame is enough to be inside the slide, and the lock covers all twelve, not just the
    // moving one.
    p.w.frame();
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(p.open(i));
    EXPECT_FALSE(p.w.tap(p.cover(4)));
}

TEST(G4Logic, MatchingPairScoresThirtyAndVanishes) {
    Pairs p;
    const auto [a, b] = p.find(true);
    p.take(a, b);
    EXPECT_EQ(p.ctrl->PointCounter, 30);
    EXPECT_EQ(p.label->text(), "Points: 30");
    // The pair adds one to counter, while count goes back to 0 for the next try.
    EXPECT_EQ(p.logic->counter, 1);
    EXPECT_EQ(p.logic->count, 0);
    for (int i : {a, b}) {
        EXPECT_FALSE(p.cover(i).active());
        EXPECT_FALSE(p.logic->ParObjects[static_cast<std::size_t>(i)]->active());
        // Hidden covers slid back too, ready for the next board.
        EXPECT_NEAR(p.cover(i).local_position().x, p.home[static_cast<std::size_t>(i)].x, 0.01f);
        EXPECT_NEAR(p.cover(i).local_position().y, p.home[static_cast<std::size_t>(i)].y, 0.01f);
    }
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(p.open(i)) << "the slide back ends last: all twelve open";
}

TEST(G4Logic, MissScoresNothingAndBothSlideBack) {
    Pairs p;
    const auto [a, b] = p.find(false);
    p.take(a, b);
    EXPECT_EQ(p.ctrl->PointCounter, 0);
    // The label is written when a pair scores, so after a miss it is still empty.
    EXPECT_EQ(p.label->text(), "");
    for (int i : {a, b}) {
        EXPECT_TRUE(p.cover(i).active());
        EXPECT_NEAR(p.cover(i).local_position().y, p.home[static_cast<std::size_t>(i)].y, 0.01f);
        EXPECT_NEAR(p.cover(i).local_position().x, p.home[static_cast<std::size_t>(i)].x, 0.01f);
    }
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(p.open(i));
}

TEST(G4Logic, CoversStayLockedUntilTheSlideBackEnds) {
    Pairs p;
    const auto [a, b] = p.find(false);
    ASSERT_TRUE(p.w.tap(p.cover(a)));
    p.w.advance(1.0);
    ASSERT_TRUE(p.w.tap(p.cover(b)));
    // Second slide out (20 steps) and most of the slide back: nothing takes a tap.
    for (int f = 0; f < 60; ++f) {
        p.w.frame();
        for (int i = 0; i < 12; ++i) ASSERT_FALSE(p.open(i)) << "frame " << f << " cover " << i;
    }
    // The slide back ends within this second, and its end opens the covers.
    p.w.advance(1.0);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(p.open(i));
}

TEST(G4Logic, SixthPairBringsTheBoardBackDealtAnew) {
    Pairs p;
    for (int pair = 0; pair < 6; ++pair) {
        const auto [a, b] = p.find(true);
        // Stops before -1 could be used as a cover index.
        ASSERT_GE(a, 0);
        p.take(a, b);
    }
    // Six pairs at 30 points: the score runs on, while the count of pairs starts again.
    EXPECT_EQ(p.ctrl->PointCounter, 180);
    EXPECT_EQ(p.logic->counter, 0) << "dealt anew";
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(p.cover(i).active());
        EXPECT_TRUE(p.logic->ParObjects[static_cast<std::size_t>(i)]->active());
        EXPECT_TRUE(p.open(i));
    }
    // The covers are back, so the search must find an equal pair among them again.
    const auto [a, b] = p.find(true);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
}

TEST(G4Logic, BadCoverNameIsIgnoredWithWarning) {
    Pairs p;
    // A number, but one past the last index 11; "x1" below is not a number at all. Either must
    // leave the try and the locks as they were.
    SceneObject& stray = p.w.scene.add_object("12");
    p.logic->Click(stray);
    SceneObject& word = p.w.scene.add_object("x1");
    p.logic->Click(word);
    EXPECT_TRUE(p.w.logged("G4Logic"));
    EXPECT_EQ(p.logic->count, 0);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(p.open(i));
}

}  // namespace
}  // namespace vzlom
