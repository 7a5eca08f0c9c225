// The tutorial: the path of a new player, its hooks, and both start orders.
#include <gtest/gtest.h>

#include "platform/save_file.hpp"
#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

// A null object counts as not interactable; a non-null one must carry a Button, because the
// component pointer is used without a check.
bool interactive(SceneObject* o) { return o && o->component<Button>()->interactable(); }

// Plays the path through the same controls a player taps and reads two strings after each step:
// one digit per panel, and one digit for each of the first three tutorial buttons. "00100" with
// "000" means that panel 2 is open and those three buttons are blocked. The steps depend on each
// other, so one moved or removed changes what the later ones see.
TEST(Tutorial, ANewPlayerIsLedThroughTheFivePanels) {
    test::ScreenRig r;
    r.start();
    TutorialScript& tt = r.tt();
    // Sizes are asserted first, because the code below indexes Panel up to 4 and Button up to 2.
    ASSERT_EQ(tt.Panel.size(), 5u);
    ASSERT_GE(tt.Button.size(), 3u);
    auto shown = [&] {
        std::string s;
        for (SceneObject* p : tt.Panel) s += p->active() ? '1' : '0';
        return s;
    };
    auto controls = [&] {
        std::string s;
        for (std::size_t i = 0; i < 3; ++i) s += interactive(tt.Button[i]) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "10000");
    EXPECT_EQ(controls(), "000");
    r.w.tap(r.find("Tutorial/FirstPanel/Box/Close"));
    r.w.tap(r.find("Tutorial/Panel0/Box/Close"));
    EXPECT_EQ(shown(), "01000");
    r.w.tap(r.find("Tutorial/Panel1/Box/Close"));
    EXPECT_EQ(shown(), "00000");
    EXPECT_EQ(controls(), "100");
    // Taps up to the third coin; the tap that starts with 3 coins shows panel 2.
    for (int i = 0; i < 60; ++i) r.w.tap(r.terminal());
    // The third coin alone opens nothing. The money is checked as it stood when the tap began, so
    // the sixtieth tap, which earns that coin, still finds fewer than three.
    EXPECT_EQ(r.mm().Money, 3);
    EXPECT_EQ(shown(), "00000");
    r.w.tap(r.terminal());
    EXPECT_EQ(shown(), "00100");
    EXPECT_EQ(controls(), "000");
    // The click counter was back at 0 after sixty taps, so 1 here is the tap that opened the
    // panel.
    EXPECT_EQ(r.ee().clicks, 1);  // the tap itself still counts
    r.w.tap(r.find("Tutorial/Panel2/Box/Close"));
    EXPECT_EQ(controls(), "010");
    r.w.tap(r.find("Main/Missions"));
    EXPECT_TRUE(r.ctx.mission_menu->active());
    EXPECT_EQ(shown(), "00010");
    r.w.tap(r.find("Tutorial/Panel3/Box/Close"));
    EXPECT_EQ(shown(), "00000");
    // The hook is called directly, which stands for closing the first mission without playing one.
    tt.on_first_mission_closed();
    EXPECT_EQ(shown(), "00001");
    r.w.tap(r.find("Tutorial/Panel4/Box/Close"));
    EXPECT_EQ(shown(), "00000");
    EXPECT_EQ(controls(), "111");
    EXPECT_EQ(r.saves().TurorialEnd, 1);
    // Finished: the hooks stay quiet.
    r.w.tap(r.terminal());
    tt.on_mission_menu_opened();
    tt.on_first_mission_closed();
    EXPECT_EQ(shown(), "00000");
}

// Panel 2 depends on the coins at the moment of the tap and is not a one-time event: 2 coins leave
// it hidden, 3 show it, and 3 show it again after it was hidden.
TEST(Tutorial, EveryTapWithThreeCoinsShowsPanelTwoAgainWhileItRuns) {
    test::ScreenRig r;
    // The record has to be changed before start(), so that the run begins with the first panel
    // already marked.
    r.saves().FirstPanel = 1;
    r.start();
    r.tt().Clicks();
    r.set_money(2);
    r.w.tap(r.terminal());
    EXPECT_FALSE(r.tt().Panel[2]->active());
    r.set_money(3);
    r.w.tap(r.terminal());
    EXPECT_TRUE(r.tt().Panel[2]->active());
    // Hiding the panel directly skips its Close button, so the tutorial does not advance and the
    // next click can show it again.
    r.tt().Panel[2]->set_active(false);
    r.ee().Click();  // a tap that reaches the controller another way
    EXPECT_TRUE(r.tt().Panel[2]->active());
}

// A hand-built main controller and tutorial, so either can be created (and started) first.
struct OrderRig {
    test::World w;
    MonitorClicks* ee = nullptr;
    TutorialScript* tt = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<SceneObject*> controls;

    explicit OrderRig(bool tutorial_first) {
        // The finished record is written before any component exists, so whichever one starts
        // first can already find it.
        Save s;
        s.TurorialEnd = 1;
        EXPECT_TRUE(save_record(w.files, "Saves.json", s));
        auto make_tutorial = [&] { tt = &w.scene.add_object("Tutorial").add<TutorialScript>(); };
        auto make_main = [&] {
            SceneObject& main = w.scene.add_object("Main");
            ee = &main.add<MonitorClicks>();
            ee->Energy = &main.add_child("Bar").add<Image>();
        };
        if (tutorial_first) {
            make_tutorial();
            make_main();
        } else {
            make_main();
            make_tutorial();
        }
        // Panels start hidden and controls start disabled. An enabled control in the test
        // therefore has to come from the tutorial's start and cannot be left over from the set-up.
        for (int i = 0; i < 5; ++i) {
            SceneObject& p = w.scene.add_object("Panel" + std::to_string(i));
            p.set_active(false);
            panels.push_back(&p);
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject& c = w.scene.add_object("Control" + std::to_string(i));
            c.add<Button>().set_interactable(false);
            controls.push_back(&c);
        }
        // The two components point at each other, so they are linked only once both exist, and
        // before w.start() runs them.
        tt->Panel = panels;
        tt->Button = controls;
        tt->ee = ee;
        ee->tt = tt;
        w.start();
    }
};

TEST(Tutorial, AFinishedTutorialStaysHiddenWhicheverComponentStartsFirst) {
    // A fresh rig is built for each order, so nothing from the first run reaches the second. The
    // trace names the order that failed.
    for (bool tutorial_first : {true, false}) {
        OrderRig o(tutorial_first);
        SCOPED_TRACE(tutorial_first ? "tutorial first" : "main controller first");
        EXPECT_FALSE(o.panels[0]->active());
        for (SceneObject* c : o.controls) EXPECT_TRUE(interactive(c));
    }
}

TEST(Tutorial, OpeningTheMissionMenuAfterTheTutorialShowsNoPanel) {
    test::ScreenRig r;
    // Must come before start(), which is when the tutorial would otherwise begin.
    r.returning_player();
    r.start();
    r.w.tap(r.find("Main/Missions"));
    EXPECT_TRUE(r.ctx.mission_menu->active());
    for (SceneObject* p : r.tt().Panel) EXPECT_FALSE(p->active());
}

}  // namespace
}  // namespace vzlom
