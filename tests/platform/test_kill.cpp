// A writer killed at random moments: every time, the save on disk is the one before the
// interrupted save or the interrupted save itself, complete, through the game's own
// save_record and load_record. VZLOM_KILL_CYCLES sets the number of kills (default 200).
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

}  // namespace
}  // namespace vzlom::data_test
