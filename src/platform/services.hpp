#pragma once
// What the engine offers the game beyond the scene: the log, random draws, the local clock,
// the data folder and its files, preferences, packed assets, the platform, the audio queue
// and the two ad networks. One instance per run, built by the service set (the front end's
// and the harness's) or by a test's fixture.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic_types.hpp"
#include "platform/log.hpp"

namespace vzlom {

class Random;
class Files;
class Preferences;
class PrimaryAdNetwork;
class SecondAdNetwork;
class TransferPort;

// The local date and time. The harness's clock starts at a set time and moves with game
// time; the window's clock is the system's.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalTime now() const = 0;
};

struct Services {
    // Every run has these, so the game reads them without asking whether they are there.
    Services(Log& log_, Random& random_, LocalClock& clock_, Files& files_, Preferences& prefs_)
        : log(log_), random(random_), clock(clock_), files(files_), prefs(prefs_) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Log& log;
    Random& random;
    LocalClock& clock;
    Files& files;  // the persistent data folder
    Preferences& prefs;
    // A unit test's world may run without ad networks; the ad components then stay idle.
    PrimaryAdNetwork* primary_ads = nullptr;
    SecondAdNetwork* second_ads = nullptr;

    std::filesystem::path assets_dir;  // packed assets
    PlatformKind platform = PlatformKind::other;
    std::string system_language = "en";  // ISO 639-1

    bool is_mobile() const { return platform != PlatformKind::other; }
    // Android's blocking loader of packed assets (the files sit inside the package there).
    // Desktop builds serve it from assets_dir; a test may replace it.
    std::function<std::optional<std::string>(const std::string& path)> load_packed_asset;

    // Sounds asked for during the frame (clip names); the front end plays and clears them.
    std::vector<std::string> sounds_to_play;

    // Where progress exports go and imports come from; none: the settings say so.
    TransferPort* transfer = nullptr;
    // Set by the game when the progress under the running scene was replaced (an import):
    // the front end then builds the scene anew and starts it as a cold start, before the
    // old one runs another frame, and clears the flag.
    bool restart_wanted = false;
};

}  // namespace vzlom
