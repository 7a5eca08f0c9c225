/*
 * Turns trigger contacts of a falling item into a score change and a restart. Contact with "0"
 * matches the picture on show against Sprites, adds the matching score_change to the controller's
 * PointCounter and has K() rewrite the label, while "1" only restarts the item. Other names are
 * ignored. Scoring has to come before back_to_top(), which draws the next picture.
 */
#include "minigames/Ontriggerenter.hpp"

#include "minigames/points_label.hpp"
#include "missions/Game3.hpp"
#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

Image* Ontriggerenter::image() const { return wired(Obj, "Ontriggerenter::Obj").component<Image>(); }

void Ontriggerenter::random() {
    Random = services().random.range(0, 5);
    Image* img = image();
    if (!img) return;
    if (static_cast<std::size_t>(Random) < Sprites.size()) {
        img->set_sprite(Sprites[static_cast<std::size_t>(Random)]);
    } else {
        services().log.warning("Ontriggerenter: item has fewer than six pictures");
    }
}

void Ontriggerenter::back_to_top() {
    auto& r = services().random;
    const float x = r.range(min_x, max_x);
    const float y = r.range(min_y, max_y);
    wired(Obj, "Ontriggerenter::Obj").set_local_position({x, y});
    random();
}

void Ontriggerenter::K() {
    const Game3& game = wired(ss, "Ontriggerenter::ss");
    // The remainder keeps the sign of the score: 21 gives 1, while -11 gives -1.
    k = game.PointCounter % 10;
    wired(CounterT, "Ontriggerenter::CounterT")
        .set_text(points_label(game.PointCounter, wired(game.ee, "MissionController::ee").saves.Number));
}

void Ontriggerenter::on_trigger_enter(Collider& other) {
    const std::string& name = other.object().name();
    if (name == "0") {
        if (Image* img = image()) {
            // The first equal sprite wins, so a picture listed twice scores by its lower index. A
            // catch of picture 3 at a score of 12 gives 17.
            for (std::size_t i = 0; i < score_change.size() && i < Sprites.size(); ++i) {
                if (img->sprite() == Sprites[i]) {
                    Game3& game = wired(ss, "Ontriggerenter::ss");
                    game.PointCounter = sat_add(game.PointCounter, score_change[i]);
                    K();
                    break;
                }
            }
        }
        back_to_top();
    } else if (name == "1") {
        back_to_top();
    }
}

}  // namespace vzlom
