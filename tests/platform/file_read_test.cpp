// Tests of reading files: only regular files, within a bound, and the reasons of a failure in
// both languages.
#include "platform/file_read.h"
#include "platform/safe_write.h"

#include "support/special_files.h"
#include "support/user_locale.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Only a regular file is read, and only up to the size asked for: a FIFO would keep the
// reader waiting for good and a device would give bytes without end.
TEST(FileRead, ReadingRefusesAnythingButARegularFileOfTheSizeAskedFor)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"fifo.txt"_s);
    makeFifo(fifo);
    const QString zero = dir.filePath(u"zero.txt"_s);
    makeZeroDevice(zero);
    const QString huge = dir.filePath(u"huge.txt"_s);
    makeSparseFile(huge, kHugeFileBytes);
    for (const QString& path : {fifo, zero, dir.path(), huge}) {
        SCOPED_TRACE(path.toStdString());
        QByteArray read = "untouched";
        Reason error;
        EXPECT_FALSE(readFileBytes(path, &read, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read, "untouched");
        DecodedText decoded;
        EXPECT_FALSE(readTextFile(path, &decoded, nullptr));
    }
    EXPECT_TRUE(readFileHead(fifo, 16).isEmpty());
    EXPECT_TRUE(readFileHead(zero, 16).isEmpty());
    EXPECT_EQ(readFileHead(huge, 16), QByteArray(16, '\0'));
    QByteArray small;
    ASSERT_TRUE(writeFileSafely(dir.filePath(u"small.txt"_s), "12345", nullptr));
    EXPECT_FALSE(readFileBytes(dir.filePath(u"small.txt"_s), &small, nullptr, 4));
    EXPECT_TRUE(readFileBytes(dir.filePath(u"small.txt"_s), &small, nullptr, 5));
    EXPECT_EQ(small, "12345");
}

// A file of the system's tells a size of 0 whatever it holds: the read goes by what it gives,
// whole within the bound, and stops past the bound however long the file goes on, having read
// little more than the bound, with the reason of a file too large.
TEST(FileRead, ReadsStopPastTheBoundWhateverSizeTheFileTells)
{
    QTemporaryDir dir;
    const QString endless = dir.filePath(u"endless.txt"_s);
    makeEndlessSystemFile(endless);
    const QString maps = dir.filePath(u"maps.txt"_s);
    ASSERT_TRUE(QFile::link(u"/proc/self/maps"_s, maps));
    ASSERT_EQ(QFileInfo(endless).size(), 0);
    ASSERT_EQ(QFileInfo(maps).size(), 0);

    QByteArray read;
    EXPECT_TRUE(readFileBytes(maps, &read, nullptr));
    EXPECT_TRUE(read.endsWith('\n')) << read.size();

    Reason expected{u"The file is too large: more than 1048576 bytes."_s,
                    u"ファイルが大きすぎます：1048576 バイトを超えています。"_s};
    expected.tooLarge = true;
    const qint64 before = bytesReadByProcess();
    ASSERT_GE(before, 0);
    Reason error;
    read = "untouched";
    EXPECT_FALSE(readFileBytes(endless, &read, &error));
    EXPECT_EQ(read, "untouched");
    EXPECT_EQ(error, expected);
    EXPECT_LT(bytesReadByProcess() - before, kMaxSourceFileBytes + (qint64(1) << 17));
    EXPECT_FALSE(readTextFile(endless, nullptr, nullptr));
    // The head is what the file gives, not what it tells.
    EXPECT_EQ(readFileHead(endless, kTextProbeBytes).size(), kTextProbeBytes);
}

TEST(FileRead, ReadingAMissingFileSaysWhy)
{
    QTemporaryDir dir;
    Reason error;
    DecodedText read;
    EXPECT_FALSE(readTextFile(dir.filePath(u"missing.txt"_s), &read, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The reasons of the program's own come in both languages, for a box to speak its own, and so
// does a reason the system gives, in the words the system has in each.
TEST(FileRead, ItsOwnReasonsAndTheSystemsComeInBothLanguages)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"fifo.txt"_s);
    makeFifo(fifo);
    const QString small = dir.filePath(u"small.txt"_s);
    ASSERT_TRUE(writeFileSafely(small, "12345", nullptr));
    const Reason notRegular{u"It is not a regular file (a folder, a FIFO or a device)."_s,
                            u"通常のファイルではありません（フォルダ、FIFO またはデバイス）。"_s};
    struct Case {
        const char* name;
        std::function<bool(Reason*)> fail;
        Reason reason;
    };
    const Case cases[] = {
        {"reading a FIFO", [&](Reason* r) { return readFileBytes(fifo, nullptr, r); }, notRegular},
        {"writing onto a FIFO", [&](Reason* r) { return writeFileSafely(fifo, "x", r); },
         notRegular},
        {"reading more than asked for",
         [&](Reason* r) { return readFileBytes(small, nullptr, r, 4); },
         {u"The file is too large: 5 bytes."_s, u"ファイルが大きすぎます：5 バイト。"_s}},
        {"reading a missing file",
         [&](Reason* r) { return readFileBytes(dir.filePath(u"missing.txt"_s), nullptr, r); },
         {u"No such file or directory"_s, u"そのようなファイルやディレクトリはありません"_s}},
        {"writing into a file as into a folder",
         [&](Reason* r) { return writeFileSafely(small + u"/inner.txt"_s, "x", r); },
         {u"Not a directory"_s, u"ディレクトリではありません"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reason reason;
        EXPECT_FALSE(c.fail(&reason));
        EXPECT_EQ(reason.english, c.reason.english);
        EXPECT_EQ(reason.japanese, c.reason.japanese);
    }
    // A number the system has no words for is told in English alone; 0 is no error.
    EXPECT_EQ(Reason::fromErrno(9999), (Reason{u"Unknown error 9999"_s, u"Unknown error 9999"_s}));
    EXPECT_TRUE(Reason::fromErrno(0).isEmpty());
}

// The user's list of message languages names the words of the Japanese locale before it does:
// a list without Japanese must not give a Japanese window the words of another language.
TEST(FileRead, TheSystemsJapaneseReasonIsJapaneseOrEnglish)
{
    struct Case {
        const char* languages;
        QString japanese;
    };
    const Case cases[] = {
        {"de", u"Read-only file system"_s},
        {"en_US:en", u"Read-only file system"_s},
        {"ja:en", u"読み込み専用ファイルシステムです"_s},
        {"", u"読み込み専用ファイルシステムです"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages);
        const UserLanguageList list(c.languages);
        const Reason reason = Reason::fromErrno(EROFS);
        EXPECT_EQ(reason.english, u"Read-only file system"_s);
        EXPECT_EQ(reason.japanese, c.japanese);
    }
}
