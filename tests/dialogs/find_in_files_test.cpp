// Tests of searching folders for files by name and text, and of finding lines in a file.
#include "dialogs/find_in_files.h"
#include "platform/file_read.h"
#include "platform/text_codec.h"
#include "support/qt_print.h"
#include "support/special_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void putSearchFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A tree with hidden entries, links, a loop, a pipe and names in mixed case.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.filePath(u"SRC"_s);
        putSearchFile(root + u"/b.txt"_s, "START\n");
        putSearchFile(root + u"/A.txt"_s, "x\n");
        putSearchFile(root + u"/a.asm"_s, "");
        putSearchFile(root + u"/.hidden.txt"_s, "h\n");
        putSearchFile(root + u"/noext"_s, "n\n");
        putSearchFile(root + u"/.hid/x.txt"_s, "x\n");
        putSearchFile(root + u"/sub/c.cas"_s, "c\n");
        putSearchFile(root + u"/Sub2/d.TXT"_s, "d\n");
        putSearchFile(root + u"/sub-x/e.txt"_s, "e\n");
        // A link up the tree would walk forever if followed; a link to a file is a file.
        ASSERT_TRUE(QFile::link(root, root + u"/sub/loop"_s));
        ASSERT_TRUE(QFile::link(root + u"/sub/c.cas"_s, root + u"/link.txt"_s));
        ASSERT_TRUE(QFile::link(root + u"/gone"_s, root + u"/dangling.txt"_s));
        ASSERT_EQ(mkfifo(QFile::encodeName(root + u"/pipe.txt"_s).constData(), 0600), 0);
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(FolderTreeTest, WalkListsFolderFilesSortedThenSubFoldersInPathOrder)
{
    const FoundFiles found = walkFolderTree(root);
    QStringList relative;
    for (const QString& path : found.paths)
        relative.append(path.mid(root.size()));
    // Folders sort by their paths, case ignored: "sub" before "sub-x" before "Sub2".
    EXPECT_EQ(relative,
              (QStringList{u"/.hidden.txt"_s, u"/a.asm"_s, u"/A.txt"_s, u"/b.txt"_s, u"/link.txt"_s,
                           u"/noext"_s, u"/sub/c.cas"_s, u"/sub-x/e.txt"_s, u"/Sub2/d.TXT"_s}));
    EXPECT_EQ(found.names.value(0), u".hidden.txt"_s);
    EXPECT_EQ(found.names.size(), found.paths.size());
    EXPECT_TRUE(found.unreadable.isEmpty());
}

// Entries passed over as not answering yet are neither entered nor listed, and are named apart
// from what could not be read, in the order of the rows whatever order the system lists them.
TEST_F(FolderTreeTest, EntriesPassedOverAreNamedApartFromTheUnreadable)
{
    const QStringList passed{root + u"/sub"_s, root + u"/Sub2"_s, root + u"/link.txt"_s,
                             root + u"/a.asm"_s, root + u"/sub-x"_s};
    const FoundFiles found = walkFolderTree(
        root, {}, [&](const QByteArray& path) { return passed.contains(QFile::decodeName(path)); });
    EXPECT_EQ(found.notAnswering,
              (QStringList{root + u"/a.asm"_s, root + u"/link.txt"_s, root + u"/sub"_s,
                           root + u"/sub-x"_s, root + u"/Sub2"_s}));
    EXPECT_TRUE(found.unreadable.isEmpty()) << found.unreadable.join(u' ').toStdString();
    EXPECT_EQ(found.names, (QStringList{u".hidden.txt"_s, u"A.txt"_s, u"b.txt"_s, u"noext"_s}));
}

TEST_F(FolderTreeTest, NameFilterIsCaseSensitive)
{
    FoundFiles found = walkFolderTree(root);
    keepNamesContaining(found, u"A.t"_s);
    EXPECT_EQ(found.names, (QStringList{u"A.txt"_s}));
    found = walkFolderTree(root);
    keepNamesContaining(found, u"a.t"_s);
    EXPECT_EQ(found.count(), 0);
    found = walkFolderTree(root);
    keepNamesContaining(found, QString());
    EXPECT_EQ(found.count(), 9);
}

TEST_F(FolderTreeTest, TextFilterTakesSourceExtensionsAndNotesTheFirstLine)
{
    putSearchFile(root + u"/b.txt"_s, "  one\r\ntwo START here\r\nSTART\r\n");
    FoundFiles found = walkFolderTree(root);
    keepFilesHoldingText(found, u"START"_s, defaultFindFileReader());
    EXPECT_EQ(found.names, (QStringList{u"b.txt"_s}));
    EXPECT_EQ(found.firstLines, (std::vector<int>{1}));

    // An empty text finds every non-empty source file at its first line.
    found = walkFolderTree(root);
    keepFilesHoldingText(found, QString(), defaultFindFileReader());
    EXPECT_EQ(found.names, (QStringList{u".hidden.txt"_s, u"A.txt"_s, u"b.txt"_s, u"link.txt"_s,
                                        u"c.cas"_s, u"e.txt"_s, u"d.TXT"_s}));
    EXPECT_EQ(found.firstLines, std::vector<int>(7, 0));
}

TEST(FindLines, FirstLineContaining)
{
    struct Case {
        const char16_t* text;
        const char16_t* needle;
        int line;
    };
    const Case cases[] = {
        {u"", u"", -1},
        {u"\n", u"", 0},
        {u"a\nb", u"b", 1},
        {u"a\r\nb\r\n", u"b", 1},
        {u"a\nb\n", u"c", -1},
        {u"Abc", u"abc", -1},
        {u"x\r\ny", u"x\r", -1},
        // A lone CR ends a line, as in the editor.
        {u"a\rb", u"b", 1},
        {u"a\r\rb", u"b", 2},
        {u"a\n\rb", u"b", 2},
        {u"a\r\n\rb", u"b", 2},
        {u"\r", u"", 0},
        {u"a\r", u"a\r", -1},
        {u"MAIN\tSTART\r\tRET\n; NEEDLE here\n\tEND\n", u"NEEDLE", 2},
        // So do the characters the editor shows as breaks.
        {u"a\u2029\nb", u"b", 2},
        {u"a\uFDD0b\uFDD1c", u"c", 2},
        // A match begins and ends between whole characters, as the editor's Find matches.
        {u"\u304B\u3099\n\u304B", u"\u304B", 1},
        {u"e\u0301\ne", u"e", 1},
        {u"\U00020BB7LD\n", u"LD", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLineContaining(QString::fromUtf16(c.text), QString::fromUtf16(c.needle)),
                  c.line)
            << QString::fromUtf16(c.text).toStdString();
}

// Reading in small pieces finds the line a whole read finds, for matches that straddle the
// pieces' ends in every encoding the search reads.
TEST(FindLines, PieceReadFindsTheLineAWholeReadFinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"piece.txt"_s);
    const QString text =
        u"MAIN\tSTART\r\n; 図形の面積\r\n\r\n\tLAD GR1,0\n\tRET\r\r\n; 図形\r\n\tEND\r"_s;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"UTF-8", encodeText(text, TextEncoding::Utf8)},
        {"UTF-8 with a mark", encodeText(text, TextEncoding::Utf8Bom)},
        {"UTF-16LE", encodeText(text, TextEncoding::Utf16LE)},
        {"UTF-16BE", encodeText(text, TextEncoding::Utf16BE)},
        {"Shift_JIS", encodeText(text, TextEncoding::ShiftJis)},
        // One line of 300 characters, longer than any piece.
        {"a long line", encodeText(QString(300, u'図') + u"LAD\r\nRET"_s, TextEncoding::Utf8)},
    };
    const QString needles[] = {u"図形"_s, u"の面積"_s,  u"LAD GR1,0"_s, u"END\r"_s,
                               u"END"_s,  u"\tRET"_s,   u"図図LA"_s,    u"RET"_s,
                               QString(), u"nowhere"_s, u"START\r"_s};
    for (const auto& f : files) {
        putSearchFile(path, f.bytes);
        const QString whole = decodeText(f.bytes).text;
        for (const QString& needle : needles) {
            const int expected = firstLineContaining(whole, needle);
            for (qsizetype piece : {1, 2, 3, 5, 8, 13, 4096}) {
                int line = -2;
                Reason error;
                ASSERT_TRUE(firstLineInFile(path, needle, &line, &error, piece))
                    << error.english.toStdString();
                EXPECT_EQ(line, expected)
                    << f.name << ", " << needle.toStdString() << ", pieces of " << piece;
            }
        }
    }
}

// Valid UTF-8 until the lines near the end, which show it is Shift_JIS: a whole read takes it
// as Shift_JIS, where the text's first line does not hold the UTF-8 characters any more.
TEST(FindLines, FileThatIsNotUtf8FurtherOnIsSearchedAsShiftJis)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"late.txt"_s);
    const QByteArray bytes =
        u"図形\nLAD\n"_s.toUtf8() + QByteArray("\x90\x7D\x8C\x60\n; \x90\x7D\n", 10);
    putSearchFile(path, bytes);
    ASSERT_EQ(decodeText(bytes).encoding, TextEncoding::ShiftJis);
    for (qsizetype piece : {qsizetype(1), qsizetype(4), kTextPieceBytes}) {
        int line = -2;
        ASSERT_TRUE(firstLineInFile(path, u"図形"_s, &line, nullptr, piece));
        EXPECT_EQ(line, 2) << "pieces of " << piece;
    }
}

TEST(FindLines, SourceExtensionsIgnoreCase)
{
    for (const char16_t* name : {u"a.txt", u"a.ASL", u"b.Asm", u"c.cas", u"d.CASL"})
        EXPECT_TRUE(hasSourceExtension(QString::fromUtf16(name)));
    for (const char16_t* name : {u"a.txt.bak", u"txt", u"a.c", u"a.ca"})
        EXPECT_FALSE(hasSourceExtension(QString::fromUtf16(name)));
}

TEST_F(FolderTreeTest, FileThatVanishesBeforeItsReadIsNamedAndTheSearchGoesOn)
{
    FoundFiles found = walkFolderTree(root);
    ASSERT_TRUE(QFile::remove(root + u"/A.txt"_s));
    keepFilesHoldingText(found, QString(), defaultFindFileReader());
    EXPECT_EQ(found.unreadable, QStringList{root + u"/A.txt"_s});
    EXPECT_FALSE(found.names.contains(u"A.txt"_s));
    EXPECT_TRUE(found.names.contains(u"b.txt"_s));
}

// A file replaced by a FIFO or a device after the walk is named as unreadable at once: the
// search neither waits on the FIFO nor reads the device without end.
TEST_F(FolderTreeTest, FileReplacedByAFifoOrADeviceIsNamedAndTheSearchGoesOn)
{
    FoundFiles found = walkFolderTree(root);
    const QString fifo = root + u"/A.txt"_s;
    const QString device = root + u"/b.txt"_s;
    ASSERT_TRUE(QFile::remove(fifo));
    makeFifo(fifo);
    ASSERT_TRUE(QFile::remove(device));
    makeZeroDevice(device);
    keepFilesHoldingText(found, u"x"_s, defaultFindFileReader());
    EXPECT_EQ(found.unreadable, (QStringList{fifo, device}));
}

TEST_F(FolderTreeTest, FileWithoutReadPermissionIsNamed)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads any file whatever its permissions";
    ASSERT_TRUE(QFile::setPermissions(root + u"/b.txt"_s, QFileDevice::WriteOwner));
    FoundFiles found = walkFolderTree(root);
    keepFilesHoldingText(found, QString(), defaultFindFileReader());
    EXPECT_EQ(found.unreadable, QStringList{root + u"/b.txt"_s});
}

// A source file larger than the editor opens is passed over unread and counted, however large
// (a sparse file of gigabytes takes no room on the disk); one of the largest size the editor
// opens is read.
TEST(FindTextLimits, FilesLargerThanTheEditorOpensArePassedOverUnread)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(u"SRC"_s);
    putSearchFile(root + u"/small.txt"_s, "START\n");
    makeSparseFile(root + u"/at_limit.txt"_s, kMaxSourceFileBytes, "START\n");
    makeSparseFile(root + u"/over.txt"_s, kMaxSourceFileBytes + 1, "START\n");
    makeSparseFile(root + u"/huge.cas"_s, qint64(3) << 30, "START\n");
    // Not a source: left out without a look at its size.
    makeSparseFile(root + u"/huge.bin"_s, qint64(3) << 30, "START\n");
    QStringList read;
    FoundFiles found = walkFolderTree(root);
    keepFilesHoldingText(
        found, u"START"_s,
        [&](const QString& path, const QString&, int* line, Reason*, const std::function<bool()>&) {
            read.append(path.mid(root.size() + 1));
            *line = 0;
            return true;
        });
    EXPECT_EQ(read, (QStringList{u"at_limit.txt"_s, u"small.txt"_s}));
    EXPECT_EQ(found.names, read);
    EXPECT_EQ(found.passedOver, 2);
    EXPECT_FALSE(found.stopped);
    EXPECT_TRUE(found.unreadable.isEmpty());
}

// A stop asked between two files, or while a file is read, keeps the files that matched
// before it; the file being read and those after it are left out, and nothing is read after
// the stop.
TEST(FindTextLimits, AStopKeepsTheFilesFoundBeforeIt)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(u"SRC"_s);
    for (const char* name : {"a1.txt", "a2.txt", "a3.txt", "a4.txt"})
        putSearchFile(root + u'/' + QLatin1StringView(name), "x\nSTART\n");
    struct Case {
        const char* name;
        // Whether the search still goes on, given its progress and the file being read.
        std::function<bool(const FindProgress&, const QString& reading)> goOn;
        QStringList kept;
    };
    const Case cases[] = {
        {"between files, after two found",
         [](const FindProgress& p, const QString&) { return p.found < 2; },
         {u"a1.txt"_s, u"a2.txt"_s}},
        {"while the third file is read",
         [](const FindProgress&, const QString& reading) { return reading != u"a3.txt"_s; },
         {u"a1.txt"_s, u"a2.txt"_s}},
        {"while the files are listed",
         [](const FindProgress& p, const QString&) { return p.total >= 0; },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString reading;
        bool askedAfterNo = false;
        bool saidNo = false;
        const FindGoOn goOn = [&](const FindProgress& p) {
            askedAfterNo = askedAfterNo || saidNo;
            saidNo = !c.goOn(p, reading);
            return !saidNo;
        };
        const FindFileReader reader = defaultFindFileReader();
        QStringList readAfterNo;
        FoundFiles found = walkFolderTree(root, goOn);
        keepFilesHoldingText(
            found, u"START"_s,
            [&](const QString& path, const QString& text, int* line, Reason* error,
                const std::function<bool()>& readGoesOn) {
                reading = path.mid(root.size() + 1);
                if (saidNo)
                    readAfterNo.append(reading);
                const bool ok = reader(path, text, line, error, readGoesOn);
                reading.clear();
                return ok;
            },
            goOn);
        EXPECT_EQ(found.names, c.kept);
        EXPECT_EQ(found.firstLines, std::vector<int>(c.kept.size(), 1));
        EXPECT_TRUE(found.stopped);
        EXPECT_FALSE(askedAfterNo);
        EXPECT_TRUE(readAfterNo.isEmpty()) << readAfterNo.join(u' ').toStdString();
    }
}

} // namespace
