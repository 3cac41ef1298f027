// Things that are no regular file, put where a test's program expects one.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A FIFO, which blocks a reader that opens it until a writer comes, at path.
inline void makeFifo(const QString& path)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// A Unix socket's file at path, which nothing listens at any more.
inline void makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path) << path.toStdString();
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << path.toStdString();
}

// Sees whether anything opens the FIFO at path while it lives: the system tells each open of
// it as it completes. A writer of its own waits for a reader and lets it go at once with an
// end of file, so a reader that would wait for a writer goes on, and the test fails instead
// of hanging.
class FifoOpenWatch {
public:
    explicit FifoOpenWatch(const QString& path)
        : path_(QFile::encodeName(path)), opens_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(opens_, path_.constData(), IN_OPEN), 0);
        writer_ = std::thread([this] {
            const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoOpenWatch()
    {
        // A reader of the watch's own lets its writer go.
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
        ::close(opens_);
    }
    FifoOpenWatch(const FifoOpenWatch&) = delete;
    FifoOpenWatch& operator=(const FifoOpenWatch&) = delete;

    // Whether the FIFO was opened so far. The writer's own open completes only when a reader
    // comes, so any open at all means a reader came.
    bool opened()
    {
        alignas(inotify_event) char events[4096];
        while (::read(opens_, events, sizeof events) > 0)
            opened_ = true;
        return opened_;
    }

private:
    QByteArray path_;
    int opens_;
    bool opened_ = false;
    std::thread writer_;
};

// A link to /dev/zero, which gives bytes without end, at path.
inline void makeZeroDevice(const QString& path)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)) << path.toStdString();
}

// A file of size bytes whose zeros take no room on the disk, starting with head.
inline void makeSparseFile(const QString& path, qint64 size, const QByteArray& head = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(head), head.size());
    ASSERT_TRUE(file.resize(size));
}

// The type bits of what path names (links followed), 0 when nothing is there.
inline mode_t fileType(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT
                                                                     : mode_t(0);
}

// The things that are no regular file, each with the type it keeps when left alone.
struct SpecialFile {
    const char* name;
    std::function<void(const QString& path)> make;
    mode_t type;
};

inline std::vector<SpecialFile> fifoAndDevice()
{
    return {{"a FIFO", makeFifo, S_IFIFO}, {"a link to /dev/zero", makeZeroDevice, S_IFCHR}};
}

// Three gigabytes, far beyond any file the program reads whole.
inline constexpr qint64 kHugeFileBytes = qint64(3) << 30;

// fifoAndDevice(), and a regular file of kHugeFileBytes zeros.
inline std::vector<SpecialFile> fifoDeviceAndHugeFile()
{
    std::vector<SpecialFile> things = fifoAndDevice();
    things.push_back({"three sparse gigabytes",
                      [](const QString& path) { makeSparseFile(path, kHugeFileBytes); }, S_IFREG});
    return things;
}

// A link to the process's own page map at path: a regular file of the system's that tells a
// size of 0 and gives bytes without end, 8 for each page the process could map.
inline void makeEndlessSystemFile(const QString& path)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), path)) << path.toStdString();
}

// The bytes the process has read so far through the system's read calls, -1 when the system
// does not count them.
inline qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^rchar: (\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(io.read(4096)));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// While it lives, a link at path to the process's own detailed memory map: a regular file of
// the system's that tells a size of 0 and holds text of more than minBytes bytes, as the
// process maps that many pieces of memory for the time (each of them takes several hundred
// bytes of the text).
class LargeSystemTextFile {
public:
    LargeSystemTextFile(const QString& path, qint64 minBytes)
        : page_(size_t(::sysconf(_SC_PAGESIZE))), pages_(size_t(minBytes / 256 + 2)),
          memory_(::mmap(nullptr, pages_ * page_, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        EXPECT_NE(memory_, MAP_FAILED);
        if (memory_ == MAP_FAILED)
            return;
        // Neighbours of other rights stay apart: a piece each.
        for (size_t i = 0; i < pages_; i += 2)
            EXPECT_EQ(::mprotect(static_cast<char*>(memory_) + i * page_, page_, PROT_READ), 0);
        EXPECT_TRUE(QFile::link(QStringLiteral("/proc/self/smaps"), path)) << path.toStdString();
    }
    ~LargeSystemTextFile()
    {
        if (memory_ != MAP_FAILED)
            ::munmap(memory_, pages_ * page_);
    }
    LargeSystemTextFile(const LargeSystemTextFile&) = delete;
    LargeSystemTextFile& operator=(const LargeSystemTextFile&) = delete;

private:
    size_t page_;
    size_t pages_;
    void* memory_;
};
