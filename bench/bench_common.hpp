#pragma once
// What the benchmark programs share: a scratch data folder holding a player who finished
// the tutorial, and a harness whose mission 3 (the falling-item catcher, the screen with
// the most moving objects) can be started and restarted.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/harness.hpp"
#include "missions/Game3.hpp"
#include "missions/VzlomOn.hpp"
#include "platform/record.hpp"
#include "platform/services.hpp"
#include "progress/Save.hpp"

namespace vzlom::bench {

class ScratchData {
public:
    // `energy`: 1 for a full bar (nothing counts down), less for the refill countdown.
    explicit ScratchData(float energy = 1.0f) {
        std::string t = (std::filesystem::temp_directory_path() / "vzlom-bench-XXXXXX").string();
        if (::mkdtemp(t.data())) path_ = t;
        Save s;
        s.TurorialEnd = 1;
        s.FirstPanel = 1;
        s.Number = 1;
        s.koeff = 1;
        s.energy = energy;
        s.Money = 100000;
        std::ofstream(path_ / "Saves.json") << to_json(s);
    }
    ~ScratchData() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::unique_ptr<Harness> started_harness(const std::filesystem::path& data) {
    HarnessOptions o;
    o.data_dir = data;
    o.platform = PlatformKind::other;
    auto h = std::make_unique<Harness>(o);
    h->start();
    h->advance(1.0);
    return h;
}

// Opens mission 3's screen as its launcher would after the launch animation, and starts it.
inline void start_catcher(Harness& h) {
    auto launchers = h.all<VzlomOn>();
    Game3& game = h.get<Game3>();
    if (launchers.size() > 2) {
        VzlomOn& l = *launchers[2];
        for (SceneObject* o : {l.ClickPanel, l.Game, l.StartPanel}) {
            if (o) o->set_active(true);
        }
        if (l.VzlomPanel) l.VzlomPanel->set_active(false);
    }
    game.StartGame();
}

inline void stop_catcher(Harness& h) {
    Game3& game = h.get<Game3>();
    game.StopGame();
}

}  // namespace vzlom::bench
