// Scene behaviour the game relies on: visibility, paths, buttons, pointer targets, clamps,
// physics contacts and cloning.
#include <gtest/gtest.h>

#include <typeinfo>

#include "support/fixture.hpp"

namespace vzlom {
namespace {

// An object's own flag and its visibility are separate. Hiding A leaves C's flag set, so active()
// stays true while active_in_hierarchy() turns false through the ancestor. A path with an unknown
// step gives nullptr.
TEST(Scene, HiddenParentHidesChildrenAndPathsFindObjects) {
    test::World w;
    auto& a = w.scene.add_object("A");
    auto& b = a.add_child("B");
    auto& c = b.add_child("C");
    EXPECT_EQ(w.scene.find_path("A/B/C"), &c);
    EXPECT_EQ(c.path(), "A/B/C");
    EXPECT_EQ(w.scene.find_path("A/X"), nullptr);
    a.set_active(false);
    EXPECT_TRUE(c.active());
    EXPECT_FALSE(c.active_in_hierarchy());
}

// tap() reports whether the click got through, and the counter proves the refusals had no side
// effect: three taps, one click. Interactable is restored before the object is hidden, so the last
// refusal comes from visibility alone.
TEST(Scene, ButtonClickOnlyWhenShownAndInteractable) {
    test::World w;
    int clicks = 0;
    auto& o = w.scene.add_object("B");
    o.add<RectSize>(100, 50);
    auto& b = o.add<Button>([&](SceneObject&) { ++clicks; });
    w.start();
    EXPECT_TRUE(w.tap(o));
    b.set_interactable(false);
    EXPECT_FALSE(w.tap(o));
    b.set_interactable(true);
    o.set_active(false);
    EXPECT_FALSE(w.tap(o));
    EXPECT_EQ(clicks, 1);
}

TEST(Scene, PressAndReleaseOverTheSameButtonClicks) {
    test::World w;
    int clicks = 0;
    auto& o = w.scene.add_object("B");
    o.add<RectSize>(100, 50);
    o.add<Button>([&](SceneObject&) { ++clicks; });
    auto& cover = w.scene.add_object("Cover");
    // Keeps the cover off the press point at first. It is added after the button, so once both
    // share a position it is the one on top.
    cover.set_local_position({300, 0});
    cover.add<RectSize>(100, 100);
    cover.add<Image>().set_raycast(true);
    w.start();
    w.scene.pointer_down({640, 360}, false);
    w.scene.pointer_up({640, 360}, false);
    EXPECT_EQ(clicks, 1);
    w.scene.pointer_down({640, 360}, false);
    // 260 to the right of the press, far outside a button 100 wide, so press and release no longer
    // meet on one object.
    w.scene.pointer_up({900, 360}, false);  // released elsewhere
    EXPECT_EQ(clicks, 1);
    cover.set_local_position({0, 0});  // a raycast image on top catches the press
    w.scene.pointer_down({640, 360}, false);
    w.scene.pointer_up({640, 360}, false);
    EXPECT_EQ(clicks, 1);
}

TEST(Scene, ImageFillIsClamped) {
    Image img;
    img.set_fill(1.7f);
    EXPECT_EQ(img.fill(), 1.0f);
    img.set_fill(-0.2f);
    EXPECT_EQ(img.fill(), 0.0f);
}

struct Hit : Component {
    std::vector<std::string> others;
    // One name is stored per call, so the vector's size also counts how often the contact was
    // reported.
    void on_trigger_enter(Collider& other) override { others.push_back(other.object().name()); }
};

template <int N>
struct Numbered : Component {};

// Dumps name each component by its class alone, whatever namespaces hold it; a name the
// reader cannot take apart is shown whole rather than cut wrong.
TEST(Scene, ComponentTypeNamesAreTheClassesOwnNames) {
    test::World w;
    auto& o = w.scene.add_object("O");
    EXPECT_EQ(o.add<Hit>().type_name(), "Hit");            // in an unnamed namespace
    EXPECT_EQ(o.add<Button>([](SceneObject&) {}).type_name(), "Button");      // in the game's namespace
    const auto& numbered = o.add<Numbered<3>>();
    EXPECT_EQ(numbered.type_name(), typeid(numbered).name());
}

// At 600 units a second the item is near -120 after 0.2 s, still clear of the floor. With centred
// boxes they touch once its centre reaches -270 (floor top -290, half height 20), at about 0.45 s.
// By 0.7 s it has passed right through, yet the overlap of several steps is reported once, on
// entry.
TEST(Scene, MovingTriggerReportsContactWithAStaticTrigger) {
    test::World w;
    auto& floor = w.scene.add_object("1");
    floor.set_local_position({0, -300});
    floor.add<Collider>(1000, 20);
    auto& item = w.scene.add_object("item");
    item.set_local_position({0, 0});
    item.add<Collider>(40, 40);
    item.add<Body>().set_velocity({0, -600});
    auto& hit = item.add<Hit>();
    w.start();
    w.advance(0.2);
    EXPECT_LT(item.local_position().y, -100.0f);
    EXPECT_TRUE(hit.others.empty());
    w.advance(0.5);
    ASSERT_EQ(hit.others.size(), 1u);
    EXPECT_EQ(hit.others[0], "1");
}

// A board shrunk to fit a narrower screen: its items cross it in the same time and touch
// where they are drawn touching, as on the full-size board.
TEST(Scene, AShrunkBoardMovesAndTouchesAsDrawn) {
    for (const float scale : {1.0f, 0.75f}) {
        SCOPED_TRACE(scale);
        test::World w;
        auto& board = w.scene.add_object("Board");
        board.set_local_scale({scale, scale});
        auto& floor = board.add_child("1");
        floor.set_local_position({0, -300});
        floor.add<Collider>(1000, 20);
        auto& item = board.add_child("item");
        item.add<Collider>(40, 40);
        item.add<Body>().set_velocity({0, -600});
        auto& hit = item.add<Hit>();
        w.start();
        w.advance(0.2);
        EXPECT_NEAR(item.local_position().y, -120.0f, 15.0f);  // in the board's own pixels
        // 300 - 10 - 20 = 270 board pixels to the first touch: 0.45 s at 600 a second.
        w.advance(0.2);
        EXPECT_TRUE(hit.others.empty());
        w.advance(0.1);
        EXPECT_EQ(hit.others.size(), 1u);
    }
}

// One world unit is 100 canvas units. World (2, 1) becomes canvas (200, 100), and taking off the
// parent's (100, 50) leaves a local y of 50.
TEST(Scene, WorldPositionIsInWorldUnits) {
    test::World w;
    auto& p = w.scene.add_object("P");
    p.set_local_position({100, 50});
    auto& c = p.add_child("C");
    c.set_world_position({2.0f, 1.0f});
    EXPECT_FLOAT_EQ(c.canvas_position().x, 200.0f);
    EXPECT_FLOAT_EQ(c.local_position().y, 50.0f);
    EXPECT_FLOAT_EQ(c.world_position().x, 2.0f);
}

TEST(Scene, CloneCopiesComponentsAndChildren) {
    test::World w;
    auto& tmpl = w.scene.add_object("Template");
    tmpl.add<RectSize>(10, 10);
    tmpl.add_child("Label").add<Text>("x");
    auto& board = w.scene.add_object("Board");
    w.start();
    auto& copy = w.scene.clone(tmpl, board);
    ASSERT_NE(copy.component<RectSize>(), nullptr);
    ASSERT_NE(copy.find_child("Label"), nullptr);
    EXPECT_EQ(copy.find_child("Label")->component<Text>()->text(), "x");
    EXPECT_EQ(copy.parent(), &board);
}

// Per-frame hooks are called on every class that overrides them, however the override is
// written and however the component came into the scene.
struct Chaining : BuiltIn<Chaining> {
    int frames = 0;
    int fixed_steps = 0;
    // Lets a test raise and drop this component's demand for frames at will.
    bool busy = false;
    void on_frame() override {
        ++frames;
        Component::on_frame();  // the habit of chaining to the base
    }
    void on_fixed_step() override {
        ++fixed_steps;
        Component::on_fixed_step();
    }
    // While busy is false the base's answer decides. The idle check on wants_frames() depends on
    // that answer being false.
    bool needs_frames() const override { return busy || Component::needs_frames(); }
};

// Declares no hook itself, so the inherited overrides have to be found through its base.
struct DerivedFromChaining : Chaining {};

class PrivateHook : public Component {
public:
    int frames = 0;

private:
    // A private override is still reachable by a virtual call through Component, but naming it
    // through PrivateHook from outside is an access error. Hook detection has to cope with that.
    void on_frame() override { ++frames; }
};

TEST(Scene, FrameHooksComeFromTheClassAndSurviveChainingToTheBase) {
    test::World w;
    auto& added = w.scene.add_object("added").add<Chaining>();
    auto& derived = w.scene.add_object("derived").add<DerivedFromChaining>();
    auto& hidden_hook = w.scene.add_object("private").add<PrivateHook>();
    auto& apart_object = w.scene.add_object("apart");
    // Hands over a finished component instead of letting add<T>() build it, so the hooks must be
    // known by this route too.
    apart_object.add_component(std::make_unique<Chaining>());
    auto& apart = *apart_object.component<Chaining>();
    w.start();
    auto& copy = *w.scene.clone(added.object(), w.scene.root()).component<Chaining>();
    w.advance(1.0);
    // The cast gives the braced list a single element type, without which its type could not be
    // deduced. One second is 60 frames and 50 fixed steps, so the two counters also show that the
    // hooks run at separate rates.
    for (const Chaining* c : {&added, static_cast<Chaining*>(&derived), &apart}) {
        EXPECT_EQ(c->frames, 60) << c->object().name();
        EXPECT_EQ(c->fixed_steps, 50) << c->object().name();
    }
    EXPECT_EQ(copy.frames, 60);  // started at the start of the first frame after cloning
    EXPECT_EQ(hidden_hook.frames, 60);

    // Four Chaining components and one PrivateHook are being called each frame, yet the scene is
    // idle: having on_frame is not a demand for frames. One busy component is enough to change the
    // answer, whether of a derived class or a clone.
    EXPECT_FALSE(w.scene.wants_frames());
    derived.busy = true;
    EXPECT_TRUE(w.scene.wants_frames());
    derived.busy = false;
    copy.busy = true;
    EXPECT_TRUE(w.scene.wants_frames());
}

// The constexpr variables force the answers to be worked out at compile time, without a component
// instance. Body shows that the flags are independent: it has needs_frames but neither of the two
// per-step hooks.
TEST(Scene, FrameHooksAreReadFromTheDeclarations) {
    constexpr FrameHooks none = frame_hooks_of<RectSize>();
    EXPECT_FALSE(none.frame || none.fixed_step || none.needs_frames);
    constexpr FrameHooks all = frame_hooks_of<DerivedFromChaining>();
    EXPECT_TRUE(all.frame && all.fixed_step && all.needs_frames);
    constexpr FrameHooks body = frame_hooks_of<Body>();
    EXPECT_FALSE(body.frame || body.fixed_step);
    EXPECT_TRUE(body.needs_frames);
}

}  // namespace
}  // namespace vzlom
