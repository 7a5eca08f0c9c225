/*
 * Renders a label with the cached face for its weight and pixel size, choosing the wrapped or
 * single-line call by whether the key is set in lines.
 */
#include "frontend/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace vzlom {

namespace {
int wrapped_align(TextAlign a) {
    switch (a) {
        case TextAlign::left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::center: return TTF_WRAPPED_ALIGN_CENTER;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

SDL_Surface* raster_text(FontCache& fonts, const TextKey& key) {
    TTF_Font* f = fonts.face(key.bold, key.px);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (key.lines()) {
        // Alignment is state of the font, not an argument of the render call, so it must be set
        // before each wrapped render.
        TTF_SetFontWrappedAlign(f, wrapped_align(key.align));
        return TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(key.wrap));
    }
    return TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
}

}  // namespace vzlom
