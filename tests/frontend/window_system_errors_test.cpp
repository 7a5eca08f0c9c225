// The watch on X errors: a request the X server refuses is recorded and described instead of
// ending the program. It needs an X server; the window test (window_resize_test.sh) runs it
// under an Xvfb of its own, and elsewhere it is skipped.
#include "frontend/window_system_errors.hpp"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL.h>
#include <SDL_syswm.h>

#include "frontend/xlib_symbols.hpp"

namespace vzlom {
namespace {

TEST(WindowSystemErrors, ARefusedRequestIsRecordedAndDescribedAndTheProgramGoesOn) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "needs an X display (SDL_VIDEODRIVER=x11 with DISPLAY set)";
    }
    SDL_Window* window = SDL_CreateWindow("errors", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* dpy = info.info.x11.display;
    using MapWindow = int (*)(Display*, Window);
    using Sync = int (*)(Display*, Bool);
    const auto map = reinterpret_cast<MapWindow>(xlib_symbol("XMapWindow"));
    const auto sync = reinterpret_cast<Sync>(xlib_symbol("XSync"));
    ASSERT_TRUE(map && sync);

    {
        WindowSystemErrors errors;
        ASSERT_TRUE(errors.watching());
        EXPECT_EQ(errors.take(), std::nullopt);
        // No window has this id: the server answers BadWindow, which Xlib's own handler
        // would answer by ending the program.
        for (int i = 0; i < 2; ++i) map(dpy, 0x1fffffff);
        sync(dpy, False);
        const std::optional<std::string> seen = errors.take();
        ASSERT_TRUE(seen.has_value());
        EXPECT_NE(seen->find("BadWindow"), std::string::npos) << *seen;
        EXPECT_NE(seen->find("request 8.0"), std::string::npos) << *seen;  // X_MapWindow
        EXPECT_NE(seen->find("2 errors"), std::string::npos) << *seen;
        EXPECT_EQ(errors.take(), std::nullopt) << "taken once";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace vzlom
