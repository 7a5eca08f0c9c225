// The preferences store: values across runs, and what a damaged store does.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/test_record_types.hpp"

namespace vzlom::data_test {
namespace {

// Members are built in this order and destroyed in reverse: files takes the folder's path and the
// log's address, so dir and log must stay declared before it.
struct Store {
    ScratchDir dir;
    Log log;
    Files files{dir.path(), &log};
    Store() { log.set_echo(false); }
    // Goes straight to disk through a binary stream, so a test can plant any bytes, zeros and
    // broken UTF-8 included, with no fault hook or mirror involved.
    void put(const std::string& name, const std::string& text) {
        std::ofstream(files.path(name), std::ios::binary) << text;
    }
};

TEST(Prefs, ValuesSurviveARestart) {
    Store s;
    {
        // The inner scope ends this store before the next one is built on the same folder, so the
        // later checks can only pass with values read from disk.
        Preferences p(&s.files, &s.log);
        EXPECT_EQ(p.load_outcome().status, LoadStatus::created);
        EXPECT_FALSE(p.has_key("Language"));
        EXPECT_EQ(p.get_string("Language", "none"), "none");
        p.set_string("Language", "ru_RU");
        p.set_int("LanguageNum", 0);
        // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit an
        // int.
        p.set_int("Big", -2147483647 - 1);
        p.set_string("Name", "Взлом \"1\"");
    }
    Preferences p(&s.files, &s.log);
    EXPECT_EQ(p.load_outcome().status, LoadStatus::loaded);
    EXPECT_EQ(p.get_string("Language"), "ru_RU");
    EXPECT_TRUE(p.has_key("LanguageNum"));
    // The fallback differs from the stored 0, so a lost key would show up as 7.
    EXPECT_EQ(p.get_int("LanguageNum", 7), 0);
    EXPECT_EQ(p.get_int("Big"), -2147483647 - 1);
    EXPECT_EQ(p.get_string("Name"), "Взлом \"1\"");
    // The other type reads as the fallback.
    EXPECT_EQ(p.get_int("Language", 3), 3);
    EXPECT_EQ(p.get_string("LanguageNum", "x"), "x");
    EXPECT_EQ(s.files.read("prefs.json"), s.files.read("prefs.json.bak"));
    EXPECT_TRUE(s.log.lines().empty());
}

TEST(Prefs, SettingTheSameValueWritesNothing) {
    Store s;
    Preferences p(&s.files, &s.log);
    int opens = 0;
    // The hook only counts: returning 0 lets each operation go ahead.
    s.files.set_fault_hook([&](FileOp o, const std::string&) {
        opens += o == FileOp::open;
        return 0;
    });
    p.set_string("Language", "en_US");
    p.set_string("Language", "en_US");
    p.set_int("LanguageNum", 1);
    p.set_int("LanguageNum", 1);
    EXPECT_EQ(opens, 4);  // two changes, each the file and its mirror

    {
        // The batch holds back its changes until its scope ends. Five new keys leave the count at
        // 4 inside the block, then one store of the file and its mirror brings it to 6.
        Preferences::Batch batch(p);
        for (int i = 0; i < 5; ++i) p.set_int("Window" + std::to_string(i), i);
        EXPECT_EQ(opens, 4);
    }
    EXPECT_EQ(opens, 6);  // one store for the batch
    Preferences q(&s.files, &s.log);
    EXPECT_EQ(q.get_int("Window4"), 4);
}

TEST(Prefs, AStoreThatCannotBeWrittenKeepsWorkingInMemory) {
    Store s;
    Preferences p(&s.files, &s.log);
    s.files.set_fault_hook([](FileOp o, const std::string&) { return o == FileOp::write ? ENOSPC : 0; });
    p.set_string("Language", "en_US");
    p.set_string("Language", "ru_RU");
    EXPECT_EQ(p.get_string("Language"), "ru_RU");
    // Both changes fail to reach the disk, but a streak of failures is logged once.
    EXPECT_EQ(s.log.lines().size(), 1u);
    Preferences memory_only(nullptr, nullptr);
    memory_only.set_int("x", 1);
    EXPECT_EQ(memory_only.get_int("x"), 1);
}

// One row of the damage table. An empty text means the file is never created, which is why the
// "empty file" row holds a single space.
struct Damage {
    const char* what;
    std::string file;    // prefs.json ("" = missing)
    std::string mirror;  // prefs.json.bak ("" = missing)
    LoadStatus status;
    std::map<std::string, std::string> strings;  // what the store then holds
    std::map<std::string, std::int32_t> ints;
    // How many files the load must report as kept aside; this can be 1 even when the status is
    // loaded, if some entries were dropped.
    std::size_t aside;
};

TEST(Prefs, DamagedStoresAreKeptAsideAndRecovered) {
    const std::string good = R"({"Language": "ru_RU", "LanguageNum": 0})";
    // The cut row keeps 20 characters, ending right after "ru_RU" and its quote, so only the
    // closing brace and the second key are lost and the mirror is used. In the wrong types row
    // 4294967296 is 2^32, too big for an int32, and only LanguageNum survives. With a duplicate
    // key the last value wins, yet the original is still kept aside.
    const std::vector<Damage> cases = {
        {"empty file", " ", "", LoadStatus::reset_after_damage, {}, {}, 1},
        {"zeros", std::string(16, '\0'), "", LoadStatus::reset_after_damage, {}, {}, 1},
        {"not an object", "[\"Language\"]", "", LoadStatus::reset_after_damage, {}, {}, 1},
        {"cut", good.substr(0, 20), good, LoadStatus::recovered_from_backup, {{"Language", "ru_RU"}}, {{"LanguageNum", 0}}, 1},
        {"byte-order mark", "\xEF\xBB\xBF" + good, "", LoadStatus::loaded, {{"Language", "ru_RU"}}, {{"LanguageNum", 0}}, 0},
        {"wrong types", R"({"Language": 5.5, "LanguageNum": 1, "Flag": true, "Huge": 4294967296})", "",
         LoadStatus::loaded, {}, {{"LanguageNum", 1}}, 1},
        {"duplicate key", R"({"Language": "en_US", "Language": "ru_RU"})", "", LoadStatus::loaded,
         {{"Language", "ru_RU"}}, {}, 1},
        {"deep nesting", "{\"Language\": " + std::string(100000, '[') + std::string(100000, ']') + "}", good,
         LoadStatus::recovered_from_backup, {{"Language", "ru_RU"}}, {{"LanguageNum", 0}}, 1},
        {"invalid UTF-8", "{\"Language\": \"\xFF\"}", "", LoadStatus::reset_after_damage, {}, {}, 1},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        if (!c.file.empty()) s.put("prefs.json", c.file);
        if (!c.mirror.empty()) s.put("prefs.json.bak", c.mirror);
        Preferences p(&s.files, &s.log);
        EXPECT_EQ(p.load_outcome().status, c.status);
        EXPECT_EQ(p.load_outcome().kept_aside.size(), c.aside);
        for (const auto& [k, v] : c.strings) EXPECT_EQ(p.get_string(k), v) << k;
        // No row expects -99, so a missing key cannot pass for a stored 0.
        for (const auto& [k, v] : c.ints) EXPECT_EQ(p.get_int(k, -99), v) << k;
        EXPECT_EQ(p.has_key("Flag"), false);
        if (c.aside > 0) {
            EXPECT_EQ(s.files.read("prefs.json.damaged-1"), c.file);
            EXPECT_FALSE(s.log.lines().empty());
        }
        // What is stored now loads cleanly.
        Log again;
        again.set_echo(false);
        // Nothing was set since the first load, so that load itself must have left a good file
        // behind, even after a reset. The separate log keeps the first load's warnings out of this
        // check.
        Preferences q(&s.files, &again);
        EXPECT_EQ(q.load_outcome().status, LoadStatus::loaded);
        EXPECT_TRUE(again.lines().empty());
        EXPECT_EQ(q.to_text(), p.to_text());
    }
}

TEST(Prefs, TextThatIsNotUtf8IsStoredWithoutThrowing) {
    Store s;
    Preferences p(&s.files, &s.log);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character that is cut short here. Each
    // is stored as U+FFFD, the bytes EF BF BD, in the key as well as in the value, so after a
    // reload the entry is found under the changed name.
    EXPECT_NO_THROW(p.set_string("Name\xFF", "bad \xC3"));
    Preferences q(&s.files, &s.log);
    EXPECT_EQ(q.get_string("Name\xEF\xBF\xBD"), "bad \xEF\xBF\xBD");
}

}  // namespace
}  // namespace vzlom::data_test
