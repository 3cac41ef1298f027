// A filter of the system calls of a child process of a test (seccomp): a call may kill the
// child, or fail with an error as a system or a file system makes it fail.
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
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__x86_64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kSystemCallArch = 0;
#endif

// Whether this machine's system calls are known here, so that a filter can be set.
inline constexpr bool kSystemCallsKnown = kSystemCallArch != 0;

class SystemCallFilter {
public:
    // The call kills the process (SIGSYS).
    void kill(unsigned call)
    {
        program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    }
    // The call fails with error.
    void fail(unsigned call, int error)
    {
        program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(error)));
    }
    // A file asked for unnamed (O_TMPFILE) is refused, as a file system without them refuses
    // it, so that a file being written has a name.
    void refuseUnnamedFiles()
    {
        // The flags are the third argument's low word.
        program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3));
        program_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        program_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1));
        program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
        // Back to the call's number for what follows.
        program_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    }
    // Sets the filter on this process for good; false when it cannot.
    bool set() const
    {
        std::vector<sock_filter> program = program_;
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog set{static_cast<unsigned short>(program.size()), program.data()};
        return kSystemCallsKnown && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &set) == 0;
    }

private:
    // Calls of another architecture pass; the others are judged by their number.
    std::vector<sock_filter> program_ = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kSystemCallArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
};

// The exit status of a child process that could not set its filter.
inline constexpr int kFilterNotSet = 111;

// Runs step in a child process of the test under the filter, and gives how the child ended
// (waitpid's status): step's answer as its exit status, or the signal that killed it; exit
// status kFilterNotSet when the filter could not be set. The child shares nothing with the test
// but what it leaves on the disk, and runs no destructor.
[[nodiscard]] inline ::testing::AssertionResult ranInChild(const SystemCallFilter& filter,
                                                           const std::function<int()>& step,
                                                           int* status)
{
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "no child process could be made";
    if (child == 0)
        ::_exit(filter.set() ? step() : kFilterNotSet);
    const ::testing::AssertionResult ended = waitOffTheLoopFor(
        [&] { return ::waitpid(child, status, WNOHANG) == child; }, "the child to end");
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, status, 0);
    }
    return ended;
}
