// Limits on the files the process writes, for tests of prints that cannot be written whole.
#pragma once

#include "support/file_size_limit.h"

#include <sys/stat.h>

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
