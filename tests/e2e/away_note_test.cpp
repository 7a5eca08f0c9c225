// The note on energy credited for the time away lies in the gap under the HUD, touching
// neither the terminal's frame, the HUD's bar nor the panels beside the terminal, in both
// languages on every screen shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/harness.hpp"
#include "canvas_box.hpp"
#include "platform/save_file.hpp"
#include "progress/MonitorClicks.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {
namespace {

TEST(AwayNoteLayout, TheNoteLiesClearOfTheTerminalTheHudAndTheSidePanels) {
    struct Case {
        ScreenSize screen;
        int number;  // the language of the built-in texts: 1 English, 0 Russian
    };
    for (const Case& c : {Case{{1280, 720}, 1}, Case{{1280, 720}, 0}, Case{{844, 390}, 1}, Case{{844, 390}, 0},
                          Case{{1024, 768}, 0}, Case{{667, 375}, 1}}) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h) + " texts " + std::to_string(c.number));
        TempDir dir;
        Save s;
        s.TurorialEnd = 1;
        s.FirstPanel = 1;
        s.Number = c.number;
        s.Year = 2026;
        s.Month = 12;
        s.Day = 22;
        s.Hour = 12;
        s.energy = 0.5f;
        s.counter = 100;
        {
            Files files(dir.path());
            ASSERT_TRUE(save_record(files, "Saves.json", s));
        }
        HarnessOptions o;
        o.data_dir = dir.path();
        o.now = {2026, 12, 22, 12, 11, 40};  // 700 s away: energy is credited
        o.screen = c.screen;
        o.system_language = c.number == 0 ? "ru" : "en";
        Harness h(o);
        h.start();
        h.frame();
        SceneObject* note = h.find("Main/Effects/AwayNote");
        ASSERT_TRUE(note && note->active_in_hierarchy());
        const CanvasBox box = box_of(*note);
        for (const char* other : {"Main/Terminal", "Main/HUD/Bar", "Main/Rig", "Main/Missions", "Main/Shop"}) {
            SceneObject* o2 = h.find(other);
            ASSERT_NE(o2, nullptr) << other;
            EXPECT_FALSE(box.meets(box_of(*o2))) << "the note meets " << other;
        }
        // Its words fit its box at the size they are set in.
        const Text* t = h.find("Main/Effects/AwayNote/Text")->component<Text>();
        ASSERT_NE(t, nullptr);
        std::size_t glyphs = 0;
        for (unsigned char ch : t->text()) glyphs += (ch & 0xC0) != 0x80;
        EXPECT_LE(static_cast<float>(glyphs) * 0.602f * static_cast<float>(t->size()), t->object().component<RectSize>()->width())
            << t->text();
    }
}

}  // namespace
}  // namespace vzlom::test
