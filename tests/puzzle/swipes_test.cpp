// Swipe input: the dead zone, the four directions, and one swipe per press, by mouse and
// by touch.
#include <gtest/gtest.h>

#include "puzzle/Swipes.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// A swipe detector with a recorder on its event. `touch` is used both to choose the platform and
// to mark the pointer events, so the kind of input always matches what the detector listens for.
struct Pad {
    test::World w;
    Swipes* swipes = nullptr;
    std::vector<Vec2> seen;
    bool touch;

    explicit Pad(bool mobile) : touch(mobile) {
        // Set before the detector is created and started, as it decides between touch and mouse
        // from the platform.
        w.services.platform = mobile ? PlatformKind::android : PlatformKind::other;
        swipes = &w.scene.add_object("Swipes").add<Swipes>();
        // The handler keeps a pointer to this pad, so a pad must stay where it was built and not
        // be copied.
        swipes->SwipeEvent.subscribe([this](Vec2 d) { seen.push_back(d); });
        w.start();
    }
    void press(Vec2 p) {
        w.scene.pointer_down(p, touch);
        // A frame runs after each pointer event, so the detector has handled one position before
        // the next arrives.
        w.frame();
    }
    void move(Vec2 p) {
        w.scene.pointer_move(p, touch);
        w.frame();
    }
    void release(Vec2 p) {
        w.scene.pointer_up(p, touch);
        w.frame();
    }
};

TEST(Swipes, DeadZoneIsExclusive) {
    for (bool mobile : {false, true}) {
        Pad pad(mobile);
        EXPECT_EQ(pad.swipes->IsMobile, mobile);
        pad.press({400, 300});
        EXPECT_TRUE(pad.swipes->IsSwiping);
        // The distance is measured from the press point: 480 - 400 is exactly 80 and is not
        // enough, and 481 gives 81. The press is still being followed in between, so a slow drag
        // adds up to a swipe.
        pad.move({480, 300});
        EXPECT_TRUE(pad.seen.empty()) << "exactly 80 raises nothing";
        EXPECT_EQ(pad.swipes->SwipeDelta, (Vec2{80, 0}));
        pad.move({481, 300});
        ASSERT_EQ(pad.seen.size(), 1u) << "81 raises a swipe";
        EXPECT_EQ(pad.seen[0], (Vec2{1, 0}));
        // Raising the swipe clears the press at once, without waiting for the release.
        EXPECT_FALSE(pad.swipes->IsSwiping);
        EXPECT_EQ(pad.swipes->TapPosition, (Vec2{0, 0}));
    }
}

// The longer axis decides, and a tie goes to the vertical one: (90, 90) is up, while (90, -89) is
// right because 90 is more than 89.
TEST(Swipes, DirectionsAndTies) {
    struct Case {
        Vec2 offset, direction;
    };
    const Case cases[] = {
        {{120, 0}, {1, 0}},   {{-120, 0}, {-1, 0}}, {{0, 120}, {0, 1}},    {{0, -120}, {0, -1}},
        {{90, 90}, {0, 1}},   {{-90, -90}, {0, -1}}, {{90, -89}, {1, 0}},  {{-100, 99}, {-1, 0}},
    };
    for (const Case& c : cases) {
        // Checks the rule alone first, then the same offset through a real press and move.
        EXPECT_EQ(Swipes::direction_of(c.offset), c.direction);
        Pad pad(false);
        pad.press({600, 300});
        pad.move({600 + c.offset.x, 300 + c.offset.y});
        ASSERT_EQ(pad.seen.size(), 1u);
        EXPECT_EQ(pad.seen[0], c.direction) << c.offset.x << "," << c.offset.y;
    }
}

TEST(Swipes, OneSwipePerPress) {
    for (bool mobile : {false, true}) {
        Pad pad(mobile);
        pad.press({100, 100});
        // The first move is 200 to the right and raises the swipe. The later ones, among them 300
        // upwards, find no press to measure from.
        pad.move({300, 100});
        pad.move({500, 100});
        pad.move({500, 100});
        pad.move({500, 400});
        EXPECT_EQ(pad.seen.size(), 1u) << "holding on after the swipe raises nothing";
        pad.release({500, 400});
        // A new press sets a new start point, so the 300 downwards from here count as a second
        // swipe.
        pad.press({500, 400});
        pad.move({500, 100});
        ASSERT_EQ(pad.seen.size(), 2u);
        EXPECT_EQ(pad.seen[1], (Vec2{0, -1}));
    }
}

TEST(Swipes, ShortTapIsForgotten) {
    for (bool mobile : {false, true}) {
        Pad pad(mobile);
        pad.press({100, 100});
        // The offset (50, 30) is inside the dead zone on both axes, and the release drops the
        // press.
        pad.move({150, 130});
        pad.release({150, 130});
        EXPECT_FALSE(pad.swipes->IsSwiping);
        EXPECT_TRUE(pad.seen.empty());
        // A move without a press is no swipe either.
        pad.move({600, 600});
        EXPECT_TRUE(pad.seen.empty());
    }
}

// An event without subscribers must neither fail nor keep the press open.
TEST(Swipes, NobodyListeningStillResets) {
    test::World w;
    auto& s = w.scene.add_object("Swipes").add<Swipes>();
    w.start();
    w.scene.pointer_down({0, 0}, false);
    w.frame();
    w.scene.pointer_move({200, 0}, false);
    w.frame();
    EXPECT_FALSE(s.IsSwiping);
}

// Other code may send a direction through the same event without any pointer input, and
// subscribers receive it unchanged.
TEST(Swipes, RaiseFromElsewhereReachesSubscribers) {
    Pad pad(false);
    pad.swipes->raise({-1, 0});
    ASSERT_EQ(pad.seen.size(), 1u);
    EXPECT_EQ(pad.seen[0], (Vec2{-1, 0}));
}

}  // namespace
}  // namespace vzlom
