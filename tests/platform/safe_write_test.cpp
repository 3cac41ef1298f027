// Tests of safe writes: replacing a file only when all was written, links, permissions, and
// what cut-short writes leave behind.
#include "platform/file_read.h"
#include "platform/link_walk.h"
#include "platform/safe_write.h"
#include "support/file_bytes.h"
#include "support/killed_during_write.h"
#include "support/system_call_filter.h"
#include "support/user_permissions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

TEST(SafeWrite, SafeWriteReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.ini"_s);
    Reason error;
    ASSERT_TRUE(writeFileSafely(path, "old", &error)) << error.english.toStdString();
    ASSERT_TRUE(writeFileSafely(path, "new", &error)) << error.english.toStdString();
    DecodedText read;
    ASSERT_TRUE(readTextFile(path, &read, &error));
    EXPECT_EQ(read.text, u"new"_s);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"a.ini"_s});
}

// A file that already holds the bytes is not written again; any other is, an
// empty text included, and a missing file is made.
TEST(SafeWrite, SafeWriteLeavesAFileThatHoldsTheBytesAlready)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    ASSERT_TRUE(writeFileSafely(path, "same", nullptr));
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    auto setOld = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    auto modified = [&] { return QFileInfo(path).lastModified(); };
    setOld();
    ASSERT_TRUE(writeFileSafely(path, "same", nullptr));
    EXPECT_EQ(modified(), old);
    // Another text of the same length, then an empty one, are written.
    ASSERT_TRUE(writeFileSafely(path, "sane", nullptr));
    EXPECT_NE(modified(), old);
    setOld();
    ASSERT_TRUE(writeFileSafely(path, "", nullptr));
    EXPECT_NE(modified(), old);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    const QString missing = dir.filePath(u"b.txt"_s);
    ASSERT_TRUE(writeFileSafely(missing, "", nullptr));
    EXPECT_TRUE(QFileInfo(missing).isFile());
}

TEST(SafeWrite, SafeWriteThatCannotWriteSaysWhy)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(u"file"_s);
    ASSERT_TRUE(writeFileSafely(notAFolder, "x", nullptr));
    Reason error;
    EXPECT_FALSE(writeFileSafely(notAFolder + u"/a.ini"_s, "y", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A name as long as a folder allows still saves: the temporary file has a short name of its
// own, not the old name with an ending added.
TEST(SafeWrite, SafeWriteSavesUnderTheLongestNames)
{
    struct Case {
        const char* name;
        QString fileName;
    };
    const Case cases[] = {
        {"249 bytes", QString(245, u'b') + u".txt"_s},
        {"255 bytes", QString(251, u'a') + u".txt"_s},
        {"255 bytes of Japanese", QString(84, u'図') + u".tx"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.fileName);
        Reason error;
        ASSERT_TRUE(writeFileSafely(path, "old", &error)) << error.english.toStdString();
        ASSERT_TRUE(writeFileSafely(path, "new", &error)) << error.english.toStdString();
        QByteArray read;
        ASSERT_TRUE(readFileBytes(path, &read, &error));
        EXPECT_EQ(read, "new");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.fileName});
    }
}

// The replaced file keeps its permissions, and a link its being a link.
TEST(SafeWrite, SafeWriteKeepsThePermissionsAndALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    ASSERT_TRUE(writeFileSafely(path, "old", nullptr));
    constexpr auto kEveryone =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));
    const QString link = dir.filePath(u"link.txt"_s);
    ASSERT_TRUE(QFile::link(path, link));
    Reason error;
    ASSERT_TRUE(writeFileSafely(link, "new", &error)) << error.english.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QByteArray read;
    ASSERT_TRUE(readFileBytes(path, &read, &error));
    EXPECT_EQ(read, "new");
    EXPECT_EQ(QFile::permissions(path) & kEveryone, kept);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{u"a.txt"_s, u"link.txt"_s}));
}

// However the links to a file are chained (absolute, relative, through a linked folder, to a
// file not there yet), a save replaces the file at the end of the chain and keeps every link.
TEST(SafeWrite, SafeWriteThroughAChainOfLinksReplacesTheFileAtItsEnd)
{
    struct Case {
        const char* name;
        // Links made in order, each a name in the test's folder and the text it holds.
        std::vector<std::pair<QString, QString>> links;
        QString written; // the name the save is given
        QString end;     // the file that must get the bytes
    };
    const Case cases[] = {
        {"absolute links",
         {{u"b.cas"_s, u"@/real/c.cas"_s}, {u"a.cas"_s, u"@/b.cas"_s}},
         u"a.cas"_s,
         u"real/c.cas"_s},
        {"relative links",
         {{u"b.cas"_s, u"real/c.cas"_s}, {u"a.cas"_s, u"b.cas"_s}},
         u"a.cas"_s,
         u"real/c.cas"_s},
        // "../c.cas" in a folder reached through a link means the real folder's parent.
        {"a relative link read through a linked folder",
         {{u"real/sub/d.cas"_s, u"../c.cas"_s}, {u"course"_s, u"real/sub"_s}},
         u"course/d.cas"_s,
         u"real/c.cas"_s},
        // The ".." of the name given steps out of where the linked folder leads.
        {"a name whose \"..\" follows a linked folder",
         {{u"course"_s, u"real/sub"_s}},
         u"course/../c.cas"_s,
         u"real/c.cas"_s},
        {"a chain to a file not there yet",
         {{u"b.cas"_s, u"real/new.cas"_s}, {u"a.cas"_s, u"b.cas"_s}},
         u"a.cas"_s,
         u"real/new.cas"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"real/sub"_s));
        ASSERT_TRUE(writeFileSafely(dir.filePath(u"real/c.cas"_s), "old", nullptr));
        for (const auto& [name, target] : c.links) {
            const QByteArray to =
                QFile::encodeName(target.startsWith(u'@') ? dir.path() + target.mid(1) : target);
            ASSERT_EQ(::symlink(to.constData(), QFile::encodeName(dir.filePath(name)).constData()),
                      0);
        }
        Reason error;
        ASSERT_TRUE(writeFileSafely(dir.filePath(c.written), "new", &error))
            << error.english.toStdString();
        QByteArray read;
        ASSERT_TRUE(readFileBytes(dir.filePath(c.end), &read, &error))
            << error.english.toStdString();
        EXPECT_EQ(read, "new");
        for (const auto& link : c.links)
            EXPECT_TRUE(QFileInfo(dir.filePath(link.first)).isSymLink())
                << link.first.toStdString();
        // Nothing else was written: no temporary file, no copy beside a link.
        EXPECT_EQ(QDir(dir.filePath(u"real"_s)).entryList(QDir::Files | QDir::Hidden),
                  c.end == u"real/c.cas"_s ? QStringList{u"c.cas"_s}
                                           : (QStringList{u"c.cas"_s, u"new.cas"_s}));
    }
}

// A chain of links that never ends is refused, and nothing is written.
TEST(SafeWrite, SafeWriteThroughALoopOfLinksFailsAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath(u"b.cas"_s), dir.filePath(u"a.cas"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"a.cas"_s), dir.filePath(u"b.cas"_s)));
    Reason error;
    EXPECT_FALSE(writeFileSafely(dir.filePath(u"a.cas"_s), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{u"a.cas"_s, u"b.cas"_s}));
}

// A chain of as many links as the system follows on one path is saved through; one more is a
// loop, refused with the system's reason, and nothing is written.
TEST(SafeWrite, SafeWriteFollowsAsManyLinksAsTheSystem)
{
    for (const int links : {kLinksOnAPath, kLinksOnAPath + 1}) {
        SCOPED_TRACE(links);
        QTemporaryDir dir;
        for (int i = 0; i < links; ++i)
            ASSERT_TRUE(QFile::link(i + 1 == links ? u"end.cas"_s : u"l%1"_s.arg(i + 1),
                                    dir.filePath(u"l%1"_s.arg(i))));
        Reason error;
        const bool saved = writeFileSafely(dir.filePath(u"l0"_s), "new", &error);
        EXPECT_EQ(saved, links <= kLinksOnAPath);
        EXPECT_EQ(QFileInfo::exists(dir.filePath(u"end.cas"_s)), saved);
        if (!saved) {
            EXPECT_EQ(error, Reason::fromErrno(ELOOP));
        }
    }
}

// A name of a folder's form (a trailing "/", a "..", a link whose target ends in "/") names no
// file to write, even where a file of that name lies: the save is refused and the file kept.
TEST(SafeWrite, SafeWriteRefusesANameOfAFoldersForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    ASSERT_TRUE(writeFileSafely(dir.filePath(u"a.cas"_s), "old", nullptr));
    ASSERT_TRUE(QFile::link(u"a.cas/"_s, dir.filePath(u"slash.cas"_s)));
    for (const QString& name : {u"a.cas/"_s, u"slash.cas"_s, u"a.cas/."_s, u"sub/.."_s}) {
        SCOPED_TRACE(name.toStdString());
        Reason error;
        EXPECT_FALSE(writeFileSafely(dir.filePath(name), "new", &error));
        EXPECT_FALSE(error.isEmpty());
        QByteArray read;
        ASSERT_TRUE(readFileBytes(dir.filePath(u"a.cas"_s), &read, nullptr));
        EXPECT_EQ(read, "old");
    }
}

namespace {

// A file in the folder, unchanged since the time given.
void putFileAt(const QString& path, const QByteArray& bytes, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// A name in a folder's form tells the system's own reason: no file is made under the name of a
// folder that is not there (EISDIR), nor found below a file (ENOTDIR). Nothing is written.
TEST(SafeWrite, SafeWriteOfAFoldersFormTellsTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFileSafely(dir.filePath(u"a.cas"_s), "old", nullptr));
    const QStringList before = entriesOf(dir.path());
    const std::pair<QString, int> cases[] = {{u"new3/"_s, EISDIR}, {u"a.cas/"_s, ENOTDIR}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name.toStdString());
        Reason error;
        EXPECT_FALSE(writeFileSafely(dir.filePath(name), "new", &error));
        EXPECT_EQ(error, Reason::fromErrno(reason));
        EXPECT_EQ(entriesOf(dir.path()), before);
    }
}

// The names of the temporary files a save writes: a long random part and an ending of their
// own, which nobody types. A name of the old short form, or one a user might give, is none.
TEST(SafeWrite, TemporaryFilesOfSavesHaveNamesNobodyTypes)
{
    const QString made = temporarySavePath(u"/home/a/SRC/prog.txt"_s, 0x0123456789ABCDEFULL);
    EXPECT_TRUE(made.startsWith(u"/home/a/SRC/.vorkenta-"_s)) << made.toStdString();
    EXPECT_TRUE(made.endsWith(u"-0123456789abcdef.unsaved"_s)) << made.toStdString();
    EXPECT_TRUE(isTemporarySaveName(made));
    // A print's write takes a name of the same form, with an ending of its own.
    const QString printed =
        temporarySavePath(u"/home/a/SRC/prog.pdf"_s, 0x0123456789ABCDEFULL, WriteKind::Print);
    EXPECT_TRUE(printed.startsWith(u"/home/a/SRC/.vorkenta-"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith(u"-0123456789abcdef.unprinted"_s)) << printed.toStdString();
    EXPECT_TRUE(isTemporarySaveName(printed));
    // Each file's saves have names of their own.
    EXPECT_NE(temporarySavePath(u"/home/a/SRC/other.txt"_s, 1).section(u'-', 1, 1),
              temporarySavePath(u"/home/a/SRC/prog.txt"_s, 1).section(u'-', 1, 1));
    for (const char* name :
         {".vorkenta-abc", ".vorkenta-1", ".vorkenta-notes", ".vorkenta-backup", ".vorkenta-mine",
          ".vorkenta-1z141z3", ".vorkenta-0123456789abcdef-0123456789abcdef",
          ".vorkenta-0123456789abcdef-0123456789abcdef.unsaved.txt",
          ".vorkenta-0123456789ABCDEF-0123456789abcdef.unsaved", "prog.unsaved",
          ".vorkenta-0123456789abcdef-0123456789abcdef.unprinted.pdf", "prog.unprinted"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isTemporarySaveName(u"/home/a/SRC/"_s + QString::fromLatin1(name)));
    }
}

// A save leaves every file of the folder that it did not make, whatever its name and age:
// the user's own files named ".vorkenta-" and a few letters survive. Of what
// earlier saves of the same file left behind, only a file that holds the very bytes just
// saved goes: it is no longer the only copy of its text.
TEST(SafeWrite, SafeWriteLeavesEveryFileItCannotShowItMadeAndIsNotTheOnlyCopy)
{
    QTemporaryDir dir;
    const auto path = [&](const QString& name) { return dir.filePath(name); };
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-20 * 60);
    const QString saved = path(u"a.cas"_s);
    const QString sameText = temporarySavePath(saved, 1);
    const QString newerText = temporarySavePath(saved, 2);
    const QString otherFiles = temporarySavePath(path(u"b.cas"_s), 3);
    for (const char* name : {".vorkenta-abc", ".vorkenta-1", ".vorkenta-notes", ".vorkenta-backup",
                             ".vorkenta-mine", ".vorkenta-1z141z3"})
        putFileAt(path(QString::fromLatin1(name)), "the user's own", old);
    putFileAt(sameText, "new", old);
    putFileAt(newerText, "newer, never renamed", old);
    putFileAt(otherFiles, "new", old);
    QStringList expected = entriesOf(dir.path());

    Reason error;
    ASSERT_TRUE(writeFileSafely(saved, "new", &error)) << error.english.toStdString();

    expected.removeAll(QFileInfo(sameText).fileName());
    expected.append(u"a.cas"_s);
    expected.sort();
    EXPECT_EQ(entriesOf(dir.path()), expected);
    QFile mine(path(u".vorkenta-mine"_s));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "the user's own");
}

// The leftovers of a file's saves are found, and kept, unless one holds the file's bytes; the
// settings file's own go at start when they are unchanged for 10 minutes and no writer holds
// them, and nothing else does.
TEST(SafeWrite, LeftoversOfSavesAreFoundAndOnlyTheProgramsOwnGo)
{
    QTemporaryDir dir;
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-20 * 60);
    const QDateTime young = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QString source = dir.filePath(u"prog.txt"_s);
    putFileAt(source, "MAIN START", old);
    const QString newer = temporarySavePath(source, 10);
    const QString copy = temporarySavePath(source, 11);
    putFileAt(newer, "MAIN START ; newer", old);
    putFileAt(copy, "MAIN START", old);
    EXPECT_EQ(leftoverSavesOf(source), QStringList{newer});
    EXPECT_FALSE(QFileInfo::exists(copy));

    const QString ini = dir.filePath(u"vorkenta.ini"_s);
    const QString stale = temporarySavePath(ini, 20);
    const QString recent = temporarySavePath(ini, 21);
    const QString inUse = temporarySavePath(ini, 22);
    putFileAt(stale, "[MemoPanel]\nWid", old);
    putFileAt(recent, "[MemoPanel]\nWid", young);
    putFileAt(inUse, "[MemoPanel]\nWid", old);
    putFileAt(dir.filePath(u".vorkenta-k2j9q"_s), "the user's own", old);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(temporarySavePath(ini, 23)).fileName()));
    ASSERT_TRUE(QFile::link(recent, temporarySavePath(ini, 24)));
    // Another program writes this one now: it holds the file locked.
    QFile writer(inUse);
    ASSERT_TRUE(writer.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX), 0);
    QStringList expected = entriesOf(dir.path());

    removeLeftoverSavesOf(ini);
    expected.removeAll(QFileInfo(stale).fileName());
    EXPECT_EQ(entriesOf(dir.path()), expected);
    // The source's leftover is no leftover of the settings file.
    EXPECT_TRUE(QFileInfo::exists(newer));
    // Unlocked, the same file goes at the next start.
    writer.close();
    removeLeftoverSavesOf(ini);
    EXPECT_FALSE(QFileInfo::exists(inUse));
    EXPECT_TRUE(QFileInfo::exists(recent));
}

// No write takes a name of the temporary files' form, of either kind, nor the file a link of
// another name leads to under one: the look for leftovers would take it for one. Nothing is
// made, and the link stays.
TEST(SafeWrite, NoFileIsWrittenUnderANameKeptForTheTemporaryFiles)
{
    QTemporaryDir dir;
    const QString text = temporarySavePath(dir.filePath(u"prog.txt"_s), 1);
    const QString print = temporarySavePath(dir.filePath(u"prog.pdf"_s), 2, WriteKind::Print);
    const QString link = dir.filePath(u"out.pdf"_s);
    ASSERT_TRUE(QFile::link(text, link));
    const QStringList before = entriesOf(dir.path());
    for (const QString& path : {text, print, link}) {
        SCOPED_TRACE(path.toStdString());
        Reason error;
        EXPECT_FALSE(writeFileSafely(path, "MAIN START", &error));
        EXPECT_EQ(error, keptNameReason());
        error.clear();
        EXPECT_FALSE(writePrintSafely(path, "%PDF-1.4\n%%EOF\n", &error));
        EXPECT_EQ(error, keptNameReason());
        bool exists = true;
        error.clear();
        EXPECT_FALSE(mayWriteFile(path, &error, &exists));
        EXPECT_EQ(error, keptNameReason());
    }
    EXPECT_EQ(entriesOf(dir.path()), before);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The print dialog's check says beforehand what the write of the PDF will do: a file is
// written through a new one beside it, so a folder that may not be written refuses a file that
// is there as it refuses a new one, and a file that may not be written is refused in any folder.
TEST(SafeWrite, MayWriteFileAnswersAsTheWriteDoes)
{
    constexpr auto kReadOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const bool folderWritable : {true, false})
        for (const bool there : {false, true})
            for (const bool fileWritable : {true, false}) {
                if (!there && !fileWritable)
                    continue;
                SCOPED_TRACE(testing::Message() << "folder writable " << folderWritable
                                                << ", there " << there << ", file writable "
                                                << fileWritable);
                QTemporaryDir dir;
                const QString folder = dir.filePath(u"out"_s);
                ASSERT_TRUE(QDir().mkdir(folder));
                const QString path = folder + u"/out.pdf"_s;
                if (there) {
                    writeBytes(path, "OLDPDF\n");
                    ASSERT_TRUE(QFile::setPermissions(
                        path, fileWritable ? kReadOnly | QFileDevice::WriteOwner |
                                                 QFileDevice::WriteGroup | QFileDevice::WriteOther
                                           : kReadOnly));
                }
                ASSERT_TRUE(QFile::setPermissions(dir.path(), kFolderOpenToUsers));
                ASSERT_TRUE(QFile::setPermissions(
                    folder, folderWritable ? kFolderOpenToUsers | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther
                                           : kFolderOpenToUsers & ~QFileDevice::WriteOwner));
                Reason may;
                Reason wrote;
                bool exists = !there;
                bool mayWrite = false;
                bool written = false;
                {
                    const UserPermissions asAUser;
                    mayWrite = mayWriteFile(path, &may, &exists);
                    written = writePrintSafely(path, "%PDF-1.4\n%%EOF\n", &wrote);
                }
                EXPECT_EQ(exists, there);
                EXPECT_EQ(mayWrite, folderWritable && fileWritable);
                EXPECT_EQ(mayWrite, written);
                EXPECT_EQ(may, wrote);
                if (!written) {
                    EXPECT_EQ(bytesOf(path), there ? "OLDPDF\n" : QByteArray());
                }
                ASSERT_TRUE(QFile::setPermissions(folder, kFolderOpenToUsers));
            }
}

// What prints of a PDF cut short left beside it goes with its next print, and with a look into
// its folder, which lists none of them: each holds the start of a PDF, or nothing once it is
// unchanged for 10 minutes. A print's name that holds anything else, one a writer holds, one
// just made empty, and what a save of a text of that name left, stay; so does what prints of
// another PDF left, until the look.
TEST(SafeWrite, WhatAPrintCutShortLeftGoesWithTheNextPrintAndTheLook)
{
    QTemporaryDir dir;
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-20 * 60);
    const QDateTime young = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QString pdf = dir.filePath(u"prog.pdf"_s);
    putFileAt(pdf, "%PDF-1.4 older\n%%EOF\n", old);
    struct Leftover {
        const char* name;
        QByteArray bytes;
        QDateTime when;
        bool goesWithThePrint;
        bool goesWithTheLook;
    };
    const QString other = dir.filePath(u"other.pdf"_s);
    const std::vector<std::pair<Leftover, QString>> leftovers = {
        {{"a whole PDF, just left", "%PDF-1.4\n1 0 obj\n%%EOF\n", young, true, true},
         temporarySavePath(pdf, 1, WriteKind::Print)},
        {{"cut in its first bytes", "%PD", young, true, true},
         temporarySavePath(pdf, 2, WriteKind::Print)},
        {{"empty, stale", "", old, true, true}, temporarySavePath(pdf, 3, WriteKind::Print)},
        {{"empty, just made", "", young, false, false},
         temporarySavePath(pdf, 4, WriteKind::Print)},
        {{"no PDF", "the user's own", old, false, false},
         temporarySavePath(pdf, 5, WriteKind::Print)},
        {{"held by a writer", "%PDF-1.4\n", old, false, false},
         temporarySavePath(pdf, 6, WriteKind::Print)},
        {{"a text's", "%PDF-1.4 typed as a text", old, false, false}, temporarySavePath(pdf, 7)},
        {{"another PDF's", "%PDF-1.4\n", young, false, true},
         temporarySavePath(other, 8, WriteKind::Print)},
    };
    for (const auto& [leftover, path] : leftovers)
        putFileAt(path, leftover.bytes, leftover.when);
    QFile writer(leftovers[5].second);
    ASSERT_TRUE(writer.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX), 0);

    Reason error;
    ASSERT_TRUE(writePrintSafely(pdf, "%PDF-1.4 newer\n%%EOF\n", &error))
        << error.english.toStdString();
    for (const auto& [leftover, path] : leftovers)
        EXPECT_EQ(QFileInfo::exists(path), !leftover.goesWithThePrint) << leftover.name;
    EXPECT_EQ(bytesOf(pdf), "%PDF-1.4 newer\n%%EOF\n");

    const QList<LeftoverSave> listed = keptLeftoverSavesIn(dir.path());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].path, leftovers[6].second);
    for (const auto& [leftover, path] : leftovers)
        EXPECT_EQ(QFileInfo::exists(path), !leftover.goesWithThePrint && !leftover.goesWithTheLook)
            << leftover.name;
    EXPECT_EQ(bytesOf(leftovers[4].second), "the user's own");
}

namespace {

// How a write ended in a child whose every lock fails.
enum class LockedWrite { Written, Refused, OtherwiseFailed, Died };

// Writes new bytes over path, as a text or a print, in a child process whose locks fail with
// refusal; named refuses the unnamed temporary files too.
LockedWrite writeWhereLocksFail(const QString& path, int refusal, bool named, WriteKind kind)
{
    SystemCallFilter filter;
    filter.fail(__NR_flock, refusal);
    if (named)
        filter.refuseUnnamedFiles();
    int status = 0;
    const bool ran = ranInChild(
        filter,
        [&] {
            Reason error;
            const bool written = kind == WriteKind::Print
                                     ? writePrintSafely(path, "%PDF-1.4 new\n", &error)
                                     : writeFileSafely(path, "new", &error);
            return written ? 0 : error == notLockedReason() ? 1 : 2;
        },
        &status);
    if (!ran || !WIFEXITED(status))
        return LockedWrite::Died;
    return std::array{LockedWrite::Written, LockedWrite::Refused,
                      LockedWrite::OtherwiseFailed}[std::min(WEXITSTATUS(status), 2)];
}

} // namespace

// A write whose temporary file cannot be locked does not go on, named or unnamed, a text's or a
// print's: a look for leftovers would take a file that nobody holds for one, and might remove it
// while it is written. It fails with its reason and leaves the old file and nothing beside it.
TEST(SafeWrite, AWriteWhoseTemporaryFileCannotBeLockedFailsAndKeepsTheOldFile)
{
    if (!kSystemCallsKnown)
        GTEST_SKIP() << "no system call can be made to fail on this machine";
    for (const bool named : {true, false})
        for (const WriteKind kind : {WriteKind::Text, WriteKind::Print}) {
            SCOPED_TRACE(testing::Message() << (named ? "named" : "unnamed where it can be")
                                            << (kind == WriteKind::Print ? ", a print" : ", a text"));
            QTemporaryDir dir;
            const QString path = dir.filePath(u"prog.pdf"_s);
            writeBytes(path, "old");
            const QStringList before = entriesOf(dir.path());
            // As when another holds the file.
            EXPECT_EQ(writeWhereLocksFail(path, EWOULDBLOCK, named, kind), LockedWrite::Refused);
            EXPECT_EQ(bytesOf(path), "old");
            EXPECT_EQ(entriesOf(dir.path()), before);
        }
}

// On a file system that keeps no locks, where no look for leftovers can lock a file either,
// the write goes on unlocked.
TEST(SafeWrite, AWriteWhereTheFileSystemKeepsNoLocksGoesOn)
{
    if (!kSystemCallsKnown)
        GTEST_SKIP() << "no system call can be made to fail on this machine";
    for (const int refusal : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"prog.txt"_s);
        writeBytes(path, "old");
        EXPECT_EQ(writeWhereLocksFail(path, refusal, true, WriteKind::Text), LockedWrite::Written);
        EXPECT_EQ(bytesOf(path), "new");
    }
}

// A write killed at its rename, or at its sync where the file system makes no unnamed files,
// leaves its temporary file whole. A print's is named as a print's: the look into its folder
// names none of it and removes it. A text's is named and kept, as it may be the only copy.
TEST(SafeWrite, AWriteKilledLeavesAFileJudgedAsItsKind)
{
    if (!kKillPointsKnown)
        GTEST_SKIP() << "no kill point is known for this machine's system calls";
    const QByteArray pdfBytes = "%PDF-1.4\n1 0 obj\n%%EOF\n";
    for (const KillPoint point : {KillPoint::Rename, KillPoint::Sync}) {
        SCOPED_TRACE(point == KillPoint::Rename ? "at the rename" : "at the sync");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"prog.pdf"_s);
        const QString text = dir.filePath(u"prog.txt"_s);
        ASSERT_TRUE(killedAt(point, [&] { writePrintSafely(pdf, pdfBytes, nullptr); }));
        const QStringList printLeft = entriesOf(dir.path());
        ASSERT_TRUE(killedAt(point, [&] { writeFileSafely(text, "MAIN START", nullptr); }));
        QStringList textLeft = entriesOf(dir.path());
        for (const QString& name : printLeft)
            textLeft.removeAll(name);
        ASSERT_EQ(printLeft.size(), 1);
        ASSERT_EQ(textLeft.size(), 1);
        // Of the form of the names of the prints of prog.pdf, the random part aside.
        const QString printName = QFileInfo(temporarySavePath(pdf, 0, WriteKind::Print)).fileName();
        EXPECT_TRUE(printLeft[0].startsWith(printName.left(printName.indexOf(u'-', 10) + 1)))
            << printLeft[0].toStdString();
        EXPECT_TRUE(printLeft[0].endsWith(u".unprinted"_s)) << printLeft[0].toStdString();
        EXPECT_EQ(bytesOf(dir.filePath(printLeft[0])), pdfBytes);
        EXPECT_EQ(bytesOf(dir.filePath(textLeft[0])), "MAIN START");

        const QList<LeftoverSave> listed = keptLeftoverSavesIn(dir.path());
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed[0].path, dir.filePath(textLeft[0]));
        EXPECT_EQ(entriesOf(dir.path()), textLeft);
    }
}
