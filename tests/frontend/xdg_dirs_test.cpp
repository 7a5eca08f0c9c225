// The desktop's folders by the XDG rules: a value that is not an absolute path is ignored.
#include <gtest/gtest.h>

#include "frontend/xdg_dirs.hpp"

namespace vzlom {
namespace {

// An unusable data home is replaced by .local/share under the home folder, but without an absolute
// home there is nothing to build on and the expected path is empty. An accepted /data gets
// vzlom/vzlom appended, giving /data/vzlom/vzlom.
TEST(XdgDirs, RelativeValuesAreIgnored) {
    struct Case {
        const char* what;
        // std::nullopt is a variable that is not set and "" is one set to nothing; both must lead
        // to the same folder, so each has a row.
        std::optional<std::string> home, data_home;
        const char* data;
    };
    const Case cases[] = {
        {"the data home given", "/home/p", "/data", "/data/vzlom/vzlom"},
        {"unset", "/home/p", std::nullopt, "/home/p/.local/share/vzlom/vzlom"},
        {"empty", "/home/p", "", "/home/p/.local/share/vzlom/vzlom"},
        {"relative", "/home/p", "saves/here", "/home/p/.local/share/vzlom/vzlom"},
        {"dot", "/home/p", ".", "/home/p/.local/share/vzlom/vzlom"},
        {"a relative home and no data home", "home", std::nullopt, ""},
        {"no home", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XdgEnvironment env;
        env.home = c.home;
        env.data_home = c.data_home;
        EXPECT_EQ(xdg_data_folder(env).string(), c.data);
    }
}

// The file's text is handed over in user_dirs_text, with std::nullopt for no file, so the rows
// need no file on disk. A line that cannot be used yields the home folder itself, not a Downloads
// folder inside it.
TEST(XdgDirs, TheDownloadsFolderComesFromTheUserDirsFile) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* folder;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "/home/p"},
        {"the usual line", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "/home/p/Downloads"},
        {"among others, with a comment", "# made by hand\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\n",
         "/home/p/Загрузки"},
        {"an absolute path", "XDG_DOWNLOAD_DIR=\"/mnt/dl\"\n", "/mnt/dl"},
        {"the home folder itself", "XDG_DOWNLOAD_DIR=\"$HOME\"\n", "/home/p"},
        {"relative: ignored", "XDG_DOWNLOAD_DIR=\"Downloads\"\n", "/home/p"},
        {"another variable's name: ignored", "XDG_DOWNLOAD_DIR=\"$HOMEX/dl\"\n", "/home/p"},
        {"unterminated: ignored", "XDG_DOWNLOAD_DIR=\"$HOME/dl\n", "/home/p"},
        {"the last of two, on a line without an end", "XDG_DOWNLOAD_DIR=\"/mnt/a\"\nXDG_DOWNLOAD_DIR=\"/mnt/b\"", "/mnt/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XdgEnvironment env;
        env.home = "/home/p";
        env.user_dirs_text = c.file;
        EXPECT_EQ(xdg_download_folder(env).string(), c.folder);
    }
    // One environment is asked three times: an unset and a relative config_home both give .config
    // under the home folder, while the absolute /cfg is used as it stands.
    XdgEnvironment env;
    env.home = "/home/p";
    EXPECT_EQ(xdg_user_dirs_file(env).string(), "/home/p/.config/user-dirs.dirs");
    env.config_home = "relative";
    EXPECT_EQ(xdg_user_dirs_file(env).string(), "/home/p/.config/user-dirs.dirs");
    env.config_home = "/cfg";
    EXPECT_EQ(xdg_user_dirs_file(env).string(), "/cfg/user-dirs.dirs");
}

}  // namespace
}  // namespace vzlom
