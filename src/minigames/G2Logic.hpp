#pragma once
// One pop-up target of the Game2 mission: up for a second with one of six pictures at a
// random place, down for half a second, and so on until the controller stops it. A tap on
// an up target scores its picture and blanks it at once.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game2;

class G2Logic : public Component {
public:
    Game2* ss = nullptr;           // the controller whose PointCounter the hits change
    SceneObject* Obj = nullptr;    // the target (carries the Image)
    std::vector<Sprite> Sprites;   // the six target pictures, 0 to 5
    Sprite None;                   // a target that is down or was tapped
    std::int32_t Bool = 0;         // 0: up and tappable; 1: down
    std::int32_t Rand = 0;         // the picture drawn last
    std::int32_t k = 0;            // last decimal digit of the score, signed
    Text* PointText = nullptr;     // the running score label
    // Targets that share the field, and how far apart (canvas pixels, centre to centre) an
    // up step keeps this one from those that are up: a place too close is drawn again, a few
    // times at most. 0 keeps every first draw.
    std::vector<G2Logic*> peers;
    float spacing = 0.0f;

    // Score change of a tap, by picture index: good loot is positive, traps negative.
    static constexpr std::array<std::int32_t, 6> score_change{-2, 3, 5, -1, 3, -3};

    void on_start() override;
    // The up-and-down cycle. The controller starts it on itself (and stops it at the end of
    // the attempt), so it is written only against this target's own fields.
    Routine OnOff();
    // Draws a new picture for the target.
    void random();
    // The target's button.
    void Click();
    // Writes the score label: " Point" only when the signed last digit is 1.
    void K();

    // Where an up step may place the target (local canvas pixels, both ends included).
    static constexpr float min_x = -318.67f, max_x = 367.4f;
    static constexpr float min_y = -112.6f, max_y = 351.7f;

private:
    Image* image() const;
    bool crowded(float x, float y) const;
};

}  // namespace vzlom
