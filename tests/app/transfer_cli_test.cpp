// `vzlom --export FILE` and `vzlom --import FILE [--yes]`, run as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/harness.hpp"
#include "platform/files.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "scene/progress_transfer.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

namespace fs = std::filesystem;

// What one run of the program leaves behind. The code stays -1 when the process did not exit by
// itself, for example when a signal ended it, so it matches no expected exit code.
struct Ran {
    int code = -1;
    std::string out, err;
};

// Reads in binary so that the text can be compared byte for byte with a record. A file that cannot
// be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Not on a terminal: standard input is empty, so only --yes imports.
Ran vzlom(const std::string& args, const fs::path& dir) {
    // The shell splits args, so callers put their own quotes around paths. HOME points into the
    // test's folder, which keeps the run out of the real home. The space after XDG_CONFIG_HOME=
    // matters: it leaves the variable empty and makes the quoted path the command.
    const std::string cmd = "HOME='" + (dir / "home").string() + "' XDG_CONFIG_HOME= '" + VZLOM_BINARY + "' " + args +
                            " </dev/null >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
}

// Plays no game: it starts a harness on the folder, sets the coins and saves. The harness is gone
// on return, before the program is run on the same folder. A failed save ends this helper but not
// the test that called it.
void make_progress(const fs::path& data, std::int32_t coins) {
    HarnessOptions o;
    o.data_dir = data;
    Harness h(o);
    h.start();
    // The running amount and the record are set together, so they agree when the progress is
    // saved.
    h.get<Moneys>().Money = h.get<MonitorClicks>().saves.Money = coins;
    ASSERT_TRUE(h.get<MonitorClicks>().save_progress());
}

TEST(TransferCommandLine, ExportsAndImportsOnlyWhenConfirmed) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "home");
    const fs::path phone = dir.path() / "phone", desk = dir.path() / "desk";
    const fs::path moved = dir.path() / "moved.json";
    make_progress(phone, 1234);
    make_progress(desk, 5);
    const std::string q = "'";

    Ran r = vzlom("--data-dir " + q + phone.string() + q + " --export " + q + moved.string() + q, dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    std::string why;
    const auto doc = read_import(slurp(moved), why);
    ASSERT_TRUE(doc) << why;
    // The export must carry the record unchanged. A missing file reads as an empty optional, which
    // equals no string.
    EXPECT_EQ(doc->doc.records.at(player_record_file), Files(phone).read(player_record_file));

    const std::string before = Files(desk).read(player_record_file).value_or("");
    const std::string import = "--data-dir " + q + desk.string() + q + " --import " + q + moved.string() + q;
    // Without --yes the import shows what would change, here 5 coins becoming 1234, then exits
    // with 1 and leaves the record as it was.
    r = vzlom(import, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("coins: 5 -> 1234"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    EXPECT_EQ(Files(desk).read(player_record_file), before);

    r = vzlom(import + " --yes", dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(desk).read(player_record_file), doc->doc.records.at(player_record_file));
    EXPECT_EQ(Files(desk).read(shop_record_file), doc->doc.records.at(shop_record_file));
    // The replaced progress is a backup in the downloads folder (here the home folder).
    bool backed_up = false;
    for (const auto& e : fs::directory_iterator(dir.path() / "home")) {
        // rfind from position 0 finds the prefix only at the start of the name, so other files in
        // the home folder are passed over.
        if (e.path().filename().string().rfind("vzlom-backup-", 0) != 0) continue;
        const auto kept = read_import(slurp(e.path()), why);
        backed_up = kept && kept->doc.records.at(player_record_file) == before;
    }
    EXPECT_TRUE(backed_up);
}

TEST(TransferCommandLine, RefusesWithAMessageAndChangesNothing) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "home");
    const fs::path desk = dir.path() / "desk";
    make_progress(desk, 5);
    const std::string before = Files(desk).read(player_record_file).value_or("");
    const fs::path moved = dir.path() / "moved.json";
    struct Case {
        const char* what;
        std::string args;
        int code;
        const char* says;
    };
    const std::string q = "'", data = " --data-dir '" + desk.string() + "'";
    // Code 1 goes with files or folders that cannot serve the request, code 2 with options that do
    // not fit together.
    const std::vector<Case> cases = {
        {"a file that is not there", data + " --import " + q + (dir.path() / "none").string() + q + " --yes", 1,
         "cannot be imported"},
        {"a save file instead of an export", data + " --import " + q + (desk / "Saves.json").string() + q + " --yes", 1,
         "no progress export"},
        {"a folder with no progress", " --data-dir '" + (dir.path() / "empty").string() + "' --export " + q +
                                          moved.string() + q,
         1, "no progress"},
        {"both at once", data + " --export a --import b", 2, "one at a time"},
        {"--yes alone", data + " --yes", 2, "--yes goes with --import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = vzlom(c.args, dir.path());
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Checked after each case, so the trace names the one that altered the record.
        EXPECT_EQ(Files(desk).read(player_record_file), before);
    }
}

}  // namespace
}  // namespace vzlom
