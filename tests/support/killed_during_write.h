// A step run in a child process that the system kills at one point of a write, as a program is
// killed there: what the child wrote by then stays on the disk as it was.
#pragma once

#include "support/system_call_filter.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>

// Where the child is killed: at its first rename, which puts a written file in its place; or at
// its first sync of a file to the disk, with files made unnamed (O_TMPFILE) refused as a file
// system without them refuses them, so that the file being written has a name.
enum class KillPoint { Rename, Sync };

// Whether this machine's system calls are known here, so that a kill point can be set.
inline constexpr bool kKillPointsKnown = kSystemCallsKnown;

// Runs step in a child process of the test, which the system kills at the point; success when
// it was killed there. A child that was not killed ends at once.
[[nodiscard]] inline ::testing::AssertionResult killedAt(KillPoint point,
                                                         const std::function<void()>& step)
{
    SystemCallFilter filter;
    if (point == KillPoint::Rename) {
#ifdef __NR_rename
        filter.kill(__NR_rename);
#endif
        filter.kill(__NR_renameat);
        filter.kill(__NR_renameat2);
    } else {
        filter.kill(__NR_fsync);
        filter.kill(__NR_fdatasync);
        filter.refuseUnnamedFiles();
    }
    int status = 0;
    const ::testing::AssertionResult ended = ranInChild(
        filter,
        [&] {
            step();
            return 0;
        },
        &status);
    if (!ended)
        return ended;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        return ::testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == kFilterNotSet)
        return ::testing::AssertionFailure() << "the kill point could not be set";
    return ::testing::AssertionFailure()
           << "the child was not killed at the point: "
           << (WIFEXITED(status) ? "it ended with " + std::to_string(WEXITSTATUS(status))
                                 : "signal " + std::to_string(WTERMSIG(status)));
}
