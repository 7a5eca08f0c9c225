#pragma once
// The whole game through the harness, set up for mission play: a player past the tutorial
// with coins, power and a full energy bar, and short ways to reach the mission screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/harness.hpp"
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
#include "platform/components.hpp"
#include "progress/FineScript.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "puzzle/GameController.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {

struct MissionGame : ::testing::Test {
    TempDir dir;
    std::unique_ptr<Harness> h;

    void SetUp() override { boot("en"); }

    void boot(const std::string& language) {
        HarnessOptions o;
        o.data_dir = dir.path();
        o.system_language = language;
        h = std::make_unique<Harness>(o);
        h->start();
        // A returning player: the first-start panel closed long ago, the tutorial done.
        ee().saves.FirstPanel = 1;
        at("Tutorial/FirstPanel").set_active(false);
        ee().saves.TurorialEnd = 1;
        ee().TutorialIsEnd();
        mm().Money = 100000;
        mm().Power = 5000;
        set_energy(1.0f);
    }
    // The record's energy and the bar that shows it (the refill reads the bar).
    void set_energy(float e) {
        ee().saves.energy = e;
        ee().Energy->set_fill(e);
    }

    MonitorClicks& ee() { return h->get<MonitorClicks>(); }
    Moneys& mm() { return h->get<Moneys>(); }
    template <class T>
    T& get() {
        return h->get<T>();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
    std::string text(const std::string& path) {
        const Text* t = at(path).component_in_children<Text>();
        return t ? t->text() : std::string{};
    }
    // A player's tap: the button must be shown and on top where the finger lands.
    void tap(const std::string& path) {
        SceneObject& o = at(path);
        const std::string why = h->pointer_blocked(o);
        ASSERT_TRUE(why.empty()) << path << " is " << why;
        h->touch(o);
    }

    // Opens the mission list and launches mission n; its start panel is up afterwards.
    void launch(int n) {
        tap("Main/Missions");
        tap("MissionMenu/Mission" + std::to_string(n));
        h->advance(1.05);
    }
    // Types until the bar is full (after the 4-second countdown).
    void type_to_the_end() {
        for (int i = 0; i < 3000 && !shown("Missions/Game1/EndPanel"); ++i) h->touch(at("Missions/Game1/Play/Type"));
    }
    // Ends a clock stage with this score: the score is set just before the 65 s are up, so the
    // mini-game's own play cannot change it.
    void finish_clock_mission(MissionController& g, std::int32_t score) {
        h->advance(64.5);
        g.PointCounter = score;
        h->advance(0.6);
    }
    // Ends mission n's attempt (2 .. 8) with this score, the way its mini-game would: the
    // clock missions at their 65 s, the puzzle lost on its points, the card game when its
    // answer countdown runs out, the duel counted at once.
    void end_with_score(int n, std::int32_t score) {
        switch (n) {
            case 2: finish_clock_mission(get<Game2>(), score); break;
            case 3: finish_clock_mission(get<Game3>(), score); break;
            case 4: finish_clock_mission(get<Game4>(), score); break;
            case 5: finish_clock_mission(get<Game5>(), score); break;
            case 6: {
                GameController& gc = *GameController::Instance;
                gc.AddPoints(score - GameController::Points());
                gc.Lose();  // a lost puzzle passes too, on its points
                break;
            }
            case 7: {
                get<Game7>().PointCounter = score;
                for (int f = 0; f < 90 * 60 && !shown("Final/Panel") && !shown("Missions/Game7/EndPanel"); ++f) {
                    h->frame();
                }
                break;
            }
            default: {
                Game8& g8 = get<Game8>();
                g8.PointCounter = score;
                g8.schetchik();
                break;
            }
        }
    }
};

}  // namespace vzlom::test
