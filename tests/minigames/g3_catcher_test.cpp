// Falling-item catcher: what a contact with the catcher or the floor does, and how the
// figure runs and mirrors.
#include <gtest/gtest.h>

#include "minigames/Ontriggerenter.hpp"
#include "minigames/points_label.hpp"
#include "minigames/player_control.hpp"
#include "minigames/run.hpp"
#include "missions/Game3.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Checks what a falling item does on contact and how two runner figures move and mirror. Most item
// tests call on_trigger_enter themselves with one of three shapes, so the result doesn't depend on
// physics; one test lets a body really fall. A catch changes the shared PointCounter by the item's
// picture and updates the label, the floor only sends the item back up, and other shapes are
// ignored. The figures share one templated check that runs the same moves on both.
const std::vector<Sprite> pictures{"i0", "i1", "i2", "i3", "i4", "i5"};

struct Catcher {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game3* ctrl = nullptr;
    Ontriggerenter* item = nullptr;
    SceneObject* obj = nullptr;
    Text* label = nullptr;
    Collider* catcher = nullptr;
    Collider* floor = nullptr;
    Collider* wall = nullptr;

    Catcher() {
        ctrl = &w.scene.add_object("Ctrl").add<Game3>();
        stand_in.wire(w.scene, *ctrl);
        label = &w.scene.add_object("Label").add<Text>();
        obj = &w.scene.add_object("Item");
        obj->add<Image>("none");
        item = &obj->add<Ontriggerenter>();
        item->Obj = obj;
        item->Sprites = pictures;
        item->ss = ctrl;
        item->CounterT = label;
        // The names matter: the catcher is "0" and the floor "1". The wall has the same size and
        // trigger flag as the catcher, so its name is what makes the item ignore it.
        catcher = &w.scene.add_object("0").add<Collider>(10.0f, 10.0f, false);
        floor = &w.scene.add_object("1").add<Collider>(10.0f, 10.0f, true);
        wall = &w.scene.add_object("Wall").add<Collider>(10.0f, 10.0f, false);
        // Kept far apart so the physics steps deliver no contacts of their own.
        catcher->object().set_local_position({-5000, 0});
        floor->object().set_local_position({5000, 0});
        wall->object().set_local_position({0, 5000});
        w.start();
    }
    Image& image() { return *obj->component<Image>(); }
    // Place and picture are drawn at random after a reset, so only the range can be checked, and
    // that the image shows the picture at index Random.
    void expect_at_top() {
        const Vec2 p = obj->local_position();
        EXPECT_GE(p.x, Ontriggerenter::min_x);
        EXPECT_LE(p.x, Ontriggerenter::max_x);
        EXPECT_GE(p.y, Ontriggerenter::min_y);
        EXPECT_LE(p.y, Ontriggerenter::max_y);
        EXPECT_EQ(image().sprite(), pictures[static_cast<std::size_t>(item->Random)]);
    }
};

TEST(Ontriggerenter, CatchScoresByPictureAndGoesBackToTop) {
    // Score change by picture index; the score starts at 0, so the change is also the expected
    // total.
    const std::int32_t change[] = {3, -2, -1, 5, 3, -3};
    for (std::size_t i = 0; i < 6; ++i) {
        Catcher c;
        // Puts the item low down, so that a reset shows as a move.
        c.obj->set_local_position({0, -300});
        c.image().set_sprite(pictures[i]);
        c.item->on_trigger_enter(*c.catcher);
        EXPECT_EQ(c.ctrl->PointCounter, change[i]) << "picture " << i;
        EXPECT_EQ(c.label->text(), points_label(change[i]));
        c.expect_at_top();
    }
}

TEST(Ontriggerenter, FloorSendsBackWithoutScore) {
    Catcher c;
    c.ctrl->PointCounter = 7;
    c.obj->set_local_position({0, -300});
    c.image().set_sprite(pictures[3]);
    c.item->on_trigger_enter(*c.floor);
    EXPECT_EQ(c.ctrl->PointCounter, 7);
    // The label is written only on a catch that scores, so it is still empty although the score
    // was set to 7.
    EXPECT_EQ(c.label->text(), "");
    c.expect_at_top();
}

TEST(Ontriggerenter, UnknownPictureCaughtScoresNothingButResets) {
    Catcher c;
    c.obj->set_local_position({0, -300});
    // The image still has the name "none" from the fixture, which is not in Sprites, so no change
    // of score matches it.
    c.item->on_trigger_enter(*c.catcher);
    EXPECT_EQ(c.ctrl->PointCounter, 0);
    EXPECT_EQ(c.label->text(), "");
    c.expect_at_top();
}

TEST(Ontriggerenter, OtherShapesChangeNothing) {
    Catcher c;
    c.obj->set_local_position({1, -300});
    c.image().set_sprite(pictures[0]);
    c.item->on_trigger_enter(*c.wall);
    EXPECT_EQ(c.ctrl->PointCounter, 0);
    EXPECT_EQ(c.obj->local_position(), (Vec2{1, -300}));
    EXPECT_EQ(c.image().sprite(), pictures[0]);
}

TEST(Ontriggerenter, NegativeScoreLabel) {
    Catcher c;
    c.ctrl->PointCounter = -1;
    c.image().set_sprite(pictures[0]);
    c.item->on_trigger_enter(*c.catcher);  // +3: 2
    EXPECT_EQ(c.label->text(), "2 Points");
    c.image().set_sprite(pictures[5]);
    c.item->on_trigger_enter(*c.catcher);  // -3: -1
    EXPECT_EQ(c.label->text(), "-1 Points");
    EXPECT_EQ(c.item->k, -1);
    // 8 + 3 is 11, and 11 % 10 is 1, so the label takes "Point" again. The same item is used
    // throughout: each catch resets it, so its picture has to be set anew before the next one.
    c.ctrl->PointCounter = 8;
    c.image().set_sprite(pictures[0]);
    c.item->on_trigger_enter(*c.catcher);  // 11
    EXPECT_EQ(c.label->text(), "11 Point");
}

// Through the physics: an item falling with its body meets the floor and comes back up.
TEST(Ontriggerenter, FallingItemReachesFloorAndRestarts) {
    // A world of its own, because the fixture keeps its shapes far apart and its item has no body.
    // No label is wired, since a meeting with the floor doesn't score.
    test::World w;
    auto& ctrl = w.scene.add_object("Ctrl").add<Game3>();
    SceneObject& floor = w.scene.add_object("1");
    floor.set_local_position({0, -300});
    floor.add<Collider>(2000.0f, 20.0f, true);
    SceneObject& obj = w.scene.add_object("Item");
    obj.set_local_position({0, 0});
    obj.add<Image>("i3");
    // At 600 a second the 300 down to the floor take about half a second, or 30 frames, so the
    // limit of 120 frames leaves plenty of room.
    obj.add<Body>().set_velocity({0, -600});
    obj.add<Collider>(40.0f, 40.0f, true);
    auto& item = obj.add<Ontriggerenter>();
    item.Obj = &obj;
    item.Sprites = pictures;
    item.ss = &ctrl;
    w.start();
    bool restarted = false;
    for (int f = 0; f < 120 && !restarted; ++f) {
        w.frame();
        // The item may fall on a little within the frame that put it back. One frame at 600 a
        // second is 10, so the margin of 20 covers it.
        restarted = obj.local_position().y > Ontriggerenter::min_y - 20;
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(ctrl.PointCounter, 0);
}

// Runs the same moves on either figure. The caller passes the move as a function because the two
// classes name their method differently, and with_animator says whether the figure should drive
// the Animator.
template <class Figure, class Move>
void check_mirroring(Move move, bool with_animator) {
    test::World w;
    SceneObject& o = w.scene.add_object("0");
    // Neither value is 1 and they differ, so a mirror that sets x to -1, or touches y, would show.
    o.set_local_scale({2, 3});
    auto& body = o.add<Body>();
    auto& anim = o.add<Animator>();
    auto& fig = o.add<Figure>();
    fig.speed = 100;
    w.start();
    // Set once after the start. No frame runs afterwards, so only the moves themselves could
    // change it.
    body.set_velocity({0, -4});
    struct Step {
        std::int32_t sl;
        float scale_x;
        bool fr;
        float vx;
    };
    // The order matters, because the facing in fr carries over from step to step: a second left
    // turn must not flip the scale back to 2. The speed is 100, so a move of 2 gives 200.
    const Step steps[] = {
        {0, 2, true, 0},      // 0 never mirrors
        {-1, -2, false, -100}, // the first left turn mirrors
        {-1, -2, false, -100}, // and a second does not
        {1, 2, true, 100},     // right mirrors back
        {2, 2, true, 200},
        {0, 2, true, 0},
    };
    for (const Step& s : steps) {
        move(fig, s.sl);
        EXPECT_EQ(o.local_scale().x, s.scale_x) << s.sl;
        EXPECT_EQ(o.local_scale().y, 3);
        EXPECT_EQ(fig.fr, s.fr);
        EXPECT_EQ(body.velocity().x, s.vx);
        EXPECT_EQ(body.velocity().y, -4) << "vertical velocity is kept";
        EXPECT_EQ(fig.move.x, static_cast<float>(s.sl));
        if (with_animator) {
            // The Animator gets the size of the move without its direction: -1 gives 1.
            EXPECT_EQ(anim.get_float("movex"), std::abs(static_cast<float>(s.sl)));
        }
    }
    // The Animator is on the object in both cases, so 0 here means that the figure left it alone.
    if (!with_animator) {
        EXPECT_EQ(anim.get_float("movex"), 0.0f);
    }
}

TEST(PlayerControl, RunsMirrorsAndDrivesAnimator) {
    check_mirroring<player_control>([](player_control& f, std::int32_t sl) { f.run(sl); }, true);
}

TEST(RunVariant, RunsAndMirrorsWithoutAnimator) {
    check_mirroring<run>([](run& f, std::int32_t sl) { f.Run(sl); }, false);
}

}  // namespace
}  // namespace vzlom
