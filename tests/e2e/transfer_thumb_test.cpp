// The progress transfer panel in each of its states and the failing-save notice, held to the
// same thumb and text sizes as every other screen, in both languages.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "mission_game.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "thumb_sizes.hpp"

namespace vzlom::test {
namespace {

struct TransferThumbs : MissionGame, ::testing::WithParamInterface<const char*> {
    std::vector<std::string> found;
    void SetUp() override { boot(GetParam()); }
    // Faults are gathered rather than asserted, so one bad size does not keep the later panels
    // from being measured. With `playing` set, the least size for every text rises from 23 to 27
    // units.
    void check(const std::string& name, const std::string& path, bool playing = false) {
        thumbs::Screen s;
        s.name = name;
        s.roots = {path};
        s.playing = playing;
        for (std::string& f : thumbs::faults(*h, s)) found.push_back(std::move(f));
    }
};

TEST_P(TransferThumbs, ThePanelInEachStateAndTheNotice) {
    tap("Main/HUD/Settings");
    tap("Settings/SettingsPanel/Box/Export");
    check("the export's result", "Settings/TransferPanel");
    tap("Settings/TransferPanel/Box/Close");
    tap("Settings/SettingsPanel/Box/Import");
    // Both transfer states share one root path, so the Confirm button shows that the question, not
    // the export's result, is being measured.
    ASSERT_TRUE(shown("Settings/TransferPanel/Box/Confirm"));
    check("the import's question", "Settings/TransferPanel");
    tap("Settings/TransferPanel/Box/Close");
    tap("Settings/SettingsPanel/Box/Close");
    // Only writes fail, with the disk-full error; other operations get 0. The hook goes in after
    // the export and import steps, so they run without it.
    h->services().files.set_fault_hook([](FileOp op, const std::string&) { return op == FileOp::write ? ENOSPC : 0; });
    EXPECT_FALSE(h->get<MonitorClicks>().write_record());
    // An inactive root yields no faults at all, so without this the check below could pass having
    // measured nothing.
    ASSERT_TRUE(shown("Settings/SaveNotice"));
    check("the failing-save notice", "Settings/SaveNotice", true);
    std::ostringstream out;
    for (const std::string& f : found) out << "\n  " << f;
    EXPECT_TRUE(found.empty()) << out.str();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TransferThumbs, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace vzlom::test
