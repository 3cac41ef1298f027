// Tests that only a live owner of the lock file keeps a second copy of the program from starting.
#include "mainwindow/program_entry.h"
#include "platform/single_instance.h"
#include "support/message_recorder.h"
#include "support/qt_print.h"
#include "support/special_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The id of a process that has ended and been reaped.
qint64 deadPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A lock file's text as a running program writes it: its pid, its name and its machine.
QByteArray lockText(qint64 pid, const QString& hostName)
{
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           hostName.toUtf8() + '\n';
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(SingleInstanceStart, OnlyALiveOwnerKeepsTheProgramFromStarting)
{
    struct Case {
        const char* name;
        // Prepares the lock at the path; may hold it in the test's own lock.
        std::function<void(const QString& path, std::unique_ptr<QLockFile>& held)> prepare;
        bool starts;
    };
    const QString host = QSysInfo::machineHostName();
    const Case cases[] = {
        {"no lock file", [](const QString&, auto&) {}, true},
        {"an empty lock file", [](const QString& path, auto&) { putFile(path, {}); }, true},
        {"a lock file of garbage",
         [](const QString& path, auto&) { putFile(path, "\xff\xfe not a lock\n\n"); }, true},
        {"a lock naming an ended process",
         [host](const QString& path, auto&) { putFile(path, lockText(deadPid(), host)); }, true},
        {"a lock naming another machine",
         [](const QString& path, auto&) {
             putFile(path, lockText(QCoreApplication::applicationPid(), u"elsewhere.invalid"_s));
         },
         true},
        {"a lock naming a running process that does not hold it",
         [host](const QString& path, auto&) {
             putFile(path, lockText(QCoreApplication::applicationPid(), host));
         },
         true},
        {"a lock held by a running process",
         [](const QString& path, std::unique_ptr<QLockFile>& held) {
             held = std::make_unique<QLockFile>(path);
             ASSERT_TRUE(held->tryLock(0));
         },
         false},
        {"a lock held by a running process whose file was garbled",
         [](const QString& path, std::unique_ptr<QLockFile>& held) {
             held = std::make_unique<QLockFile>(path);
             ASSERT_TRUE(held->tryLock(0));
             putFile(path, "garbage");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SingleInstanceLock lock(singleInstanceName(), dir.path());
        std::unique_ptr<QLockFile> held;
        c.prepare(lock.fileName(), held);
        MessageRecorder boxes;
        EXPECT_EQ(ensureSingleInstance(lock), c.starts);
        EXPECT_EQ(lock.isLocked(), c.starts);
        EXPECT_EQ(boxes.texts.size(), c.starts ? 0 : 1);
        if (c.starts) {
            // The lock is now this process's: a further start is refused.
            SingleInstanceLock second(singleInstanceName(), dir.path());
            EXPECT_FALSE(second.tryLock());
        } else {
            // The running owner keeps its lock.
            EXPECT_TRUE(held->isLocked());
            EXPECT_TRUE(QFile::exists(lock.fileName()));
        }
    }
}

TEST(SingleInstanceStart, ALockFolderThatCannotBeMadeDoesNotStopTheStart)
{
    QTemporaryDir dir;
    // A folder below a file cannot be made.
    putFile(dir.filePath(u"file"_s), "x");
    SingleInstanceLock lock(singleInstanceName(), dir.filePath(u"file/locks"_s));
    MessageRecorder boxes;
    EXPECT_TRUE(ensureSingleInstance(lock));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// A FIFO or a device where the lock file belongs is no lock of a running copy either: the
// program starts at once, without waiting on the FIFO or reading the device, and with no
// box; the thing stays as it was.
TEST(SingleInstanceStart, AFifoOrADeviceInTheLockFilesPlaceDoesNotStopTheStart)
{
    for (const SpecialFile& c : fifoAndDevice()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SingleInstanceLock lock(singleInstanceName(), dir.path());
        c.make(lock.fileName());
        MessageRecorder boxes;
        EXPECT_TRUE(ensureSingleInstance(lock));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(fileType(lock.fileName()), c.type);
    }
}

// A folder where the lock file belongs is no lock of a running copy: the program starts,
// with no box, and the folder and what it holds stay.
TEST(SingleInstanceStart, AFolderInTheLockFilesPlaceDoesNotStopTheStart)
{
    QTemporaryDir dir;
    SingleInstanceLock lock(singleInstanceName(), dir.path());
    ASSERT_TRUE(QDir().mkpath(lock.fileName()));
    putFile(QDir(lock.fileName()).filePath(u"kept.txt"_s), "kept");
    MessageRecorder boxes;
    EXPECT_TRUE(ensureSingleInstance(lock));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(lock.fileName()).isDir());
    EXPECT_TRUE(QFile::exists(QDir(lock.fileName()).filePath(u"kept.txt"_s)));
}

} // namespace
