// The start-up sequence, the files it creates, the autosave and the pause stamp.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/save_file.hpp"
#include "progress/screen_rig.hpp"

namespace vzlom {
namespace {

// Starts the rig on new, stored or damaged files, moves time or pauses it, and compares the live
// state with what was written. read_save parses the stored file, not the live record, so a change
// that only reached memory does not pass as saved. A missing file is noted as a failure and yields
// a default record, so the optional is not read when empty. Files prepared by a test must be
// written before start(), which loads them.
Save read_save(test::ScreenRig& r) {
    Save s;
    const auto text = r.w.files.read("Saves.json");
    EXPECT_TRUE(text.has_value());
    if (text) {
        EXPECT_TRUE(from_json(*text, s).ok);
    }
    return s;
}

TEST(StartUp, FirstStartCreatesBothFilesFromTheInitialRecords) {
    test::ScreenRig r;
    r.start();
    ASSERT_TRUE(r.w.files.exists("Saves.json"));
    ASSERT_TRUE(r.w.files.exists("AccessoriesSave.json"));
    const Save s = read_save(r);
    EXPECT_EQ(s.koeff, 1);  // taps pay from the first one
    EXPECT_EQ(s.energy, 1.0f);
    EXPECT_EQ(s.counter, 300);
    // Year 0 means the first file carries no time stamp yet.
    EXPECT_EQ(s.Year, 0);
    Saves shop;
    ASSERT_TRUE(from_json(*r.w.files.read("AccessoriesSave.json"), shop).ok);
    // Comparing the JSON texts covers every written field at once.
    EXPECT_EQ(to_json(shop), to_json(initial_shop_record()));
    // A new player: the first-start panel and tutorial panel 0 are up, the controls are not ours yet.
    EXPECT_TRUE(r.find("Tutorial/FirstPanel").active());
    EXPECT_TRUE(r.find("Tutorial/Panel0").active());
    EXPECT_FALSE(r.terminal().component<Button>()->interactable());
}

TEST(StartUp, ARestartContinuesFromTheStoredRecord) {
    {
        test::ScreenRig r;
        Save s;
        s.TurorialEnd = 1;
        s.FirstPanel = 1;
        s.koeff = 5;
        s.Money = 321;
        s.Autoritate = 17;
        s.clicks = 12;
        s.Power = 9;
        // The stamp lies one minute before the rig's start time. Those 60 seconds come off the 200
        // left in the period, giving 140; the period has not run out, so the energy stays at 0.5.
        s.Year = 2026;
        s.Month = 12;
        s.Day = 22;
        s.Hour = 11;
        s.Minute = 59;
        s.Second = 0;
        s.energy = 0.5f;
        s.counter = 200;
        ASSERT_TRUE(save_record(r.w.files, "Saves.json", s));
        r.start();
        EXPECT_FALSE(r.find("Tutorial/FirstPanel").active());
        EXPECT_FALSE(r.find("Tutorial/Panel0").active());
        EXPECT_TRUE(r.terminal().component<Button>()->interactable());
        EXPECT_EQ(r.mm().Money, 321);
        EXPECT_EQ(r.mm().Mtext->text(), "321");
        EXPECT_EQ(r.mm().Atext->text(), "17");
        EXPECT_EQ(r.ee().ClickText1->text(), "12");
        EXPECT_EQ(r.ee().clicks, 12);
        EXPECT_EQ(r.saves().koeff, 5);
        EXPECT_EQ(r.fill(), 0.5f);
        EXPECT_EQ(r.saves().counter, 140);  // a minute away came off the running period
        // Runs up to the autosave, so the Power read next has been through a load and a write.
        r.w.advance(30.0);
        EXPECT_EQ(read_save(r).Power, 9);   // kept as it was, nobody writes it
    }
}

TEST(StartUp, AutosaveWritesEveryThirtySecondsWithTheTimeOfTheWrite) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.set_money(50);
    // The calendar clock is set by hand and does not move with advance(): after 30 seconds the
    // stamp still reads second 5.
    r.w.clock.time = {2027, 1, 2, 3, 4, 5};
    r.w.advance(29.5);
    // Half a second before the autosave is due, the 50 coins exist only in memory.
    EXPECT_EQ(read_save(r).Money, 0);
    r.w.advance(0.5);
    Save s = read_save(r);
    EXPECT_EQ(s.Money, 50);
    // The stamp is the time of this write, so a kill now credits only what comes after it.
    EXPECT_EQ(std::vector<int>({s.Year, s.Month, s.Day, s.Hour, s.Minute, s.Second}),
              std::vector<int>({2027, 1, 2, 3, 4, 5}));
    r.set_money(60);
    r.w.clock.time = {2027, 1, 2, 3, 4, 35};
    // A second full interval shows that the autosave repeats and takes a new stamp each time.
    r.w.advance(30.0);
    s = read_save(r);
    EXPECT_EQ(s.Money, 60);
    EXPECT_EQ(s.Second, 35);
}

TEST(StartUp, PauseStampsTheTimeAndWritesEachTime) {
    test::ScreenRig r;
    r.returning_player();
    r.start();
    r.w.clock.time = {2027, 3, 4, 5, 6, 7};
    // The write happens within this call; no frame has to run before the file is read.
    r.w.scene.set_paused(true);
    Save s = read_save(r);
    EXPECT_EQ(s.Year, 2027);
    EXPECT_EQ(s.Month, 3);
    EXPECT_EQ(s.Day, 4);
    EXPECT_EQ(s.Hour, 5);
    EXPECT_EQ(s.Minute, 6);
    EXPECT_EQ(s.Second, 7);
    const std::string before_resume = *r.w.files.read("Saves.json");
    r.w.scene.set_paused(false);
    // Resuming writes nothing, and the next check shows that the live record still equals the
    // file, stamp included.
    EXPECT_EQ(*r.w.files.read("Saves.json"), before_resume);
    EXPECT_EQ(to_json(r.saves()), before_resume);
    // A later pause in the same session must replace the first stamp: minute 6 becomes 9.
    r.w.clock.time = {2027, 3, 4, 5, 9, 30};
    r.w.scene.set_paused(true);
    s = read_save(r);
    EXPECT_EQ(s.Minute, 9);
    EXPECT_EQ(s.Second, 30);
    // The shop record is written at the pause too.
    Saves shop;
    ASSERT_TRUE(from_json(*r.w.files.read("AccessoriesSave.json"), shop).ok);
}

TEST(StartUp, ADamagedSaveIsKeptAsideAndNeverOverwritten) {
    test::ScreenRig r;
    // Money can be read before the text breaks off, yet the wallet starts at 0: nothing is taken
    // from a record that fails to parse.
    ASSERT_TRUE(r.w.files.write("Saves.json", "{\"Money\": 12, oops"));
    r.start();
    ASSERT_TRUE(r.w.files.exists("Saves.json.damaged-1"));
    EXPECT_EQ(*r.w.files.read("Saves.json.damaged-1"), "{\"Money\": 12, oops");
    EXPECT_TRUE(r.w.logged("Saves.json.damaged-1"));
    EXPECT_EQ(r.mm().Money, 0);
    // Long enough for one autosave, which writes a new Saves.json and must leave the copy set
    // aside as it was.
    r.w.advance(31.0);
    EXPECT_EQ(*r.w.files.read("Saves.json.damaged-1"), "{\"Money\": 12, oops");
    EXPECT_EQ(read_save(r).Money, 0);
}

TEST(StartUp, AShopFileWithBadArraysAndIndexesLoadsSafely) {
    test::ScreenRig r;
    // Each value is wrong in its own way: 40 is past the last case (7), -3 is below the first mask
    // (0), one array is too short and another is a string. The two powers add up to more than 32
    // bits can hold.
    ASSERT_TRUE(r.w.files.write("AccessoriesSave.json",
                                R"({"CorpusIndex": 40, "BoughtComp1": 1, "MaskIndex": -3, "ButtonCorpus": [1],
                                    "VideocardsPower": 2147483647, "ProcessorPower": 5, "CompButton": "no"})"));
    r.returning_player();
    r.start();
    EXPECT_EQ(r.bb().save.CorpusIndex, 7);
    EXPECT_EQ(r.bb().save.MaskIndex, 0);
    EXPECT_EQ(r.bb().save.ButtonCorpus.size(), 8u);
    // The string gives no usable flags, yet the array still ends up with its 8 entries.
    EXPECT_EQ(r.bb().save.CompButton.size(), 8u);
    EXPECT_EQ(r.mm().Power, 2147483647);  // saturated, not wrapped
    EXPECT_TRUE(r.find("Main/Rig/Corpus2").active());
}

}  // namespace
}  // namespace vzlom
