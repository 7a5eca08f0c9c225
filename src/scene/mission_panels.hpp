#pragma once
// The missions' start panels and end reports, the pause panel, and the feel of the mission
// screens (the big 3-2-1-Go, entrances, score pops, lock signs). All of it plays on objects
// of its own around the game's: the game's labels keep their texts and their moments.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "scene/context.hpp"

namespace vzlom {

// Mission n's picture: its own for the shipped missions; an added one shows the picture of
// the shipped mission whose mini-game it plays.
std::string mission_picture(int n, const mission_table::Mission& row);

// A start panel: the mission's picture and name, how to play, its price and energy, what each
// verdict needs and pays, the best result so far, Start and Back. The numbers are filled when
// the panel shows (build_mission_feel). `row`: what mission n is (the final mission's name
// stands out in amber).
SceneObject& mission_start_panel(SceneObject& root, int n, const mission_table::Mission& row,
                                 const std::string& name_key, const char* name,
                                 const std::string& howto_key, const std::string& howto, Button::Handler on_start,
                                 Button::Handler on_back);

// An end report on an opaque backdrop: the game's `lines` report lines (0 verdict, 1 coins,
// 2 reputation, 3 points) go into `out`; around them the verdict's icon and word, the score
// against the bands, coins and reputation counting up, and a place for a fine warning.
SceneObject& mission_end_panel(SceneObject& root, std::size_t lines, std::vector<Text*>& out,
                               Button::Handler on_close);

// Where the end report keeps its line for the warning that a fine follows (the fine's own
// component puts it there as "FineLine"), and that line once it exists.
inline constexpr Vec2 end_report_fine_place{0, -178};
inline constexpr float end_report_fine_width = 880;
Text* end_report_fine_line(SceneObject& end_panel);

// Everything that moves: built after every mission screen exists.
void build_mission_feel(SceneContext& ctx);

}  // namespace vzlom
