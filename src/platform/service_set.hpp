#pragma once
// The engine services of one run, built in one place: random draws, the data folder's files
// and preferences, the packed-asset loader, and the Services record that hands them to the
// game together with the front end's own log, clock and ad networks. The window and the
// harness both build theirs here, so neither can leave a service out or wire one differently.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/services.hpp"

namespace vzlom {

struct ServiceSettings {
    std::filesystem::path data_dir;    // the persistent data folder (it must exist)
    std::filesystem::path assets_dir;  // packed assets
    std::uint64_t seed = 1;            // every random draw of the game
    PlatformKind platform = PlatformKind::other;
    std::string system_language = "en";  // ISO 639-1
};

class ServiceSet {
public:
    // Builds the record the scene is built with, every service in it set. Every reference
    // must outlive the set, and the set must outlive the scene.
    ServiceSet(Log& log, LocalClock& clock, PrimaryAdNetwork& primary_ads, SecondAdNetwork& second_ads,
               const ServiceSettings& settings);
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    Services& services() { return services_; }
    Files& files() { return files_; }
    Preferences& prefs() { return prefs_; }
    Random& random() { return random_; }

private:
    Random random_;
    Files files_;
    Preferences prefs_;
    Services services_;
};

}  // namespace vzlom
