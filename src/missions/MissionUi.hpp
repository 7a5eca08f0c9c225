#pragma once
// Small scene helpers for the mission code. The panels, labels and roots a controller shows
// are built by the scene with the controller, so a missing one is a wiring mistake: these
// stop with the field's name (`field`, e.g. "Game1::StartPanel") instead of skipping the step.
// What the game may lack by design (a stage's play objects a rig leaves out, the clock of a
// mission without one) goes through the `_if_any` forms, which skip an absent object.
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/wired.hpp"

namespace vzlom::mission_ui {

inline void show(SceneObject* o, const char* field) { wired(o, field).set_active(true); }
inline void hide(SceneObject* o, const char* field) { wired(o, field).set_active(false); }
inline void hide_all(const std::vector<SceneObject*>& list, const char* field) {
    for (SceneObject* o : list) hide(o, field);
}
inline void set_text(Text* t, const char* field, std::string s) { wired(t, field).set_text(std::move(s)); }
// "Set the label of X": the label on the object or, for buttons and panels, below it. The
// label is part of the object's wiring: an object without one names the field too.
inline void set_label(SceneObject* o, const char* field, std::string s) {
    wired(wired(o, field).component_in_children<Text>(), field).set_text(std::move(s));
}
// Line i of an end panel, if the scene gave that many (the typing game's panel has three).
inline void set_line(const std::vector<Text*>& lines, std::size_t i, const char* field, std::string s) {
    if (i < lines.size()) set_text(lines[i], field, std::move(s));
}

inline void show_if_any(SceneObject* o) {
    if (o) o->set_active(true);
}
inline void hide_if_any(SceneObject* o) {
    if (o) o->set_active(false);
}
inline void hide_all_if_any(const std::vector<SceneObject*>& list) {
    for (SceneObject* o : list) hide_if_any(o);
}

}  // namespace vzlom::mission_ui
