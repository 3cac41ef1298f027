// A step run in a child process that the system kills at one point of a write, as a program is
// killed there: what the child wrote by then stays on the disk as it was.
#pragma once

#include "support/bounded_wait.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Where the child is killed: at its first rename, which puts a written file in its place; or at
// its first sync of a file to the disk, with files made unnamed (O_TMPFILE) refused as a file
// system without them refuses them, so that the file being written has a name.
enum class KillPoint { Rename, Sync };

#if defined(__x86_64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kSystemCallArch = 0;
#endif

// Whether this machine's system calls are known here, so that a kill point can be set.
inline constexpr bool kKillPointsKnown = kSystemCallArch != 0;

// Makes the system kill this process (SIGSYS) at the point; false when it cannot.
inline bool killThisProcessAt(KillPoint point)
{
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kSystemCallArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    const auto killAt = [&filter](unsigned call) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    };
    if (point == KillPoint::Rename) {
#ifdef __NR_rename
        killAt(__NR_rename);
#endif
        killAt(__NR_renameat);
        killAt(__NR_renameat2);
    } else {
        killAt(__NR_fsync);
        killAt(__NR_fdatasync);
        // An unnamed file asked for is refused; the flags are the third argument's low word.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return kKillPointsKnown && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs step in a child process of the test, which the system kills at the point; success when
// it was killed there. The child shares nothing with the test but what it leaves on the disk,
// and runs no destructor: a child that was not killed ends at once.
[[nodiscard]] inline ::testing::AssertionResult killedAt(KillPoint point,
                                                         const std::function<void()>& step)
{
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "no child process could be made";
    if (child == 0) {
        if (!killThisProcessAt(point))
            ::_exit(2);
        step();
        ::_exit(0);
    }
    int status = 0;
    const ::testing::AssertionResult ended = waitOffTheLoopFor(
        [&] { return ::waitpid(child, &status, WNOHANG) == child; }, "the child to end");
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return ended;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        return ::testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return ::testing::AssertionFailure() << "the kill point could not be set";
    return ::testing::AssertionFailure()
           << "the child was not killed at the point: "
           << (WIFEXITED(status) ? "it ended with " + std::to_string(WEXITSTATUS(status))
                                 : "signal " + std::to_string(WTERMSIG(status)));
}
