#pragma once
// A small hand-built world for unit tests: a scene with the engine's services, a fixed
// local clock, a temporary data folder, and frames of 1/60 s.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/components.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"

namespace vzlom::test {

class FixedClock : public LocalClock {
public:
    LocalTime time{2026, 12, 22, 12, 0, 0};
    LocalTime now() const override { return time; }
};

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct World {
    TempDir dir;
    Log log;
    Random random{1};
    FixedClock clock;
    Files files{dir.path(), &log};
    Preferences prefs{&files, &log};
    Services services{log, random, clock, files, prefs};
    std::unique_ptr<Scene> scene_ptr;
    Scene& scene;

    World();
    // Creation and start steps of what was built so far.
    void start() { scene.start(); }
    void frame() { scene.frame(seconds_to_ticks(1.0 / 60.0)); }
    void advance(double seconds);
    bool tap(SceneObject& o) { return scene.click(o); }
    // True when some log line contains `text`.
    bool logged(const std::string& text) const;
};

}  // namespace vzlom::test
