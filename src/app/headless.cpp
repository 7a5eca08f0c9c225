/*
 * Plays one automation script against a harness without a window and turns the outcome into an
 * exit code. The script is read and parsed before the harness is built, so a bad script fails
 * before any game exists. Command-line settings then go over the harness defaults, and the
 * simulated ads are configured before the start.
 */
#include "app/headless.hpp"

#include <cstdio>

#include "app/ads_setting.hpp"
#include "app/harness.hpp"
#include "app/script.hpp"

namespace vzlom {

int run_headless(const CommandLine& options) {
    std::string error;
    const std::optional<std::string> text = read_script_file(options.script, error);
    if (!text) {
        std::fprintf(stderr, "vzlom: %s\n", error.c_str());
        return 1;
    }
    const std::string name = options.script.string();
    const ParsedScript script = parse_script(*text, error, name);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    const AppOptions& app = options.app;
    HarnessOptions h;
    // A run that names no folder plays in a fresh one the harness makes and removes, so a
    // script never touches the player's saves and plays the same every time.
    h.data_dir = app.data_dir;
    h.assets_dir = app.assets_dir;
    // An option left out keeps the HarnessOptions default, such as seed 1, so plain runs repeat
    // the same draws.
    if (app.seed) h.seed = *app.seed;
    if (app.now) h.now = *app.now;
    if (app.system_language) h.system_language = *app.system_language;
    h.platform = app.platform;
    h.scene = app.scene;
    h.echo_log = true;
    if (app.screen) h.screen = *app.screen;

    try {
        Harness harness(h);
        if (!app.ads.empty() && !configure_simulated_ads(app.ads, harness.primary_ads(), harness.second_ads(), error)) {
            std::fprintf(stderr, "vzlom: --ads: %s\n", error.c_str());
            // A bad --ads value returns 2, as main does for other command-line mistakes; script
            // failures return 1.
            return 2;
        }
        harness.start();
        ScriptSettings settings;
        settings.name = name;
        settings.render = RenderSettings{harness.options().assets_dir, app.font, {}};
        const bool ok = run_script(harness, script, settings, error);
        // The pause comes before the result is checked, so a failed line gets it too.
        harness.pause();
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vzlom: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace vzlom
