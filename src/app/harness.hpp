#pragma once
// Drives the whole game headless: tests, tools and the automation script use it. Outside
// suites compile against these names; keep them stable.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/simulated_ads.hpp"
#include "platform/basic_types.hpp"
#include "platform/keyboard.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "scene/scene.hpp"

namespace vzlom {

class Files;
class Preferences;
class Random;
class HarnessClock;
struct Services;
class ServiceSet;
class TransferPort;

struct HarnessOptions {
    std::filesystem::path data_dir;          // persistent data folder; empty: a fresh temporary
                                             //   one, removed with the harness
    std::filesystem::path assets_dir;        // packed assets; empty: the built-in default
    std::uint64_t seed = 1;                  // every random draw of the game
    LocalTime now{2026, 12, 22, 12, 0, 0};   // local clock at start; moves with game time
    std::string system_language = "en";      // ISO 639-1 code of the device language
    PlatformKind platform = PlatformKind::android;
    SceneOptions scene;                      // settings such as the ad identifiers
    bool echo_log = false;                   // also print log lines to standard error
    ScreenSize screen;                       // the screen's size in pixels: the canvas takes
                                             //   its shape (720 high, 960 to 1680 wide)
    SafeInsets safe_insets;                  // canvas pixels a notch or corners hide
    std::filesystem::path transfer_dir;      // where progress exports go and imports come
                                             //   from; empty: "transfer" in the data folder
};

class Harness {
public:
    explicit Harness(HarnessOptions);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void start();                             // creation steps, then start steps
    void advance(double seconds);             // frames of 1/60 s of game time
    void frame();                             // one frame
    void pause();
    void resume();                            // the application pause notification
    void set_now(LocalTime);
    void tap(SceneObject&);                   // press and release on a button; on a hidden
                                              //   or non-interactable one it does nothing
    template <class T>
    T& get(std::size_t i = 0) {               // i-th component of type T, creation order
        auto v = scene().all<T>();
        if (i >= v.size()) throw_missing(typeid(T).name(), i);
        return *v[i];
    }
    template <class T>
    std::vector<T*> all() {
        return scene().all<T>();
    }
    void pointer_down(float x, float y);      // mouse button or first touch, by platform,
    void pointer_move(float x, float y);      //   in canvas pixels (1280 x 720), origin at
    void pointer_up(float x, float y);        //   the bottom left, y up
    std::vector<LogLine> log() const;         // {level: info|warning, text}
    SimulatedPrimaryAds& primary_ads();
    SimulatedSecondAds& second_ads();
    Scene& scene();

    // Beyond the stable names: what tools need.
    SceneObject* find(const std::string& path);  // object by path ("Main/Terminal"), or null
    // A player's finger on the object: press and release through the pointer where it shows
    // (its centre, or the nearest visible part when something lies over the centre), so the
    // hit test decides what is pressed, as it does on a phone. Unlike tap(), throws
    // std::runtime_error (with pointer_blocked()'s reason) when no finger could land on it.
    // A shown, uncovered button that is not interactable takes the press and does nothing.
    void touch(SceneObject&);
    // Fingers of a touch screen by id, in the pointer's canvas pixels, as the window hands
    // them over: the finger that lands while no other is down is the pointer (the calls
    // above see it), any other reaches only buttons that take every finger (see
    // Scene::finger_down). Each call is processed at once, as a window event is.
    void finger_down(std::int64_t id, float x, float y);
    void finger_move(std::int64_t id, float x, float y);
    void finger_up(std::int64_t id, float x, float y);
    // Why a finger could not land on the object ("covered by Tutorial/FirstPanel", naming
    // what lies over its centre); empty when it could.
    std::string pointer_blocked(const SceneObject&) const;
    // Where a finger lands on the object, in the pointer's canvas pixels (origin at the
    // bottom left, y up): its centre when that shows, else the visible point nearest to it;
    // the centre when none shows.
    Vec2 pointer_point(const SceneObject&) const;
    Services& services();
    LocalTime now() const;
    double game_seconds();
    // The desktop keys as the window hands them to the scene (Esc, Space, typing, arrows).
    KeyboardHooks& keys() { return *keys_; }
    const HarnessOptions& options() const { return options_; }
    // A cold start of a new scene on the same data folder, preferences, clock and ad
    // networks: what the game does after an import replaced the progress. Components and
    // objects of the old scene are gone afterwards. Runs by itself, before the next frame,
    // when the game asks for it (Services::restart_wanted).
    void restart();

private:
    [[noreturn]] static void throw_missing(const char* type, std::size_t i);
    bool touch_input() const { return options_.platform != PlatformKind::other; }
    void build();
    void restart_if_wanted();

    // A temporary data folder made for this harness. Declared before everything that writes
    // into it, so it is removed after them (also when the constructor fails half way).
    struct OwnedFolder {
        std::filesystem::path path;
        OwnedFolder() = default;
        OwnedFolder(const OwnedFolder&) = delete;
        OwnedFolder& operator=(const OwnedFolder&) = delete;
        ~OwnedFolder();
    };

    HarnessOptions options_;
    OwnedFolder owned_data_dir_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<HarnessClock> clock_;
    std::unique_ptr<SimulatedPrimaryAds> primary_;
    std::unique_ptr<SimulatedSecondAds> second_;
    std::unique_ptr<KeyboardHooks> keys_;
    std::unique_ptr<ServiceSet> service_set_;  // random draws, files, preferences and the Services record
    std::unique_ptr<TransferPort> transfer_;
    std::unique_ptr<Scene> scene_;
    const Scene* scene_ptr_ = nullptr;  // what the clock reads game time from
};

// Civil-date arithmetic for clocks that move with game time.
LocalTime add_seconds(LocalTime t, std::int64_t seconds);
// Where a program looks for its packed assets, in order.
struct AssetSearch {
    std::filesystem::path program;       // the running program's file
    std::filesystem::path install_dir;   // the assets of the prefix the build was configured for
    std::filesystem::path build_dir;     // the build tree the program was built in
    std::filesystem::path source_dir;    // the source tree's assets, for programs of that build
};
// The first folder that holds the assets (a Languages folder): "assets" beside the program,
// then "../share/vzlom/assets" from it (an install tree, wherever it was moved), then the
// configured install prefix's; the source tree's only for a program inside the build tree,
// so that an installed or copied program never reads the sources. Empty when none holds them.
std::filesystem::path find_assets_dir(const AssetSearch&);
// The search above for this program; empty when the assets are nowhere to be found.
std::filesystem::path default_assets_dir();
// The search for this program, as built.
AssetSearch asset_search();

}  // namespace vzlom
