// The calls that name a folder, noted by standing in front of the C library's
// own: a test binary that uses WindowThreadFolderCalls defines these calls, so the program's
// and Qt's calls come here first and go on to the library's.
#include "support/window_thread_folder_calls.h"
#include "support/bounded_wait.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<bool> watching = false;
std::atomic<bool> newThreads = false;
std::atomic<pid_t> watcher;
std::mutex notedLock;
// What is noted of one folder: its path, where it is reached, and whether a read of its own
// link is left out.
struct Watched {
    std::string folder;
    std::string place;
    bool ownLinkRead = false;
};

// Under the lock, as what is noted: the folders, and the threads there were as the notes began.
std::vector<Watched> watchedFolders;
std::set<pid_t> earlier;
std::vector<std::string> noted;

std::atomic<bool> holdingFile = false;
std::mutex holdLock;
std::condition_variable letGoneChanged;
// Under holdLock: the file whose first call is held, the thread that holds it and is never held,
// the thread held there once one came, and whether it was let go.
std::string heldFile;
pid_t holder = 0;
pid_t heldThread = 0;
bool waiting = false;
bool letGone = false;

// The path made absolute, its empty and "." parts and a trailing slash left out, by its name
// alone: nothing is asked of the folders on the way.
std::string absolute(const char* path, int dirfd)
{
    std::string joined;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (dirfd != AT_FDCWD || !::getcwd(cwd, sizeof cwd))
            return {};
        joined = std::string(cwd) + '/';
    }
    joined += path;
    std::string clean;
    size_t at = 0;
    while (at < joined.size()) {
        size_t end = joined.find('/', at);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(at, end - at);
        if (!part.empty() && part != ".")
            clean += '/' + part;
        at = end + 1;
    }
    return clean.empty() ? std::string("/") : clean;
}

// The calls the notes make themselves, which are not noted.
thread_local bool noting = false;

// Where path leads, its links followed by the library's own call, as the system reaches it: the
// last part too when follows; empty when the folder it names is not there.
std::string reached(const std::string& path, bool follows)
{
    using RealPath = char* (*)(const char*, char*);
    static const auto real = reinterpret_cast<RealPath>(::dlsym(RTLD_NEXT, "realpath"));
    char resolved[PATH_MAX];
    if (follows && real(path.c_str(), resolved))
        return resolved;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return {};
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (!real(folder.c_str(), resolved))
        return {};
    const std::string name = path.substr(slash + 1);
    return std::string(resolved) == "/" ? '/' + name : resolved + ('/' + name);
}

bool within(const std::string& path, const std::string& folder)
{
    return !path.empty() && !folder.empty() && (path == folder || path.starts_with(folder + '/'));
}

// Whether the call is a read of the link that is the watched folder's own entry, which asks only
// the folder that holds it, where that is left out.
bool ownLink(const Watched& watched, std::string_view call, const std::string& path)
{
    return watched.ownLinkRead && call == "readlink" &&
           (path == watched.folder || path == watched.place);
}

// Notes the call when it names the folder, or reaches it through a link on its path (or, for a
// call that follows it, at its end).
void note(const char* call, const char* path, int dirfd = AT_FDCWD, bool follows = true)
{
    if (!path || noting || !watching.load(std::memory_order_acquire))
        return;
    const pid_t self = ::gettid();
    const std::string full = absolute(path, dirfd);
    {
        const std::lock_guard lock(notedLock);
        if (self != watcher.load() && (!newThreads.load() || earlier.contains(self)))
            return;
        for (const Watched& watched : watchedFolders)
            if (within(full, watched.folder) && !ownLink(watched, call, full)) {
                noted.push_back(std::string(call) + ' ' + full);
                return;
            }
    }
    noting = true;
    const std::string there = full.empty() ? std::string() : reached(full, follows);
    noting = false;
    const std::lock_guard lock(notedLock);
    for (const Watched& watched : watchedFolders)
        if (within(there, watched.place) && !ownLink(watched, call, there)) {
            noted.push_back(std::string(call) + ' ' + full + " -> " + there);
            return;
        }
}

// Holds the call of path when it is the held file's first call off the holder's thread. A call
// held past the limit fails the test and goes on: the holder may be waiting for its thread.
void holdIfHeld(const char* path, int dirfd)
{
    if (!path || !holdingFile.load(std::memory_order_acquire))
        return;
    const pid_t self = ::gettid();
    const std::string full = absolute(path, dirfd);
    std::unique_lock lock(holdLock);
    if (self == holder || full != heldFile || heldThread != 0)
        return;
    heldThread = self;
    waiting = true;
    const bool letGo = letGoneChanged.wait_for(lock, kThreadWaitLimit, [] { return letGone; });
    waiting = false;
    lock.unlock();
    letGoneChanged.notify_all();
    if (!letGo)
        ADD_FAILURE() << waitedTooLong("the test to let go of the call of " + full +
                                       " it holds: the window thread waits for that call?");
}

// The name of a call of the library, as a template argument.
template <size_t N> struct CallName {
    constexpr CallName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// Whether a call of that name follows a link at the end of its path.
constexpr bool followsLastLink(std::string_view name)
{
    return name != "lstat" && name != "lstat64" && name != "readlink";
}

// Notes the call of path, which follows a link at its end when follows, then makes the
// library's own call of that name.
template <CallName name, typename Call, typename... Args>
auto passOnFollowing(bool follows, const char* path, int dirfd, Args... args)
{
    static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name.text));
    holdIfHeld(path, dirfd);
    note(name.text, path, dirfd, follows);
    return real(args...);
}

template <CallName name, typename Call, typename... Args>
auto passOn(const char* path, int dirfd, Args... args)
{
    return passOnFollowing<name, Call>(followsLastLink(name.text), path, dirfd, args...);
}

// The mode an open passes on: given only when the call makes a file.
mode_t modeOf(int flags, va_list rest)
{
    const bool makes = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return makes ? va_arg(rest, mode_t) : 0;
}

} // namespace

WindowThreadFolderCalls::WindowThreadFolderCalls(const QString& folder, NotedThreads threads)
    : WindowThreadFolderCalls(QList<WatchedFolder>{{folder, Watch::Folder}}, threads)
{
}

WindowThreadFolderCalls::WindowThreadFolderCalls(const QList<WatchedFolder>& folders,
                                                 NotedThreads threads)
{
    // Listed before the lock: the listing's own calls come to note() too.
    std::set<pid_t> running;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* task = ::readdir(tasks))
            if (task->d_name[0] != '.')
                running.insert(static_cast<pid_t>(std::stol(task->d_name)));
        ::closedir(tasks);
    }
    const std::lock_guard lock(notedLock);
    noted.clear();
    watchedFolders.clear();
    noting = true;
    for (const WatchedFolder& folder : folders) {
        Watched watched;
        watched.folder = absolute(QFile::encodeName(folder.path).constData(), AT_FDCWD);
        watched.place = reached(watched.folder, true);
        watched.ownLinkRead = folder.watch == Watch::Folder;
        watchedFolders.push_back(std::move(watched));
    }
    noting = false;
    earlier = std::move(running);
    newThreads.store(threads == NotedThreads::WindowAndNew);
    watcher.store(::gettid());
    watching.store(true, std::memory_order_release);
}

WindowThreadFolderCalls::~WindowThreadFolderCalls()
{
    watching.store(false, std::memory_order_release);
}

QStringList WindowThreadFolderCalls::calls() const
{
    const std::lock_guard lock(notedLock);
    QStringList calls;
    for (const std::string& call : noted)
        calls.append(QString::fromLocal8Bit(call));
    return calls;
}

HeldFileCall::HeldFileCall(const QString& path)
{
    const std::lock_guard lock(holdLock);
    heldFile = absolute(path.toLocal8Bit().constData(), AT_FDCWD);
    holder = ::gettid();
    heldThread = 0;
    waiting = false;
    letGone = false;
    holdingFile.store(true, std::memory_order_release);
}

HeldFileCall::~HeldFileCall()
{
    letGo();
    // The held call has gone on before the next hold can begin.
    std::unique_lock lock(holdLock);
    letGoneChanged.wait(lock, [] { return !waiting; });
    holdingFile.store(false, std::memory_order_release);
}

bool HeldFileCall::holding() const
{
    const std::lock_guard lock(holdLock);
    return waiting;
}

void HeldFileCall::letGo()
{
    {
        const std::lock_guard lock(holdLock);
        letGone = true;
    }
    letGoneChanged.notify_all();
}

extern "C" {

int stat(const char* path, struct stat* status) noexcept
{
    return passOn<"stat", int (*)(const char*, struct stat*)>(path, AT_FDCWD, path, status);
}

int stat64(const char* path, struct stat64* status) noexcept
{
    return passOn<"stat64", int (*)(const char*, struct stat64*)>(path, AT_FDCWD, path, status);
}

int lstat(const char* path, struct stat* status) noexcept
{
    return passOn<"lstat", int (*)(const char*, struct stat*)>(path, AT_FDCWD, path, status);
}

int lstat64(const char* path, struct stat64* status) noexcept
{
    return passOn<"lstat64", int (*)(const char*, struct stat64*)>(path, AT_FDCWD, path, status);
}

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* status) noexcept
{
    return passOnFollowing<"statx", int (*)(int, const char*, int, unsigned int, struct statx*)>(
        (flags & AT_SYMLINK_NOFOLLOW) == 0, path, dirfd, dirfd, path, flags, mask, status);
}

int access(const char* path, int mode) noexcept
{
    return passOn<"access", int (*)(const char*, int)>(path, AT_FDCWD, path, mode);
}

ssize_t readlink(const char* path, char* buffer, size_t size) noexcept
{
    return passOn<"readlink", ssize_t (*)(const char*, char*, size_t)>(path, AT_FDCWD, path, buffer,
                                                                       size);
}

char* realpath(const char* path, char* resolved) noexcept
{
    return passOn<"realpath", char* (*)(const char*, char*)>(path, AT_FDCWD, path, resolved);
}

int mkdir(const char* path, mode_t mode) noexcept
{
    return passOn<"mkdir", int (*)(const char*, mode_t)>(path, AT_FDCWD, path, mode);
}

int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = modeOf(flags, rest);
    va_end(rest);
    return passOn<"open", int (*)(const char*, int, ...)>(path, AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = modeOf(flags, rest);
    va_end(rest);
    return passOn<"open64", int (*)(const char*, int, ...)>(path, AT_FDCWD, path, flags, mode);
}

DIR* opendir(const char* path)
{
    return passOn<"opendir", DIR* (*)(const char*)>(path, AT_FDCWD, path);
}

int inotify_add_watch(int fd, const char* path, uint32_t mask) noexcept
{
    return passOn<"inotify_add_watch", int (*)(int, const char*, uint32_t)>(path, AT_FDCWD, fd,
                                                                            path, mask);
}

} // extern "C"
