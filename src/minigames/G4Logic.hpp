#pragma once
// The pair-matching game of the Game4 mission: twelve covers over six pairs of faces. A tap
// slides a cover outward; the second cover of a try decides pair or not, then both slide
// back. After six pairs the board comes back whole and is dealt anew.
#include <cstdint>
#include <vector>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game4;

class G4Logic : public Component {
public:
    std::vector<std::int32_t> pairs;        // deal marks: 1 for a place already given a face
    std::int32_t count = 0;                 // cards uncovered in the current try
    std::int32_t corindex = 0;              // the card uncovered last
    std::int32_t beforeindex = 0;           // the first card of the current try
    std::int32_t random = 0;                // the place drawn last during the deal
    static constexpr std::int32_t pair_points = 30;  // what a found pair scores
    std::int32_t counter = 0;               // pairs found on this board
    std::vector<SceneObject*> Objects;      // the twelve covers, named "0".."11", with buttons
    std::vector<SceneObject*> ParObjects;   // the twelve faces; ParObjects[i] lies under Objects[i]
    std::vector<Sprite> Sprites;            // the six face pictures
    Game4* gg = nullptr;                    // the controller: PointCounter
    std::vector<bool> Boolean;              // twelve flags the scene clears; nothing reads them
    float movex = 0, movey = 0;             // declared for the scene; nothing reads them
    float x = 0, y = 0;                     // slide step of the card uncovered last
    float beforex = 0, beforey = 0;         // slide step of the first card of the try
    Text* pointCounter = nullptr;           // the running score label

    static constexpr std::int32_t card_count = 12;
    static constexpr std::int32_t slide_steps = 20;
    static constexpr double slide_wait = 0.025;

    // The slide step (world units per step) of cover i: the top row goes up, covers 5 and 6
    // sideways, the bottom row down, so a cover always leaves the board outward.
    static Vec2 slide_step(std::int32_t i);

    // The deal: each picture on exactly two faces.
    void Random();
    // A cover's button; the cover is told by its name.
    void Click(SceneObject& gj);
    Routine MoveUp();
    Routine MoveDown();

private:
    void set_covers_interactable(bool on, std::int32_t except = -1);
    bool valid_cards() const;
};

}  // namespace vzlom
