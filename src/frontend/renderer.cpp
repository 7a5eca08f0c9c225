#include "frontend/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/damage.hpp"
#include "frontend/display_list.hpp"
#include "frontend/painter.hpp"
#include "frontend/texture_cache.hpp"
#include "frontend/warn_once.hpp"
#include "platform/scene.hpp"

namespace vzlom {

struct SceneRenderer::Impl {
    SDL_Renderer* r;
    WarnOnce warn;
    TextureCache textures;
    Painter painter;
    DisplayListBuilder builder{textures};
    DisplayList list, previous;
    bool have_previous = false;
    bool force_full = true;
    bool partial_allowed = false;  // the target keeps its pixels (decided by set_partial_redraw)
    bool partial_wanted = true;    // as last asked of set_partial_redraw
    bool target_keeps = false;     // the presenter never swaps the back buffer away
    // Where the screen's own pixels are not kept between presents (OpenGL and the other
    // accelerated renderers), the frame is painted into a texture of ours that keeps them,
    // and copied whole to the screen: a label that changes then costs one copy and its own
    // rectangle, not a repaint of everything (on a software rasteriser, the difference
    // between about 1.5% of a core and a fraction of that for the countdown).
    bool use_frame = false;
    SDL_Texture* frame = nullptr;
    int frame_w = 0, frame_h = 0;
    int out_w = 0, out_h = 0;
    int canvas_w = 0;  // the canvas's width at the last draw
    long last_damage = -1;  // canvas pixels repainted by the last draw (-1: whole screen)
    std::vector<SDL_Rect> regions;  // what the last draw repainted, when not the whole screen
    // The component whose element covered the whole canvas at the last draw (only compared,
    // never followed: the build checks that it still covers before trusting it).
    const void* cover = nullptr;

    Impl(SDL_Renderer* renderer, const RenderSettings& settings, Log* log)
        : r(renderer), warn(log), textures(renderer, settings, warn), painter(renderer) {}
    ~Impl() {
        if (frame) SDL_DestroyTexture(frame);
    }

    // Points drawing at the frame texture (made anew at a new output size); false when it
    // cannot be had, and the screen is then painted whole, directly.
    bool begin_frame_texture(int ow, int oh) {
        if (frame && (frame_w != ow || frame_h != oh)) {
            SDL_DestroyTexture(frame);
            frame = nullptr;
        }
        if (!frame) {
            frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
            if (!frame) {
                use_frame = false;
                partial_allowed = false;
                warn("frame-texture", std::string("drawing the whole screen at every change: ") + SDL_GetError());
                return false;
            }
            frame_w = ow;
            frame_h = oh;
            force_full = true;
        }
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        if (SDL_SetRenderTarget(r, frame) != 0) return false;
        // The same canvas on the texture as on the screen, letterbox and all.
        if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(r, lw, lh);
        return true;
    }
    // Back to the screen, and the frame copied onto it pixel for pixel.
    void end_frame_texture() {
        SDL_SetRenderTarget(r, nullptr);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        SDL_RenderSetLogicalSize(r, 0, 0);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(r, lw, lh);
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderSettings settings, Log* log)
    : impl_(std::make_unique<Impl>(renderer, settings, log)) {
    set_partial_redraw(true);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const Scene& scene) {
    Impl& m = *impl_;
    // SDL's logical canvas is the scene's: as wide as the scene says, 720 high.
    const int cw = static_cast<int>(scene.canvas_width()), ch = static_cast<int>(canvas_height);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(m.r, &lw, &lh);
    if (lw != cw || lh != ch) {
        SDL_RenderSetLogicalSize(m.r, cw, ch);
        m.force_full = true;
    }
    if (cw != m.canvas_w) {
        m.canvas_w = cw;
        m.painter.set_canvas_width(cw);
        m.force_full = true;
    }
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m.r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = cw;
        oh = ch;
    }
    if (ow != m.out_w || oh != m.out_h) {
        // A new target (resized, or the first draw): nothing on it can be kept.
        m.out_w = ow;
        m.out_h = oh;
        m.force_full = true;
    }
    const float s = std::max(0.05f, std::min(static_cast<float>(ow) / static_cast<float>(cw), static_cast<float>(oh) / canvas_height));
    if (std::abs(s - m.textures.scale()) > 0.001f) {
        // Every raster was made for the old size.
        clear_caches();
        m.textures.set_scale(s);
        m.painter.set_scale(s);
    }
    m.textures.begin_frame();
    m.textures.begin_noting();
    // Under a full-screen cover (an ad, a mission's board over everything) nothing lower
    // shows: listed from the cover up, the screen beneath takes no textures (its labels are
    // not remade at every frame). The last frame's cover is tried first; a cover that went
    // away means listing everything again.
    const void* cover = m.cover;
    if (!m.builder.build(scene, m.list, cover)) {
        cover = nullptr;
        m.textures.retake();
        m.builder.build(scene, m.list);
    }
    // A new cover on top: listed again from it, and what lies under it lets its textures go
    // before the cover's own pictures are rasterised.
    if (const void* above = topmost_cover(m.list, cw)) {
        cover = above;
        m.textures.retake();
        m.builder.build(scene, m.list, cover);
        m.textures.let_go_untaken();
    }
    m.cover = cover;
    if (m.textures.raster_noted()) m.builder.build(scene, m.list, cover);
    m.textures.drop_untaken();

    // Only where the canvas fills the output: with a letterbox, OpenGL's clipping inside a
    // texture target misses the odd pixel row at the edges of repainted rectangles, so a
    // letterboxed screen is painted whole, directly (and so is one whose back buffer is
    // never swapped, where OpenGL clips the same way).
    const bool fills = static_cast<long>(ow) * static_cast<long>(ch) == static_cast<long>(oh) * static_cast<long>(cw);
    bool on_frame = false;
    if (m.use_frame) {
        on_frame = fills && m.begin_frame_texture(ow, oh);
        if (!on_frame) m.force_full = true;
    }
    if (m.target_keeps && !fills) m.force_full = true;
    bool full = m.force_full || !m.partial_allowed || !m.have_previous;
    m.regions.clear();
    if (!full) {
        m.regions = damaged_regions(m.previous, m.list, cw);
        // Past half the screen, one clear and one pass is cheaper than many clipped ones.
        full = area_of(m.regions) * 2 > static_cast<long>(cw) * ch;
    }
    if (full) {
        m.regions.clear();
        m.painter.paint_all(m.list);
        m.last_damage = -1;
    } else {
        m.last_damage = m.painter.paint_regions(m.list, m.regions);
    }
    if (on_frame) m.end_frame_texture();
    m.previous.swap(m.list);
    m.have_previous = true;
    m.force_full = false;
    m.textures.end_frame();
}

void SceneRenderer::invalidate() { impl_->force_full = true; }

void SceneRenderer::set_partial_redraw(bool on) {
    impl_->partial_wanted = on;
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(impl_->r, &info) == 0;
    const bool keeps_pixels = impl_->target_keeps || (known && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    impl_->use_frame = on && known && !keeps_pixels && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    impl_->partial_allowed = on && (keeps_pixels || impl_->use_frame);
    impl_->force_full = true;
}

void SceneRenderer::set_target_keeps_pixels(bool keeps) {
    impl_->target_keeps = keeps;
    set_partial_redraw(impl_->partial_wanted);
}

long SceneRenderer::last_repainted_pixels() const { return impl_->last_damage; }
bool SceneRenderer::settling() const { return impl_->textures.settling(); }
const std::vector<SDL_Rect>& SceneRenderer::last_regions() const { return impl_->regions; }

void SceneRenderer::clear_caches() {
    impl_->textures.clear();
    impl_->painter.clear();
    if (impl_->frame) SDL_DestroyTexture(impl_->frame);  // after a device reset it is gone anyway
    impl_->frame = nullptr;
    // The last display list points at textures that are gone: the next draw is a whole one.
    impl_->previous.clear();
    impl_->cover = nullptr;
    impl_->have_previous = false;
    impl_->force_full = true;
}

std::size_t SceneRenderer::cached_texts() const { return impl_->textures.texts(); }
std::size_t SceneRenderer::cached_pictures() const { return impl_->textures.pictures(); }
float SceneRenderer::output_scale() const { return impl_->textures.scale(); }
int SceneRenderer::canvas_width() const { return impl_->canvas_w > 0 ? impl_->canvas_w : static_cast<int>(layout_width); }

}  // namespace vzlom
