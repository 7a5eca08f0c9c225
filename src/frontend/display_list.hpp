#pragma once
// What a draw puts on screen, in drawing order: an element per shown Image and Text. Each
// element carries a hash of everything that decides its pixels and the canvas rectangle it
// may touch, so two lists can be compared to find what changed (damage.hpp) and painted
// (painter.hpp) without looking at the scene again.
//
// Canvas here is SDL's logical canvas: the scene's width by 720, top-left origin, y down.
#include <SDL_rect.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "frontend/texture_cache.hpp"
#include "platform/basic_types.hpp"
#include "platform/scene.hpp"  // the canvas size

struct SDL_Texture;

namespace vzlom {

class Component;
class Image;
class Scene;
class SceneObject;
class Text;

struct Element {
    enum class Kind { plain, texture } kind = Kind::plain;
    const void* id = nullptr;  // the component
    std::uint64_t hash = 0;    // everything that decides its pixels
    SDL_Rect bounds{};         // the canvas pixels it may touch
    // plain rectangles
    SDL_FRect full{}, part{};
    bool clip_to_part = false;
    Color fill{}, outline{};
    float radius = 0.0f;
    // textures (pictures and labels)
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    Color color{};
    int flip = 0;       // SDL_RendererFlip bits
    bool glow = false;  // hovered picture: a faint additive copy on top
    // Canvas pixels it covers completely with an opaque colour (empty: none), so the layers
    // under it need no repaint there.
    SDL_Rect opaque{};
};

using DisplayList = std::vector<Element>;

// The component of the topmost element that covers the whole canvas with an opaque colour,
// when anything lies under it (null otherwise): nothing under it can show.
// `canvas_w`: the canvas's width in pixels.
const void* topmost_cover(const DisplayList& list, int canvas_w);

// A colour channel from a computed value, rounded and held to 0..255.
inline std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Lists a scene. Objects come in creation order, depth first, so later ones lie on top; a
// hidden object hides its whole subtree. On each object its Images come first, then its
// Texts. A button's state (hover, pressed, locked) tints it and everything drawn on it.
class DisplayListBuilder {
public:
    // Textures come from `textures`, at its scale.
    explicit DisplayListBuilder(TextureCache& textures) : textures_(textures) {}

    // Replaces `out` with what `scene` shows now. With `from`, the component of an element
    // that covers the whole canvas opaquely (topmost_cover), what lies under it is neither
    // listed nor asks for its textures; false when `from` was not met or no longer covers
    // the canvas (`out` then holds nothing useful).
    bool build(const Scene& scene, DisplayList& out, const void* from = nullptr);

private:
    // True while the walk is still under the cover it starts from.
    bool under_cover(const void* component);

    struct Look;
    int canvas_w_ = static_cast<int>(layout_width);  // the scene's canvas at this build
    struct Placement;
    void list_object(const Scene& scene, const SceneObject& o, Look look, float dy, Vec2 pos, Vec2 scl);
    void list_image(const Image& img, const Placement& at, const Look& look);
    void list_text(const Text& text, const Placement& at, const Look& look);
    unsigned kind_of(const Component& c);
    float snap(float v) const;

    TextureCache& textures_;
    DisplayList* list_ = nullptr;
    const void* from_ = nullptr;
    // What each component class is to the renderer, found once per class: a draw walks
    // every shown object each frame, and casting each of their components four ways adds up.
    std::unordered_map<const std::type_info*, unsigned> kinds_;
};

}  // namespace vzlom
