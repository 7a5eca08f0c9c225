/*
 * Opens font faces on demand and hands back the same one for a repeated weight and size. A miss in
 * face() fetches the font file's bytes, mapped or read once per path, and opens the face over that
 * memory. Faces thus borrow from the byte store, which close_all() leaves intact, so reopening at
 * new sizes needs no file access.
 */
#include "frontend/font_cache.hpp"

#include <SDL_ttf.h>

#include <string>

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VZLOM_MAP_FILES 1
#endif

#include "platform/files.hpp"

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
    // Order matters: open faces still read from the file bytes, and TTF_CloseFont must run before
    // TTF_Quit.
    close_all();
    files_read_.clear();
    if (ttf_ok_) TTF_Quit();
}

FontCache::FileBytes::FileBytes(const std::filesystem::path& file) {
#ifdef VZLOM_MAP_FILES
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // mmap rejects a zero length, so an empty file takes the read_file path below.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = p;
                size_ = static_cast<std::size_t>(st.st_size);
                mapped_ = true;
            }
        }
        ::close(fd);
    }
    if (mapped_) return;
#endif
    if (auto bytes = read_file(file)) read_ = std::move(*bytes);
    data_ = read_.data();
    size_ = read_.size();
}

FontCache::FileBytes::~FileBytes() {
#ifdef VZLOM_MAP_FILES
    if (mapped_) ::munmap(const_cast<void*>(data_), size_);
#endif
}

const FontCache::FileBytes& FontCache::bytes_of(const std::filesystem::path& file) {
    auto& slot = files_read_[file];
    if (!slot) slot = std::make_unique<FileBytes>(file);
    return *slot;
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
    // With 24 faces open, a new key closes them all, so pointers returned earlier dangle.
    if (faces_.size() >= max_open_faces) close_all();
    const bool own_bold = bold && !files_.bold.empty();
    const auto& file = own_bold ? files_.bold : files_.regular;
    const FileBytes& bytes = bytes_of(file);
    TTF_Font* f = nullptr;
    if (bytes.size() > 0) {
        // The 1 makes the font free the SDL_RWops on closing, but not the bytes beneath it.
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
    } else {
        // Gives TTF_GetError() below this reason instead of a stale one.
        SDL_SetError("the file cannot be read");
    }
    if (!f) {
        warn_("font:" + file.string(), "cannot open the font " + file.string() + ": " + TTF_GetError());
    } else if (bold && !own_bold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A null is stored too, which stops retries until close_all() empties the map.
    faces_[key] = f;
    return f;
}

}  // namespace vzlom
