#pragma once
// Sizes for thumbs and eyes, measured on the scene as the player sees it. The smallest
// common landscape phone (667 x 375 CSS px) shows the 1280 x 720 canvas at 1.92 canvas units
// per CSS px, so:
//   - a control a finger uses takes the pointer over at least 44 x 44 CSS px = 85 x 85 units;
//   - no text is under 12 CSS px = 23 units, and body text (what is set at the body size or
//     larger) and what a mission screen shows while it is played at least 14 CSS px = 27;
//   - the pointer areas of controls at fixed places do not overlap.
// Text is measured at the size it is drawn: the renderer sets a one-line label that is too
// wide for its rectangle smaller, and squeezes a paragraph taller than its box, so a label
// declared large but squeezed counts at its squeezed size. The game's font is monospaced
// (DejaVu Sans Mono): every glyph advances 0.602 em and a line is 1.17 em high.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/components.hpp"
#include "platform/scene.hpp"

namespace vzlom::test::thumbs {

inline constexpr float min_hit = 85.0f;
inline constexpr float min_text = 23.0f;
inline constexpr float min_body = 27.0f;
inline constexpr float glyph_advance = 0.602f;
inline constexpr float line_height = 1.17f;

// What a screen's check looks at: the objects below `roots` (paths), and which rules bend.
struct Screen {
    std::string name;
    std::vector<std::string> roots;
    bool playing = false;  // a mission screen in play: every text is read while playing
    // Path prefixes of controls placed at random (they may overlap each other).
    std::vector<std::string> random_places;
    // Path prefixes of controls whose drawing is held to its slide: no least size, but
    // still no overlap with a neighbour.
    std::vector<std::string> held_drawings;
};

inline std::size_t glyphs(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The size the text is drawn at, in canvas units.
inline float drawn_text_size(const Text& t) {
    const SceneObject& o = t.object();
    const Vec2 s = o.world_scale();
    const float size = static_cast<float>(t.size()) * std::abs(s.y);
    const RectSize* r = o.component<RectSize>();
    if (!r || size <= 0.0f) return size;
    const float w = r->width() * std::abs(s.x), h = r->height() * std::abs(s.y);
    const float advance = glyph_advance * size;
    const bool lines = t.wrap() || t.text().find('\n') != std::string::npos;
    if (!lines) {
        const float width = static_cast<float>(glyphs(t.text())) * advance;
        return width > w && width > 0.0f ? size * w / width : size;
    }
    // Greedy word wrap, as the text rasteriser does it, then the squeeze to the box.
    const std::size_t per_line = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(w / advance)));
    std::size_t count = 1, used = 0;
    std::size_t i = 0;
    const std::string& text = t.text();
    while (i < text.size()) {
        if (text[i] == '\n') {
            ++count;
            used = 0;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
        const std::size_t word = glyphs(text.substr(i, j - i));
        if (used > 0 && used + 1 + word > per_line) {
            ++count;
            used = 0;
        }
        used += (used > 0 ? 1 : 0) + word;
        while (used > per_line) {  // a word longer than a line is broken
            ++count;
            used -= per_line;
        }
        i = j < text.size() && text[j] == ' ' ? j + 1 : j;
    }
    const float height = static_cast<float>(count) * line_height * size;
    return height > h ? size * h / height : size;
}

// The first `n` characters of a text, for a message.
inline std::string opening(const std::string& s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) break;
    }
    return s.substr(0, i);
}

struct Box {
    float l, r, b, t;
};
inline Box hit_box(const SceneObject& o) {
    const RectSize* r = o.component<RectSize>();
    const Vec2 c = o.canvas_position();
    const Vec2 s = o.world_scale();
    const float hw = r->hit_width() * std::abs(s.x) / 2, hh = r->hit_height() * std::abs(s.y) / 2;
    return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}
inline bool overlap(const Box& a, const Box& b) {
    constexpr float e = 0.5f;  // touching edges are not an overlap
    return a.l < b.r - e && b.l < a.r - e && a.b < b.t - e && b.b < a.t - e;
}

inline bool starts_with_any(const std::string& path, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes) {
        if (path.rfind(p, 0) == 0) return true;
    }
    return false;
}

inline void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.active()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.child_count(); ++i) collect(*o.child(i), out);
}

inline std::string number(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Every fault of the screen now shown, one line each, naming the object.
inline std::vector<std::string> faults(Harness& h, const Screen& screen) {
    std::vector<std::string> out;
    std::vector<SceneObject*> objects;
    for (const std::string& root : screen.roots) {
        SceneObject* r = h.find(root);
        if (!r) {
            out.push_back(screen.name + ": no object " + root);
            continue;
        }
        if (r->active_in_hierarchy()) collect(*r, objects);
    }
    std::vector<SceneObject*> fixed;
    for (SceneObject* o : objects) {
        const std::string path = o->path();
        if (const Text* t = o->component<Text>(); t && !t->text().empty() && t->color().a > 0) {
            const float drawn = drawn_text_size(*t);
            // Body text (set at the body size or larger) may not be squeezed under it.
            const float least = screen.playing || static_cast<float>(t->size()) >= min_body ? min_body : min_text;
            if (drawn + 0.01f < least) {
                out.push_back(screen.name + ": text " + path + " \"" + opening(t->text(), 40) + "\" is drawn at " +
                              number(drawn) + " units, under " + number(least));
            }
        }
        const Button* b = o->component<Button>();
        const RectSize* r = o->component<RectSize>();
        if (!b || !r) continue;
        // A control under another screen's panel is not this screen's to press.
        if (!h.pointer_blocked(*o).empty()) continue;
        const Box box = hit_box(*o);
        if (!starts_with_any(path, screen.held_drawings) &&
            (box.r - box.l + 0.01f < min_hit || box.t - box.b + 0.01f < min_hit)) {
            out.push_back(screen.name + ": control " + path + " takes the pointer over " + number(box.r - box.l) +
                          " x " + number(box.t - box.b) + " units, under 85 x 85");
        }
        if (!starts_with_any(path, screen.random_places)) fixed.push_back(o);
    }
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        for (std::size_t j = i + 1; j < fixed.size(); ++j) {
            if (overlap(hit_box(*fixed[i]), hit_box(*fixed[j]))) {
                out.push_back(screen.name + ": controls " + fixed[i]->path() + " and " + fixed[j]->path() +
                              " take the pointer over the same place");
            }
        }
    }
    return out;
}

}  // namespace vzlom::test::thumbs
