#pragma once
// What a mission controller takes from the scene, for a test that plays a mini-game's logic
// without the mission screen around it: the player record, the wallet with its labels, and
// the panels and lines an end of attempt shows, hides and fills.
#include <string>

#include "missions/MissionController.hpp"
#include "platform/components.hpp"
#include "platform/scene.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom::test {

struct ControllerStandIn {
    // Not attached: the controller only reads and writes their fields.
    MonitorClicks ee;
    Moneys mm;

    // Wires `c` to the stand-ins and to plain objects of `scene`; fields a test set already
    // (its own end panel, say) are kept.
    void wire(Scene& scene, MissionController& c) {
        ee.saves.Number = 1;
        mm.Mtext = &scene.add_object("Coins").add<Text>();
        mm.Atext = &scene.add_object("Reputation").add<Text>();
        c.ee = &ee;
        c.ss = &mm;
        SceneObject& panels = scene.add_object("ControllerPanels");
        auto fill = [&panels](SceneObject*& field, const char* name) {
            if (!field) field = &panels.add_child(name);
        };
        fill(c.EndPanel, "EndPanel");
        fill(c.CountPanel, "CountPanel");
        fill(c.PointText, "Points");
        if (!c.PointText->component<Text>()) c.PointText->add<Text>();
        for (int i = 0; i < 4; ++i) c.EndText.push_back(&panels.add_child("Line" + std::to_string(i)).add<Text>());
    }
};

}  // namespace vzlom::test
