#pragma once
// Where the desktop keeps things, by the XDG base-directory and user-directory rules: the
// data folder under $XDG_DATA_HOME (or ~/.local/share), and the downloads folder that
// exports go to, as ~/.config/user-dirs.dirs names it (or the home folder). A value that
// is not an absolute path is ignored, as the rules say, so nothing lands under whatever
// folder the game happened to be started from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vzlom {

// What the lookups read, so a test can give its own.
struct XdgEnvironment {
    std::optional<std::string> home;             // $HOME
    std::optional<std::string> data_home;        // $XDG_DATA_HOME
    std::optional<std::string> config_home;      // $XDG_CONFIG_HOME
    std::optional<std::string> user_dirs_text;   // the user-dirs.dirs file's text, when read
    static XdgEnvironment from_process();        // the running program's, the file read
};

// "<data home>/vzlom/vzlom", empty when there is no absolute home to build it from.
std::filesystem::path xdg_data_folder(const XdgEnvironment& env);
// The user's downloads folder: XDG_DOWNLOAD_DIR of user-dirs.dirs ("$HOME/..." or an
// absolute path), else the home folder; empty when there is neither.
std::filesystem::path xdg_download_folder(const XdgEnvironment& env);
// The user-dirs.dirs file: "$XDG_CONFIG_HOME/user-dirs.dirs" or "~/.config/user-dirs.dirs".
std::filesystem::path xdg_user_dirs_file(const XdgEnvironment& env);

}  // namespace vzlom
