/*
 * Settles what the game needs from the desktop before it starts: a usable data folder, a language
 * code and a random seed. The functions share no state and can be called separately.
 */
#include "frontend/desktop_setup.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include "frontend/wall_clock.hpp"
#include "frontend/window.hpp"
#include "frontend/xdg_dirs.hpp"
#include "platform/log.hpp"

namespace vzlom {

std::filesystem::path default_data_dir() { return xdg_data_folder(XdgEnvironment::from_process()); }

std::optional<std::filesystem::path> open_data_folder(const std::filesystem::path& asked, Log& log) {
    std::filesystem::path data = asked;
    if (data.empty()) data = default_data_dir();
    if (data.empty()) {
        std::fprintf(stderr, "vzlom: no folder for the saves: %s (use --data-dir)\n", SDL_GetError());
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // This one test settles the outcome of the creation above: it accepts a folder that already
    // existed and refuses a path that is a plain file.
    if (!std::filesystem::is_directory(data, ec)) {
        std::fprintf(stderr, "vzlom: cannot use %s as the data folder\n", data.string().c_str());
        return std::nullopt;
    }
    log.info("data folder: " + data.string());
    return data;
}

std::string preferred_language() {
    std::string lang = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first locale counts, and a code of another length, such as "fil", leaves "en".
        if (locales[0].language && std::strlen(locales[0].language) == 2) lang = locales[0].language;
        SDL_free(locales);
    }
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lang;
}

// The clocks are mixed in so that seeds still vary where random_device repeats its sequence.
std::uint64_t clock_seed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ static_cast<std::uint64_t>(steady_now()) ^
           static_cast<std::uint64_t>(std::time(nullptr));
}

}  // namespace vzlom
