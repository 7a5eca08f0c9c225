#pragma once
// The game's small UI kit: one look for every screen (a hacker terminal: near-black panels,
// neon green text and frames, amber for warnings, red for fines) and short calls to make the
// common pieces. Positions are canvas pixels relative to the parent, y up.
#include <functional>
#include <string>

#include "platform/components.hpp"

namespace vzlom::ui {

namespace color {
inline constexpr Color background{8, 12, 10, 255};
inline constexpr Color panel{12, 20, 16, 245};
inline constexpr Color panel_solid{12, 20, 16, 255};
inline constexpr Color panel_light{20, 34, 27, 250};
inline constexpr Color backdrop{0, 0, 0, 170};
inline constexpr Color green{57, 255, 20, 255};
inline constexpr Color green_soft{120, 230, 140, 255};
inline constexpr Color green_dim{30, 110, 40, 255};
inline constexpr Color text{210, 255, 215, 255};
inline constexpr Color muted{120, 160, 130, 255};
inline constexpr Color amber{255, 176, 0, 255};
inline constexpr Color red{255, 59, 59, 255};
inline constexpr Color cyan{0, 229, 255, 255};
inline constexpr Color button{18, 48, 28, 255};
inline constexpr Color button_warn{70, 44, 0, 255};
inline constexpr Color button_danger{80, 16, 16, 255};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace color

// Font sizes in canvas pixels.
inline constexpr int title_size = 34;
inline constexpr int heading_size = 26;
inline constexpr int body_size = 20;
inline constexpr int small_size = 16;

// An empty object (a group) at a position, optionally with a size.
SceneObject& node(SceneObject& parent, std::string name, Vec2 pos = {}, float w = 0, float h = 0);
// A plain rectangle (rounded, with an outline if given).
SceneObject& rect(SceneObject& parent, std::string name, Vec2 pos, float w, float h, Color fill,
                  int radius = 0, Color outline = color::clear);
// A rectangle over the whole canvas at any width (backdrops, blockers, screens' grounds).
SceneObject& screen_rect(SceneObject& parent, std::string name, Color fill);
// Keeps `o` at its place from the given edges of the canvas (see Anchor); returns it.
SceneObject& anchored(SceneObject& o, HEdge h, VEdge v);
// A picture from assets/sprites.
SceneObject& picture(SceneObject& parent, std::string name, const Sprite& sprite, Vec2 pos, float w,
                     float h);
// A label with fixed text (built-in game texts that the code sets, numbers).
Text& label(SceneObject& parent, std::string name, std::string text, Vec2 pos, float w, float h,
            int size = body_size, Color color = color::text, TextAlign align = TextAlign::center);
// A label that shows a language table entry (`key`), following every language switch.
// `english` is shown until the table is loaded and documents the key in the code.
Text& localized_label(SceneObject& parent, std::string name, const std::string& key,
                      const std::string& english, Vec2 pos, float w, float h, int size = body_size,
                      Color color = color::text, TextAlign align = TextAlign::center);

enum class ButtonStyle { normal, warning, danger, ghost };
// A framed button with a label child named "Label". `key` empty: the label is `text` as is;
// otherwise it is localized by `key` with `text` as the English placeholder.
SceneObject& button(SceneObject& parent, std::string name, Vec2 pos, float w, float h,
                    Button::Handler on_click, const std::string& key = {}, const std::string& text = {},
                    ButtonStyle style = ButtonStyle::normal, int text_size = body_size);
// A button that is only a picture (icons, cards, covers).
SceneObject& picture_button(SceneObject& parent, std::string name, const Sprite& sprite, Vec2 pos,
                            float w, float h, Button::Handler on_click);
// A modal panel: a full-canvas dimmed backdrop that catches the pointer, with a framed box of
// the given size at its centre, named "Box". Returns the panel (the backdrop object); put the
// content in its child "Box" (returned through `box`). Starts hidden unless `shown`.
SceneObject& modal(SceneObject& parent, std::string name, float w, float h, SceneObject** box,
                   bool shown = false);
// A framed box without a backdrop.
SceneObject& frame(SceneObject& parent, std::string name, Vec2 pos, float w, float h,
                   Color fill = color::panel, Color outline = color::green_dim);

}  // namespace vzlom::ui
