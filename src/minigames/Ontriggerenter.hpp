#pragma once
// One falling item of the Game3 mission. The scene makes it fall (a body with a downward
// velocity and a trigger shape); this sends it back to the top with a new picture whenever
// it touches the catcher (object "0", scores the picture) or the floor (object "1").
#include <array>
#include <cstdint>
#include <vector>

#include "platform/components.hpp"

namespace vzlom {

class Game3;

class Ontriggerenter : public Component {
public:
    SceneObject* Obj = nullptr;    // the item (carries the Image)
    std::int32_t Name = 0;         // the item's number, set by the scene; nothing reads it
    std::int32_t Random = 0;       // the picture drawn last
    std::int32_t k = 0;            // last decimal digit of the score, signed
    std::vector<Sprite> Sprites;   // the six item pictures, 0 to 5
    Game3* ss = nullptr;           // the controller whose PointCounter the catches change
    Text* CounterT = nullptr;      // the running score label

    // Score change of a catch, by picture index (not the pop-up targets' table).
    static constexpr std::array<std::int32_t, 6> score_change{3, -2, -1, 5, 3, -3};

    // Where an item restarts (local canvas pixels, both ends included).
    static constexpr float min_x = -426.9f, max_x = 414.6101f;
    static constexpr float min_y = 326.2f, max_y = 350.2f;

    // Draws a new picture for the item.
    void random();
    // Writes the score label: " Point" only when the signed last digit is 1.
    void K();
    void on_trigger_enter(Collider& other) override;

private:
    void back_to_top();
    Image* image() const;
};

}  // namespace vzlom
