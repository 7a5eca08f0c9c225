// The player and shop records as files: key order, defaults, round trips, item counts.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "platform/log.hpp"
#include "platform/record.hpp"
#include "progress/Save.hpp"
#include "shop/Saves.hpp"

namespace vzlom {
namespace {

// Checks the player record and the shop record as JSON text, without a scene: key order, defaults,
// round trips and the repair of loaded values. pos looks for a key with its quotes, so "Power" is
// not found inside "VideocardsPower", and it gives npos for an absent key. from_json writes into a
// record that already has values, so the record a test starts from decides what absent keys keep.
// fit_to_item_counts comes after the parse, since parsing alone leaves wrong array lengths and
// indexes as the file had them.
std::size_t pos(const std::string& s, const std::string& key) { return s.find("\"" + key + "\""); }

TEST(SaveRecord, KeysComeInDeclarationOrderWithSecondBeforeMinute) {
    const std::string json = to_json(Save{});
    const char* order[] = {"TurorialEnd", "Number", "FirstPanel", "koeff", "Year", "Month", "Day", "Hour",
                           "Second", "Minute", "energy", "counter", "FineCounter", "FineIsActive", "Money",
                           "Power", "Autoritate", "clicks"};
    // Zero works as the start because the opening brace stands there, so even the first key lies
    // beyond it.
    std::size_t last = 0;
    for (const char* key : order) {
        const std::size_t p = pos(json, key);
        // This must stop the test: npos is the largest size value, so it would pass the order
        // check below and then fail every later key.
        ASSERT_NE(p, std::string::npos) << key;
        EXPECT_GT(p, last) << key << " out of order in\n" << json;
        last = p;
    }
}

TEST(SaveRecord, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Save s;
    // The unknown key holds an array and stands before koeff, so the parser has to skip the whole
    // value to reach the 3.
    const ParseResult r = from_json(R"({"Money": 42, "Whatever": [1, 2], "koeff": 3})", s);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(s.Money, 42);
    EXPECT_EQ(s.koeff, 3);
    EXPECT_EQ(s.energy, 1.0f);
    EXPECT_EQ(s.counter, 300);
    EXPECT_EQ(s.TurorialEnd, 0);
}

TEST(SaveRecord, PowerAndEnergySurviveRoundTripsUnchanged) {
    Save s;
    s.Power = 777;
    s.energy = 0.1f * 3.0f - 0.001f;  // an awkward float that must come back bit for bit
    // Each pass starts from the previous result, so a small rounding loss would add up instead of
    // hiding.
    for (int i = 0; i < 5; ++i) {
        Save back;
        ASSERT_TRUE(from_json(to_json(s), back).ok);
        s = back;
    }
    EXPECT_EQ(s.Power, 777);
    // The value is near 0.299, so writing it with two decimals would bring back 0.30 and other
    // bits.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.energy), std::bit_cast<std::uint32_t>(0.1f * 3.0f - 0.001f));
}

TEST(ShopRecord, InitialRecordIsWhatTheShopExpects) {
    const Saves s = initial_shop_record();
    // -1 lies before the first item, while the monitor and the mask start at item 0. These are
    // also the lowest values that the index repair allows.
    EXPECT_EQ(s.CorpusIndex, -1);
    EXPECT_EQ(s.VideocardsIndex, -1);
    EXPECT_EQ(s.ProcessorsIndex, -1);
    EXPECT_EQ(s.PlatsIndex, -1);
    EXPECT_EQ(s.RAMindex, -1);
    EXPECT_EQ(s.HDDindex, -1);
    EXPECT_EQ(s.MonitorIndex, 0);
    EXPECT_EQ(s.MaskIndex, 0);
    EXPECT_EQ(s.ButtonCorpus.size(), 8u);
    EXPECT_EQ(s.ButtonVideocards.size(), 12u);
    EXPECT_EQ(s.ButtonMask.size(), 4u);
    for (bool b : s.CompButton) EXPECT_TRUE(b);
    for (bool b : s.MonitorButton) EXPECT_TRUE(b);
    for (const auto* v : {&s.VideocardsButton, &s.ProcessorsButton, &s.RamButtons, &s.RomButton, &s.PlatsButton}) {
        for (bool b : *v) EXPECT_FALSE(b);
    }
    for (const auto* v : {&s.ClosedVideocards, &s.ClosedProcessors, &s.ClosedRAM, &s.ClosedHDD, &s.ClosedPlats}) {
        for (bool b : *v) EXPECT_TRUE(b);
    }
}

TEST(ShopRecord, BoolArraysAreWrittenAsTrueFalseAndMarksAsNumbers) {
    Saves s = initial_shop_record();
    // One mark is set so that the text has a 1 to find among the zeros.
    s.ButtonCorpus[2] = 1;
    const std::string json = to_json(s);
    // The search is cut to a stretch starting at the key, so a true elsewhere in the record does
    // not count. If the key were absent, substr would throw and the test would fail.
    const std::string comp = json.substr(pos(json, "CompButton"), 80);
    EXPECT_NE(comp.find("true"), std::string::npos) << comp;
    const std::string closed = json.substr(pos(json, "ClosedHDD"), 80);
    EXPECT_NE(closed.find("true"), std::string::npos);
    const std::string marks = json.substr(pos(json, "ButtonCorpus"), 60);
    EXPECT_EQ(marks.find("true"), std::string::npos) << marks;
    EXPECT_NE(marks.find('1'), std::string::npos);
    // Key order: MaskIndex first, the lock arrays last.
    EXPECT_LT(pos(json, "MaskIndex"), pos(json, "ButtonCorpus"));
    EXPECT_LT(pos(json, "BoughtMonitor1"), pos(json, "CompButton"));
    EXPECT_LT(pos(json, "PlatsButton"), pos(json, "ClosedVideocards"));
    // Starts from a plain Saves, not the initial record, so equal arrays show what the JSON itself
    // carried.
    Saves back;
    ASSERT_TRUE(from_json(json, back).ok);
    EXPECT_EQ(back.ButtonCorpus, s.ButtonCorpus);
    EXPECT_EQ(back.ClosedPlats, s.ClosedPlats);
}

TEST(ShopRecord, LoadedArraysAreBroughtToTheItemCounts) {
    const Saves initial = initial_shop_record();
    Saves s = initial;
    // A file with too short and too long arrays.
    ASSERT_TRUE(from_json(R"({"ButtonVideocards": [1, 1], "ClosedRAM": [false],
                              "CompButton": [false, true, true, true, true, true, true, true, true, true, false]})",
                          s)
                    .ok);
    Log log;
    log.set_echo(false);
    // Trace: 2 video card marks grow to 12, 1 RAM lock grows to 8, and 11 computer flags are cut
    // to 8. Entries the file did give are kept.
    fit_to_item_counts(s, initial, &log);
    ASSERT_EQ(s.ButtonVideocards.size(), 12u);
    EXPECT_EQ(s.ButtonVideocards[1], 1);
    EXPECT_EQ(s.ButtonVideocards[2], 0);
    ASSERT_EQ(s.ClosedRAM.size(), 8u);
    EXPECT_FALSE(s.ClosedRAM[0]);
    EXPECT_TRUE(s.ClosedRAM[1]);  // missing entries come from the initial record: still locked
    ASSERT_EQ(s.CompButton.size(), 8u);
    EXPECT_FALSE(s.CompButton[0]);
    // One line for each of the three arrays whose length changed.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(ShopRecord, IndexesOutsideTheCatalogueAreHeldInside) {
    const Saves initial = initial_shop_record();
    struct Case {
        const char* json;
        // A pointer to member lets one loop check a different index field in each case.
        std::int32_t Saves::*field;
        std::int32_t expected;
    };
    // The upper limit is the item count less one: 8 cases give 7, 12 video cards give 11, 4 masks
    // give 3. The plain 5 must come through unchanged.
    const Case cases[] = {
        {R"({"CorpusIndex": 99})", &Saves::CorpusIndex, 7},
        {R"({"CorpusIndex": -5})", &Saves::CorpusIndex, -1},
        {R"({"MonitorIndex": -1})", &Saves::MonitorIndex, 0},
        {R"({"MaskIndex": 4})", &Saves::MaskIndex, 3},
        {R"({"VideocardsIndex": 12})", &Saves::VideocardsIndex, 11},
        {R"({"HDDindex": 2147483647})", &Saves::HDDindex, 7},
        {R"({"PlatsIndex": 5})", &Saves::PlatsIndex, 5},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so an index repaired earlier cannot affect the next one.
        Saves s = initial;
        ASSERT_TRUE(from_json(c.json, s).ok);
        // A null log is allowed; the repair is then done without a message.
        fit_to_item_counts(s, initial, nullptr);
        EXPECT_EQ(s.*c.field, c.expected) << c.json;
    }
}

}  // namespace
}  // namespace vzlom
