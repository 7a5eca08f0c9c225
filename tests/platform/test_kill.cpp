// A writer killed at random moments: every time, the save on disk is the one before the
// interrupted save or the interrupted save itself, complete, through the game's own
// save_record and load_record. And a player who buys and then pauses, killed at random
// moments and at each rename and folder fsync of the writes: the purchase is always in both
// records or in neither. VZLOM_KILL_CYCLES sets the number of kills of each test (default
// 200 for the first, 120 for the purchases; the long run uses 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "platform/log.hpp"
#include "platform/save_file.hpp"
#include "platform/test_record_types.hpp"
#include "progress/Save.hpp"
#include "shop/Saves.hpp"

namespace vzlom::data_test {
namespace {

const std::string file = "Saves.json";

// Save number k. Odd and even saves differ in size, so a torn write could not pass for either.
Sample save_number(std::int32_t k) {
    Sample s;
    s.count = k;
    s.energy = static_cast<float>(k) * 0.001f;
    s.flag = k % 2 == 1;
    s.name = k % 2 ? std::string(4000, static_cast<char>('a' + k % 26)) : "short " + std::to_string(k);
    s.marks.assign(static_cast<std::size_t>(k % 2 ? 64 : 3), k);
    return s;
}

int cycles() {
    const char* env = std::getenv("VZLOM_KILL_CYCLES");
    if (!env) return 200;
    const int n = std::atoi(env);
    return n > 0 ? n : 200;
}

// The child: announce each save before it begins, then save, forever, until killed.
[[noreturn]] void keep_saving(const std::filesystem::path& folder, int report, std::int32_t first) {
    ::alarm(30);  // never outlive a parent that failed to kill us
    Log quiet;
    quiet.set_echo(false);
    Files files(folder, &quiet);
    for (std::int32_t k = first;; ++k) {
        if (::write(report, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(3);
        save_record(files, file, save_number(k));
    }
}

bool read_int(int fd, std::int32_t& out) {
    std::size_t got = 0;
    auto* p = reinterpret_cast<char*>(&out);
    while (got < sizeof out) {
        const ssize_t n = ::read(fd, p + got, sizeof out - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(KillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
    ScratchDir dir;
    Log log;
    log.set_echo(false);
    Files files(dir.path(), &log);
    std::int32_t done = 0;  // the newest save known to be complete
    ASSERT_TRUE(save_record(files, file, save_number(done)));

    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> delay_us(0, 2000);
    int interrupted = 0;
    const int n = cycles();
    for (int cycle = 0; cycle < n; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            keep_saving(dir.path(), fds[1], done + 1);
        }
        ::close(fds[1]);
        // Wait for the first save to begin so that the random delay lands among the saves.
        std::int32_t started = done;
        std::int32_t k = 0;
        if (read_int(fds[0], k)) started = k;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer died on its own";
        while (read_int(fds[0], k)) started = k;
        ::close(fds[0]);

        // On disk, before any recovery: both copies parse and are save `started` or the one before.
        for (const std::string& name : {file, backup_name(file)}) {
            const auto text = files.read(name);
            ASSERT_TRUE(text) << name;
            Sample on_disk;
            ASSERT_TRUE(from_json(*text, on_disk).clean()) << name;
            ASSERT_TRUE(on_disk == save_number(started) || on_disk == save_number(started - 1))
                << name << " holds save " << on_disk.count << ", the last begun was " << started;
        }
        for (const auto& name : files.list()) {
            if (name.find(".tmp-") != std::string::npos) {
                ++interrupted;
                break;
            }
        }

        Sample live;
        const LoadOutcome out = load_record(files, log, file, live);
        ASSERT_EQ(out.status, LoadStatus::loaded);
        ASSERT_TRUE(out.kept_aside.empty());
        ASSERT_TRUE(live == save_number(started) || live == save_number(started - 1));
        done = live.count;
        for (const auto& name : files.list()) ASSERT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
    std::cout << "[ kill test ] " << n << " kills, " << interrupted << " in the middle of a write, newest save "
              << done << "\n";
}

// ---- purchases: the player record and the shop record --------------------------------

const std::string player_file = "Saves.json";
const std::string shop_file = "AccessoriesSave.json";
constexpr std::int32_t stock = 1'000'000;  // coins at the first start
constexpr std::int32_t price = 7;

// The two records loaded as a start of the game loads them: the shop first (its creation
// step), then the player record.
void load_both(Files& files, Log& log, Save& player, Saves& shop) {
    shop = initial_shop_record();
    load_record(files, log, shop_file, shop);
    player = Save{};
    load_record(files, log, player_file, player);
}

// The purchase number k: its price leaves the wallet, the item is marked in the shop.
void buy(Save& player, Saves& shop, std::int32_t k) {
    player.Money -= price;
    shop.CorpusIndex = k;
    shop.ButtonCorpus.assign(static_cast<std::size_t>(k % 7 + 1), 1);
}

// The child: a fresh start, then purchases each followed by a pause, until killed. With
// `kill_at` it kills itself just before its kill_at-th rename or folder fsync.
[[noreturn]] void keep_buying(const std::filesystem::path& folder, int report, int kill_at) {
    ::alarm(30);
    Log quiet;
    quiet.set_echo(false);
    Files files(folder, &quiet);
    int steps = 0;
    if (kill_at > 0) {
        files.set_fault_hook([&steps, kill_at](FileOp op, const std::string&) {
            if ((op == FileOp::rename || op == FileOp::dir_fsync) && ++steps == kill_at) ::raise(SIGKILL);
            return 0;
        });
    }
    Save player;
    Saves shop;
    load_both(files, quiet, player, shop);
    SaveGroup group;
    group.add(shop_file, [&shop] { return to_json(shop); });
    group.add(player_file, [&player] { return to_json(player); }, [&player] { player.Second = (player.Second + 1) % 60; });
    for (std::int32_t k = shop.CorpusIndex + 1;; ++k) {
        if (::write(report, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(3);
        buy(player, shop, k);
        group.save_all(files);  // the purchase writes both records at once
        ++player.clicks;
        group.save(files, player_file);  // the pause: each record's own write
        group.save(files, shop_file);
    }
}

TEST(KillTest, AKilledPurchaseIsInBothRecordsOrInNeither) {
    ScratchDir dir;
    Log log;
    log.set_echo(false);
    Files files(dir.path(), &log);
    {
        Save player;
        player.Money = stock;
        Saves shop = initial_shop_record();
        shop.CorpusIndex = 0;
        SaveGroup group;
        group.add(shop_file, [&shop] { return to_json(shop); });
        group.add(player_file, [&player] { return to_json(player); });
        ASSERT_TRUE(group.save_all(files));
    }
    const char* env = std::getenv("VZLOM_KILL_CYCLES");
    const int n = env && std::atoi(env) > 0 ? std::atoi(env) : 120;
    // A purchase and a pause are 9 writes, each a rename and a folder fsync: two rounds of
    // them are 36 places to die at, cycled through; the other half of the kills are random.
    constexpr int places = 36;
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int torn = 0, journal_seen = 0, at_place = 0, at_random = 0;
    std::int32_t owned = 0;
    for (int cycle = 0; cycle < n; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const int kill_at = cycle % 2 == 0 ? 0 : (cycle / 2) % places + 1;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            keep_buying(dir.path(), fds[1], kill_at);
        }
        ::close(fds[1]);
        std::int32_t started = owned;
        std::int32_t k = 0;
        if (kill_at == 0) {
            if (read_int(fds[0], k)) started = k;
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
            ::kill(pid, SIGKILL);
            ++at_random;
        } else {
            ++at_place;
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the buyer died on its own";
        while (read_int(fds[0], k)) started = k;
        ::close(fds[0]);
        journal_seen += files.exists(journal_name) ? 1 : 0;

        // The next start.
        Save player;
        Saves shop;
        load_both(files, log, player, shop);
        const bool agrees = player.Money == stock - price * shop.CorpusIndex;
        torn += agrees ? 0 : 1;
        EXPECT_TRUE(agrees) << "coins " << player.Money << " with " << shop.CorpusIndex << " parts owned";
        // Never older than the purchase before the last one begun.
        EXPECT_GE(shop.CorpusIndex, started - 1);
        EXPECT_LE(shop.CorpusIndex, started);
        EXPECT_FALSE(files.exists(journal_name));
        for (const auto& name : files.list()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        owned = shop.CorpusIndex;
        if (HasFailure()) break;
    }
    std::cout << "[ kill test ] " << n << " kills of a purchase and a pause (" << at_random << " at random moments, "
              << at_place << " at a rename or folder fsync; " << journal_seen
              << " with a joint save under way): " << torn << " torn purchases, " << owned << " purchases kept\n";
    EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace vzlom::data_test
