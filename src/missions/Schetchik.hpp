#pragma once
// A stand-alone countdown label: a start countdown, "Start!", a 60-second count, "End!".
// The final mission's stage panel uses it to count the 3 seconds to the next stage.
#include <cstdint>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Schetchik : public Component {
public:
    std::int32_t schetchik = 0;         // the number still to show; first the start countdown's length
    vzlom::Text* schetchiK = nullptr;   // the label
    std::int32_t Bool = 0;              // 1 while the start countdown runs, 0 during the 60-second count

    // One change per second: " n " while counting, "Start!" once when Bool is 1 (then 60
    // more), "End!" at the end, which the label keeps.
    Routine Text();
};

}  // namespace vzlom
