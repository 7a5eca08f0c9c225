#pragma once
// The scene as JSON, for automation and tests: every object in creation order with its
// path, its own and effective visibility, local position, component class names and, when
// it carries them, its first label's text, its button's state and its image's fill and
// picture; measured as drawn, in canvas pixels: its rectangle's `size`, its `hit_size` where
// the pointer's area is larger, its `canvas_position` (the centre, from the canvas's centre)
// and its label's `font_size`, `align` and `wrap`; on a shown pointer target, `topmost` (a finger at its centre
// reaches it), and on any shown one `covered` (a panel, backdrop or overlay hides its centre). The top carries the `canvas` [w, h] and its `safe_insets`.
// Read by scripts, never by the game.
#include <string>

namespace vzlom {

class Scene;

// `game_seconds` goes into "time". Pretty-printed; invalid UTF-8 in a label is replaced,
// never an error.
std::string dump_scene_json(Scene& scene, double game_seconds);

}  // namespace vzlom
