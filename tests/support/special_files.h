// Things that are no regular file, put where a test's program expects one.
#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

// A FIFO, which blocks a reader that opens it until a writer comes, at path.
inline void makeFifo(const QString& path)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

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
