#pragma once
// The open faces of the game's font, one per (bold, pixel size). Owns the text library's
// start and stop, so nothing else in the renderer touches it.
#include <map>
#include <utility>

#include "frontend/render_settings.hpp"
#include "frontend/warn_once.hpp"

typedef struct _TTF_Font TTF_Font;

namespace vzlom {

class FontCache {
public:
    // Starts the text library; when that fails (warned once) no face opens and usable() is false.
    FontCache(FontFiles files, WarnOnce& warn);
    ~FontCache();  // closes every face and stops the text library
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool usable() const { return ttf_ok_; }
    // The face for `px` output pixels, bold or regular; null when it cannot be opened (warned
    // once, and not retried at that size). Bold without a bold file is the regular face
    // emboldened.
    TTF_Font* face(bool bold, int px);
    // Closes every face (the output scale changed, so the sizes in use will too).
    void close_all();

private:
    FontFiles files_;
    WarnOnce& warn_;
    bool ttf_ok_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> faces_;
};

}  // namespace vzlom
