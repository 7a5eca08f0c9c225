#pragma once
// Small null-tolerant scene helpers for the mission code. The scene sets every reference,
// but a controller exercised on its own (a test, a half-built screen) may lack some; a
// missing object is then simply skipped instead of crashing the attempt.
#include <string>
#include <vector>

#include "platform/components.hpp"

namespace vzlom::mission_ui {

inline void show(SceneObject* o) {
    if (o) o->set_active(true);
}
inline void hide(SceneObject* o) {
    if (o) o->set_active(false);
}
inline void hide_all(const std::vector<SceneObject*>& list) {
    for (SceneObject* o : list) hide(o);
}
inline void set_text(Text* t, std::string s) {
    if (t) t->set_text(std::move(s));
}
// "Set the label of X": the label on the object or, for buttons and panels, below it.
inline void set_label(SceneObject* o, std::string s) {
    if (!o) return;
    if (Text* t = o->component_in_children<Text>()) t->set_text(std::move(s));
}
// Line i of an end panel, if the scene gave that many.
inline void set_line(const std::vector<Text*>& lines, std::size_t i, std::string s) {
    if (i < lines.size()) set_text(lines[i], std::move(s));
}

}  // namespace vzlom::mission_ui
