#include "frontend/font_cache.hpp"

#include <SDL_ttf.h>

#include <string>

namespace vzlom {

namespace {
// Sizes come and go with the output scale and with labels that shrink to fit: keep a
// handful of faces open, not one per size ever seen.
constexpr std::size_t max_open_faces = 24;
}  // namespace

FontCache::FontCache(FontFiles files, WarnOnce& warn) : files_(std::move(files)), warn_(warn) {
    ttf_ok_ = TTF_Init() == 0;
    if (!ttf_ok_) warn_("ttf", std::string("text cannot be drawn: ") + TTF_GetError());
}

FontCache::~FontCache() {
    close_all();
    if (ttf_ok_) TTF_Quit();
}

void FontCache::close_all() {
    for (auto& [key, f] : faces_) {
        if (f) TTF_CloseFont(f);
    }
    faces_.clear();
}

TTF_Font* FontCache::face(bool bold, int px) {
    if (!ttf_ok_) return nullptr;
    const auto key = std::make_pair(bold, px);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (faces_.size() >= max_open_faces) close_all();
    const bool own_bold = bold && !files_.bold.empty();
    const auto& file = own_bold ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), px);
    if (!f) {
        warn_("font:" + file.string(), "cannot open the font " + file.string() + ": " + TTF_GetError());
    } else if (bold && !own_bold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    faces_[key] = f;
    return f;
}

}  // namespace vzlom
