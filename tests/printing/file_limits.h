// Limits on the files the process writes, for tests of prints that cannot be written whole.
#pragma once

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Lets no file of this process grow past the given size while it lives, as a full disk
// would: writes beyond it fail instead of raising SIGXFSZ. Ask nothing of the test framework
// while it lives, since its own files are limited too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// The process's file-mode mask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(umask(mask)) {}
    ~Umask() { umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous_;
};

// The permission bits of a file, or -1 when it does not exist.
inline int permissionBits(const char* path)
{
    struct stat info {};
    return stat(path, &info) == 0 ? int(info.st_mode & 07777) : -1;
}
