/*
 * Checks that a data folder has one lock holder at a time, within a process and across processes,
 * and that a failed lock tells a busy folder from an unusable one.
 */
#include "platform/DataDirLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace {

TEST(DataDirLockTest, OneHolderAtATimeAndFreeOnceItGoes) {
    tvtest::TempDir dir;
    const auto sub = dir.path() / "new";
    {
        tv::DataDirLock first(sub);
        ASSERT_TRUE(first.held()) << first.error();
        tv::DataDirLock second(sub);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        EXPECT_NE(second.error().find("already running"), std::string::npos);
        EXPECT_NE(second.error().find(sub.string()), std::string::npos);
        // Another process is refused too.
        const pid_t pid = ::fork();
        // The child reports through its exit code, 0 meaning busy. It uses _exit so that it does
        // not run the parent's cleanup, such as removing the temporary folder.
        if (pid == 0) _exit(tv::DataDirLock(sub).busy() ? 0 : 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The holder went out of scope with the block above, which must release the lock.
    tv::DataDirLock again(sub);
    EXPECT_TRUE(again.held()) << again.error();
}

TEST(DataDirLockTest, ADirThatCannotHoldTheLockSaysWhy) {
    tvtest::TempDir dir;
    tvtest::WriteFile(dir.path() / "file", "x");
    tv::DataDirLock lock(dir.path() / "file");  // not a folder
    EXPECT_FALSE(lock.held());
    // A path that cannot be opened is an error, not a sign of another holder.
    EXPECT_FALSE(lock.busy());
    EXPECT_NE(lock.error().find("cannot open"), std::string::npos) << lock.error();
}

}  // namespace
