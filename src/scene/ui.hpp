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

// Font sizes in canvas pixels, as the desktop screens were first set.
inline constexpr int title_size = 34;
inline constexpr int heading_size = 26;
inline constexpr int body_size = 20;
inline constexpr int small_size = 16;

// The sizes of a screen laid out for the phone. The smallest landscape phone shows the canvas
// at 1.92 units per CSS pixel: the small size is its 12 px floor for any text, the body size
// its 14 px for what is read at length or while playing. None is under its desktop size.
namespace legible {
inline constexpr int title_size = 38;
inline constexpr int heading_size = 30;
inline constexpr int body_size = 27;
inline constexpr int small_size = 23;
}  // namespace legible

// The least area a finger target takes the pointer over, in canvas pixels: 44 CSS px on that
// phone. A smaller drawing keeps its look and takes the pointer over this much around it.
inline constexpr float thumb = 85;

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
// Makes a control take the pointer over at least a thumb's area around its drawing; returns it.
SceneObject& thumb_sized(SceneObject& control);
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
