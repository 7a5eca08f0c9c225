// The panels and small widgets of the main screen.
#include <gtest/gtest.h>

#include "progress/ImageOff.hpp"
#include "progress/PowerText.hpp"
#include "progress/Sound.hpp"
#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

// Both openers are driven in one scene so that their counts can be told apart: the mission menu
// runs through two full rounds first, then the shop opens three times.
TEST(Panels, EachOpenerCountsItsOwnOpeningsForTheInterstitial) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    PanelOpen& menu = *r.ctx.mission_menu_opener;
    ShopPanel& shop = *r.ctx.shop_opener;
    // Openings 1 to 6 count up; the 7th shows the ad (counter back to 0) and counts as 1.
    const std::int32_t expected[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1};
    // Each pass is one open and close pair, and the counter is read after the close, so closing
    // must not add to it.
    for (std::int32_t want : expected) {
        r.w.tap(r.find("Main/Missions"));
        menu.CloseVzlom();
        EXPECT_EQ(menu.Counter, want);
    }
    // The 13th opening is the second one to show an ad, so AdsCounter is back at 0 while the
    // menu's own count already stands at 1.
    EXPECT_EQ(r.bb().AdsCounter, 0);
    for (int i = 0; i < 3; ++i) {
        r.w.tap(r.find("Main/Shop"));
        EXPECT_TRUE(shop.Panel->active());
        r.w.tap(r.find("Shop/ShopPanel/Box/Close"));
        EXPECT_FALSE(shop.Panel->active());
    }
    // Three shop openings raise AdsCounter from 0 to 3 and leave the menu's count at 1.
    EXPECT_EQ(r.bb().AdsCounter, 3);
    EXPECT_EQ(menu.Counter, 1);
}

TEST(Panels, ClosingTheMissionMenuFreesTheMessagePanel) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.w.tap(r.find("Main/Missions"));
    // The state of a message on show is set by hand, so the checks below depend on CloseVzlom
    // alone to clear the flag and hide the text.
    r.bb().PanelIsActive = 1;
    r.ctx.message_panel->set_active(true);
    r.ctx.message_text->set_active(true);
    r.ctx.mission_menu_opener->CloseVzlom();
    EXPECT_EQ(r.bb().PanelIsActive, 0);
    EXPECT_FALSE(r.ctx.message_text->active());
    EXPECT_FALSE(r.ctx.mission_menu->active());
}

TEST(Panels, TheFirstStartPanelClosedOnceStaysClosed) {
    // Declared outside the block so that the saved text outlives the first rig; nothing else
    // passes to the second one.
    std::string stored;
    {
        test::ScreenRig r;
        r.start();
        EXPECT_TRUE(r.find("Tutorial/FirstPanel").active());
        r.w.tap(r.find("Tutorial/FirstPanel/Box/Close"));
        EXPECT_FALSE(r.find("Tutorial/FirstPanel").active());
        EXPECT_EQ(r.saves().FirstPanel, 1);
        // Pausing has to write the record at once, since the file is read next with no time
        // advanced.
        r.w.scene.set_paused(true);
        stored = *r.w.files.read("Saves.json");
    }
    test::ScreenRig again;
    // The file must be in place before start(), which loads the record.
    ASSERT_TRUE(again.w.files.write("Saves.json", stored));
    again.start();
    EXPECT_FALSE(again.find("Tutorial/FirstPanel").active());
}

TEST(PowerReadout, PressingShowsTheCurrentTotalInTheRecordsLanguage) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    SceneObject& power = r.find("Main/HUD/Power");
    SceneObject& panel = r.find("Main/HUD/PowerPanel");
    const Vec2 at = power.canvas_position();
    // canvas_position() is measured from the centre of the screen, so it is converted to the
    // coordinates pointer_down takes.
    const Vec2 pointer = r.w.scene.from_centre(at);
    r.mm().Power = 42;
    r.saves().Number = 1;
    r.w.scene.pointer_down(pointer, false);
    EXPECT_TRUE(panel.active());
    EXPECT_EQ(r.text("Main/HUD/PowerPanel/PowerText"), "Total power: 42");
    r.w.scene.pointer_up(pointer, false);
    EXPECT_FALSE(panel.active());
    // Language and total both change while the panel is hidden, so the second press passes only if
    // the text is built anew.
    r.saves().Number = 0;
    r.mm().Power = 43;
    r.w.scene.pointer_down(pointer, false);
    EXPECT_EQ(r.text("Main/HUD/PowerPanel/PowerText"), "Общая мощность: 43");
    r.w.scene.pointer_up(pointer, false);
}

TEST(SoundSwitch, MutesByHidingTheSoundsAndShowsItsState) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    Sound& sound = *r.find("Main/HUD").component<Sound>();
    SceneObject& icon = r.find("Main/HUD/SoundSwitch");
    r.w.tap(icon);
    EXPECT_EQ(sound.Bool, 1);
    EXPECT_EQ(icon.component<Image>()->sprite(), "sound_off");
    // Drops sounds queued by earlier taps, so an empty list after the terminal tap means that tap
    // was silent.
    r.w.services.sounds_to_play.clear();
    r.w.tap(r.terminal());
    EXPECT_TRUE(r.w.services.sounds_to_play.empty());
    ASSERT_TRUE(r.w.tap(r.find("Main/HUD/Settings")));
    ASSERT_TRUE(r.w.tap(r.find("Settings/SettingsPanel/Box/Sound")));  // the same switch, from the settings
    ASSERT_TRUE(r.w.tap(r.find("Settings/SettingsPanel/Box/Close")));
    EXPECT_FALSE(r.find("Settings/SettingsPanel").active());
    EXPECT_EQ(sound.Bool, 0);
    EXPECT_EQ(icon.component<Image>()->sprite(), "sound_on");
    // The list was last cleared before the muted tap, so a size of 1 also shows that the settings
    // taps queued nothing.
    r.w.tap(r.terminal());
    EXPECT_EQ(r.w.services.sounds_to_play.size(), 1u);
}

TEST(ImageOffTimer, HidesThePictureAfter121FixedSteps) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    SceneObject& hint = r.find("Main/Hint");
    ImageOff& timer = *r.find("Main/HintTimer").component<ImageOff>();
    EXPECT_TRUE(timer.needs_frames());
    r.w.advance(2.4);  // 120 steps
    EXPECT_TRUE(hint.active());
    EXPECT_EQ(timer.n, 120);
    // At 50 fixed steps a second, 0.05 s is two and a half steps, enough to pass the 121st.
    r.w.advance(0.05);
    EXPECT_FALSE(hint.active());
    EXPECT_FALSE(timer.needs_frames());
    // It keeps counting while there is nothing to hide.
    const std::int32_t n = timer.n;
    r.w.advance(0.2);
    EXPECT_EQ(timer.n, n + 10);
}

}  // namespace
}  // namespace vzlom
