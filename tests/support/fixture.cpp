/*
 * Sets up and removes the temporary folder of a test world, builds its scene on the services, and
 * runs whole frames to pass time.
 */
#include "support/fixture.hpp"

#include <unistd.h>

#include <atomic>
#include <cmath>

namespace vzlom::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vzlom-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The scene reference must be bound here, so the lambda creates the scene once the services exist.
World::World() : scene_ptr(nullptr), scene(*[this] {
    log.set_echo(false);
    scene_ptr = std::make_unique<Scene>(services);
    return scene_ptr.get();
}()) {}

void World::advance(double seconds) {
    const auto frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames; ++i) frame();
}

bool World::logged(const std::string& text) const {
    for (const auto& l : log.lines()) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace vzlom::test
