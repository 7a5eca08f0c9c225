#include "frontend/presenter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "frontend/renderer.hpp"
#include "frontend/xlib_symbols.hpp"
#include "platform/scene.hpp"

// GLX's types only; every function is looked up through SDL, which loaded the GL library.
#if !defined(__EMSCRIPTEN__) && __has_include(<GL/glx.h>)
#include <GL/glx.h>
#define VZLOM_HAVE_GLX 1
#endif

namespace vzlom {

namespace {

#ifdef VZLOM_HAVE_GLX
bool has_token(const char* list, std::string_view token) {
    if (!list) return false;
    std::string_view all(list);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find(' ', at), all.size());
        if (all.substr(at, end - at) == token) return true;
        at = end + 1;
    }
    return false;
}
#endif

}  // namespace

struct Presenter::Impl {
    SDL_Renderer* r;
#ifdef VZLOM_HAVE_GLX
    using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
    using CurrentDisplay = Display* (*)();
    using CurrentDrawable = GLXDrawable (*)();
    CopySubBuffer copy_sub = nullptr;
    CurrentDisplay current_display = nullptr;
    CurrentDrawable current_drawable = nullptr;

    // Only SDL's OpenGL renderer on X11 draws through GLX; the extension must be the
    // display's, not merely a symbol the library exports.
    void find_copy_sub_buffer() {
        SDL_RendererInfo info;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (SDL_GetRendererInfo(r, &info) != 0 || std::strcmp(info.name, "opengl") != 0 || !driver ||
            std::strcmp(driver, "x11") != 0 || !SDL_GL_GetCurrentContext()) {
            return;
        }
        using QueryExtensions = const char* (*)(Display*, int);
        using QueryContext = int (*)(Display*, GLXContext, int, int*);
        using CurrentContext = GLXContext (*)();
        auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        auto context = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
        auto query_context = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
        auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        if (!display || !drawable || !context || !query_context || !extensions || !copy) return;
        Display* dpy = display();
        GLXContext ctx = context();
        if (!dpy || !ctx || !drawable()) return;
        int screen = 0;
        if (query_context(dpy, ctx, GLX_SCREEN, &screen) != Success) return;
        if (!has_token(extensions(dpy, screen), "GLX_MESA_copy_sub_buffer")) return;
        copy_sub = copy;
        current_display = display;
        current_drawable = drawable;
    }
#endif

    explicit Impl(SDL_Renderer* renderer) : r(renderer) {
#ifdef VZLOM_HAVE_GLX
        find_copy_sub_buffer();
#endif
    }

    bool copies_parts() const {
#ifdef VZLOM_HAVE_GLX
        return copy_sub != nullptr;
#else
        return false;
#endif
    }

    // The output size at the last swap; none before the first, which may follow a window
    // manager's resize of the window the context was made for, and none once the window was
    // seen to change under a drawn frame.
    int buffer_w = -1, buffer_h = -1;

#ifdef VZLOM_HAVE_GLX
    // The window's size as the X server has it now. False when it cannot be asked: the
    // copy then trusts SDL's size.
    static bool window_size(Display* dpy, GLXDrawable window, unsigned& w, unsigned& h) {
        using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                                    unsigned*);
        static const auto get = reinterpret_cast<GetGeometry>(xlib_symbol("XGetGeometry"));
        Window root = 0;
        int x = 0, y = 0;
        unsigned border = 0, depth = 0;
        return get && get(dpy, window, &root, &x, &y, &w, &h, &border, &depth) != 0;
    }
#endif

    bool begin_frame() {
        if (!copies_parts()) return false;
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0) return false;
        if (ow == buffer_w && oh == buffer_h) return false;
        // The swap shows the last frame once more (the back buffer holds all of it) and
        // makes the GL library read the window's size before the next draw.
        SDL_RenderPresent(r);
        buffer_w = ow;
        buffer_h = oh;
        return true;
    }

    void present([[maybe_unused]] const SceneRenderer& drawn) {
        if (!copies_parts()) {
            SDL_RenderPresent(r);
            return;
        }
#ifdef VZLOM_HAVE_GLX
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
        // What SDL still holds goes to GL first; the copy itself flushes GL.
        SDL_RenderFlush(r);
        Display* dpy = current_display();
        const GLXDrawable target = current_drawable();
        if (!dpy || !target) return;
        // The buffer took the window's size when this frame's drawing began; the window may
        // have changed since (a drag sends a stream of sizes, and SDL hears of each one
        // later than the X server). A copy from a buffer of another size could reach outside
        // it, so then the frame is shown whole, which is always safe, and the next frame
        // begins anew at the size of that moment.
        if (unsigned w = 0, h = 0; window_size(dpy, target, w, h) &&
                                   (static_cast<int>(w) != buffer_w || static_cast<int>(h) != buffer_h)) {
            SDL_RenderPresent(r);
            buffer_w = buffer_h = -1;
            return;
        }
        if (drawn.last_repainted_pixels() < 0) {
            copy_sub(dpy, target, 0, 0, ow, oh);
            return;
        }
        // Canvas rectangles to output pixels, letterbox included, as SDL maps the canvas. A
        // pixel more on every side covers the rounding: the back buffer holds the whole
        // frame, so copying a little more than changed is always right.
        const float cw = static_cast<float>(drawn.canvas_width());
        const float s = std::min(static_cast<float>(ow) / cw, static_cast<float>(oh) / canvas_height);
        const float ox = (static_cast<float>(ow) - cw * s) / 2.0f;
        const float oy = (static_cast<float>(oh) - canvas_height * s) / 2.0f;
        for (const SDL_Rect& rc : drawn.last_regions()) {
            const int x0 = std::max(0, static_cast<int>(std::floor(ox + static_cast<float>(rc.x) * s)) - 1);
            const int y0 = std::max(0, static_cast<int>(std::floor(oy + static_cast<float>(rc.y) * s)) - 1);
            const int x1 = std::min(ow, static_cast<int>(std::ceil(ox + static_cast<float>(rc.x + rc.w) * s)) + 1);
            const int y1 = std::min(oh, static_cast<int>(std::ceil(oy + static_cast<float>(rc.y + rc.h) * s)) + 1);
            // GLX counts rows from the bottom.
            if (x1 > x0 && y1 > y0) copy_sub(dpy, target, x0, oh - y1, x1 - x0, y1 - y0);
        }
#endif
    }
};

Presenter::Presenter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
Presenter::~Presenter() = default;
bool Presenter::copies_parts() const { return impl_->copies_parts(); }
bool Presenter::begin_frame() { return impl_->begin_frame(); }
void Presenter::present(const SceneRenderer& drawn) { impl_->present(drawn); }

}  // namespace vzlom
