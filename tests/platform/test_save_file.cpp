// Save files with a mirror: which copy a load takes, what it keeps aside, and that nothing
// good is ever written over with what a failed load left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/save_file.hpp"
#include "platform/test_record_types.hpp"

namespace vzlom::data_test {
namespace {

namespace fs = std::filesystem;

const std::string file = "Saves.json";
const std::string mirror = "Saves.json.bak";

Sample record_a() {
    Sample s;
    s.count = 111;
    s.name = "A";
    return s;
}
Sample record_b() {
    Sample s;
    s.count = 222;
    s.energy = 0.25f;
    s.name = "B";
    return s;
}
// What the scene configures as the first-start record.
Sample initial() {
    Sample s;
    s.count = 5;
    s.name = "initial";
    return s;
}

const std::string damaged_text = "{\"count\": 9, \"name\": \"cut he";
// Parses, but one value does not fit: energy is read, count keeps the initial value.
const std::string imperfect_text = R"({"count": "lots", "energy": 0.5})";

// Parse as JSON objects but hold none of the record's keys: an emptied file, another program's.
const std::string no_keys_text = "{}";
const std::string foreign_text = R"({"Bonus": 1, "items": [{"key": "a"}]})";

enum class Copy { missing, a, b, imperfect, damaged, no_keys, foreign };

std::string content(Copy c) {
    switch (c) {
        case Copy::a: return to_json(record_a());
        case Copy::b: return to_json(record_b());
        case Copy::imperfect: return imperfect_text;
        case Copy::damaged: return damaged_text;
        case Copy::no_keys: return no_keys_text;
        case Copy::foreign: return foreign_text;
        case Copy::missing: break;
    }
    return {};
}

void put(Files& files, const std::string& name, Copy c) {
    if (c != Copy::missing) std::ofstream(files.path(name), std::ios::binary) << content(c);
}

struct Case {
    const char* what;
    Copy main, backup;
    LoadStatus status;
    Sample live;                          // after the load
    std::vector<std::string> aside;       // names the damaged copies went to
    std::string summary;                  // the last warning ("" = no warning at all)
    bool partial = false;
};

Sample imperfect_result() {
    Sample s = initial();
    s.energy = 0.5f;
    return s;
}

// A scratch data folder and its files, their log kept quiet.
struct Folder {
    Folder() { log.set_echo(false); }
    ScratchDir dir;
    Log log;
    Files files{dir.path(), &log};
};

TEST(SaveFile, LoadTakesTheNewestGoodCopyAndKeepsDamageAside) {
    const std::vector<Case> cases = {
        {"first start", Copy::missing, Copy::missing, LoadStatus::created, initial(), {}, ""},
        {"both good", Copy::a, Copy::a, LoadStatus::loaded, record_a(), {}, ""},
        {"file newer than mirror", Copy::b, Copy::a, LoadStatus::loaded, record_b(), {}, ""},
        {"mirror missing", Copy::a, Copy::missing, LoadStatus::loaded, record_a(), {}, ""},
        {"mirror damaged", Copy::a, Copy::damaged, LoadStatus::loaded, record_a(), {"Saves.json.bak.damaged-1"},
         "Saves.json.bak is damaged (kept as Saves.json.bak.damaged-1)"},
        {"file damaged", Copy::damaged, Copy::b, LoadStatus::recovered_from_backup, record_b(), {"Saves.json.damaged-1"},
         "Saves.json is damaged (kept as Saves.json.damaged-1); recovered from Saves.json.bak"},
        {"file missing", Copy::missing, Copy::b, LoadStatus::recovered_from_backup, record_b(), {},
         "Saves.json is missing; recovered from Saves.json.bak"},
        {"both damaged", Copy::damaged, Copy::damaged, LoadStatus::reset_after_damage, initial(),
         {"Saves.json.damaged-1", "Saves.json.bak.damaged-1"},
         "Saves.json is damaged (kept as Saves.json.damaged-1); Saves.json.bak is damaged (kept as "
         "Saves.json.bak.damaged-1); starting from the initial record"},
        {"file does not fit, mirror good", Copy::imperfect, Copy::b, LoadStatus::recovered_from_backup, record_b(),
         {"Saves.json.damaged-1"},
         "Saves.json has values that do not fit (kept as Saves.json.damaged-1); recovered from Saves.json.bak"},
        {"only an imperfect file", Copy::imperfect, Copy::missing, LoadStatus::loaded, imperfect_result(),
         {"Saves.json.damaged-1"},
         "Saves.json has values that do not fit (kept as Saves.json.damaged-1); took what fits from Saves.json, "
         "the rest keeps its initial values",
         true},
        {"imperfect file, damaged mirror", Copy::imperfect, Copy::damaged, LoadStatus::loaded, imperfect_result(),
         {"Saves.json.damaged-1", "Saves.json.bak.damaged-1"}, "", true},
        {"damaged file, imperfect mirror", Copy::damaged, Copy::imperfect, LoadStatus::recovered_from_backup,
         imperfect_result(), {"Saves.json.damaged-1", "Saves.json.bak.damaged-1"}, "", true},
        // A text without one key of the record is no save of it, however well it parses.
        {"file {} , mirror good", Copy::no_keys, Copy::b, LoadStatus::recovered_from_backup, record_b(),
         {"Saves.json.damaged-1"}, "Saves.json is damaged (kept as Saves.json.damaged-1); recovered from Saves.json.bak"},
        {"file foreign JSON, mirror good", Copy::foreign, Copy::a, LoadStatus::recovered_from_backup, record_a(),
         {"Saves.json.damaged-1"}, "Saves.json is damaged (kept as Saves.json.damaged-1); recovered from Saves.json.bak"},
        {"file foreign JSON alone", Copy::foreign, Copy::missing, LoadStatus::reset_after_damage, initial(),
         {"Saves.json.damaged-1"}, "Saves.json is damaged (kept as Saves.json.damaged-1); starting from the initial record"},
        {"mirror {}", Copy::a, Copy::no_keys, LoadStatus::loaded, record_a(), {"Saves.json.bak.damaged-1"},
         "Saves.json.bak is damaged (kept as Saves.json.bak.damaged-1)"},
        {"both without keys", Copy::no_keys, Copy::foreign, LoadStatus::reset_after_damage, initial(),
         {"Saves.json.damaged-1", "Saves.json.bak.damaged-1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        auto& [dir, log, files] = folder;
        put(files, file, c.main);
        put(files, mirror, c.backup);

        Sample live = initial();
        const LoadOutcome out = load_record(files, log, file, live);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(out.kept_aside, c.aside);
        EXPECT_EQ(out.partial, c.partial);
        if (c.summary.empty() && c.aside.empty()) {
            EXPECT_TRUE(out.messages.empty());
        } else {
            ASSERT_FALSE(out.messages.empty());
            if (!c.summary.empty()) {
                EXPECT_EQ(out.messages.back(), c.summary);
            }
        }
        EXPECT_EQ(log.lines().size(), out.messages.size());
        // Damaged copies keep their exact bytes.
        for (const auto& name : out.kept_aside) {
            const bool from_main = name.rfind("Saves.json.damaged", 0) == 0;
            EXPECT_EQ(files.read(name), content(from_main ? c.main : c.backup)) << name;
        }
        // Afterwards both copies hold a record that loads cleanly and equals the live one.
        for (const auto& name : {file, mirror}) {
            const auto text = files.read(name);
            ASSERT_TRUE(text) << name;
            Sample back = Sample{};
            EXPECT_TRUE(from_json(*text, back).clean()) << name;
            EXPECT_EQ(back, live) << name;
        }
        // A second start finds nothing wrong.
        Log again;
        again.set_echo(false);
        Sample second = initial();
        const LoadOutcome out2 = load_record(files, again, file, second);
        EXPECT_EQ(out2.status, LoadStatus::loaded);
        EXPECT_EQ(second, live);
        EXPECT_TRUE(out2.messages.empty());
    }
}

TEST(SaveFile, AnAutosaveAfterAFailedLoadNeverTouchesTheDamagedData) {
    Folder folder;
    auto& [dir, log, files] = folder;
    put(files, file, Copy::damaged);
    Sample live = initial();
    ASSERT_EQ(load_record(files, log, file, live).status, LoadStatus::reset_after_damage);
    live.count = 77;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(save_record(files, file, live));
    EXPECT_EQ(files.read("Saves.json.damaged-1"), damaged_text);

    // Damaged again later: the next free name, the older one untouched.
    put(files, file, Copy::damaged);
    put(files, mirror, Copy::damaged);
    Sample next = initial();
    const LoadOutcome out = load_record(files, log, file, next);
    EXPECT_EQ(out.kept_aside, (std::vector<std::string>{"Saves.json.damaged-2", "Saves.json.bak.damaged-1"}));
    EXPECT_EQ(files.read("Saves.json.damaged-1"), damaged_text);
}

TEST(SaveFile, OddFilesCountAsDamaged) {
    Folder folder;
    auto& [dir, log, files] = folder;
    files.set_sync(false);
    // A folder in the file's place, a runaway file, an unreadable one.
    fs::create_directories(files.path(file));
    {
        std::ofstream big(files.path(mirror), std::ios::binary);
        big << "{\"count\": 1" << std::string(max_save_file_bytes, ' ') << "}";
    }
    Sample live = initial();
    LoadOutcome out = load_record(files, log, file, live);
    EXPECT_EQ(out.status, LoadStatus::reset_after_damage);
    EXPECT_EQ(out.kept_aside.size(), 2u);
    EXPECT_TRUE(fs::is_directory(files.path("Saves.json.damaged-1")));
    EXPECT_EQ(live, initial());

    save_record(files, file, record_a());
    files.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::read && n == "Saves.json" ? EIO : 0; });
    Sample second = initial();
    out = load_record(files, log, file, second);
    EXPECT_EQ(out.status, LoadStatus::recovered_from_backup);
    EXPECT_EQ(second, record_a());
}

TEST(SaveFile, EveryCutOfTheFileRecoversFromTheMirror) {
    const std::string full = to_json(record_b());
    for (std::size_t n = 0; n <= full.size(); ++n) {
        Folder folder;
        auto& [dir, log, files] = folder;
        files.set_sync(false);
        std::ofstream(files.path(file), std::ios::binary) << full.substr(0, n);
        put(files, mirror, Copy::a);
        Sample live = initial();
        const LoadOutcome out = load_record(files, log, file, live);
        // Only the complete text (its last newline is optional) is the newer record.
        const bool complete = n + 1 >= full.size();
        EXPECT_EQ(live, complete ? record_b() : record_a()) << "cut at " << n;
        EXPECT_EQ(out.status, complete ? LoadStatus::loaded : LoadStatus::recovered_from_backup) << "cut at " << n;
    }
}

TEST(SaveFile, LeftoverTemporariesAreRemovedAtLoad) {
    Folder folder;
    auto& [dir, log, files] = folder;
    ASSERT_TRUE(save_record(files, file, record_a()));
    std::ofstream(files.path("Saves.json.tmp-4242")) << "{\"count\": 1";
    std::ofstream(files.path("Saves.json.bak.tmp-4243")) << "";
    std::ofstream(files.path("AccessoriesSave.json.tmp-4242")) << "";
    Sample live = initial();
    EXPECT_EQ(load_record(files, log, file, live).status, LoadStatus::loaded);
    EXPECT_EQ(live, record_a());
    EXPECT_FALSE(files.exists("Saves.json.tmp-4242"));
    EXPECT_FALSE(files.exists("Saves.json.bak.tmp-4243"));
    EXPECT_TRUE(files.exists("AccessoriesSave.json.tmp-4242"));  // that one is its own loader's
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::info);
}

TEST(SaveFile, SaveWritesTheFileThenTheMirror) {
    Folder folder;
    auto& [dir, log, files] = folder;
    ASSERT_TRUE(save_record(files, file, record_a()));
    EXPECT_EQ(files.read(file), to_json(record_a()));
    EXPECT_EQ(files.read(mirror), to_json(record_a()));

    // The mirror's write fails: the file has the news, the mirror the last good save.
    files.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::write && n == "Saves.json.bak" ? ENOSPC : 0; });
    EXPECT_TRUE(save_record(files, file, record_b()));
    EXPECT_EQ(files.read(file), to_json(record_b()));
    EXPECT_EQ(files.read(mirror), to_json(record_a()));

    // The file's write fails: the mirror is not touched either, both keep the last save.
    files.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::fsync && n == "Saves.json" ? EIO : 0; });
    Sample c = record_b();
    c.count = 333;
    EXPECT_FALSE(save_record(files, file, c));
    EXPECT_EQ(files.read(file), to_json(record_b()));
    EXPECT_EQ(files.read(mirror), to_json(record_a()));

    files.set_fault_hook({});
    EXPECT_TRUE(save_record(files, file, c));
    Sample live = initial();
    EXPECT_EQ(load_record(files, log, file, live).status, LoadStatus::loaded);
    EXPECT_EQ(live, c);
}

TEST(SaveFile, AKeylessCopyIsLoggedAsHoldingNoneOfTheKeys) {
    Folder folder;
    auto& [dir, log, files] = folder;
    put(files, file, Copy::no_keys);
    put(files, mirror, Copy::a);
    Sample live = initial();
    const LoadOutcome out = load_record(files, log, file, live);
    ASSERT_FALSE(out.messages.empty());
    EXPECT_EQ(out.messages.front(), "Saves.json cannot be used: it holds none of the record's keys");
    EXPECT_EQ(files.read(mirror), to_json(record_a()));  // the good mirror is never written over
}

// A link planted in place of the file: never read as the save, never written through.
TEST(SaveFile, ALinkInPlaceOfTheFileIsNeverFollowed) {
    ScratchDir dir;
    ScratchDir outside;
    Log log;
    log.set_echo(false);
    Files files(dir.path(), &log);
    const fs::path elsewhere = outside.path() / "other.json";
    std::ofstream(elsewhere) << to_json(record_b());
    fs::create_symlink(elsewhere, files.path(file));
    put(files, mirror, Copy::a);
    Sample live = initial();
    const LoadOutcome out = load_record(files, log, file, live);
    EXPECT_EQ(out.status, LoadStatus::recovered_from_backup);
    EXPECT_EQ(live, record_a());
    EXPECT_EQ(out.kept_aside, std::vector<std::string>{"Saves.json.damaged-1"});
    EXPECT_TRUE(fs::is_symlink(files.path("Saves.json.damaged-1")));
    EXPECT_FALSE(fs::is_symlink(files.path(file)));
    live.count = 999;
    ASSERT_TRUE(save_record(files, file, live));
    std::ifstream in(elsewhere);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), to_json(record_b()));
}

// ---- files that change together ---------------------------------------------------------

const std::string shop = "AccessoriesSave.json";

// A pair of records that must agree: a purchase moves `count` from one to the other.
struct Pair {
    Sample player, shop;
};
Pair pair_number(std::int32_t k) {
    Pair p;
    p.player.count = 1000 - k;  // coins left
    p.player.name = "player " + std::to_string(k);
    p.shop.count = k;           // parts owned
    p.shop.marks.assign(static_cast<std::size_t>(k % 5 + 1), k);
    return p;
}
bool agrees(const Pair& p) { return p.player.count + p.shop.count == 1000; }

Pair load_pair(Files& files, Log& log) {
    Pair p;
    load_record(files, log, shop, p.shop);  // the shop loads first, as in the game
    load_record(files, log, file, p.player);
    return p;
}

void join(SaveGroup& group, Pair& live) {
    group.add(shop, [&live] { return to_json(live.shop); });
    group.add(file, [&live] { return to_json(live.player); });
}

const char* op_text(FileOp op) {
    switch (op) {
        case FileOp::open: return "open";
        case FileOp::write: return "write";
        case FileOp::fsync: return "fsync";
        case FileOp::rename: return "rename";
        case FileOp::dir_fsync: return "folder fsync";
        case FileOp::read: return "read";
    }
    return "?";
}

// Every step of a joint save failing, for each of its files: a fresh start then finds the
// purchase in both records or in neither, never in one.
TEST(SaveFile, AFailingStepOfAJointSaveNeverTearsThePair) {
    const std::vector<std::string> targets = {journal_name, file, mirror, shop, backup_name(shop)};
    const FileOp ops[] = {FileOp::open, FileOp::write, FileOp::fsync, FileOp::rename, FileOp::dir_fsync};
    int cases = 0;
    for (const std::string& target : targets) {
        for (FileOp op : ops) {
            SCOPED_TRACE(target + " " + op_text(op));
            ++cases;
            Folder folder;
            auto& [dir, log, files] = folder;
            Pair live = pair_number(1);
            SaveGroup group;
            join(group, live);
            ASSERT_TRUE(group.save_all(files));
            // The purchase, then its save with one step failing.
            live = pair_number(2);
            files.set_fault_hook([&](FileOp o, const std::string& n) { return o == op && n == target ? ENOSPC : 0; });
            // A failed mirror write still leaves the file and its partner new: that save counts.
            const bool saved = group.save_all(files);
            EXPECT_EQ(saved, target == mirror || target == backup_name(shop));

            // A kill now, and a fresh start on a disk that works again.
            Log again;
            again.set_echo(false);
            Files fresh(dir.path(), &again);
            const Pair back = load_pair(fresh, again);
            EXPECT_TRUE(agrees(back)) << "player " << back.player.count << ", shop " << back.shop.count;
            // Once the journal is on disk the purchase is kept; before, it is not.
            const bool journal_written = target != journal_name || op == FileOp::dir_fsync;
            EXPECT_EQ(back.shop.count, journal_written ? 2 : 1);
            EXPECT_FALSE(fresh.exists(journal_name));
            // Both copies of both files caught up: a second start has nothing to say.
            Log third;
            third.set_echo(false);
            Files last(dir.path(), &third);
            const Pair once_more = load_pair(last, third);
            EXPECT_EQ(once_more.shop, back.shop);
            EXPECT_EQ(once_more.player, back.player);
            EXPECT_TRUE(third.lines().empty()) << third.lines().front().text;
        }
    }
    EXPECT_EQ(cases, 25);
}

TEST(SaveFile, AJointSaveThatKeepsFailingIsCompletedByTheNextGoodOne) {
    Folder folder;
    auto& [dir, log, files] = folder;
    Pair live = pair_number(1);
    SaveGroup group;
    join(group, live);
    ASSERT_TRUE(group.save_all(files));
    live = pair_number(2);
    // The shop file fails (a failed close, say) and goes on failing for a while.
    bool failing = true;
    files.set_fault_hook([&](FileOp o, const std::string& n) { return failing && o == FileOp::write && n == shop ? EIO : 0; });
    EXPECT_FALSE(group.save_all(files));
    EXPECT_TRUE(files.exists(journal_name));
    // The player's autosave alone would leave the shop behind: while the journal stands, every
    // save is a joint one.
    live.player.name = "later";
    EXPECT_FALSE(group.save(files, file));
    {
        Log l;
        l.set_echo(false);
        Files killed(dir.path(), &l);
        killed.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::write && n == shop ? EIO : 0; });
        // Even when the disk still fails at the next start, the load takes the journal's texts.
        const Pair back = load_pair(killed, l);
        EXPECT_TRUE(agrees(back));
        EXPECT_EQ(back.player.name, "later");
        EXPECT_TRUE(killed.exists(journal_name));
    }
    failing = false;
    EXPECT_TRUE(group.save(files, file));
    EXPECT_FALSE(files.exists(journal_name));
    Log l;
    l.set_echo(false);
    Files fresh(dir.path(), &l);
    const Pair back = load_pair(fresh, l);
    EXPECT_TRUE(agrees(back));
    EXPECT_EQ(back.player.name, "later");
}

TEST(SaveFile, ASaveGroupWritesTogetherOnlyWhatChangedTogether) {
    Folder folder;
    auto& [dir, log, files] = folder;
    std::vector<std::string> opened;
    files.set_fault_hook([&](FileOp o, const std::string& n) {
        if (o == FileOp::open) opened.push_back(n);
        return 0;
    });
    Pair live = pair_number(1);
    SaveGroup group;
    join(group, live);
    ASSERT_TRUE(group.save_all(files));
    // Only the player record changed: its autosave writes it alone, without a journal.
    opened.clear();
    live.player.name = "tapped";
    ASSERT_TRUE(group.save(files, file));
    EXPECT_EQ(opened, (std::vector<std::string>{file, mirror}));
    // The shop's autosave with nothing new in the shop: the shop file alone.
    opened.clear();
    live.player.name = "tapped again";
    ASSERT_TRUE(group.save(files, shop));
    EXPECT_EQ(opened, (std::vector<std::string>{shop, backup_name(shop)}));
    // A purchase changed both: whichever autosave comes first writes both, journal first.
    opened.clear();
    live = pair_number(2);
    ASSERT_TRUE(group.save(files, file));
    EXPECT_EQ(opened, (std::vector<std::string>{journal_name, file, mirror, shop, backup_name(shop)}));
    EXPECT_FALSE(files.exists(journal_name));
    // A stamp step runs just before its member is written, and only then.
    int stamps = 0;
    group.add(file, [&live] { return to_json(live.player); }, [&] { ++stamps; });
    ASSERT_TRUE(group.save(files, shop));
    EXPECT_EQ(stamps, 0);
    ASSERT_TRUE(group.save(files, file));
    EXPECT_EQ(stamps, 1);
    ASSERT_TRUE(group.save_all(files));
    EXPECT_EQ(stamps, 2);
}

// Journals that are not a complete journal of ours change nothing: kept aside, the files read
// as they are.
TEST(SaveFile, AJournalThatIsNotOursIsKeptAsideAndChangesNothing) {
    const std::string good = to_json(record_b());
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string esc_good = [&] {
        std::string e;
        for (char c : good) {
            if (c == '"') e += "\\\"";
            else if (c == '\n') e += "\\n";
            else e += c;
        }
        return e;
    }();
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut", "{\"Saves.json\": \"" + esc_good.substr(0, 10)},
        {"no check", "{\"Saves.json\": \"" + esc_good + "\"}"},
        {"wrong check", "{\"Saves.json\": \"" + esc_good + "\", \"check\": \"0000000000000000\"}"},
        {"a path", "{\"../outside.json\": \"{}\", \"check\": \"0\"}"},
        {"not a record", "{\"Saves.json\": \"[1, 2]\", \"check\": \"0\"}"},
        {"an array", "[]"},
        {"binary", std::string("\0\xff\x01", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        auto& [dir, log, files] = folder;
        put(files, file, Copy::a);
        put(files, mirror, Copy::a);
        std::ofstream(files.path(journal_name), std::ios::binary) << c.text;
        Sample live = initial();
        load_record(files, log, file, live);
        EXPECT_EQ(live, record_a());
        EXPECT_FALSE(files.exists(journal_name));
        EXPECT_EQ(files.read(std::string(journal_name) + ".damaged-1"), c.text);
        EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.json"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("the save files are read as they are"), std::string::npos);
    }
    // A folder in its place is kept aside the same way.
    Folder folder;
    auto& [dir, log, files] = folder;
    put(files, file, Copy::a);
    fs::create_directories(files.path(journal_name));
    Sample live = initial();
    load_record(files, log, file, live);
    EXPECT_EQ(live, record_a());
    EXPECT_TRUE(fs::is_directory(files.path(std::string(journal_name) + ".damaged-1")));
}

// A journal left by a joint save whose record writes all failed: it holds pair 2, the files
// still pair 1. Returns its text.
std::string journal_of_pair_two(Files& files) {
    Pair live = pair_number(1);
    SaveGroup group;
    join(group, live);
    EXPECT_TRUE(group.save_all(files));
    live = pair_number(2);
    files.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::open && n != journal_name ? EIO : 0; });
    EXPECT_FALSE(group.save_all(files));
    files.set_fault_hook({});
    return files.read(journal_name).value_or("");
}

// A journal is replayed only over files it can vouch for: each as it was before the joint
// save began, or already what the journal holds. Over anything later it would roll progress
// back (a purchase undone), so it is kept aside and the files are read as they are.
TEST(SaveFile, AJournalIsReplayedOnlyOverTheFilesItWasWrittenFor) {
    enum class State { before, journal, later };
    struct Case {
        const char* what;
        State player, shop;
        bool replayed;
    };
    const Case cases[] = {
        {"both files as before the save", State::before, State::before, true},
        {"the player record written, the shop not", State::journal, State::before, true},
        {"both written, the journal not removed", State::journal, State::journal, true},
        {"a later save of the player record", State::later, State::before, false},
        {"a later save of both", State::later, State::later, false},
        {"the shop record put back by hand", State::journal, State::later, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        auto& [dir, log, files] = folder;
        const std::string journal = journal_of_pair_two(files);
        ASSERT_FALSE(journal.empty());
        const Pair states[3] = {pair_number(1), pair_number(2), pair_number(3)};
        const Pair& p = states[static_cast<int>(c.player)];
        const Pair& s = states[static_cast<int>(c.shop)];
        ASSERT_TRUE(files.write(file, to_json(p.player)));
        ASSERT_TRUE(files.write(shop, to_json(s.shop)));
        ASSERT_TRUE(files.write(journal_name, journal));
        const Pair back = load_pair(files, log);
        EXPECT_FALSE(files.exists(journal_name));
        if (c.replayed) {
            EXPECT_EQ(back.player, pair_number(2).player);
            EXPECT_EQ(back.shop, pair_number(2).shop);
            EXPECT_FALSE(files.exists(std::string(journal_name) + ".damaged-1"));
        } else {
            EXPECT_EQ(back.player, p.player);
            EXPECT_EQ(back.shop, s.shop);
            EXPECT_EQ(files.read(std::string(journal_name) + ".damaged-1"), journal);
        }
    }
}

// A journal as an earlier version wrote it: the texts and a check over them alone, no digests
// of what the files held before.
std::string earlier_journal(const Pair& p) {
    std::vector<std::pair<std::string, std::string>> entries = {{shop, to_json(p.shop)}, {file, to_json(p.player)}};
    std::sort(entries.begin(), entries.end());
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [name, text] : entries) {
        mix(name);
        mix(std::string_view("\0", 1));
        mix(text);
        mix(std::string_view("\0", 1));
        root[name] = text;
    }
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(h));
    root["check"] = check;
    return root.dump(2) + "\n";
}

// An upgrade right after a joint save was cut short: the earlier version's journal is
// completed where its save was under way (a file already holds its text), and kept aside
// where nothing shows it began, the files then read as they are.
TEST(SaveFile, AnEarlierVersionsJournalIsCompletedOnlyWhereItsSaveWasUnderWay) {
    for (const bool under_way : {true, false}) {
        SCOPED_TRACE(under_way ? "the player record already written" : "neither file written");
        Folder folder;
        auto& [dir, log, files] = folder;
        const Pair old = pair_number(1), next = pair_number(2);
        ASSERT_TRUE(files.write(file, to_json(under_way ? next.player : old.player)));
        ASSERT_TRUE(files.write(shop, to_json(old.shop)));
        ASSERT_TRUE(files.write(journal_name, earlier_journal(next)));
        const Pair back = load_pair(files, log);
        EXPECT_FALSE(files.exists(journal_name));
        EXPECT_EQ(back.player, (under_way ? next : old).player);
        EXPECT_EQ(back.shop, (under_way ? next : old).shop);
        EXPECT_EQ(files.exists(std::string(journal_name) + ".damaged-1"), !under_way);
    }
}

// A journal names only the two record files: one naming the preferences or any other file,
// even with every other part in order, writes nothing; a joint save of other files is refused.
TEST(SaveFile, AJournalNamesOnlyTheRecordFiles) {
    for (const std::string other : {"prefs.json", "other.json", "Saves.json.bak", "SaveJournal.json"}) {
        SCOPED_TRACE(other);
        Folder folder;
        auto& [dir, log, files] = folder;
        std::string journal = journal_of_pair_two(files);
        // The shop's entry renamed: the check no longer matters, the name alone refuses it.
        const std::string key = "\"" + shop + "\": \"";
        const auto at = journal.find(key);
        ASSERT_NE(at, std::string::npos);
        journal.replace(at, key.size(), "\"" + other + "\": \"");
        ASSERT_TRUE(files.write(journal_name, journal));
        const std::optional<std::string> before = files.read(other);
        const Pair back = load_pair(files, log);
        EXPECT_EQ(back.player, pair_number(1).player);
        EXPECT_EQ(back.shop, pair_number(1).shop);
        if (other != journal_name) {
            EXPECT_EQ(files.read(other), before);
        }
        EXPECT_TRUE(files.exists(std::string(journal_name) + ".damaged-1"));
    }
    ScratchDir dir;
    Files files(dir.path());
    EXPECT_FALSE(save_texts_together(files, {{file, "{}"}, {"other.json", "{}"}}));
    EXPECT_TRUE(files.list().empty());
}

// A record file that holds no record (damaged before the joint save began) is moved aside,
// bytes intact, before the replay writes the journal's text in its place.
TEST(SaveFile, AReplayMovesADamagedRecordAsideBeforeWritingIt) {
    for (const std::string& damaged : {std::string("{\"Money\": 9"), std::string("\0\0\0", 3), std::string("{}")}) {
        Folder folder;
        auto& [dir, log, files] = folder;
        Pair live = pair_number(1);
        SaveGroup group;
        join(group, live);
        ASSERT_TRUE(group.save_all(files));
        ASSERT_TRUE(files.write(file, damaged));
        live = pair_number(2);
        files.set_fault_hook([](FileOp o, const std::string& n) { return o == FileOp::open && n != journal_name ? EIO : 0; });
        EXPECT_FALSE(group.save_all(files));
        files.set_fault_hook({});
        const Pair back = load_pair(files, log);
        EXPECT_EQ(back.player, pair_number(2).player);
        EXPECT_EQ(back.shop, pair_number(2).shop);
        EXPECT_EQ(files.read(file + ".damaged-1"), damaged);
        EXPECT_FALSE(files.exists(journal_name));
    }
}

}  // namespace
}  // namespace vzlom::data_test
