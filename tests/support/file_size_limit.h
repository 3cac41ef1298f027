// Files of this process cannot grow past a few bytes while it lives: a full disk that even
// root cannot write past.
#pragma once

#include "platform/safe_write.h"

#include <csignal>
#include <sys/resource.h>

// Lowers the process's file-size limit while it lives. The signal such a write raises is
// ignored as the program ignores it (ignoreFileSizeLimitSignal()); the limit and the
// signal's handling are put back afterwards. Ask nothing of the test framework while it
// lives, since its own files are limited too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        sigaction(SIGXFSZ, nullptr, &oldAction_);
        ignoreFileSizeLimitSignal();
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    struct sigaction oldAction_ {};
};
