// A child process saves in a loop and is killed at random moments; every load afterwards must
// give a whole record, the last one confirmed or the one being written, never defaults or a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "support/TestSupport.h"

using namespace tv;

namespace {

// Every stored value is derived from the sequence number, so a mix of two records shows.
void Fill(SaveData& d, int seq) {
    d.diamond = seq;
    d.passedLvlNum = seq % 13;
    d.curStockNum = seq * 7;
    d.curWeekNum = seq % 50 + 1;
    d.clearedCrds.assign(size_t(seq % 40), seq);
    d.curFdCrd = {{seq, 1}, {seq + 1, 2}};
    d.endlessRec.clear();
    for (int i = 0; i < seq % 9; ++i) d.endlessRec[i] = seq;
}

bool Whole(const SaveData& d, int seq) {
    SaveData expect;
    Fill(expect, seq);
    return d.passedLvlNum == expect.passedLvlNum && d.curStockNum == expect.curStockNum &&
           d.curWeekNum == expect.curWeekNum && d.clearedCrds == expect.clearedCrds &&
           d.curFdCrd == expect.curFdCrd && d.endlessRec.size() == expect.endlessRec.size() &&
           d.refreshNum == 3;
}

int ReadConfirmed(int fd, int last, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        int v;
        const ssize_t n = ::read(fd, &v, sizeof v);
        if (n != ssize_t(sizeof v)) break;
        last = v;
        timeoutMs = 0;
    }
    return last;
}

// The child: this test program started again with TV_KILL_CHILD_DIR and TV_KILL_CHILD_FD saves
// in a loop until it is killed. It starts before the test runner does, so it is not a test of its
// own (nor a disabled one).
[[noreturn]] void SaveInALoop(const char* dir, int fd) {
    Log::SetSink({});
    SaveStore::SetCurrent(std::make_shared<FileSaveStore>(dir));
    SaveData& d = SaveData::Ins();
    d.Load();
    for (int seq = d.diamond + 1;; ++seq) {
        Fill(d, seq);
        d.Save();
        if (::write(fd, &seq, sizeof seq) != ssize_t(sizeof seq)) ::_exit(3);
    }
}

[[maybe_unused]] const bool kStartedAsChild = [] {
    const char* dir = std::getenv("TV_KILL_CHILD_DIR");
    const char* fdText = std::getenv("TV_KILL_CHILD_FD");
    if (dir && fdText) SaveInALoop(dir, std::atoi(fdText));
    return false;
}();

}  // namespace

TEST(SaveKillTest, RecordsSurviveSigkill) {
    int rounds = 25;
    if (const char* r = std::getenv("TV_KILL_ROUNDS")) rounds = std::max(1, std::atoi(r));
    tvtest::TempDir dir;
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 20000);  // microseconds of saving before the kill

    int confirmed = 0, newest = 0, inFlight = 0, totalSaves = 0;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::fcntl(fds[1], F_SETFD, 0);
            ::setenv("TV_KILL_CHILD_DIR", dir.str().c_str(), 1);
            ::setenv("TV_KILL_CHILD_FD", std::to_string(fds[1]).c_str(), 1);
            ::execl("/proc/self/exe", "test_player", (char*)nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        const int before = confirmed;
        // Wait for the first save of this child, then let it run a random moment.
        confirmed = ReadConfirmed(fds[0], confirmed, 20000);
        ASSERT_GT(confirmed, before) << "the child made no save";
        ::usleep(useconds_t(pause(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early";
        confirmed = ReadConfirmed(fds[0], confirmed, 0);
        ::close(fds[0]);

        SaveStore::SetCurrent(std::make_shared<FileSaveStore>(dir.path()));
        SaveData::Dispose();
        LogCapture log;
        SaveData& d = SaveData::Ins();
        d.Load();
        EXPECT_FALSE(log.contains("In-Load-Save")) << "round " << round;
        EXPECT_FALSE(log.contains("unreadable")) << "round " << round;
        const int seq = d.diamond;
        EXPECT_TRUE(seq == confirmed || seq == confirmed + 1)
            << "round " << round << ": loaded " << seq << ", confirmed " << confirmed;
        EXPECT_TRUE(Whole(d, seq)) << "round " << round << ": a mixed record";
        (seq == confirmed ? newest : inFlight)++;
        totalSaves += seq - before;
        confirmed = seq;  // the next child goes on from what is stored
        SaveData::Dispose();
        SaveStore::SetCurrent(nullptr);
    }
    int leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name != "save.json" && name != "save.bak.json") ++leftovers;
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
    EXPECT_LE(leftovers, 2);  // at most the two temp files of the last write cut short
    std::printf(
        "kill test: %d SIGKILLs, %d saves completed, every load whole: %d the last "
        "confirmed save, %d the save being written when killed\n",
        rounds, totalSaves, newest, inFlight);
}
