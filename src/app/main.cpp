// vzlom: the game in a window, or an automation script with --headless.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ads_setting.hpp"
#include "app/command_line.hpp"
#include "app/harness.hpp"
#include "app/headless.hpp"
#include "app/transfer_cli.hpp"
#include "scene/scene.hpp"
#include "platform/files.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vzlom::CommandLine cl;
    std::string error;
    if (!vzlom::parse_command_line(args, cl, error)) {
        std::fprintf(stderr, "vzlom: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(vzlom::usage_text().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("%s\n", vzlom::version_text().c_str());
        return 0;
    }
    // Files named on the command line must be there: a game without its font or pictures
    // would start and look broken instead of saying why.
    std::error_code ec;
    if (!cl.app.font.empty() && !std::filesystem::is_regular_file(cl.app.font, ec)) {
        std::fprintf(stderr, "vzlom: --font: no font file %s\n", cl.app.font.string().c_str());
        return 2;
    }
    if (!cl.app.assets_dir.empty() && !std::filesystem::is_directory(cl.app.assets_dir, ec)) {
        std::fprintf(stderr, "vzlom: --assets-dir: no folder %s\n", cl.app.assets_dir.string().c_str());
        return 2;
    }
    if (cl.app.assets_dir.empty()) cl.app.assets_dir = vzlom::default_assets_dir();
    if (cl.app.assets_dir.empty()) {
        const auto here = vzlom::asset_search().program.parent_path();
        std::fprintf(stderr, "vzlom: no assets in %s or %s: reinstall the game or give --assets-dir\n",
                     (here / "assets").string().c_str(), (here / ".." / "share" / "vzlom" / "assets").string().c_str());
        return 2;
    }

    // One game per data folder, for the whole run; a folder that cannot keep progress stops
    // the start instead of a game that would silently save nothing. A headless run without
    // --data-dir plays in a fresh folder of its own and needs no lock.
    if (!cl.headless && cl.app.data_dir.empty()) {
        cl.app.data_dir = vzlom::default_data_dir();
        if (cl.app.data_dir.empty()) {
            std::fprintf(stderr, "vzlom: this system offers no folder to keep progress in; use --data-dir DIR\n");
            return 1;
        }
    }
    std::unique_ptr<vzlom::FolderLock> lock;
    if (!cl.app.data_dir.empty()) {
        std::string why;
        lock = vzlom::FolderLock::take(cl.app.data_dir, why);
        if (!lock) {
            std::fprintf(stderr, "vzlom: cannot keep progress in %s: %s\n", cl.app.data_dir.string().c_str(),
                         why.c_str());
            return 1;
        }
    }
    if (!cl.export_file.empty()) return vzlom::run_export(cl);
    if (!cl.import_file.empty()) return vzlom::run_import(cl, stdin, ::isatty(0) == 1);
    if (cl.headless) return vzlom::run_headless(cl);
    vzlom::WindowContent content;
    content.build_scene = vzlom::build_scene;
    content.configure_ads = [&cl](vzlom::SimulatedPrimaryAds& primary, vzlom::SimulatedSecondAds& second,
                                  std::string& why) {
        return cl.app.ads.empty() || vzlom::configure_simulated_ads(cl.app.ads, primary, second, why);
    };
    return vzlom::run_window(cl.app, content);
}
