#pragma once
// Drives the whole game headless: tests, tools and the automation script use it. Outside
// suites compile against these names; keep them stable.
#include <cstdint>
#include <filesystem>
#include <memory>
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

struct HarnessOptions {
    std::filesystem::path data_dir;          // persistent data folder
    std::filesystem::path assets_dir;        // packed assets; empty: the built-in default
    std::uint64_t seed = 1;                  // every random draw of the game
    LocalTime now{2026, 12, 22, 12, 0, 0};   // local clock at start; moves with game time
    std::string system_language = "en";      // ISO 639-1 code of the device language
    PlatformKind platform = PlatformKind::android;
    SceneOptions scene;                      // settings such as the ad identifiers
    bool echo_log = false;                   // also print log lines to standard error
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
    Services& services();
    LocalTime now() const;
    double game_seconds();
    // The desktop keys as the window hands them to the scene (Esc, Space, typing, arrows).
    KeyboardHooks& keys() { return *keys_; }
    const HarnessOptions& options() const { return options_; }

private:
    [[noreturn]] static void throw_missing(const char* type, std::size_t i);
    bool touch() const { return options_.platform != PlatformKind::other; }

    HarnessOptions options_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<HarnessClock> clock_;
    std::unique_ptr<SimulatedPrimaryAds> primary_;
    std::unique_ptr<SimulatedSecondAds> second_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<KeyboardHooks> keys_;
    std::unique_ptr<ServiceSet> service_set_;  // random draws, files, preferences; fills services_
    std::unique_ptr<Scene> scene_;
    const Scene* scene_ptr_ = nullptr;  // what the clock reads game time from
};

// Civil-date arithmetic for clocks that move with game time.
LocalTime add_seconds(LocalTime t, std::int64_t seconds);
// The built-in assets folder: next to the program, else the source tree's.
std::filesystem::path default_assets_dir();

}  // namespace vzlom
