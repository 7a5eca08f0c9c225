#pragma once
// The open faces of the game's font, one per (bold, pixel size). Owns the text library's
// start and stop, so nothing else in the renderer touches it.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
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
    // A font file's bytes, read once: every face (each size) reads the file through it, from
    // memory, instead of opening it again and reading it in thousands of small pieces.
    // Mapped where the system can map files, so only the glyphs drawn are ever paged in.
    class FileBytes {
    public:
        explicit FileBytes(const std::filesystem::path& file);
        ~FileBytes();
        FileBytes(const FileBytes&) = delete;
        FileBytes& operator=(const FileBytes&) = delete;
        const void* data() const { return data_; }
        std::size_t size() const { return size_; }

    private:
        const void* data_ = nullptr;
        std::size_t size_ = 0;
        [[maybe_unused]] bool mapped_ = false;  // read only where files are mapped (VZLOM_MAP_FILES)
        std::string read_;  // where nothing could be mapped
    };
    const FileBytes& bytes_of(const std::filesystem::path& file);

    FontFiles files_;
    WarnOnce& warn_;
    bool ttf_ok_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> faces_;
    std::map<std::filesystem::path, std::unique_ptr<FileBytes>> files_read_;  // outlive the faces
};

}  // namespace vzlom
