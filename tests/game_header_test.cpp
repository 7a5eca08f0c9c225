// One include brings the whole game, as suites outside this repository use it: they compile
// against game.hpp alone and drive the game through the harness.
#include "game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(GameHeader, BringsTheHarnessAndTheGameClasses) {
    test::TempDir data;
    HarnessOptions o;
    o.data_dir = data.path();
    Harness h(o);
    h.start();
    h.frame();
    // A class of each subsystem is there and reachable by type.
    EXPECT_GE(h.all<MonitorClicks>().size(), 1u);
    EXPECT_GE(h.all<Buyaccessories>().size(), 1u);
    EXPECT_GE(h.all<VzlomOn>().size(), 1u);
    EXPECT_GE(h.all<Clicks>().size(), 1u);
    EXPECT_GE(h.all<GameController>().size(), 1u);
    EXPECT_GE(h.all<LocalizationManager>().size(), 1u);
    EXPECT_GE(h.all<RewAd>().size(), 1u);
    EXPECT_EQ(h.all<SimulatedAdOverlay>().size(), 2u);
    ASSERT_NE(h.find("Main/Terminal"), nullptr);
}

// A game class added later must be added to game.hpp too.
TEST(GameHeader, IncludesEveryHeaderOfTheGameSubsystems) {
    const auto src = std::filesystem::path(VZLOM_SOURCE_ASSETS_DIR).parent_path() / "src";
    std::ifstream in(src / "game.hpp");
    std::stringstream text;
    text << in.rdbuf();
    const std::string game = text.str();
    ASSERT_FALSE(game.empty());
    for (const char* folder : {"progress", "shop", "missions", "minigames", "puzzle", "localization", "ads"}) {
        for (const auto& e : std::filesystem::directory_iterator(src / folder)) {
            if (e.path().extension() != ".hpp") continue;
            const std::string line = "#include \"" + std::string(folder) + "/" + e.path().filename().string() + "\"";
            EXPECT_NE(game.find(line), std::string::npos) << "game.hpp lacks " << line;
        }
    }
}

}  // namespace
}  // namespace vzlom
