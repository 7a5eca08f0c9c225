/*
 * Works out the data and download folders from a snapshot of the environment. from_process() takes
 * that snapshot, including the text of the user-dirs file; the lookups then use only what it holds
 * and touch neither the environment nor the disk. An empty path means that no absolute folder
 * could be found.
 */
#include "frontend/xdg_dirs.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/files.hpp"

namespace vzlom {

namespace {

std::optional<std::string> env_value(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    // Copied, since a later change to the environment may invalidate getenv's pointer.
    return std::string(v);
}

// An absolute path from a variable, or nothing (unset, empty or relative are all ignored).
std::optional<std::filesystem::path> absolute(const std::optional<std::string>& v) {
    if (!v || v->empty() || (*v)[0] != '/') return std::nullopt;
    return std::filesystem::path(*v);
}

}  // namespace

XdgEnvironment XdgEnvironment::from_process() {
    XdgEnvironment env;
    env.home = env_value("HOME");
    env.data_home = env_value("XDG_DATA_HOME");
    env.config_home = env_value("XDG_CONFIG_HOME");
    // The file's place depends on home and config_home, so both must be filled in first.
    const auto file = xdg_user_dirs_file(env);
    if (!file.empty()) {
        // A settings file this small; anything larger is not one.
        if (auto text = read_file(file); text && text->size() <= 64 * 1024) env.user_dirs_text = std::move(*text);
    }
    return env;
}

std::filesystem::path xdg_data_folder(const XdgEnvironment& env) {
    std::filesystem::path base;
    if (const auto d = absolute(env.data_home)) {
        base = *d;
    } else if (const auto h = absolute(env.home)) {
        base = *h / ".local" / "share";
    } else {
        return {};
    }
    return base / "vzlom" / "vzlom";
}

std::filesystem::path xdg_user_dirs_file(const XdgEnvironment& env) {
    if (const auto c = absolute(env.config_home)) return *c / "user-dirs.dirs";
    if (const auto h = absolute(env.home)) return *h / ".config" / "user-dirs.dirs";
    return {};
}

std::filesystem::path xdg_download_folder(const XdgEnvironment& env) {
    const auto home = absolute(env.home);
    std::optional<std::filesystem::path> found;
    if (env.user_dirs_text) {
        // Lines of the form XDG_DOWNLOAD_DIR="$HOME/Downloads" or ="/abs/path"; the last wins.
        const std::string_view text = *env.user_dirs_text;
        // The opening quote is part of the key, so skipping the key lands on the value's first
        // character.
        const std::string_view key = "XDG_DOWNLOAD_DIR=\"";
        for (std::size_t at = 0; at < text.size();) {
            std::size_t stop = text.find('\n', at);
            if (stop == std::string_view::npos) stop = text.size();
            const std::string_view line = text.substr(at, stop - at);
            // After a last line without a newline this passes the text's size, which ends the
            // loop.
            at = stop + 1;
            std::size_t start = line.find_first_not_of(" \t");
            // A commented-out line fails here too, as its first non-blank character is '#'.
            if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
            start += key.size();
            const std::size_t end = line.find('"', start);
            if (end == std::string::npos) continue;
            const std::string value(line.substr(start, end - start));
            // The name must end right after $HOME: "$HOMER/x" is not taken for the home folder.
            if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
                // Dropping six characters removes the slash as well: "$HOME/Downloads" under
                // /home/u gives /home/u/Downloads, whereas joining "/Downloads" would replace the
                // home folder altogether. Without a home the line is passed over and an earlier
                // match stands.
                if (home) found = value.size() == 5 ? *home : *home / value.substr(6);
            } else if (!value.empty() && value[0] == '/') {
                found = std::filesystem::path(value);
            }
        }
    }
    if (found) return *found;
    return home ? *home : std::filesystem::path();
}

}  // namespace vzlom
