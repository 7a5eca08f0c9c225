#pragma once
// A move button of the catcher: holding it runs the figure that way and letting go stops
// it. A tap that comes without a press (the keyboard, an automation script, a test) sets the
// direction instead, which the figure keeps until the next one.
#include <cstdint>

#include "minigames/player_control.hpp"
#include "platform/components.hpp"

namespace vzlom {

class HoldToRun : public Component {
public:
    HoldToRun() = default;
    HoldToRun(player_control* figure, std::int32_t direction) : figure_(figure), direction_(direction) {}

    void on_pointer_down() override {
        held_ = true;
        if (figure_) figure_->run(direction_);
    }
    void on_pointer_up() override {
        if (held_ && figure_) figure_->run(0);
        held_ = false;
        released_frame_ = scene().scheduler().frame_number();
    }
    // The button's click. A real press ends with its release, which the click follows in
    // the same frame: that one stopped the figure and is no tap.
    void clicked() {
        if (released_frame_ == scene().scheduler().frame_number()) return;
        if (figure_) figure_->run(direction_);
    }

private:
    player_control* figure_ = nullptr;
    std::int32_t direction_ = 0;
    bool held_ = false;
    std::uint64_t released_frame_ = ~std::uint64_t{0};
};

}  // namespace vzlom
