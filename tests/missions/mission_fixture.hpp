/*
 * Builds a small game world in which one mission controller can be run and its effects read back
 * from plain fields, labels and panels. A test creates a MissionWorld, calls controller(),
 * typing() or final_mission() for a wired controller, sets money or language, starts the attempt
 * and advances the world's time. All controllers made from one world share the same record,
 * wallet, fine component, mission area and menu, so a payout or fine from one attempt is still
 * there in the next. Missions joined into the final one must be built first, because
 * final_mission() takes their pointers and writes itself back into them.
 */
#pragma once
// A hand-built world for the mission controllers: the record, wallet and shop flag as plain
// objects, a real fine component in the scene, and controllers with just the objects their
// operations touch. Play objects are plain objects; the mini-game logic is left out, so a
// test plays the logic's part by writing PointCounter or calling schetchik().
#include <memory>
#include <string>
#include <vector>

#include "minigames/Clicks.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "missions/Schetchik.hpp"
#include "missions/VzlomOn.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/TutorialScript.hpp"
#include "shop/Buyaccessories.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {

// Each call adds a new child even when the name is already used. Callers that need the scene
// object and not the text go through object() on the result.
inline Text& label(SceneObject& parent, const std::string& name) {
    return parent.add_child(name).add<Text>();
}
// A null object or one without a Text below it gives an empty string, so a missing label shows up
// as a failed comparison and not as a crash.
inline std::string text_of(const SceneObject* o) {
    const Text* t = o ? o->component_in_children<Text>() : nullptr;
    return t ? t->text() : std::string{};
}

// The members are initialised from top to bottom and several use earlier ones: message_text needs
// message_panel, and the bar, labels and fine objects need main. Keep that order when adding
// fields.
struct MissionWorld : World {
    // Not attached: the controllers only read and write their fields.
    MonitorClicks ee;
    Moneys mm;
    Buyaccessories bb;
    TutorialScript tt;

    SceneObject& main = scene.add_object("Main");
    SceneObject& click_panel = scene.add_object("Missions");
    SceneObject& list = scene.add_object("MissionMenu");
    SceneObject& final_layer = scene.add_object("Final");
    SceneObject& message_panel = scene.add_object("Message");
    Text& message_text = label(message_panel, "Text");
    Image& energy_bar = main.add_child("EnergyBar").add<Image>();
    Text& mtext = label(main, "Coins");
    Text& atext = label(main, "Reputation");
    SceneObject& fine_button = main.add_child("FineButton");
    FineScript& ff = main.add_child("Fine").add<FineScript>();
    std::vector<SceneObject*> tutorial_panels;

    MissionWorld() {
        ee.Energy = &energy_bar;
        // A non-zero Number makes the missions write English. A test that wants Russian sets it to
        // 0 before the texts are written.
        ee.saves.Number = 1;
        mm.Mtext = &mtext;
        mm.Atext = &atext;
        ff.ee = &ee;
        ff.FineButton = &fine_button;
        ff.FineText = &label(fine_button, "Countdown");
        fine_button.set_active(false);
        message_panel.set_active(false);
        // Five panels give indexes 0 to 4; closing the typing mission shows the one at index 4, so
        // fewer would not do.
        for (int i = 0; i < 5; ++i) {
            SceneObject& p = main.add_child("Tutorial" + std::to_string(i));
            p.set_active(false);
            tutorial_panels.push_back(&p);
        }
        tt.Panel = tutorial_panels;
        tt.ee = &ee;
        click_panel.set_active(false);
    }

    // A controller of Game2 .. Game8 on its own root under the mission area, with its panels,
    // labels and `play_objects` plain play objects.
    template <class G>
    G& controller(const std::string& name, std::size_t play_objects = 0) {
        // The root is switched off before the component is added, so the controller starts life on
        // an inactive object.
        SceneObject& root = click_panel.add_child(name);
        root.set_active(false);
        G& g = root.template add<G>();
        g.ff = &ff;
        g.ee = &ee;
        g.ss = &mm;
        g.ClickPanel = &click_panel;
        g.VzlomPanel = &list;
        g.StartPanel = &root.add_child("StartPanel");
        g.EndPanel = &root.add_child("EndPanel");
        g.EndPanel->set_active(false);
        g.CountPanel = &root.add_child("CountPanel");
        g.CountPanel->set_active(false);
        // Counter and PointText hold scene objects, while label() returns the Text on them, hence
        // the object() calls.
        g.Counter = &label(*g.CountPanel, "Clock").object();
        g.PointText = &label(*g.CountPanel, "Points").object();
        for (int i = 0; i < 4; ++i) g.EndText.push_back(&label(*g.EndPanel, "Line" + std::to_string(i)));
        // CounterT is touched for types derived from ClockMission alone. The constexpr test drops
        // the line for other types, so the template still compiles for a controller without that
        // field.
        if constexpr (std::is_base_of_v<ClockMission, G>) g.CounterT = g.Counter->template component<Text>();
        std::vector<SceneObject*> objects;
        for (std::size_t i = 0; i < play_objects; ++i) objects.push_back(&root.add_child("Obj" + std::to_string(i)));
        // The overload is picked by the static type of g. A new controller type needs its own
        // set_play() before it can be built here.
        set_play(g, root, objects);
        return g;
    }

    // The typing mission: controller, typing logic, 13 code lines, bar and labels.
    Game1& typing() {
        SceneObject& root = click_panel.add_child("Game1");
        root.set_active(false);
        Game1& g = root.add<Game1>();
        Clicks& c = root.add_child("Play").add<Clicks>();
        g.tt = &tt;
        g.ff = &ff;
        g.ee = &ee;
        g.mm = &mm;
        g.StartPanel = &root.add_child("StartPanel");
        g.EndPanel = &root.add_child("EndPanel");
        g.EndPanel->set_active(false);
        g.ClickPanel = &click_panel;
        g.Bar = &root.add_child("Bar");
        g.Bar->set_active(false);
        g.Button = &root.add_child("Type");
        // The lambda captures the component that c refers to, not the local name, so the button
        // still works after typing() has returned.
        g.Button->add<Button>([&c](SceneObject&) { c.Click(); });
        g.Button->set_active(false);
        g.Computer = &root.add_child("Computer");
        g.Computer->set_active(false);
        g.schetchiK = &label(root, "Countdown");
        g.counter = &g.schetchiK->object();
        g.counter->set_active(false);
        g.CountPanel = &root.add_child("CountPanel");
        g.CountPanel->set_active(false);
        g.schetchik1 = &label(*g.CountPanel, "Elapsed");
        g.counter1 = &g.schetchik1->object();
        g.game1 = &root;
        g.VzlomPanel = &list;
        g.game9 = &click_panel.add_child("Game9root");
        // Controller and typing logic point at each other: g.ss leads to the logic and, below,
        // c.ss leads back. Both links are needed before an attempt starts.
        g.ss = &c;
        // The price of an attempt: with 10 coins, StartGame() leaves 7. Tests that count only the
        // payout set it to 0.
        g.NMoney = 3;
        c.ee = &ee;
        c.mm = &mm;
        c.ss = &g;
        c.text = {"", "", ""};
        // Texts holds the line objects and TEXTS the text components on them. Both must be filled
        // in the same order, since one index is used for both.
        for (int i = 0; i < 13; ++i) {
            Text& t = label(root, "Line" + std::to_string(i));
            t.object().set_active(false);
            c.Texts.push_back(&t.object());
            c.TEXTS.push_back(&t);
        }
        // PointBar is the image whose fill the taps raise, Pointbar the object that holds it; the
        // names differ by one capital.
        c.PointBar = &g.Bar->add_child("Fill").add<Image>();
        c.Pointbar = g.Bar;
        c.ButtonClick = g.Button;
        c.Computer = g.Computer;
        c.StopPanel = g.EndPanel;
        for (int i = 0; i < 3; ++i) c.EndText.push_back(&label(*g.EndPanel, "Line" + std::to_string(i)));
        return g;
    }

    // The final mission wired to the given stages (any may be null).
    Game9& final_mission(Game1* g1, Game2* g2, Game3* g3, Game4* g4, Game5* g5, Game6* g6, Game7* g7, Game8* g8) {
        SceneObject& root = click_panel.add_child("Game9");
        root.set_active(false);
        Game9& g = root.add<Game9>();
        g.bb = &bb;
        g.MessagePanel = &message_panel;
        g.PanelText = &message_text.object();
        g.ee = &ee;
        g.g1 = g1;
        // The final mission also gets the typing logic directly. This reads g1->ss, so a Game1
        // passed in must already have its logic set, as typing() does.
        g.cc = g1 ? g1->ss : nullptr;
        g.g2 = g2;
        g.g3 = g3;
        g.g4 = g4;
        g.g5 = g5;
        g.g6 = g6;
        g.g7 = g7;
        g.g8 = g8;
        // Panel, EndPanel and FinishPanel hang under final_layer and not under the mission root,
        // so they do not depend on the mission area being switched on.
        g.Panel = &final_layer.add_child("Panel");
        g.Panel->set_active(false);
        g.text = &label(*g.Panel, "Text").object();
        g.Button = &g.Panel->add_child("Close");
        g.Button->set_active(false);
        Text& countdown = label(*g.Panel, "Countdown");
        g.StageCountdown = &countdown.object().add<Schetchik>();
        g.StageCountdown->schetchiK = &countdown;
        g.StartPanel = &root.add_child("StartPanel");
        g.EndPanel = &final_layer.add_child("EndPanel");
        g.EndPanel->set_active(false);
        g.game9 = &root;
        g.ClickPanel = &click_panel;
        g.FinishPanel = &final_layer.add_child("FinishPanel");
        g.FinishPanel->set_active(false);
        g.VzlomPanel = &list;
        // Both the typing controller and its logic keep a g9 pointer, so both are linked back.
        if (g1) {
            g1->g9 = &g;
            g1->ss->g9 = &g;
        }
        // The list type is spelled out because the pointers have different types and need
        // converting to the common base. Stages passed as null stay null and are skipped.
        for (MissionController* c : std::initializer_list<MissionController*>{g2, g3, g4, g5, g6, g7, g8}) {
            if (c) c->g9 = &g;
        }
        return g;
    }

private:
    // Each class names its root field differently, so the wiring cannot be shared. Game2, Game3,
    // Game4 and Game7 take the whole object list; Game5, Game6 and Game8 take one object.
    static void set_play(Game2& g, SceneObject& root, std::vector<SceneObject*> o) { g.game2 = &root; g.Obj = o; }
    static void set_play(Game3& g, SceneObject& root, std::vector<SceneObject*> o) {
        g.game3 = &root;
        g.Obj = o;
        g.Button1 = &root.add_child("Left");
        g.Button2 = &root.add_child("Right");
        g.Player = &root.add_child("Player");
    }
    static void set_play(Game4& g, SceneObject& root, std::vector<SceneObject*> o) { g.game4 = &root; g.Obj = o; }
    static void set_play(Game5& g, SceneObject& root, std::vector<SceneObject*> o) {
        g.game5 = &root;
        // With no play objects the field becomes null, and extra objects beyond the first are left
        // out of the wiring.
        g.Obj = o.empty() ? nullptr : o[0];
    }
    static void set_play(Game6& g, SceneObject& root, std::vector<SceneObject*> o) {
        g.game6 = &root;
        g.Obj = o.empty() ? nullptr : o[0];
    }
    static void set_play(Game7& g, SceneObject& root, std::vector<SceneObject*> o) { g.game7 = &root; g.Obj = o; }
    static void set_play(Game8& g, SceneObject& root, std::vector<SceneObject*> o) {
        g.game8 = &root;
        g.Obj = o.empty() ? nullptr : o[0];
    }
};

}  // namespace vzlom::test
