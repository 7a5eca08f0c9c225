// The window's cold restart after an import: a new scene on the same window and services,
// started from the files, before the old one runs another frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/harness.hpp"
#include "frontend/window.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "scene/scene.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(WindowRestart, AnImportRestartsTheSceneFromTheFiles) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The software renderer: no GL driver is loaded (and none outlives the test).
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    test::TempDir dir;
    AppOptions o;
    o.data_dir = dir.path();
    o.assets_dir = default_assets_dir();
    o.system_language = "en";
    o.seed = 1;
    WindowContent content;
    content.build_scene = build_scene;
    WindowGame game(o, content);
    ASSERT_TRUE(game.open());
    game.show_first_frame();
    ASSERT_TRUE(game.services().transfer);
    // Coins in the running scene only; the files still hold none.
    game.scene().all<MonitorClicks>()[0]->save_group().stop();
    game.scene().all<Moneys>()[0]->Money = 777;
    game.services().restart_wanted = true;
    game.step();
    EXPECT_FALSE(game.services().restart_wanted);
    EXPECT_EQ(game.scene().all<Moneys>()[0]->Money, 0);
    EXPECT_EQ(game.scene().all<MonitorClicks>().size(), 1u);
    game.run_frame();
    game.quit();
}

}  // namespace
}  // namespace vzlom
