// The data folder: atomic writes under injected I/O errors, keeping damaged files aside,
// and the clean-up of what killed writers leave behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/test_record_types.hpp"

namespace vzlom::data_test {
namespace {

namespace fs = std::filesystem;

std::size_t warnings(const Log& log) {
    std::size_t n = 0;
    for (const auto& l : log.lines()) n += l.level == LogLevel::warning;
    return n;
}

bool has_temporary(const Files& files) {
    for (const auto& n : files.list()) {
        if (n.find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

void put(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

TEST(Files, WriteReadAndMissingFiles) {
    ScratchDir dir;
    Log log;
    log.set_echo(false);
    // The data folder does not exist yet on a first start: the first write makes it.
    Files files(dir.path() / "a" / "b", &log);
    EXPECT_FALSE(files.exists("Saves.json"));
    EXPECT_EQ(files.read("Saves.json"), std::nullopt);
    EXPECT_EQ(files.size("Saves.json"), std::nullopt);
    const std::string content = std::string("{\"x\": 1}\n") + std::string(200000, ' ') + std::string("\0end", 4);
    ASSERT_TRUE(files.write("Saves.json", content));
    EXPECT_TRUE(files.exists("Saves.json"));
    EXPECT_EQ(files.read("Saves.json"), content);
    EXPECT_EQ(files.size("Saves.json"), content.size());
    ASSERT_TRUE(files.write("Saves.json", "short"));
    EXPECT_EQ(files.read("Saves.json"), "short");
    EXPECT_FALSE(has_temporary(files));
    EXPECT_EQ(warnings(log), 0u);

    // A folder where a file should be is not readable as one.
    fs::create_directories(files.path("dir.json"));
    EXPECT_TRUE(files.exists("dir.json"));
    EXPECT_EQ(files.read("dir.json"), std::nullopt);
    EXPECT_EQ(files.size("dir.json"), std::nullopt);
    EXPECT_FALSE(files.write("dir.json", "x"));
    EXPECT_TRUE(fs::is_directory(files.path("dir.json")));
    EXPECT_FALSE(has_temporary(files));

    files.set_sync(false);
    ASSERT_TRUE(files.write("Saves.json", "unsynced"));
    EXPECT_EQ(files.read("Saves.json"), "unsynced");
}

TEST(Files, EveryFailingStepKeepsTheOldFileAndWarnsOnce) {
    const FileOp ops[] = {FileOp::open, FileOp::write, FileOp::fsync, FileOp::rename, FileOp::dir_fsync};
    for (FileOp op : ops) {
        for (int err : {ENOSPC, EIO}) {
            SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + " errno " + std::to_string(err));
            ScratchDir dir;
            Log log;
            log.set_echo(false);
            Files files(dir.path(), &log);
            ASSERT_TRUE(files.write("Saves.json", "old content"));
            bool failing = true;
            files.set_fault_hook([&](FileOp o, const std::string& name) {
                return failing && o == op && name == "Saves.json" ? err : 0;
            });
            // The autosave retries every 30 seconds: every retry fails, one warning in all.
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(files.write("Saves.json", "new content"));
            EXPECT_EQ(warnings(log), 1u);
            EXPECT_NE(log.lines().back().text.find(std::error_code(err, std::generic_category()).message()),
                      std::string::npos)
                << log.lines().back().text;
            // Once renamed, the new content is in place; only its durability is in doubt, and
            // the warning says which of the two it is.
            EXPECT_EQ(files.read("Saves.json"), op == FileOp::dir_fsync ? "new content" : "old content");
            const std::string& said = log.lines().back().text;
            if (op == FileOp::dir_fsync) {
                EXPECT_NE(said.find("already holds the new content"), std::string::npos) << said;
                EXPECT_EQ(said.find("keeps its previous content"), std::string::npos) << said;
            } else {
                EXPECT_NE(said.find("keeps its previous content"), std::string::npos) << said;
            }
            EXPECT_FALSE(has_temporary(files));
            // Another file failing now is news of its own.
            EXPECT_TRUE(files.write("Other.json", "fine"));

            failing = false;
            ASSERT_TRUE(files.write("Saves.json", "newer content"));
            EXPECT_EQ(files.read("Saves.json"), "newer content");
            EXPECT_EQ(log.lines().back().level, LogLevel::info);
            // A fresh streak warns again.
            failing = true;
            EXPECT_FALSE(files.write("Saves.json", "x"));
            EXPECT_EQ(warnings(log), 2u);
        }
    }
}

TEST(Files, KeepAsideTakesTheFirstFreeNameAndOverwritesNothing) {
    ScratchDir dir;
    Log log;
    log.set_echo(false);
    Files files(dir.path(), &log);
    EXPECT_EQ(files.keep_aside("Saves.json"), std::nullopt);

    put(files.path("Saves.json"), "damaged one");
    put(files.path("Saves.json.damaged-1"), "older damage");
    EXPECT_EQ(files.keep_aside("Saves.json"), "Saves.json.damaged-2");
    EXPECT_FALSE(files.exists("Saves.json"));
    EXPECT_EQ(files.read("Saves.json.damaged-1"), "older damage");
    EXPECT_EQ(files.read("Saves.json.damaged-2"), "damaged one");

    // Where renaming fails the bytes are copied instead.
    put(files.path("Saves.json"), "damaged two");
    files.set_fault_hook([](FileOp o, const std::string& name) { return o == FileOp::rename && name == "Saves.json" ? EIO : 0; });
    EXPECT_EQ(files.keep_aside("Saves.json"), "Saves.json.damaged-3");
    EXPECT_EQ(files.read("Saves.json.damaged-3"), "damaged two");
    EXPECT_FALSE(files.exists("Saves.json"));

    // And when nothing works the file stays where it is, untouched; the log says the damaged
    // file could not be kept aside, not that a save failed.
    put(files.path("Saves.json"), "damaged three");
    const std::size_t lines = log.lines().size();
    files.set_fault_hook([](FileOp o, const std::string&) { return o == FileOp::rename || o == FileOp::open ? EROFS : 0; });
    EXPECT_EQ(files.keep_aside("Saves.json"), std::nullopt);
    EXPECT_EQ(files.read("Saves.json"), "damaged three");
    EXPECT_FALSE(files.exists("Saves.json.damaged-4"));
    ASSERT_EQ(log.lines().size(), lines + 1);
    const std::string& said = log.lines().back().text;
    EXPECT_EQ(said.rfind("could not keep the damaged Saves.json aside as Saves.json.damaged-4", 0), 0u) << said;
    EXPECT_NE(said.find("stays where it is"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not save"), std::string::npos) << said;
    EXPECT_EQ(said.find("previous content"), std::string::npos) << said;
    // A real read-only folder says the same.
    if (::geteuid() != 0) {
        files.set_fault_hook({});
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(files.keep_aside("Saves.json"), std::nullopt);
        EXPECT_EQ(log.lines().back().text.rfind("could not keep the damaged Saves.json aside", 0), 0u);
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    }
}

// Links planted in the data folder while the game runs never redirect a write or a read.
TEST(Files, PlantedLinksAreNeverWrittenThroughOrOver) {
    ScratchDir dir;
    ScratchDir outside;
    Log log;
    log.set_echo(false);
    Files files(dir.path(), &log);
    ASSERT_TRUE(files.write("Saves.json", "ours"));
    const fs::path victim = outside.path() / "victim.txt";
    put(victim, "precious");

    // The temporary names of older versions (and any guess at ours) lead nowhere.
    for (const std::string& guess : {"Saves.json.tmp-" + std::to_string(::getpid()), std::string("Saves.json.tmp-1")}) {
        fs::create_symlink(victim, files.path(guess));
    }
    EXPECT_TRUE(files.write("Saves.json", "newer"));
    EXPECT_EQ(files.read("Saves.json"), "newer");
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");

    // The target itself replaced by a link: the write refuses, and neither the link nor what
    // it points to changes.
    fs::remove(files.path("Saves.json"));
    fs::create_symlink(victim, files.path("Saves.json"));
    EXPECT_FALSE(files.write("Saves.json", "evil"));
    EXPECT_TRUE(fs::is_symlink(files.path("Saves.json")));
    std::ifstream again(victim);
    std::getline(again, text);
    EXPECT_EQ(text, "precious");
    EXPECT_NE(files.last_error().find("rename"), std::string::npos) << files.last_error();
    // Nor is the link read as the save, or measured as one.
    EXPECT_EQ(files.read("Saves.json"), std::nullopt);
    EXPECT_EQ(files.size("Saves.json"), std::nullopt);
    // Only the planted links are left; the refused write removed its temporary file.
    EXPECT_EQ(files.remove_temporaries().size(), 2u);
    EXPECT_FALSE(has_temporary(files));
    EXPECT_TRUE(fs::exists(victim));
}

TEST(Files, OneGamePerFolder) {
    ScratchDir dir;
    const fs::path folder = dir.path() / "new" / "data";
    std::string why;
    auto first = FolderLock::take(folder, why);
    ASSERT_TRUE(first) << why;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(FolderLock::take(folder, why));
    EXPECT_NE(why.find("another game is running"), std::string::npos) << why;
    first.reset();
    EXPECT_TRUE(FolderLock::take(folder, why)) << why;
    // Not a folder, or nowhere to make one.
    put(dir.path() / "file", "x");
    EXPECT_FALSE(FolderLock::take(dir.path() / "file", why));
    EXPECT_EQ(why, "it is not a folder");
    EXPECT_FALSE(FolderLock::take(dir.path() / "file" / "below", why));
    EXPECT_EQ(why.rfind("it cannot be created", 0), 0u) << why;
}

TEST(Files, RemovesOnlyLeftoverTemporaries) {
    ScratchDir dir;
    Files files(dir.path());
    for (const char* n : {"Saves.json.tmp-123", "Saves.json.bak.tmp-9", "Other.json.tmp-5", "Saves.json.tmp-abc",
                          "Saves.json.tmp-", "Saves.json", "Saves.jsonx.tmp-1"}) {
        put(files.path(n), "x");
    }
    EXPECT_EQ(files.remove_temporaries("Saves.json"), std::vector<std::string>{"Saves.json.tmp-123"});
    EXPECT_EQ(files.remove_temporaries("Saves.json.bak"), std::vector<std::string>{"Saves.json.bak.tmp-9"});
    auto rest = files.remove_temporaries();
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Other.json.tmp-5", "Saves.jsonx.tmp-1"}));
    for (const char* kept : {"Saves.json.tmp-abc", "Saves.json.tmp-", "Saves.json"}) EXPECT_TRUE(files.exists(kept)) << kept;
    // A temporary's name cannot be guessed ahead: 16 random hexadecimal digits, new each time.
    const std::string t1 = Files::temporary_name("a.json"), t2 = Files::temporary_name("a.json");
    EXPECT_EQ(t1.rfind("a.json.tmp-", 0), 0u);
    EXPECT_EQ(t1.size(), std::string("a.json.tmp-").size() + 16);
    EXPECT_NE(t1, t2);
    put(files.path(t1), "x");
    EXPECT_EQ(files.remove_temporaries("a.json"), std::vector<std::string>{t1});
}

TEST(Files, AFailingReadIsNoFile) {
    ScratchDir dir;
    Files files(dir.path());
    ASSERT_TRUE(files.write("Saves.json", "content"));
    files.set_fault_hook([](FileOp o, const std::string&) { return o == FileOp::read ? EIO : 0; });
    EXPECT_TRUE(files.exists("Saves.json"));
    EXPECT_EQ(files.read("Saves.json"), std::nullopt);
}

// A file of a fixed layout (a header, then a body whose size the header decides) read
// straight into place: any other size, or a refused header, is no file.
TEST(Files, ReadExactFillsTheHeadThenTheBodyAndRefusesAnyOtherSize) {
    ScratchDir dir;
    Files files(dir.path());
    ASSERT_TRUE(files.write("parts.bin", {"HEAD", std::string_view("body\0with a zero", 16), ""}));
    EXPECT_EQ(files.read("parts.bin"), std::string("HEADbody\0with a zero", 20));
    EXPECT_FALSE(has_temporary(files));

    struct Case {
        const char* what;
        std::string content;
        std::size_t body_wanted;  // the size the reader gives for the rest
        bool read;
    };
    const Case cases[] = {
        {"exact", "HEADbody", 4, true},
        {"head only, no body", "HEAD", 0, true},
        {"a byte more", "HEADbodyX", 4, false},
        {"a byte short", "HEADbod", 4, false},
        {"shorter than the head", "HE", 4, false},
        {"refused by the reader", "HEADbody", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(files.path("f.bin"), c.content);
        char head[4] = {};
        std::string body(c.body_wanted, '?');
        std::uintmax_t offered = 0;
        const bool ok = files.read_exact("f.bin", head, [&](std::uintmax_t rest) {
            offered = rest;
            return std::span<char>(body.data(), body.size());
        });
        EXPECT_EQ(ok, c.read);
        if (c.read) {
            EXPECT_EQ(std::string(head, 4), "HEAD");
            EXPECT_EQ(body, c.content.substr(4));
            EXPECT_EQ(offered, c.content.size() - 4);
        }
    }
    // Missing, a folder, a planted link, a failing read.
    const fs::path victim = dir.path() / "victim.bin";
    put(victim, "HEADbody");
    fs::create_symlink(victim, files.path("link.bin"));
    fs::create_directories(files.path("dir.bin"));
    char head[4];
    std::string body(4, '?');
    const auto place = [&](std::uintmax_t) { return std::span<char>(body.data(), body.size()); };
    for (const char* name : {"missing.bin", "dir.bin", "link.bin"}) EXPECT_FALSE(files.read_exact(name, head, place)) << name;
    files.set_fault_hook([](FileOp o, const std::string&) { return o == FileOp::read ? EIO : 0; });
    EXPECT_FALSE(files.read_exact("f.bin", head, place));
}

// The game's own files outside the data folder (assets, fonts, a script's dump).
TEST(Files, WholeFilesOutsideTheDataFolder) {
    ScratchDir dir;
    const std::string big = std::string(300000, 'x') + std::string("\0end", 4);
    put(dir.path() / "asset.svg", big);
    EXPECT_EQ(read_file(dir.path() / "asset.svg"), big);
    // Installed assets may be links: followed here, unlike in the data folder.
    fs::create_symlink(dir.path() / "asset.svg", dir.path() / "linked.svg");
    EXPECT_EQ(read_file(dir.path() / "linked.svg"), big);
    put(dir.path() / "empty.svg", "");
    EXPECT_EQ(read_file(dir.path() / "empty.svg"), "");
    fs::create_directories(dir.path() / "folder.svg");
    for (const char* name : {"missing.svg", "folder.svg"}) EXPECT_EQ(read_file(dir.path() / name), std::nullopt) << name;

    std::string why;
    ASSERT_TRUE(write_file(dir.path() / "dump.json", "{}", &why)) << why;
    EXPECT_EQ(read_file(dir.path() / "dump.json"), "{}");
    ASSERT_TRUE(write_file(dir.path() / "dump.json", "{\"again\": 1}", &why)) << why;
    EXPECT_EQ(read_file(dir.path() / "dump.json"), "{\"again\": 1}");
    EXPECT_FALSE(has_temporary(Files(dir.path())));
    // No folder is made for a mistyped path, and a name is needed.
    EXPECT_FALSE(write_file(dir.path() / "no-such-folder" / "dump.json", "{}", &why));
    EXPECT_NE(why.find("no folder"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
    EXPECT_FALSE(write_file(dir.path() / "folder.svg", "{}", &why));
    EXPECT_FALSE(write_file(dir.path() / "", "{}", &why));
    EXPECT_NE(why.find("no file name"), std::string::npos) << why;
}

}  // namespace
}  // namespace vzlom::data_test
