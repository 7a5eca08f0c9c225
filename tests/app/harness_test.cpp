// The harness's own duties: a data folder of its own when none is given, a finger that
// presses what a player could press, and finding the game's assets from where it runs.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "app/harness.hpp"
#include "platform/components.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(Harness, WithoutADataFolderEachHarnessHasItsOwnAndRemovesIt) {
    // Declared outside the block so that the paths can still be checked after both harnesses are
    // destroyed.
    std::filesystem::path first, second;
    {
        Harness a{HarnessOptions{}};
        Harness b{HarnessOptions{}};
        first = a.options().data_dir;
        second = b.options().data_dir;
        EXPECT_NE(first, second);
        a.start();
        b.start();
        a.pause();  // writes the save files
        EXPECT_TRUE(std::filesystem::exists(first / "Saves.json"));
        // Unequal paths could still lead to one folder; a file written through the first and
        // absent from the second shows they are separate. The temporary stream closes at the end
        // of the statement, so the file exists before the next check.
        std::ofstream(first / "mark") << "a";
        EXPECT_FALSE(std::filesystem::exists(second / "mark"));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));

    // Outlives the harness below, so the save file is looked for after the harness has had its
    // chance to clean up.
    test::TempDir given;
    {
        HarnessOptions o;
        o.data_dir = given.path();
        Harness h{o};
        h.start();
        h.pause();
    }
    EXPECT_TRUE(std::filesystem::exists(given.path() / "Saves.json"));  // the caller's folder stays
}

// A button with a panel over it, both centred at the same point of the canvas.
struct Touching : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and layer, button
    // and cover are all built from h.
    std::unique_ptr<Harness> h = std::make_unique<Harness>(HarnessOptions{});
    int clicks = 0;
    SceneObject& layer = h->scene().add_object("Probe");
    SceneObject* button = &square(layer, "Button", 40.0f);
    SceneObject* cover = &square(layer, "Cover", 200.0f);

    // Puts each square at the same point, and a later sibling lies in front of an earlier one. The
    // 200-wide Cover therefore hides the whole 40-wide Button, while the 16-wide Badge hides just
    // its middle.
    static SceneObject& square(SceneObject& parent, const char* name, float size) {
        SceneObject& o = parent.add_child(name);
        o.set_local_position({500, -300});
        o.add<RectSize>(size, size);
        return o;
    }
    void SetUp() override {
        button->add<Button>([this](SceneObject&) { ++clicks; });
        // An image has to take raycasts to stop the finger; the scene starts once both squares are
        // complete.
        cover->add<Image>().set_raycast(true);
        h->start();
    }
};

TEST_F(Touching, ACoveredButtonCannotBeTouchedButTapStillPressesIt) {
    EXPECT_EQ(h->pointer_blocked(*button), "covered by Probe/Cover");
    try {
        h->touch(*button);
        // Reached only if touch() did not throw. The handler then checks that the message names
        // the object in the way, and the click count that nothing was pressed before the throw.
        ADD_FAILURE() << "touched a covered button";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("covered by Probe/Cover"), std::string::npos) << e.what();
    }
    EXPECT_EQ(clicks, 0);
    h->tap(*button);  // the direct press outside suites rely on
    EXPECT_EQ(clicks, 1);

    cover->set_active(false);
    EXPECT_EQ(h->pointer_blocked(*button), "");
    h->touch(*button);
    EXPECT_EQ(clicks, 2);

    // Something small over the centre: the finger lands on the piece that shows.
    square(layer, "Badge", 16.0f).add<Image>().set_raycast(true);
    EXPECT_EQ(h->pointer_blocked(*button), "");
    // The badge reaches 8 units from the centre and the button 20, so the chosen point must lie in
    // the ring between them; the centre itself would hit the badge.
    const Vec2 p = h->pointer_point(*button);
    EXPECT_EQ(h->scene().hit_test(p), button);
    h->touch(*button);
    EXPECT_EQ(clicks, 3);

    button->component<Button>()->set_interactable(false);
    // A locked button still counts as reachable, so touch() returns normally here, where a covered
    // one makes it throw.
    h->touch(*button);  // a finger on a locked button: nothing happens, as on a phone
    EXPECT_EQ(clicks, 3);
}

TEST_F(Touching, AHitAreaLargerThanTheDrawingTakesTheFingerAroundIt) {
    cover->set_active(false);
    auto& rect = *button->component<RectSize>();
    const Vec2 c = h->pointer_point(*button);
    // The drawing ends 20 units from the centre, so 35 misses it; the 88-wide hit area reaches 44
    // and takes the same point.
    const Vec2 beside{c.x + 35, c.y};  // outside the 40-wide drawing
    EXPECT_NE(h->scene().hit_test(beside), button);
    rect.set_hit_size(88, 88);
    EXPECT_TRUE(rect.hit_differs());
    EXPECT_EQ(h->scene().hit_test(beside), button);
    EXPECT_EQ(rect.width(), 40.0f);  // the drawing keeps its size
    // 10 is below the drawn 40, so the hit area falls back to the drawing and hit_differs() turns
    // false.
    rect.set_hit_size(10, 10);        // never smaller than the drawing
    EXPECT_FALSE(rect.hit_differs());
    EXPECT_EQ(h->scene().hit_test(c), button);
}

// Each object fails for a different reason: the button through its hidden parent, Away by its
// position despite having a Button, and Plain because it has a size but nothing to press.
TEST_F(Touching, WhatAFingerCannotReachIsNamed) {
    cover->set_active(false);
    SceneObject& away = h->scene().add_object("Away");
    away.set_local_position({900, 0});
    away.add<RectSize>(40.0f, 40.0f);
    away.add<Button>();
    SceneObject& plain = h->scene().add_object("Plain");
    plain.add<RectSize>(40.0f, 40.0f);
    struct Case {
        SceneObject* object;
        const char* why;
    };
    // Hides the parent and leaves the button's own flag alone, so the check has to take ancestors
    // into account.
    button->parent()->set_active(false);
    for (const Case& c : {Case{button, "hidden"}, Case{&away, "off the screen"},
                          Case{&plain, "not something the pointer presses"}}) {
        EXPECT_EQ(h->pointer_blocked(*c.object), c.why) << c.object->path();
        EXPECT_THROW(h->touch(*c.object), std::runtime_error) << c.object->path();
    }
}

// A start panel shown over the main screen hides its buttons from a finger.
TEST(Harness, TheTutorialPanelCoversTheMainScreenForAFinger) {
    Harness h{HarnessOptions{}};
    h.start();
    SceneObject* settings = h.find("Main/HUD/Settings");
    ASSERT_NE(settings, nullptr);
    const std::string why = h.pointer_blocked(*settings);
    // rfind with position 0 tests for a prefix: the blocking object may be the panel or something
    // inside it, so the rest of the path is left open.
    EXPECT_EQ(why.rfind("covered by Tutorial/FirstPanel", 0), 0u) << why;
    EXPECT_THROW(h.touch(*settings), std::runtime_error);
    // Closing by touch also shows that the panel's own button is reachable. Another tutorial panel
    // then takes its place, so Settings stays covered.
    h.touch(*h.find("Tutorial/FirstPanel/Box/Close"));
    h.frame();
    EXPECT_EQ(h.pointer_blocked(*settings).rfind("covered by Tutorial/Panel0", 0), 0u) << h.pointer_blocked(*settings);
}

// ---- assets -----------------------------------------------------------------------------

void make_assets(const std::filesystem::path& dir) {
    // A Languages subfolder is enough for the search to accept a folder as the assets; no file is
    // needed.
    std::filesystem::create_directories(dir / "Languages");
}

TEST(Assets, FoundFromTheProgramsPlaceAndTheSourceTreeOnlyFromTheBuildTree) {
    test::TempDir top;
    const auto& t = top.path();
    const auto source = t / "src" / "assets";
    const auto build = t / "src" / "build";
    make_assets(source);
    std::filesystem::create_directories(build);
    const auto prefix = t / "prefix";
    make_assets(prefix / "share" / "vzlom" / "assets");
    std::filesystem::create_directories(prefix / "bin");
    const auto beside = t / "beside";
    make_assets(beside / "assets");
    std::filesystem::create_directories(t / "lone");
    // Only a path at this point; the folder is created just for the case that wants it installed.
    const auto configured = t / "configured" / "share" / "vzlom" / "assets";

    struct Case {
        const char* name;
        std::filesystem::path program;
        bool configured_prefix_installed;
        std::filesystem::path want;
    };
    // The program files are never created, so the search works from their paths. The build2 case
    // guards against comparing paths as plain text: it begins with the same letters as build but
    // is a sibling folder, so the source assets must not be offered.
    const Case cases[] = {
        {"in the build tree", build / "vzlom", false, source},
        {"in a subfolder of the build tree", build / "bench" / "vzlom_bench", false, source},
        {"installed", prefix / "bin" / "vzlom", false, prefix / "share" / "vzlom" / "assets"},
        {"with assets beside it", beside / "vzlom", false, beside / "assets"},
        {"alone, nothing installed", t / "lone" / "vzlom", false, {}},
        {"alone, the configured prefix installed", t / "lone" / "vzlom", true, configured},
        {"beside the build tree, not in it", t / "src" / "build2" / "vzlom", false, {}},
    };
    for (const Case& c : cases) {
        // Cleared in each round; otherwise the installed prefix of one case would still be there
        // for the build2 case, which expects nothing.
        std::filesystem::remove_all(t / "configured");
        if (c.configured_prefix_installed) make_assets(configured);
        const AssetSearch search{c.program, configured, build, source};
        // The expected path is made canonical because a temporary folder may be reached through a
        // symbolic link. An empty path is kept as it is and stands for nothing found.
        EXPECT_EQ(find_assets_dir(search), c.want.empty() ? c.want : std::filesystem::weakly_canonical(c.want))
            << c.name;
    }
}

}  // namespace
}  // namespace vzlom
